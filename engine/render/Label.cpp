// Label settings, lazy layout and glyph quads (outline first, then the text over it).
#include "engine/render/Label.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/QuadDrawing.h"

namespace engine {

// Turns a string, a font and box settings into placed characters and draws them as quads cut from
// glyph textures. The factories find a font, store the settings and return an autoreleased node,
// or null when the font is not found. Setters that affect placement go through markDirty, which
// rebuilds layout_ and the node's content size at once. The size and line count getters and draw
// also call relayout, which returns immediately while dirty_ is false. Colours play no part in the
// layout and are applied when drawing, and one layout serves both the outline pass and the text
// pass.
Label* Label::createWithTTF(const TTFConfig& config, const std::string& text, TextHAlignment hAlign, int maxLineWidth) {
    auto* l = new Label();
    if (!l->init() || !l->setTTFConfig(config)) {
        delete l;
        return nullptr;
    }
    l->hAlign_ = hAlign;
    l->maxWidth_ = float(maxLineWidth);
    l->setString(text);
    return static_cast<Label*>(l->autorelease());
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    Label* l = createWithTTF(TTFConfig(fontFile, fontSize), text, hAlign);
    if (!l) return nullptr;
    l->setDimensions(dimensions.width, dimensions.height);
    l->setVerticalAlignment(vAlign);
    return l;
}

// The fields are written directly, without markDirty, so that the setString at the end lays the
// text out with the font, box and alignment already in place. The font is checked before
// autorelease, so a failed label can be deleted here.
Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    auto* l = new Label();
    l->init();
    l->type_ = LabelType::STRING_TEXTURE;
    l->systemFont_ = fontName;
    l->systemSize_ = fontSize;
    l->font_ = Font::getSystem(fontName, Font::pixelsFor(fontSize));
    if (!l->font_) {
        delete l;
        return nullptr;
    }
    l->maxWidth_ = dimensions.width;
    l->boxHeight_ = dimensions.height;
    l->hAlign_ = hAlign;
    l->vAlign_ = vAlign;
    l->setString(text);
    return static_cast<Label*>(l->autorelease());
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment hAlign,
                               int maxLineWidth, const Vec2& imageOffset) {
    // Looked up before the label is allocated, so a failure leaves nothing to delete.
    Font* f = Font::getBitmap(fntFile);
    if (!f) return nullptr;
    auto* l = new Label();
    l->init();
    l->type_ = LabelType::BMFONT;
    l->font_ = f;
    l->hAlign_ = hAlign;
    l->maxWidth_ = float(maxLineWidth);
    l->bmOffset_ = imageOffset;
    l->setString(text);
    return static_cast<Label*>(l->autorelease());
}

Label::Label() { setAnchorPoint(Vec2(0.5f, 0.5f)); }
Label::~Label() = default;

bool Label::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    return true;
}

// Laid out at once, so the content size, the anchor in points and the bounding box are right
// straight after any change.
void Label::markDirty() {
    dirty_ = true;
    relayout();
}

void Label::setString(const std::string& text) {
    // An unchanged string skips the layout, but only while the existing layout is current.
    if (text == text_ && !dirty_) return;
    text_ = text;
    markDirty();
}

void Label::setTextColor(const Color4B& color) { textColor_ = color; }

bool Label::setTTFConfig(const TTFConfig& config) {
    // Fetched before anything is stored, so a failure leaves the type, the config and the layout
    // as they were.
    Font* f = Font::get(config.fontFilePath, Font::pixelsFor(config.fontSize));
    if (!f) return false;
    type_ = LabelType::TTF;
    ttf_ = config;
    font_ = f;
    if (config.outlineSize > 0) outlineSize_ = config.outlineSize;
    markDirty();
    return true;
}

// Ignored unless the label uses a system font. The name is stored only once a font was found for
// it at the current size, which keeps systemFont_ and font_ in step.
void Label::setSystemFontName(const std::string& name) {
    if (type_ != LabelType::STRING_TEXTURE) return;
    if (Font* f = Font::getSystem(name, Font::pixelsFor(systemSize_))) {
        systemFont_ = name;
        font_ = f;
        markDirty();
    }
}

void Label::setSystemFontSize(float size) {
    if (type_ != LabelType::STRING_TEXTURE) return;
    if (Font* f = Font::getSystem(systemFont_, Font::pixelsFor(size))) {
        systemSize_ = size;
        font_ = f;
        markDirty();
    }
}

void Label::setDimensions(float width, float height) {
    // Negative values become 0, which has its own meaning for each axis: (-5, 40) gives no
    // wrapping and a fixed height of 40.
    maxWidth_ = std::max(0.f, width);
    boxHeight_ = std::max(0.f, height);
    markDirty();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    hAlign_ = h;
    vAlign_ = v;
    markDirty();
}

void Label::setHorizontalAlignment(TextHAlignment h) {
    hAlign_ = h;
    markDirty();
}

void Label::setVerticalAlignment(TextVAlignment v) {
    vAlign_ = v;
    markDirty();
}

void Label::setLineSpacing(float spacing) {
    lineSpacing_ = spacing;
    markDirty();
}

void Label::enableOutline(const Color4B& color, int size) {
    outlineColor_ = color;
    // Zero or a negative size, including the default -1, becomes 1, so enabling an outline gives
    // it a width.
    outlineSize_ = size > 0 ? size : 1;
    if (type_ == LabelType::TTF) ttf_.outlineSize = outlineSize_;
    markDirty();
}

void Label::disableOutline() {
    outlineSize_ = 0;
    if (type_ == LabelType::TTF) ttf_.outlineSize = 0;
    markDirty();
}

Font* Label::currentFont() const { return font_.get(); }

// The outline is a second font, made from the same face and size plus the outline width. Null
// means there is no outline pass, which is also the answer for bitmap fonts whatever outlineSize_
// holds.
Font* Label::outlineFont() const {
    if (outlineSize_ <= 0 || !font_ || type_ == LabelType::BMFONT) return nullptr;
    if (type_ == LabelType::TTF) return Font::get(ttf_.fontFilePath, Font::pixelsFor(ttf_.fontSize), outlineSize_);
    return Font::getSystem(systemFont_, Font::pixelsFor(systemSize_), outlineSize_);
}

int Label::getStringNumLines() const {
    relayout();
    return layout_.lineCount;
}

void Label::relayout() const {
    if (!dirty_) return;
    // Cleared before the work, so a call to getContentSize made while the size is being stored
    // returns at once instead of starting another layout.
    dirty_ = false;
    if (!font_) return;
    TextLayoutOptions o;
    o.maxWidth = maxWidth_;
    o.boxHeight = boxHeight_;
    o.lineSpacing = lineSpacing_;
    o.hAlign = hAlign_;
    o.vAlign = vAlign_;
    layout_ = layoutText(*font_, utf8ToUtf32(text_), o);
    // The layout is a cache filled from const getters, hence the cast. Naming Node:: stores the
    // size through the base class without virtual dispatch.
    const_cast<Label*>(this)->Node::setContentSize(layout_.size);
}

const Size& Label::getContentSize() const {
    relayout();
    return Node::getContentSize();
}

namespace {

void drawGlyphs(Renderer* r, const Transform& t, Font& font, const TextLayout& layout, Vec2 offset, Color3B color,
                uint8_t opacity) {
    for (const PlacedChar& pc : layout.chars) {
        const Glyph& g = font.glyph(pc.cp);
        if (!g.texture) continue;
        float tw = float(g.texture->getPixelsWide()), th = float(g.texture->getPixelsHigh());
        // The y axis points up: the glyph's top edge lies g.top below the line's top, and its
        // bottom edge one height lower. With lineTop 50, top 5 and height 12, the quad spans y 33
        // to 45.
        float x0 = pc.penX + float(g.left) + offset.x, y1 = pc.lineTop - float(g.top) + offset.y;
        float x1 = x0 + float(g.width), y0 = y1 - float(g.height);
        // Atlas positions are in pixels and texture coordinates run from 0 to 1: a glyph at 64, 16
        // wide, in a texture 256 wide spans u 0.25 to 0.3125.
        float u0 = float(g.atlasX) / tw, u1 = float(g.atlasX + g.width) / tw;
        float v0 = float(g.atlasY) / th, v1 = float(g.atlasY + g.height) / th;
        const Vec2 uv[4] = {{u0, v1}, {u1, v1}, {u0, v0}, {u1, v0}};
        drawTexturedQuad(r, t, g.texture, x0, y0, x1, y1, uv, color, opacity);
    }
}

}  // namespace

void Label::draw(Renderer* renderer, const Transform& nodeToWorld, uint32_t) {
    relayout();
    if (!renderer || !font_ || layout_.chars.empty()) return;
    // Node opacity and text alpha multiply, rounding down: 200 with alpha 128 gives 100. The
    // outline alpha is scaled by this result in turn, so a faded text fades its outline too.
    uint8_t opacity = uint8_t(getDisplayedOpacity() * textColor_.a / 255);
    if (opacity == 0) return;
    if (Font* outline = outlineFont()) {
        uint8_t a = uint8_t(opacity * outlineColor_.a / 255);
        // Uses the layout made with the plain font, so each border sits under its own character.
        // It must be drawn before the text, or it would cover it.
        drawGlyphs(renderer, nodeToWorld, *outline, layout_, Vec2(), multiply(outlineColor_.rgb(), getDisplayedColor()), a);
    }
    drawGlyphs(renderer, nodeToWorld, *font_, layout_, bmOffset_, multiply(textColor_.rgb(), getDisplayedColor()), opacity);
}

}  // namespace engine
