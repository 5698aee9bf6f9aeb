// A node of drawn shapes: segments with a width, rectangle outlines, filled polygons, dots and
// filled rectangles, kept until clear().
#pragma once

#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

class DrawNode : public Node {
public:
    // lineWidth: the width of lines drawn with drawLine and drawRect.
    static DrawNode* create(float lineWidth = 2);
    bool init() override { return Node::init(); }
    bool init(float lineWidth);

    void setLineWidth(float width) { lineWidth_ = width; }
    float getLineWidth() const { return lineWidth_; }

    // A line from one point to another, lineWidth wide.
    void drawLine(const Vec2& from, const Vec2& to, const Color4F& color);
    // A segment radius x 2 wide.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    // The outline of the rectangle with corners origin and destination.
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    // A filled convex polygon, optionally outlined borderWidth wide.
    void drawPolygon(const Vec2* points, int count, const Color4F& fill, float borderWidth, const Color4F& border);
    void drawSolidPoly(const Vec2* points, int count, const Color4F& color) { drawPolygon(points, count, color, 0, color); }
    // A filled circle.
    void drawDot(const Vec2& centre, float radius, const Color4F& color);
    // Forgets every shape.
    void clear() { verts_.clear(); indices_.clear(); }
    // Triangles held (for tests and benchmarks).
    size_t triangleCount() const { return indices_.size() / 3; }

    void draw(Renderer* renderer, const Transform& nodeToWorld, uint32_t flags) override;

private:
    struct LocalVertex {
        Vec2 p;
        Color4F c;
    };
    void addTriangleFan(const Vec2* points, int count, const Color4F& color);
    float lineWidth_ = 2;
    std::vector<LocalVertex> verts_;
    std::vector<uint16_t> indices_;
};

}  // namespace engine
