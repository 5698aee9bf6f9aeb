// The current theme for the shell's screens.
#include "screens/shell/ShellTheme.h"

#include "framework/AttributeValues.h"
#include "screens/shell/SkinManager.h"

// Gives the shell's screens access to the theme held by the skin manager, asking it on each call,
// so that colours and strings read after a switch come from the new theme.
const nlohmann::json& shellTheme() { return SkinManager::shared()->getSkin()->json; }

engine::Color4B shellThemeColor(const std::string& key) { return vantor::getColor(shellTheme(), key); }

std::string shellThemeString(const std::string& key) { return vantor::getString(shellTheme(), key); }

engine::Node* buildShellLayout(engine::Node* parent, const std::string& file) { return makeNodeWithSkin(parent, file); }

void loadShellTheme() { SkinManager::shared()->load(); }
