// Actions that change one property of a node over their duration.
#pragma once

#include "engine/base/Types.h"
#include "engine/scene/Action.h"

namespace engine {

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override { return create(duration_, endX_, endY_); }

private:
    float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1;
};

// Fades the node's own opacity from its value at the start to a target (0 to 255).
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override { return create(duration_, to_); }

protected:
    bool initFade(float duration, uint8_t opacity);
    uint8_t from_ = 255, to_ = 255;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override { return create(duration_); }
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override { return create(duration_); }
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, const Color3B& color);
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b) { return create(duration, Color3B(r, g, b)); }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override { return create(duration_, to_); }

private:
    Color3B from_, to_;
};

class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveTo* clone() const override { return create(duration_, end_); }

private:
    Vec2 start_, end_;
};

// Moves by an offset. Changes others make to the position while it runs are kept (they add up).
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& offset);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override { return create(duration_, offset_); }

private:
    Vec2 offset_, previous_;
};

// Turns by an angle in degrees, clockwise.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override { return create(duration_, angle_); }

private:
    float start_ = 0, angle_ = 0;
};

// The end point and the two control points of a cubic Bézier curve.
struct BezierConfig {
    Vec2 endPosition;
    Vec2 controlPoint1;
    Vec2 controlPoint2;
};

// Moves along the cubic Bézier curve from the start position through the control points to the end.
class BezierTo : public ActionInterval {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    BezierTo* clone() const override { return create(duration_, config_); }

private:
    BezierConfig config_;
    Vec2 start_;
};

// Changes the content size.
class ResizeTo : public ActionInterval {
public:
    static ResizeTo* create(float duration, const Size& size);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ResizeTo* clone() const override { return create(duration_, end_); }

private:
    Size start_, end_;
};

}  // namespace engine
