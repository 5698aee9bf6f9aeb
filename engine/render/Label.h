// A text label: TrueType from a font file, a system font by name, or a bitmap font; wrapping at
// its dimensions, alignment, line spacing, text colour and outline. Its content size is right as
// soon as the text or a setting changes.
#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/Node.h"

namespace engine {

struct TTFConfig {
    std::string fontFilePath;
    float fontSize = 12;
    int outlineSize = 0;
    TTFConfig() = default;
    TTFConfig(const std::string& file, float size, int outline = 0) : fontFilePath(file), fontSize(size), outlineSize(outline) {}
};

class Label : public Node {
public:
    enum class LabelType { TTF, BMFONT, CHARMAP, STRING_TEXTURE };

    // A TrueType label; null (with a log line) when the font file cannot be opened.
    static Label* createWithTTF(const TTFConfig& config, const std::string& text,
                                TextHAlignment hAlign = TextHAlignment::LEFT, int maxLineWidth = 0);
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size(), TextHAlignment hAlign = TextHAlignment::LEFT,
                                TextVAlignment vAlign = TextVAlignment::TOP);
    // A system-font label; "" and "sans-serif-medium" are the regular and bold installed faces.
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = Size(), TextHAlignment hAlign = TextHAlignment::LEFT,
                                       TextVAlignment vAlign = TextVAlignment::TOP);
    // A bitmap-font label from a ".fnt" file (text format); null when it cannot be read.
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                   TextHAlignment hAlign = TextHAlignment::LEFT, int maxLineWidth = 0,
                                   const Vec2& imageOffset = Vec2());

    Label();
    ~Label() override;
    bool init() override;
    LabelType getLabelType() const { return type_; }

    virtual void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // The text's own colour (white by default), multiplied with the node colour and opacity.
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return textColor_; }

    // TrueType settings; false when the new font cannot be opened (the old one stays).
    bool setTTFConfig(const TTFConfig& config);
    const TTFConfig& getTTFConfig() const { return ttf_; }
    void setSystemFontName(const std::string& name);
    const std::string& getSystemFontName() const { return systemFont_; }
    void setSystemFontSize(float size);
    float getSystemFontSize() const { return systemSize_; }

    // Wrapping box: width 0 = no wrapping; height 0 = the height follows the text.
    void setDimensions(float width, float height);
    Size getDimensions() const { return Size(maxWidth_, boxHeight_); }
    void setWidth(float width) { setDimensions(width, boxHeight_); }
    void setMaxLineWidth(float width) { setDimensions(width, boxHeight_); }
    void setAlignment(TextHAlignment h) { setHorizontalAlignment(h); }
    void setAlignment(TextHAlignment h, TextVAlignment v);
    void setHorizontalAlignment(TextHAlignment h);
    void setVerticalAlignment(TextVAlignment v);
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    TextVAlignment getVerticalAlignment() const { return vAlign_; }
    void setLineSpacing(float spacing);
    float getLineSpacing() const { return lineSpacing_; }
    // A coloured border around each glyph, size points wide (TrueType and system fonts).
    void enableOutline(const Color4B& color, int size = -1);
    void disableOutline();
    const Color4B& getOutlineColor() const { return outlineColor_; }
    int getOutlineSize() const { return outlineSize_; }
    // Lines of the current layout.
    int getStringNumLines() const;

    const Size& getContentSize() const override;
    void updateLayoutIfDirty() override { relayout(); }
    void draw(Renderer* renderer, const Transform& nodeToWorld, uint32_t flags) override;

private:
    Font* currentFont() const;
    Font* outlineFont() const;
    void markDirty();
    void relayout() const;

    LabelType type_ = LabelType::TTF;
    std::string text_;
    TTFConfig ttf_;
    std::string systemFont_;
    float systemSize_ = 12;
    RefPtr<Font> font_;
    Vec2 bmOffset_;
    Color4B textColor_{255, 255, 255, 255};
    Color4B outlineColor_{0, 0, 0, 0};
    int outlineSize_ = 0;
    float maxWidth_ = 0, boxHeight_ = 0, lineSpacing_ = 0;
    TextHAlignment hAlign_ = TextHAlignment::LEFT;
    TextVAlignment vAlign_ = TextVAlignment::TOP;

    mutable bool dirty_ = true;
    mutable TextLayout layout_;
};

}  // namespace engine
