// Easing curves.
#include "engine/scene/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Maps linear progress to eased progress and applies it to a wrapped action. easeValue() pins both
// ends to exactly 0 and 1 and picks a formula by kind in between, with most in-out kinds built
// from two half-size curves that meet at 0.5. EaseAction runs for the inner action's duration and
// forwards start, stop and update to it, so the inner action is never stepped by itself and sees
// only the eased value.
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBackOvershoot = 1.70158f;

float bounceOut(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float powIn(float t, float p) { return std::pow(t, p); }
float powOut(float t, float p) { return 1 - std::pow(1 - t, p); }
// The second half mirrors the first: with p = 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
float powInOut(float t, float p) { return t < 0.5f ? std::pow(2 * t, p) / 2 : 1 - std::pow(2 - 2 * t, p) / 2; }

}  // namespace

float easeValue(Ease kind, float t, float param) {
    // Needed because some formulas miss their ends: kExpoIn would give about 0.001 at t = 0.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // Only the elastic kinds use the period; kIn, kOut and kInOut read param as an exponent.
    const float period = param > 0 ? param : 0.3f;
    switch (kind) {
        case Ease::kIn: return std::pow(t, param);
        // A root, not the mirrored power of powOut(): with param 2, t = 0.5 gives about 0.71 here
        // but 0.75 from kQuadOut.
        case Ease::kOut: return std::pow(t, 1 / param);
        case Ease::kInOut: {
            const float u = t * 2;
            return u < 1 ? 0.5f * std::pow(u, param) : 1 - 0.5f * std::pow(2 - u, param);
        }
        case Ease::kSineIn: return 1 - std::cos(t * kPi / 2);
        case Ease::kSineOut: return std::sin(t * kPi / 2);
        case Ease::kSineInOut: return -0.5f * (std::cos(kPi * t) - 1);
        case Ease::kQuadIn: return powIn(t, 2);
        case Ease::kQuadOut: return powOut(t, 2);
        case Ease::kQuadInOut: return powInOut(t, 2);
        case Ease::kCubicIn: return powIn(t, 3);
        case Ease::kCubicOut: return powOut(t, 3);
        case Ease::kCubicInOut: return powInOut(t, 3);
        case Ease::kQuartIn: return powIn(t, 4);
        case Ease::kQuartOut: return powOut(t, 4);
        case Ease::kQuartInOut: return powInOut(t, 4);
        case Ease::kQuintIn: return powIn(t, 5);
        case Ease::kQuintOut: return powOut(t, 5);
        case Ease::kQuintInOut: return powInOut(t, 5);
        case Ease::kExpoIn: return std::pow(2.0f, 10 * (t - 1));
        case Ease::kExpoOut: return 1 - std::pow(2.0f, -10 * t);
        case Ease::kExpoInOut:
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::kCircIn: return 1 - std::sqrt(1 - t * t);
        case Ease::kCircOut: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::kCircInOut:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (2 - 2 * t) * (2 - 2 * t)) + 1) / 2;
        // Goes below 0 before rising: t = 0.5 gives about -0.088. kBackOut mirrors this and
        // overshoots to about 1.088.
        case Ease::kBackIn: {
            const float s = kBackOvershoot;
            return t * t * ((s + 1) * t - s);
        }
        case Ease::kBackOut: {
            const float s = kBackOvershoot, u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
        case Ease::kBackInOut: {
            const float s = kBackOvershoot * 1.525f;
            const float u = t * 2;
            if (u < 1) return u * u * ((s + 1) * u - s) / 2;
            const float v = u - 2;
            return (v * v * ((s + 1) * v + s) + 2) / 2;
        }
        case Ease::kBounceIn: return 1 - bounceOut(1 - t);
        case Ease::kBounceOut: return bounceOut(t);
        case Ease::kBounceInOut: return t < 0.5f ? (1 - bounceOut(1 - 2 * t)) / 2 : (1 + bounceOut(2 * t - 1)) / 2;
        // The quarter-period shift puts the sine at -1 when u is 0, so the curve arrives at
        // exactly 1.
        case Ease::kElasticIn: {
            const float s = period / 4, u = t - 1;
            return -std::pow(2.0f, 10 * u) * std::sin((u - s) * 2 * kPi / period);
        }
        case Ease::kElasticOut: {
            const float s = period / 4;
            return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / period) + 1;
        }
        case Ease::kElasticInOut: {
            const float s = period / 4, u = t * 2 - 1;
            if (u < 0) return -0.5f * std::pow(2.0f, 10 * u) * std::sin((u - s) * 2 * kPi / period);
            return std::pow(2.0f, -10 * u) * std::sin((u - s) * 2 * kPi / period) * 0.5f + 1;
        }
    }
    // A kind without a case above stays linear.
    return t;
}

EaseAction* EaseAction::create(ActionInterval* inner, Ease kind, float param) {
    if (!inner) return nullptr;
    return createRef<EaseAction>(inner, kind, param);
}

bool EaseAction::init(ActionInterval* inner, Ease kind, float param) {
    inner_ = inner;
    kind_ = kind;
    param_ = param;
    return initWithDuration(inner->getDuration());
}

void EaseAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void EaseAction::stop() {
    // The inner action is stopped only if it has a target, and before this action's own stop.
    if (inner_->getTarget()) inner_->stop();
    ActionInterval::stop();
}

// Back and elastic kinds can pass values below 0 or above 1, so the inner update() must cope with
// them.
void EaseAction::update(float t) { inner_->update(t >= 1 ? 1.0f : easeValue(kind_, t, param_)); }

EaseAction* EaseAction::clone() const {
    // The inner action is cloned too, so the copy does not share its start state. The cast is
    // unchecked and relies on clone() keeping the type.
    return create(static_cast<ActionInterval*>(inner_->clone()), kind_, param_);
}

}  // namespace engine
