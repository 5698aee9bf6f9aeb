// The current theme as the shell's screens read it: the JSON every layout is built with, and
// colours and strings by key.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/Types.h"

namespace engine {
class Node;
}

// The current theme's JSON (null before a theme is loaded).
const nlohmann::json& shellTheme();
// The theme colour of key (opaque white when missing or malformed).
engine::Color4B shellThemeColor(const std::string& key);
// The theme string of key ("" when missing or not a string).
std::string shellThemeString(const std::string& key);
// Builds "layout/<name>.xml" with the current theme as parameters, added to parent when given.
engine::Node* buildShellLayout(engine::Node* parent, const std::string& file);
// Loads the stored theme (and its sprite sheets) at launch.
void loadShellTheme();
