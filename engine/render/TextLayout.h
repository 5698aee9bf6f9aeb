// Lays text out in lines: UTF-8 decoding, word wrapping at a width, explicit line breaks, line
// spacing and horizontal and vertical alignment inside a box. Positions are in the label's own
// space (origin bottom-left, y up).
#pragma once

#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/render/Font.h"

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// Decodes UTF-8; malformed bytes become U+FFFD.
std::u32string utf8ToUtf32(const std::string& s);

struct TextLayoutOptions {
    float maxWidth = 0;   // 0: no wrapping
    float boxHeight = 0;  // 0: the height follows the text
    float lineSpacing = 0;
    TextHAlignment hAlign = TextHAlignment::LEFT;
    TextVAlignment vAlign = TextVAlignment::TOP;
};

struct PlacedChar {
    char32_t cp;
    float penX;     // pen position on the line
    float lineTop;  // the line's top edge
};

struct TextLayout {
    std::vector<PlacedChar> chars;
    Size size;  // the content size: the box, or what the text needs where the box has no extent
    int lineCount = 0;
};

// Lays text out with a font's advances and line height.
TextLayout layoutText(Font& font, const std::u32string& text, const TextLayoutOptions& options);
// The advance width of one line of text.
float measureLine(Font& font, const std::u32string& text);

}  // namespace engine
