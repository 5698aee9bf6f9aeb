// Stepping of interval and instant actions.
#include "engine/scene/Action.h"

#include <algorithm>

namespace engine {

// Turns frame time into progress: an interval adds up dt and hands elapsed over duration to
// update(), while an instant updates once with 1 until it is restarted.
bool ActionInterval::initWithDuration(float duration) {
    duration_ = std::max(0.0f, duration);
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    started_ = false;
}

void ActionInterval::step(float dt) {
    started_ = true;
    elapsed_ += dt;
    double t = duration_ > 0 ? elapsed_ / duration_ : 1.0;
    // Frame times may add up to just under the duration; the slack still gives exactly 1.
    if (elapsed_ + kActionTimeEpsilon >= duration_) t = 1.0;
    update(static_cast<float>(std::clamp(t, 0.0, 1.0)));
}

bool ActionInterval::isDone() const { return started_ && elapsed_ + kActionTimeEpsilon >= duration_; }

void ActionInstant::step(float) {
    if (done_) return;
    done_ = true;
    update(1);
}

}  // namespace engine
