// Easing curves, and the action that runs an interval action along one of them.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Action.h"

namespace engine {

enum class Ease {
    kIn, kOut, kInOut,  // t to the power of the rate
    kSineIn, kSineOut, kSineInOut,
    kQuadIn, kQuadOut, kQuadInOut,
    kCubicIn, kCubicOut, kCubicInOut,
    kQuartIn, kQuartOut, kQuartInOut,
    kQuintIn, kQuintOut, kQuintInOut,
    kExpoIn, kExpoOut, kExpoInOut,
    kCircIn, kCircOut, kCircInOut,
    kBackIn, kBackOut, kBackInOut,        // overshoots past the ends
    kBounceIn, kBounceOut, kBounceInOut,
    kElasticIn, kElasticOut, kElasticInOut,  // param is the period
};

// The eased progress for t in [0, 1]; param is the rate of the rate eases and the period of the
// elastic ones (0.3 when not above 0), ignored by the rest. Every curve maps 0 to 0 and 1 to 1.
float easeValue(Ease kind, float t, float param);

// Runs the inner interval action with its progress passed through an easing curve.
class EaseAction : public ActionInterval {
public:
    static EaseAction* create(ActionInterval* inner, Ease kind, float param = 0);
    bool init(ActionInterval* inner, Ease kind, float param);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    EaseAction* clone() const override;
    ActionInterval* getInnerAction() const { return inner_.get(); }
    Ease getKind() const { return kind_; }

private:
    RefPtr<ActionInterval> inner_;
    Ease kind_ = Ease::kIn;
    float param_ = 0;
};

}  // namespace engine
