// Colour layers: a rectangle of one colour, and a gradient between two colours along a direction.
// Both ignore the anchor for positioning, like every layer.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class LayerColor : public Node {
public:
    // A layer of the window's size.
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    virtual bool initWithColor(const Color4B& color, float width, float height);
    void draw(Renderer* renderer, const Transform& nodeToWorld, uint32_t flags) override;

protected:
    // Colour and opacity of each corner: bottom-left, bottom-right, top-left, top-right.
    virtual void cornerColors(Color4F out[4]) const;
};

class LayerGradient : public LayerColor {
public:
    // A gradient of the window's size from start to end along direction ((0, -1): start at the top).
    static LayerGradient* create(const Color4B& start, const Color4B& end, const Vec2& direction = Vec2(0, -1));
    bool initWithColor(const Color4B& start, const Color4B& end, const Vec2& direction);
    // The plain colour layer's init stays callable beside the gradient's.
    using LayerColor::initWithColor;
    void setStartColor(const Color4B& c) { start_ = c; }
    void setEndColor(const Color4B& c) { end_ = c; }
    void setVector(const Vec2& v) { direction_ = v; }
    const Color4B& getStartColor() const { return start_; }
    const Color4B& getEndColor() const { return end_; }
    const Vec2& getVector() const { return direction_; }

protected:
    void cornerColors(Color4F out[4]) const override;

private:
    Color4B start_, end_;
    Vec2 direction_{0, -1};
};

}  // namespace engine
