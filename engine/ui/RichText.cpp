// Markup reading through the SAX parser, and the word-by-word layout into labels.
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/platform/SaxParser.h"
#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"

namespace engine::ui {

// Turns markup events into runs, keeping a stack of the open font tags.
class RichTextParser : public SAXDelegator {
public:
    // The look in force inside one open tag; the stack's bottom entry holds the defaults.
    struct Style {
        std::string face;
        float size;
        Color4B color;
    };
    // The runs are written straight into the caller's vector, which must outlive the parser.
    RichTextParser(std::vector<RichText::Run>& runs, const RichTextDefaults& d) : runs_(runs) {
        stack_.push_back({d.fontFace, d.fontSize, RichText::parseColor(d.fontColor)});
    }
    void startElement(void*, const char* name, const char** atts) override {
        std::string tag = name;
        if (tag == "br") {
            // A break pushes no style, and endElement skips it too, so the stack stays balanced.
            runs_.push_back({"", "", 0, {}, true});
            return;
        }
        // Tags other than br push a copy of the enclosing style, even unknown ones and the root,
        // because endElement pops for them all.
        Style s = stack_.back();
        if (tag == "font") {
            // Names and values alternate in atts, ended by a null name. Empty values and sizes not
            // above zero keep the inherited setting.
            for (int i = 0; atts && atts[i]; i += 2) {
                std::string key = atts[i], value = atts[i + 1] ? atts[i + 1] : "";
                if (key == "face" && !value.empty()) s.face = value;
                else if (key == "color" && !value.empty()) s.color = RichText::parseColor(value);
                else if (key == "size" && std::atof(value.c_str()) > 0)
                    s.size = float(std::min(std::atof(value.c_str()), double(Font::kMaxPixelSize)));
            }
        }
        stack_.push_back(s);
    }
    void endElement(void*, const char* name) override {
        // The defaults at the bottom are never popped, so stack_.back() is always valid.
        if (std::string(name) != "br" && stack_.size() > 1) stack_.pop_back();
    }
    void textHandler(void*, const char* text, int len) override {
        const Style& s = stack_.back();
        std::string t;
        // The text is bounded by len rather than by a terminating zero.
        const std::string_view in(text, size_t(len)), mark(kSpaceMark);
        for (size_t i = 0; i < in.size();) {
            if (in.substr(i, mark.size()) == mark) {
                t += ' ';
                i += mark.size();
            } else {
                t += in[i++];
            }
        }
        runs_.push_back({t, s.face, s.size, s.color});
    }
    // Stands in for the spaces of a run that holds nothing else (the XML reader drops such runs,
    // but "<b>a</b> <b>b</b>" needs its space): a private-use character, turned back here.
    static constexpr const char* kSpaceMark = "\xEE\x80\x80";

private:
    std::vector<RichText::Run>& runs_;
    std::vector<Style> stack_;
};

namespace {

Font* fontFor(const std::string& face, float size) {
    // The pixel size is worked out here for measuring; formatText must choose between file and
    // system font by the same test, or labels would not match their measured widths.
    int px = Font::pixelsFor(size);
    if (!Font::resolvePath(face).empty()) return Font::get(face, px);
    return Font::getSystem(face, px);
}

// Ranges for CJK, Hangul and full-width characters, where a line may break beside any character
// without a space.
bool breaksAnywhere(char32_t c) { return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xFF00 && c <= 0xFFEF); }

// Encodes one code point as UTF-8.
void appendUtf8(std::string& out, char32_t c) {
    // The lead byte carries the top bits and the following bytes six bits each: U+00E9 becomes C3
    // A9.
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

}  // namespace

Color4B RichText::parseColor(const std::string& text) {
    std::string h = !text.empty() && text[0] == '#' ? text.substr(1) : text;
    // Digits are checked first because strtoul would quietly stop at a bad one. "#ff8000" gives
    // 255, 128, 0 with alpha 255.
    if ((h.size() != 6 && h.size() != 8) || h.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return Color4B(255, 255, 255, 255);
    auto byte = [&](size_t i) { return uint8_t(std::strtoul(h.substr(i, 2).c_str(), nullptr, 16)); };
    return Color4B(byte(0), byte(2), byte(4), h.size() == 8 ? byte(6) : 255);
}

RichText* RichText::createWithXML(const std::string& markup, const RichTextDefaults& defaults) {
    auto* r = new RichText();
    if (r->initWithXML(markup, defaults)) return static_cast<RichText*>(r->autorelease());
    delete r;
    return nullptr;
}

bool RichText::initWithXML(const std::string& markup, const RichTextDefaults& defaults) {
    if (!Widget::init()) return false;
    // Spaces alone between two tags would be lost; mark them.
    std::string doc = "<root>";
    for (size_t i = 0; i < markup.size();) {
        size_t j = i;
        if (markup[i] == '>' ) {
            doc += '>';
            j = i + 1;
            size_t k = j;
            while (k < markup.size() && (markup[k] == ' ' || markup[k] == '\t')) ++k;
            // Only a gap that reaches the next tag is marked, one mark per space or tab, so a tab
            // comes back as a space. Gaps containing a newline or text are copied as they are.
            if (k > j && k < markup.size() && markup[k] == '<') {
                for (size_t n = j; n < k; ++n) doc += RichTextParser::kSpaceMark;
                j = k;
            }
            i = j;
            continue;
        }
        doc += markup[i++];
    }
    doc += "</root>";
    RichTextParser handler(runs_, defaults);
    SAXParser parser;
    parser.setDelegator(&handler);
    if (!parser.parse(doc.data(), doc.size())) {
        log("rich text markup is not well formed: %s", markup.c_str());
        // Events before the error have already added runs, so the partial result is dropped.
        runs_.clear();
        return false;
    }
    dirty_ = true;
    return true;
}

void RichText::setWrapMode(WrapMode mode) {
    wrap_ = mode;
    dirty_ = true;
}

void RichText::setHorizontalAlignment(HorizontalAlignment alignment) {
    align_ = alignment;
    dirty_ = true;
}

void RichText::ignoreContentAdaptWithSize(bool ignore) {
    adapt_ = ignore;
    dirty_ = true;
}

void RichText::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    // Size changes made during layout must not mark it stale again.
    if (!formatting_) dirty_ = true;
}

const Size& RichText::getContentSize() const {
    // A size query lays out stale text first, since in adapting mode the size depends on it.
    // formatting_ stops a query from inside the layout from starting another one.
    if (dirty_ && !formatting_) const_cast<RichText*>(this)->formatText();
    return Widget::getContentSize();
}

void RichText::formatText() {
    formatting_ = true;
    dirty_ = false;
    removeAllChildren();
    // Zero means no wrapping. The base getter is used because the override could trigger a layout.
    float maxWidth = adapt_ ? 0 : Widget::getContentSize().width;

    // Pieces: a word with its trailing spaces (or one breakable character) in one run's style.
    struct Piece {
        // An index into runs_, from which the style is looked up again later. The width includes
        // trailing spaces.
        size_t run;
        std::string text;
        float width;
        bool newline;
    };
    std::vector<Piece> pieces;
    for (size_t r = 0; r < runs_.size(); ++r) {
        const Run& run = runs_[r];
        if (run.lineBreak) {
            pieces.push_back({r, "", 0, true});
            continue;
        }
        Font* font = fontFor(run.face, run.size);
        // A run without a font makes no pieces, which is why the line pass below uses the fonts of
        // pieces without a null check.
        if (!font) continue;
        std::u32string t = utf8ToUtf32(run.text);
        std::u32string cur;
        // Closes the word collected so far; with nothing collected it does nothing, so it can be
        // called freely.
        auto flush = [&] {
            if (cur.empty()) return;
            std::string s;
            for (char32_t c : cur) appendUtf8(s, c);
            pieces.push_back({r, s, measureLine(*font, cur), false});
            cur.clear();
        };
        for (size_t i = 0; i < t.size(); ++i) {
            char32_t c = t[i];
            if (c == '\n') {
                flush();
                pieces.push_back({r, "", 0, true});
                continue;
            }
            bool space = c == ' ';
            // "ab cd" becomes "ab " and "cd", so the spaces stay with the word before them.
            if (!space && !cur.empty() && cur.back() == ' ') flush();  // a new word starts
            if (wrap_ == WrapMode::WRAP_PER_CHAR || breaksAnywhere(c)) {
                // The first flush keeps a preceding word apart; the second makes this character a
                // piece of its own.
                flush();
                cur += c;
                flush();
                continue;
            }
            cur += c;
        }
        // Pieces do not cross runs, so a line may also break where the style changes inside a
        // word.
        flush();
    }

    // Lines: pieces that fit the width.
    std::vector<std::vector<size_t>> lines(1);
    float lineW = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (pieces[i].newline) {
            lines.emplace_back();
            lineW = 0;
            continue;
        }
        // A piece too wide for the view still goes on an empty line, so no blank line comes before
        // it. At width 100, pieces of 60 and 50 take two lines.
        if (maxWidth > 0 && !lines.back().empty() && lineW + pieces[i].width > maxWidth) {
            lines.emplace_back();
            lineW = 0;
            // A lone space that caused the wrap is dropped so that the new line is not indented.
            if (pieces[i].text == " ") continue;
        }
        lines.back().push_back(i);
        lineW += pieces[i].width;
    }

    // Labels: one per stretch of a line in one style, placed on a shared baseline.
    float y = 0, widest = 0;
    std::vector<std::pair<Label*, float>> placed;  // label and its line's width
    std::vector<float> lineWidths;
    for (auto& line : lines) {
        float ascent = 0, height = 0;
        for (size_t i : line) {
            Font* f = fontFor(runs_[pieces[i].run].face, runs_[pieces[i].run].size);
            ascent = std::max(ascent, float(f->ascent()));
            height = std::max(height, float(f->lineHeight()));
        }
        // An empty line, as between two breaks, has no pieces to measure and borrows the height of
        // the first run's font.
        if (line.empty() && !runs_.empty()) {
            Font* f = fontFor(runs_[0].face, runs_[0].size);
            height = f ? float(f->lineHeight()) : 0;
        }
        float x = 0;
        size_t firstOfLine = placed.size();
        for (size_t k = 0; k < line.size();) {
            size_t run = pieces[line[k]].run;
            std::string text;
            float w = 0;
            // Neighbouring pieces of one run are joined, so a label is made per run and line
            // rather than per word.
            while (k < line.size() && pieces[line[k]].run == run) {
                text += pieces[line[k]].text;
                w += pieces[line[k]].width;
                ++k;
            }
            if (k == line.size())  // no trailing spaces at the end of a line
                while (!text.empty() && text.back() == ' ') text.pop_back();
            const Run& r = runs_[run];
            Font* f = fontFor(r.face, r.size);
            Label* label = !Font::resolvePath(r.face).empty() ? Label::createWithTTF(text, r.face, r.size)
                                                              : Label::createWithSystemFont(text, r.face, r.size);
            if (!label) continue;
            // Alpha goes into the node's opacity and the text colour stays opaque, so it is not
            // applied twice.
            label->setTextColor(Color4B(r.color.r, r.color.g, r.color.b, 255));
            label->setOpacity(r.color.a);
            // Positions mean the label's bottom left. With the line's top at 0, a tallest ascent
            // of 20 and a label of ascent 12 and height 16, the bottom is at -24 and the baseline
            // at -20.
            label->setAnchorPoint(Vec2(0, 0));
            // Shared baseline: the line's top less the tallest ascent.
            label->setPosition(x, y - ascent + float(f->ascent()) - float(f->lineHeight()));
            addChild(label);
            // The line's width is not known yet; it is filled in after the line's last label.
            placed.emplace_back(label, 0);
            x += w;
        }
        float trimmed = x;
        if (!line.empty()) {
            const Piece& last = pieces[line.back()];
            // For "ab  " this is 4 - 2 = 2. When all are spaces, npos + 1 wraps to 0 and the whole
            // piece counts.
            size_t spaces = last.text.size() - std::min(last.text.size(), last.text.find_last_not_of(' ') + 1);
            if (spaces) {
                Font* f = fontFor(runs_[last.run].face, runs_[last.run].size);
                trimmed -= float(spaces) * float(f->glyph(U' ').advance);
            }
        }
        for (size_t p = firstOfLine; p < placed.size(); ++p) placed[p].second = trimmed;
        widest = std::max(widest, trimmed);
        y -= height;
    }
    lines_ = int(lines.size());
    float textH = -y;
    Size size = adapt_ ? Size(widest, textH) : Widget::getContentSize();
    // The base setter is called directly, so the result does not pass through the override that
    // marks text stale.
    Widget::setContentSize(size);
    // Move everything from "top at 0" to "top at the box's top", then align each line.
    for (auto& [label, width] : placed) {
        float dx = align_ == HorizontalAlignment::CENTER ? (size.width - width) / 2
                   : align_ == HorizontalAlignment::RIGHT ? size.width - width
                                                          : 0;
        label->setPosition(label->getPosition() + Vec2(dx, size.height));
    }
    formatting_ = false;
}

}  // namespace engine::ui
