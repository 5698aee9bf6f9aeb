// The holder of the current visual theme: loads the chosen theme at launch, switches themes, keeps
// the theme's sprite sheets (and only those) in the sprite-frame cache, and tells the Java side
// whether the dark theme is on.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "screens/shell/Skin.h"

namespace engine { class Node; }

// The built-in themes in chooser order: objects with "name", "config" (the theme file) and "icon"
// (the chooser picture).
extern const nlohmann::json kSkinList;
// The theme used when none is stored: "default".
extern const std::string kDefaultSkinName;

class SkinManager {
public:
    // The one holder of the process, created on first use with an empty theme and no name.
    static SkinManager* shared();

    // Loads the theme stored under "skin_name", storing "default" first when none is.
    void load();
    // Makes the named theme current; a name outside the list shows the default theme's file under
    // that name. Always tells the Java side whether the dark theme is on; nothing else happens when
    // the name is already current. A theme file that cannot be read or parsed is logged and leaves
    // the loaded theme, its sheets and its name as they were; when no theme was loaded yet, the
    // default theme's file, or else the built-in default colours, are used instead.
    void load(const std::string& name);
    // Stores the name under "skin_name" and loads it; when the load fails, the stored name goes
    // back to the theme still shown.
    void changeSkin(const std::string& name);

    // The number of built-in themes.
    static int getSkinCount();
    // The "name" / "icon" of theme i of kSkinList; "" when missing or not a string.
    static std::string getSkinNameByIndex(int i);
    static std::string getSkinIconByIndex(int i);

    // The current theme. Its address never changes, so a pointer to it always shows the current
    // theme.
    Skin* getSkin() { return &skin_; }
    // The name of the loaded theme; "" until the first load succeeds.
    const std::string& getSkinName() const { return name_; }

    // Back to the state at process start (no theme, no name); the theme's sheets leave the cache.
    void resetForTesting();

private:
    SkinManager() = default;
    // Reads and parses a theme file; false (with a log line) when it cannot be read or parsed.
    static bool readTheme(const std::string& config, nlohmann::json& out);
    // Makes parsed the current theme: colours, JSON and sprite sheets.
    void apply(const std::string& name, const nlohmann::json& parsed);

    Skin skin_;
    std::string name_;
};

// Builds a layout file with the current theme's JSON as its parameters (vantor::makeNodeWithXml);
// the root is added to parent when parent is not null. Null when nothing was built.
engine::Node* makeNodeWithSkin(engine::Node* parent, const std::string& file);
