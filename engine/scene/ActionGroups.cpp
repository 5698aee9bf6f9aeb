// Sequence, spawn, repeat and delay.
#include "engine/scene/ActionGroups.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {

namespace {
// Builds composite actions that own their parts and drive them through startWithTarget, update or
// step, and stop. Sequence and Spawn turn their own progress back into seconds and from that work
// out each part's progress; Repeat counts in whole runs, and RepeatForever steps its inner action
// directly. A part's update can stop the whole group, which clears target_, so the groups look at
// target_ again before going on. Parts carry running state, so clones copy them too.
std::vector<FiniteTimeAction*> nonNull(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> kept;
    for (FiniteTimeAction* a : actions)
        if (a) kept.push_back(a);
    return kept;
}
}  // namespace

DelayTime* DelayTime::create(float duration) {
    auto* a = createRef<DelayTime>();
    a->initWithDuration(duration);
    return a;
}

// ---------------------------------------------------------------------------------------------

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto kept = nonNull(actions);
    if (kept.empty()) return nullptr;
    return createRef<Sequence>(kept);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    double total = 0;
    for (FiniteTimeAction* a : actions) {
        actions_.emplace_back(a);
        // Each part starts where the sum of the earlier ones ends: durations 1, 0 and 2 give
        // starts 0, 1 and 1 and a total of 3.
        starts_.push_back(total);
        total += a->getDuration();
    }
    return initWithDuration(static_cast<float>(total));
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No part is started here. Each starts in update() when its turn comes, so it reads the node
    // as the parts before it left it.
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    // Only the current part can be running; earlier ones were stopped as they ended and later ones
    // have not started.
    if (current_ < actions_.size() && currentStarted_ && actions_[current_]->getTarget()) actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    const double time = static_cast<double>(t) * duration_;
    // One call may pass through several parts. With durations 1, 0 and 2 and t = 0.5, time is 1.5:
    // the first part ends, the second plays and ends, and the third gets (1.5 - 1) / 2 = 0.25.
    while (current_ < actions_.size()) {
        FiniteTimeAction* part = actions_[current_].get();
        if (!currentStarted_) {
            part->startWithTarget(target_);
            currentStarted_ = true;
        }
        const double len = part->getDuration();
        const double end = starts_[current_] + len;
        // Every part before the last ends by the time it is due; the last one ends with t = 1.
        const bool ends = t >= 1 || time + kActionTimeEpsilon >= end;
        if (!ends) {
            part->update(static_cast<float>(len > 0 ? std::clamp((time - starts_[current_]) / len, 0.0, 1.0) : 1.0));
            break;
        }
        // The part gets its end state even when the frame jumped past its end.
        part->update(1);
        if (!target_) return;  // the part stopped this sequence (its node went away)
        part->stop();
        ++current_;
        currentStarted_ = false;
    }
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    // Each clone() returns the type it was called on, so the cast back from Action is valid.
    for (const auto& a : actions_) copies.push_back(static_cast<FiniteTimeAction*>(a->clone()));
    return create(copies);
}

// ---------------------------------------------------------------------------------------------

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto kept = nonNull(actions);
    if (kept.empty()) return nullptr;
    return createRef<Spawn>(kept);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    float longest = 0;
    for (FiniteTimeAction* a : actions) {
        actions_.emplace_back(a);
        longest = std::max(longest, a->getDuration());
    }
    // One flag per part, in the same order; a set flag means the part has ended and been stopped.
    finished_.assign(actions_.size(), false);
    return initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    std::fill(finished_.begin(), finished_.end(), false);
    // All parts start before any is updated, so each reads the same initial node state.
    for (auto& a : actions_) a->startWithTarget(target);
}

void Spawn::stop() {
    // Finished parts had their stop() in update(), so they are passed over here.
    for (size_t i = 0; i < actions_.size(); ++i)
        if (!finished_[i] && actions_[i]->getTarget()) actions_[i]->stop();
    ActionInterval::stop();
}

void Spawn::update(float t) {
    const double time = static_cast<double>(t) * duration_;
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* part = actions_[i].get();
        const double len = part->getDuration();
        // Shorter parts end early: with lengths 1 and 2 and t = 0.5, time is 1, so the first ends
        // and the second gets 0.5.
        const bool ends = t >= 1 || time + kActionTimeEpsilon >= len;
        part->update(ends ? 1.0f : static_cast<float>(std::clamp(time / len, 0.0, 1.0)));
        // A part's update may have stopped this group; going on would update parts that have no
        // target.
        if (!target_) return;
        if (ends) {
            finished_[i] = true;
            part->stop();
        }
    }
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const auto& a : actions_) copies.push_back(static_cast<FiniteTimeAction*>(a->clone()));
    return create(copies);
}

// ---------------------------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) return nullptr;
    return createRef<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    inner_ = action;
    // A count of 0 is raised to 1, so the inner action runs at least once.
    times_ = std::max(1u, times);
    return initWithDuration(static_cast<float>(static_cast<double>(action->getDuration()) * times_));
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    count_ = 0;
    inner_->startWithTarget(target);
}

void Repeat::stop() {
    if (inner_->getTarget()) inner_->stop();
    ActionInterval::stop();
}

// The end is judged by finished runs rather than elapsed time, so it cannot come before the last
// run has been played out.
bool Repeat::isDone() const { return count_ >= times_; }

void Repeat::step(float dt) {
    started_ = true;
    elapsed_ += dt;
    const double len = inner_->getDuration();
    // Position is in runs: 2.5 s into runs of 2 s is 1.25, one whole run and a quarter of the
    // next.
    advanceTo(len > 0 ? elapsed_ / len : static_cast<double>(times_));
}

void Repeat::update(float t) { advanceTo(t >= 1 ? static_cast<double>(times_) : static_cast<double>(t) * times_); }

void Repeat::advanceTo(double pos) {
    const double len = inner_->getDuration();
    if (len <= 0 && times_ > 1) {
        // A run that takes no time cannot be spread out: all runs happen at once, but only one is played.
        pos = times_;
        // Leaves one run to go, so the loop below plays it once and then finds the count complete.
        count_ = times_ - 1;
    }
    // The slack is in seconds while pos is in runs, so it is divided by the run length: for runs
    // of 0.5 s it becomes 2e-6.
    const double eps = len > 0 ? kActionTimeEpsilon / len : 0;
    // Finishes each run that pos has passed. From count_ 0 with three runs and pos 2.25, two runs
    // end and the third is updated to 0.25.
    while (count_ < times_ && pos + eps >= count_ + 1.0) {
        inner_->update(1);
        if (!target_) return;
        inner_->stop();
        ++count_;
        // Restarting lets the inner action take its start values afresh; after the last run it
        // stays stopped.
        if (count_ < times_) inner_->startWithTarget(target_);
    }
    if (count_ < times_) inner_->update(static_cast<float>(std::clamp(pos - count_, 0.0, 1.0)));
}

Repeat* Repeat::clone() const { return create(static_cast<FiniteTimeAction*>(inner_->clone()), times_); }

// ---------------------------------------------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) return nullptr;
    return createRef<RepeatForever>(action);
}

bool RepeatForever::init(ActionInterval* action) {
    inner_ = action;
    return true;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (inner_->getTarget()) inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    inner_->step(dt);
    // A long frame may span several runs; a run of no time is played once per frame.
    for (int guard = 0; target_ && inner_->isDone() && guard < 1000; ++guard) {
        // Read before the restart, which sets the elapsed time back to zero. A 1 s run at 0.75 s
        // that gets a 0.5 s frame is 0.25 s over, and the next run begins with that.
        const double over = inner_->getElapsed() - inner_->getDuration();
        inner_->stop();
        inner_->startWithTarget(target_);
        // A run of no length would be done again at once, and without overshoot there is no time
        // left to hand on.
        if (inner_->getDuration() <= 0 || over <= kActionTimeEpsilon) break;
        inner_->step(static_cast<float>(over));
    }
}

void RepeatForever::update(float t) { inner_->update(t); }

RepeatForever* RepeatForever::clone() const { return create(static_cast<ActionInterval*>(inner_->clone())); }

}  // namespace engine
