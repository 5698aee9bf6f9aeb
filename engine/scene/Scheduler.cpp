// Keyed timers and update callbacks. Entries removed during a tick are only marked, so a callback
// may unschedule itself or others safely; they are erased once the tick is over.
#include "engine/scene/Scheduler.h"

#include <algorithm>

#include "engine/scene/ActionManager.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {
// Accumulated frame times are compared with this slack so that 12 steps of 1/60 s reach 0.2 s.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

struct Scheduler::Timer {
    const void* target = nullptr;
    std::string key;
    std::function<void(float)> fn;
    double interval = 0;
    double nextDue = 0;  // seconds after the last call (or the scheduling) at which it fires
    unsigned repeat = 0;
    unsigned timesRun = 0;
    double elapsed = 0;
    bool paused = false;
    bool removed = false;
    bool firing = false;
    bool fresh = false;  // scheduled during this tick: starts counting at the next one
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

Scheduler::Timer* Scheduler::find(const std::string& key, const void* target) const {
    for (const auto& t : timers_)
        if (!t->removed && t->target == target && t->key == key) return t.get();
    return nullptr;
}

void Scheduler::schedule(std::function<void(float)> fn, const void* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key) {
    Timer* timer = find(key, target);
    if (timer && timer->firing) {
        // The running closure cannot be replaced under itself: retire it and add the new one.
        timer->removed = true;
        needsPurge_ = true;
        timer = nullptr;
    }
    if (!timer) {
        timers_.push_back(std::make_unique<Timer>());
        timer = timers_.back().get();
        timer->target = target;
        timer->key = key;
        timer->paused = paused;
    }
    timer->fn = std::move(fn);
    timer->interval = std::max(0.0f, interval);
    timer->nextDue = delay > 0 ? delay : timer->interval;
    timer->repeat = repeat;
    timer->timesRun = 0;
    timer->elapsed = 0;
    timer->fresh = ticking_;
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    if (Timer* t = find(key, target)) {
        t->removed = true;
        needsPurge_ = true;
        if (!ticking_) purge();
    }
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    for (auto& t : timers_)
        if (t->target == target) {
            t->removed = true;
            needsPurge_ = true;
        }
    unscheduleUpdate(target);
    if (!ticking_) purge();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const { return find(key, target) != nullptr; }

void Scheduler::scheduleUpdate(Node* node, bool paused) {
    for (auto& u : updates_)
        if (u.node == node && !u.removed) {
            u.paused = paused;
            return;
        }
    updates_.push_back({node, paused, false});
}

void Scheduler::unscheduleUpdate(const void* target) {
    for (auto& u : updates_)
        if (u.node == target && !u.removed) {
            u.removed = true;
            needsPurge_ = true;
        }
    if (!ticking_) purge();
}

void Scheduler::pauseTarget(const void* target) {
    for (auto& t : timers_)
        if (t->target == target) t->paused = true;
    for (auto& u : updates_)
        if (u.node == target) u.paused = true;
}

void Scheduler::resumeTarget(const void* target) {
    for (auto& t : timers_)
        if (t->target == target) t->paused = false;
    for (auto& u : updates_)
        if (u.node == target) u.paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
    for (const auto& t : timers_)
        if (t->target == target && !t->removed) return t->paused;
    for (const auto& u : updates_)
        if (u.node == target && !u.removed) return u.paused;
    return false;
}

size_t Scheduler::timerCount() const {
    return static_cast<size_t>(std::count_if(timers_.begin(), timers_.end(), [](const auto& t) { return !t->removed; }));
}

void Scheduler::purge() {
    if (!needsPurge_) return;
    needsPurge_ = false;
    std::erase_if(timers_, [](const std::unique_ptr<Timer>& t) { return t->removed; });
    std::erase_if(updates_, [](const UpdateEntry& u) { return u.removed; });
}

void Scheduler::update(float rawDt) {
    const float dt = rawDt * timeScale_;
    ticking_ = true;
    if (actions_) actions_->beginFrame();

    // Update callbacks first; entries added during the tick start at the next one.
    const size_t updateCount = updates_.size();
    for (size_t i = 0; i < updateCount; ++i) {
        UpdateEntry& u = updates_[i];
        if (u.removed || u.paused) continue;
        Node* node = u.node;  // the vector may grow during the call
        node->update(dt);
    }

    const size_t timerCountAtStart = timers_.size();
    for (size_t i = 0; i < timerCountAtStart; ++i) {
        Timer* t = timers_[i].get();
        if (t->removed || t->paused || t->fresh) continue;
        t->elapsed += dt;
        // An interval timer catches up when one tick spans several intervals; a per-frame one fires once.
        while (!t->removed && !t->paused && t->elapsed + kTimeEpsilon >= t->nextDue) {
            const float passed = static_cast<float>(t->elapsed);
            const bool last = t->repeat != kRepeatForever && t->timesRun >= t->repeat;
            t->elapsed = t->nextDue > 0 ? std::max(0.0, t->elapsed - t->nextDue) : 0.0;
            t->nextDue = t->interval;
            ++t->timesRun;
            if (last) {
                t->removed = true;
                needsPurge_ = true;
            }
            t->firing = true;
            t->fn(t->nextDue > 0 ? std::min(passed, static_cast<float>(t->nextDue)) : passed);
            t->firing = false;
            if (t->nextDue <= 0) break;
        }
    }

    if (actions_) actions_->update(dt);

    for (auto& t : timers_) t->fresh = false;
    ticking_ = false;
    purge();
}

}  // namespace engine
