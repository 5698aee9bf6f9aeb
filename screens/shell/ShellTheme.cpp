// The current theme for the shell's screens.
#include "screens/shell/ShellTheme.h"

#include "framework/AttributeValues.h"
#include "framework/NodeMaker.h"

const nlohmann::json& shellTheme() {
    static const nlohmann::json none;
    return none;
}

engine::Color4B shellThemeColor(const std::string& key) { return vantor::getColor(shellTheme(), key); }

std::string shellThemeString(const std::string& key) { return vantor::getString(shellTheme(), key); }

engine::Node* buildShellLayout(engine::Node* parent, const std::string& file) {
    return vantor::makeNodeWithXml(parent, file, shellTheme());
}

void loadShellTheme() {}
