// Greedy word wrapping: spaces separate words, CJK characters may break anywhere, and a word
// longer than the width is broken between characters.
#include "engine/render/TextLayout.h"

#include <algorithm>

namespace engine {
namespace {

// Decodes UTF-8 and lays text out as positioned characters. layoutText takes decoded text, cuts it
// at newlines, has wrapParagraph split each paragraph into lines, and then places the characters
// from the top line down. Wrapping and measuring share advanceAfter, and the placing loop adds
// kerning and advances in the same way, so alignment agrees with the measured widths. y grows
// upwards, and a character's y is the top of its line.
bool isBreakableAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x3000 && c <= 0x303F);
}
bool isSpace(char32_t c) { return c == ' ' || c == '\t'; }

// The advance of s set after prev (0 at the start of a line), kerning included.
float advanceAfter(Font& font, const std::u32string& s, char32_t prev) {
    float w = 0;
    for (char32_t c : s) {
        if (prev) w += float(font.kerning(prev, c));
        w += float(font.glyph(c).advance);
        prev = c;
    }
    return w;
}

struct Line {
    std::u32string text;
    float width = 0;
};

// Splits one paragraph into lines no wider than maxWidth (when maxWidth > 0).
void wrapParagraph(Font& font, const std::u32string& para, float maxWidth, std::vector<Line>& out) {
    // Without a width limit the paragraph stays one line, and its trailing spaces count in the
    // width.
    if (maxWidth <= 0) {
        out.push_back({para, measureLine(font, para)});
        return;
    }
    Line line;
    size_t i = 0;
    auto finish = [&] {
        while (!line.text.empty() && isSpace(line.text.back())) line.text.pop_back();
        // Measured afresh because the running width still includes the spaces just removed.
        line.width = measureLine(font, line.text);
        out.push_back(line);
        line = Line();
    };
    while (i < para.size()) {
        // Next token: a run of spaces, one breakable character, or a word.
        size_t j = i + 1;
        if (isSpace(para[i])) {
            while (j < para.size() && isSpace(para[j])) ++j;
        } else if (!isBreakableAnywhere(para[i])) {
            while (j < para.size() && !isSpace(para[j]) && !isBreakableAnywhere(para[j])) ++j;
        }
        std::u32string token = para.substr(i, j - i);
        i = j;
        float w = advanceAfter(font, token, line.text.empty() ? 0 : line.text.back());
        // Spaces at the start of a line are dropped. Others are added without a width test, since
        // finish removes them if the line ends there.
        if (isSpace(token[0])) {
            if (!line.text.empty()) { line.text += token; line.width += w; }
            continue;
        }
        if (line.width + w <= maxWidth) { line.text += token; line.width += w; continue; }
        if (!line.text.empty()) finish();
        // Measured again because the word now starts a line and has no character before it to kern
        // with.
        w = advanceAfter(font, token, 0);
        if (w <= maxWidth) { line.text = token; line.width = w; continue; }
        // A word wider than the box: break it between characters.
        for (char32_t c : token) {
            float cw = advanceAfter(font, std::u32string(1, c), line.text.empty() ? 0 : line.text.back());
            // A line accepts its first character whatever its width, so a very narrow box gets one
            // character per line and no empty lines.
            if (!line.text.empty() && line.width + cw > maxWidth) finish();
            line.text += c;
            line.width += cw;
        }
    }
    // Runs for an empty paragraph too, so a blank line in the text keeps its height.
    finish();
}

}  // namespace

std::u32string utf8ToUtf32(const std::string& s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        // The lead byte tells how many bytes follow: 0xC3 >> 5 is 6, so one does. 99 marks a byte
        // that cannot start a character.
        size_t extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : 99;
        // Refuses a sequence cut off by the end of the string, before s[i + k] could read past it;
        // a single byte passes this test.
        if (extra == 99 || i + extra >= s.size() + (extra == 0)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: for 0xC3 0xA9 it is 0x1F, leaving 3, and the
        // loop makes (3 << 6) | 0x29 = 0xE9.
        char32_t cp = extra == 0 ? b : char32_t(b & (0x3F >> extra));
        bool ok = true;
        for (size_t k = 1; k <= extra; ++k) {
            auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) { ok = false; break; }
            cp = (cp << 6) | (c & 0x3F);
        }
        // Skips only the lead byte, so a valid character right after a broken sequence is still
        // decoded.
        if (!ok) { out.push_back(0xFFFD); ++i; continue; }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

float measureLine(Font& font, const std::u32string& text) { return advanceAfter(font, text, 0); }

TextLayout layoutText(Font& font, const std::u32string& text, const TextLayoutOptions& o) {
    std::vector<Line> lines;
    size_t start = 0;
    // Runs one step past the last character to close the final paragraph, so "a\n" gives two
    // lines.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n') {
            std::u32string para = text.substr(start, i - start);
            if (!para.empty() && para.back() == '\r') para.pop_back();
            wrapParagraph(font, para, o.maxWidth, lines);
            start = i + 1;
        }
    }
    TextLayout result;
    result.lineCount = int(lines.size());
    float lineH = float(font.lineHeight());
    float textH = lines.empty() ? 0 : lineH * float(lines.size()) + o.lineSpacing * float(lines.size() - 1);
    float textW = 0;
    for (auto& l : lines) textW = std::max(textW, l.width);
    result.size = Size(o.maxWidth > 0 ? o.maxWidth : textW, o.boxHeight > 0 ? o.boxHeight : textH);
    // Empty text still yields one line, so the height it added is taken back here.
    if (text.empty()) result.size.height = o.boxHeight > 0 ? o.boxHeight : 0;
    float top = result.size.height;
    if (o.boxHeight > 0) {
        // With a box 100 high and text 40 high, centring puts the top at 70, which leaves 30 above
        // and below.
        if (o.vAlign == TextVAlignment::CENTER) top = (o.boxHeight + textH) / 2;
        else if (o.vAlign == TextVAlignment::BOTTOM) top = textH;
    }
    for (auto& l : lines) {
        float x = 0;
        if (o.hAlign == TextHAlignment::CENTER) x = (result.size.width - l.width) / 2;
        else if (o.hAlign == TextHAlignment::RIGHT) x = result.size.width - l.width;
        char32_t prev = 0;
        for (char32_t c : l.text) {
            if (prev) x += float(font.kerning(prev, c));
            result.chars.push_back({c, x, top});
            x += float(font.glyph(c).advance);
            prev = c;
        }
        top -= lineH + o.lineSpacing;
    }
    return result;
}

}  // namespace engine
