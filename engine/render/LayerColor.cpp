// One quad with a colour per corner.
#include "engine/render/LayerColor.h"

#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {

// Draws a rectangle as one untextured quad whose four corners can differ in colour. The factories
// run initWithColor, which sets the size, anchor and colours, and return null if it fails.
// LayerColor::draw does the drawing for both classes and asks the virtual cornerColors for the
// colours, which is the step the gradient replaces. Corners keep one order throughout:
// bottom-left, bottom-right, top-left, top-right.
LayerColor* LayerColor::create(const Color4B& color) {
    Size win = Director::shared().getWinSize();
    return create(color, win.width, win.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* l = new LayerColor();
    if (l->initWithColor(color, width, height)) return static_cast<LayerColor*>(l->autorelease());
    delete l;
    return nullptr;
}

bool LayerColor::init() {
    Size win = Director::shared().getWinSize();
    return initWithColor(Color4B(0, 0, 0, 0), win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // The colour's alpha becomes the node's opacity, so draw reads both back through the displayed
    // values.
    setColor(color.rgb());
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::cornerColors(Color4F out[4]) const {
    Color4F c(getDisplayedColor(), getDisplayedOpacity() / 255.f);
    for (int i = 0; i < 4; ++i) out[i] = c;
}

void LayerColor::draw(Renderer* renderer, const Transform& nodeToWorld, uint32_t) {
    if (!renderer) return;
    const Size& s = getContentSize();
    const Vec2 local[4] = {{0, 0}, {s.width, 0}, {0, s.height}, {s.width, s.height}};
    Color4F colors[4];
    cornerColors(colors);
    Vertex q[4];
    for (int i = 0; i < 4; ++i) {
        Vec2 w = nodeToWorld.apply(local[i]);
        const Color4F& c = colors[i];
        // Colours are premultiplied by alpha and rounded: full red at alpha 0.5 is stored as red
        // 128, alpha 128.
        q[i] = {w.x, w.y, uint8_t(std::lround(c.r * c.a * 255)), uint8_t(std::lround(c.g * c.a * 255)),
                uint8_t(std::lround(c.b * c.a * 255)), uint8_t(std::lround(c.a * 255)), 0, 0};
    }
    // Skipped only when all four corners are transparent; a gradient with one visible corner is
    // still drawn.
    if (q[0].a == 0 && q[1].a == 0 && q[2].a == 0 && q[3].a == 0) return;
    renderer->drawQuad(nullptr, q);
}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end, const Vec2& direction) {
    auto* l = new LayerGradient();
    if (l->initWithColor(start, end, direction)) return static_cast<LayerGradient*>(l->autorelease());
    delete l;
    return nullptr;
}

bool LayerGradient::initWithColor(const Color4B& start, const Color4B& end, const Vec2& direction) {
    Size win = Director::shared().getWinSize();
    // White at full opacity is neutral in cornerColors, so the gradient shows its own colours
    // until the node is tinted or faded.
    if (!LayerColor::initWithColor(Color4B(255, 255, 255, 255), win.width, win.height)) return false;
    start_ = start;
    end_ = end;
    direction_ = direction;
    return true;
}

void LayerGradient::cornerColors(Color4F out[4]) const {
    // Each corner takes the colour of its place along the direction: the corner furthest against
    // the direction is the start, the one furthest along it the end.
    float len = direction_.length();
    // A zero vector has no direction, so it falls back to top to bottom instead of dividing by
    // zero.
    Vec2 u = len > 0 ? direction_ / len : Vec2(0, -1);
    const Size& s = getContentSize();
    const Vec2 corners[4] = {{0, 0}, {s.width, 0}, {0, s.height}, {s.width, s.height}};
    float proj[4], lo = 0, hi = 0;
    for (int i = 0; i < 4; ++i) {
        // Signed distance of the corner from the centre along the direction. For a 200 by 100
        // layer and (0, -1), the top corners give -50 and the bottom ones 50, so t below is 0 at
        // the top and 1 at the bottom.
        proj[i] = (corners[i].x - s.width / 2) * u.x + (corners[i].y - s.height / 2) * u.y;
        lo = i == 0 ? proj[i] : std::min(lo, proj[i]);
        hi = i == 0 ? proj[i] : std::max(hi, proj[i]);
    }
    Color4F a(start_), b(end_);
    Color3B tint = getDisplayedColor();
    float fade = getDisplayedOpacity() / 255.f;
    for (int i = 0; i < 4; ++i) {
        // With an empty rectangle lo equals hi, and each corner takes the start colour.
        float t = hi > lo ? (proj[i] - lo) / (hi - lo) : 0;
        out[i] = Color4F((a.r + (b.r - a.r) * t) * tint.r / 255.f, (a.g + (b.g - a.g) * t) * tint.g / 255.f,
                         (a.b + (b.b - a.b) * t) * tint.b / 255.f, (a.a + (b.a - a.a) * t) * fade);
    }
}

}  // namespace engine
