// Per-target keyed timers and per-frame update callbacks, ticked once per frame under a global time scale.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Node;
class ActionManager;

class Scheduler {
public:
    // Repeat count of a timer that never stops by itself.
    static constexpr unsigned kRepeatForever = 0xffffffffu;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Calls fn(elapsed) every interval seconds (0: every frame), first after interval + delay, then
    // repeat more times (kRepeatForever: until unscheduled). Re-scheduling a key of the same target
    // updates that timer in place and never adds a second one.
    void schedule(std::function<void(float)> fn, const void* target, float interval, unsigned repeat,
                  float delay, bool paused, const std::string& key);
    // Repeats forever every interval seconds.
    void schedule(std::function<void(float)> fn, const void* target, float interval, bool paused, const std::string& key) {
        schedule(std::move(fn), target, interval, kRepeatForever, 0, paused, key);
    }
    // Calls fn once after delay seconds (0: at the next tick).
    void scheduleOnce(std::function<void(float)> fn, const void* target, float delay, bool paused, const std::string& key) {
        schedule(std::move(fn), target, 0, 0, delay, paused, key);
    }
    // Stops one keyed timer of the target.
    void unschedule(const std::string& key, const void* target);
    // Stops every keyed timer and the update callback of the target.
    void unscheduleAllForTarget(const void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    // Calls node->update(dt) every tick before the keyed timers.
    void scheduleUpdate(Node* node, bool paused);
    void unscheduleUpdate(const void* target);

    // Pauses or resumes every timer and the update callback of the target.
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // Multiplies the dt of every timer and action (0 stops everything).
    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    // The actions are ticked after the timers of each frame.
    void setActionManager(ActionManager* actions) { actions_ = actions; }

    // One frame: update callbacks, then keyed timers, then actions, all with dt x time scale.
    void update(float dt);

    // Number of live keyed timers (for tests and benchmarks).
    size_t timerCount() const;

private:
    struct Timer;
    struct UpdateEntry {
        Node* node;
        bool paused;
        bool removed;
    };
    Timer* find(const std::string& key, const void* target) const;
    void purge();

    std::vector<std::unique_ptr<Timer>> timers_;  // in scheduling order
    std::vector<UpdateEntry> updates_;
    ActionManager* actions_ = nullptr;
    float timeScale_ = 1;
    bool ticking_ = false;
    bool needsPurge_ = false;
};

}  // namespace engine
