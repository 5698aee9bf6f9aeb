// Property actions.
#include "engine/scene/ActionIntervals.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

namespace {
// Moves node properties from a start value to an end value as progress runs from 0 to 1. Factories
// store the end or the offset; startWithTarget reads the start from the node, so an action created
// early or repeated begins from the node's state at that moment. update() then computes the value
// for t, which eases may push outside the range. Most results are absolute and overwrite other
// changes to the same property, while MoveBy adds to the position.
float lerp(float a, float b, float t) { return a + (b - a) * t; }
// Opacity and colour channels are bytes: eases past the ends are clamped, values rounded.
uint8_t lerpByte(uint8_t a, uint8_t b, float t) {
    // lround gives a long, hence the long bounds. From 0 to 255 at t = 0.5 the value 127.5 rounds
    // to 128.
    return static_cast<uint8_t>(std::clamp(std::lround(lerp(a, b, t)), 0L, 255L));
}
}  // namespace

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* a = createRef<ScaleTo>();
    a->initWithDuration(duration);
    a->endX_ = scaleX;
    a->endY_ = scaleY;
    return a;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    // At exactly 1 the end is used as given, since a + (b - a) can be slightly off in floating
    // point.
    if (target_) target_->setScale(t == 1.0f ? endX_ : lerp(startX_, endX_, t), t == 1.0f ? endY_ : lerp(startY_, endY_, t));
}

bool FadeTo::initFade(float duration, uint8_t opacity) {
    to_ = opacity;
    return initWithDuration(duration);
}

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* a = createRef<FadeTo>();
    a->initFade(duration, opacity);
    return a;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Fading begins at the current opacity, so FadeIn does not make the node transparent first.
    from_ = target->getOpacity();
}

void FadeTo::update(float t) { if (target_) target_->setOpacity(lerpByte(from_, to_, t)); }

FadeIn* FadeIn::create(float duration) {
    auto* a = createRef<FadeIn>();
    a->initFade(duration, 255);
    return a;
}

FadeOut* FadeOut::create(float duration) {
    auto* a = createRef<FadeOut>();
    a->initFade(duration, 0);
    return a;
}

TintTo* TintTo::create(float duration, const Color3B& color) {
    auto* a = createRef<TintTo>();
    a->initWithDuration(duration);
    a->to_ = color;
    return a;
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

void TintTo::update(float t) {
    // Each channel is blended and rounded by itself: red from 100 to 200 at t = 0.25 gives 125.
    if (target_) target_->setColor({lerpByte(from_.r, to_.r, t), lerpByte(from_.g, to_.g, t), lerpByte(from_.b, to_.b, t)});
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* a = createRef<MoveTo>();
    a->initWithDuration(duration);
    a->end_ = position;
    return a;
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(float t) {
    if (target_) target_->setPosition(t == 1.0f ? end_ : Vec2(lerp(start_.x, end_.x, t), lerp(start_.y, end_.y, t)));
}

MoveBy* MoveBy::create(float duration, const Vec2& offset) {
    auto* a = createRef<MoveBy>();
    a->initWithDuration(duration);
    a->offset_ = offset;
    return a;
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Nothing of the offset has been applied yet; a value left from an earlier run would make the
    // first step jump.
    previous_ = {0, 0};
}

void MoveBy::update(float t) {
    if (!target_) return;
    const Vec2 now = offset_ * t;
    // Adds only what is new since the last update, so moves made by others in between are kept.
    // With an offset of 100, t = 0.25 adds 25 and t = 0.75 then adds 50.
    target_->setPosition(target_->getPosition() + (now - previous_));
    previous_ = now;
}

RotateBy* RotateBy::create(float duration, float degrees) {
    auto* a = createRef<RotateBy>();
    a->initWithDuration(duration);
    a->angle_ = degrees;
    return a;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Taken once per start, so a repeat turns on from where the last run ended.
    start_ = target->getRotation();
}

void RotateBy::update(float t) { if (target_) target_->setRotation(start_ + angle_ * t); }

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    auto* a = createRef<BezierTo>();
    a->initWithDuration(duration);
    a->config_ = config;
    return a;
}

void BezierTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void BezierTo::update(float t) {
    if (!target_) return;
    // Ends on the exact position, free of rounding in the weighted sum.
    if (t == 1.0f) {
        target_->setPosition(config_.endPosition);
        return;
    }
    const float u = 1 - t;
    // Cubic Bezier weights, which add up to 1: at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
    // At t = 0 only the start counts. The control points are used as absolute positions, like the
    // end.
    const float b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
    const Vec2& p1 = config_.controlPoint1;
    const Vec2& p2 = config_.controlPoint2;
    const Vec2& p3 = config_.endPosition;
    target_->setPosition({b0 * start_.x + b1 * p1.x + b2 * p2.x + b3 * p3.x, b0 * start_.y + b1 * p1.y + b2 * p2.y + b3 * p3.y});
}

ResizeTo* ResizeTo::create(float duration, const Size& size) {
    auto* a = createRef<ResizeTo>();
    a->initWithDuration(duration);
    a->end_ = size;
    return a;
}

void ResizeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getContentSize();
}

void ResizeTo::update(float t) {
    if (!target_) return;
    // Width and height are blended separately: from 100 x 40 to 200 x 80, t = 0.5 gives 150 x 60.
    target_->setContentSize(t == 1.0f ? end_ : Size(lerp(start_.width, end_.width, t), lerp(start_.height, end_.height, t)));
}

}  // namespace engine
