// The label factories: one switch (the application's font hooks) decides between TrueType files
// and system fonts for every label the framework and the screens make.
#pragma once

#include <string>

#include "engine/base/Types.h"

namespace engine {
class Label;
class Node;
namespace ui { class RichText; }
}  // namespace engine

namespace vantor {

// A label in the regular / bold / light weight, added to parent when it is not null. Null when the
// TrueType file of the weight cannot be opened.
engine::Label* makeLabel(engine::Node* parent, const std::string& text, float size, const engine::Color4B& color);
engine::Label* makeBoldLabel(engine::Node* parent, const std::string& text, float size, const engine::Color4B& color);
engine::Label* makeLightLabel(engine::Node* parent, const std::string& text, float size, const engine::Color4B& color);
// A label in a TrueType font: a file ending in ".ttf", else "fonts/<font>.ttf". Null when the file
// cannot be opened.
engine::Label* makeTTF(engine::Node* parent, const std::string& text, const std::string& font, float size,
                       const engine::Color4B& color);

// Switch an existing label between the regular weight and the bold / light one.
void setBold(engine::Label* label, bool bold);
void setLight(engine::Label* label, bool light);
// Switch an existing label to the bold / light weight.
void setBold(engine::Label* label);
void setLight(engine::Label* label);
// Changes the font size of a TrueType or system-font label; other labels stay as they are.
void setFontSize(engine::Label* label, float size);

// A bitmap-font label, left aligned, without width limit or offset.
engine::Label* makeBMFontLabel(engine::Node* parent, const std::string& text, const std::string& font);

// A rich-text widget showing text (which may hold the engine's font markup) in the colour text
// color, with font face font at size; it keeps its size, wraps by word and centres each line.
engine::ui::RichText* makeRichText(engine::Node* parent, const std::string& text, const std::string& font, float size,
                                   const std::string& color);

}  // namespace vantor
