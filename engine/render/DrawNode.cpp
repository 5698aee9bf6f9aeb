// Shapes as triangles in local space, transformed and faded when drawn.
#include "engine/render/DrawNode.h"

#include <cmath>

namespace engine {

// Turns each shape into triangles in one shared vertex list and index list, which draw hands to
// the renderer in a single call. Lines and outlines become quads through drawSegment, dots become
// 32-sided polygons, and addTriangleFan is where all of them are stored. Vertices keep local
// positions and their own colours, so moving, fading or tinting the node needs no rebuilding: draw
// works these in afresh each time.
DrawNode* DrawNode::create(float lineWidth) { return createRef<DrawNode>(lineWidth); }

bool DrawNode::init(float lineWidth) {
    if (!Node::init()) return false;
    lineWidth_ = lineWidth;
    return true;
}

void DrawNode::addTriangleFan(const Vec2* points, int count, const Color4F& color) {
    // Indices are 16-bit, so a shape that would take the list past 65000 vertices is dropped
    // whole.
    if (count < 3 || verts_.size() + size_t(count) > 65000) return;
    auto base = uint16_t(verts_.size());
    for (int i = 0; i < count; ++i) verts_.push_back({points[i], color});
    // Every triangle starts at the first point: four points give 0-1-2 and 0-2-3, each offset by
    // base.
    for (int i = 1; i + 1 < count; ++i) {
        indices_.push_back(base);
        indices_.push_back(uint16_t(base + i));
        indices_.push_back(uint16_t(base + i + 1));
    }
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    Vec2 d = to - from;
    float len = d.length();
    if (len <= 0 || radius <= 0) return;
    // The direction turned a quarter and scaled to radius: from (0,0) to (10,0) with radius 1, n
    // is (0,1) and the quad spans y from -1 to 1.
    Vec2 n(-d.y / len * radius, d.x / len * radius);
    const Vec2 quad[4] = {from + n, from - n, to - n, to + n};
    addTriangleFan(quad, 4, color);
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color) {
    drawSegment(from, to, lineWidth_ / 2, color);
}

void DrawNode::drawRect(const Vec2& a, const Vec2& b, const Color4F& color) {
    float h = lineWidth_ / 2;
    float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x), y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    // Sides reach past the corners by half the width so the corners are filled.
    drawSegment({x0 - h, y0}, {x1 + h, y0}, h, color);
    drawSegment({x0 - h, y1}, {x1 + h, y1}, h, color);
    // The upright sides stop half a width short, so a translucent colour is not blended twice at
    // the corners.
    drawSegment({x0, y0 + h}, {x0, y1 - h}, h, color);
    drawSegment({x1, y0 + h}, {x1, y1 - h}, h, color);
}

void DrawNode::drawSolidRect(const Vec2& a, const Vec2& b, const Color4F& color) {
    const Vec2 quad[4] = {a, {b.x, a.y}, b, {a.x, b.y}};
    addTriangleFan(quad, 4, color);
}

void DrawNode::drawPolygon(const Vec2* points, int count, const Color4F& fill, float borderWidth, const Color4F& border) {
    if (!points || count < 3) return;
    if (fill.a > 0) addTriangleFan(points, count, fill);
    if (borderWidth > 0 && border.a > 0)
        for (int i = 0; i < count; ++i) drawSegment(points[i], points[(i + 1) % count], borderWidth / 2, border);
}

void DrawNode::drawDot(const Vec2& centre, float radius, const Color4F& color) {
    constexpr int kSides = 32;
    Vec2 pts[kSides];
    for (int i = 0; i < kSides; ++i) {
        float a = float(i) * 6.2831853f / kSides;
        pts[i] = centre + Vec2(std::cos(a), std::sin(a)) * radius;
    }
    addTriangleFan(pts, kSides, color);
}

void DrawNode::draw(Renderer* renderer, const Transform& nodeToWorld, uint32_t) {
    if (!renderer || indices_.empty()) return;
    float fade = getDisplayedOpacity() / 255.f;
    Color3B tint = getDisplayedColor();
    std::vector<Vertex> out(verts_.size());
    for (size_t i = 0; i < verts_.size(); ++i) {
        Vec2 w = nodeToWorld.apply(verts_[i].p);
        const Color4F& c = verts_[i].c;
        // Colours go out premultiplied: red 1 at alpha 0.5, with full opacity and a white tint,
        // becomes 128, 0, 0, 128.
        float a = c.a * fade;
        out[i] = {w.x, w.y, uint8_t(std::lround(c.r * a * tint.r)), uint8_t(std::lround(c.g * a * tint.g)),
                  uint8_t(std::lround(c.b * a * tint.b)), uint8_t(std::lround(a * 255)), 0, 0};
    }
    renderer->drawTriangles(nullptr, out.data(), int(out.size()), indices_.data(), int(indices_.size()));
}

}  // namespace engine
