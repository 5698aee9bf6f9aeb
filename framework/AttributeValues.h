// Readers that turn the attribute texts of a layout description into strings, booleans, sizes,
// points, rectangles and colours. None of them fails: each falls back to its default.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/NumberLimits.h"
#include "engine/base/Types.h"

namespace engine { class Node; }

namespace vantor {

// The safe area of the screen; zero until getSafeAreaRect() first fills it with the visible size.
extern engine::Rect gSafeAreaRect;

// The text of the member key with every backslash-n turned into a newline; "" when json is not an
// object, lacks the key or the member is not a string.
std::string getString(const nlohmann::json& json, const std::string& key);
// "true"/"True" and "false"/"False"; anything else gives defaultValue.
bool getBool(const nlohmann::json& json, const std::string& key, bool defaultValue);
// Whether json is an object that holds key.
inline bool has(const nlohmann::json& json, const std::string& key) {
    return json.is_object() && json.contains(key);
}
// The leading number of text as atof reads it, held to the float range (0 for text without a number).
inline float textToFloat(const std::string& text) { return engine::clampToFloat(std::atof(text.c_str())); }
// The leading integer of the member's text as atoi reads it, held to the int range, and the leading
// number held to the float range (0 for text without a number).
inline int getInt(const nlohmann::json& json, const std::string& key) {
    return engine::parseIntClamped(getString(json, key).c_str());
}
inline float getFloat(const nlohmann::json& json, const std::string& key) { return textToFloat(getString(json, key)); }

// Appends the pieces of text between delimiters, as a line reader would give them: empty pieces
// inside are kept, a trailing delimiter gives no empty last piece, empty text gives none.
template <class OutputIt>
void split(const std::string& text, char delimiter, OutputIt out) {
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(delimiter, start);
        if (end == std::string::npos) end = text.size();
        *out++ = text.substr(start, end - start);
        start = end + 1;
    }
}

// "w,h": each piece a number, or a percentage of the visible width / height; a missing piece
// leaves that component as it was.
void parseSize(const std::string& text, engine::Size* size);
// The same rules for "x,y".
void parseVec2(const std::string& text, engine::Vec2* point);
// Appends textToFloat of every comma-separated piece.
template <class OutputIt>
void parseFloats(const std::string& text, OutputIt out) {
    std::vector<std::string> pieces;
    split(text, ',', std::back_inserter(pieces));
    for (const std::string& p : pieces) *out++ = textToFloat(p);
}

// Exactly four numbers "x,y,w,h", else the zero rectangle.
engine::Rect getRect(const nlohmann::json& json, const std::string& key);
// "#AARRGGBB", "#RRGGBB" or "#RGB"; opaque white for anything else.
engine::Color4B getColor(const nlohmann::json& json, const std::string& key);

// The member as a size / point (from 0, 0), for attribute readers.
engine::Size getSize(const nlohmann::json& json, const std::string& key);
engine::Vec2 getVec2(const nlohmann::json& json, const std::string& key);

// The safe area: the whole visible area from (0, 0).
engine::Rect& getSafeAreaRect();
// The content size of the nearest ancestor with a non-zero size, or zero.
engine::Size getParentSize(engine::Node* node);

// The engine's visible size (the running view's design area).
engine::Size visibleSize();

}  // namespace vantor
