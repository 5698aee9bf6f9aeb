// Base classes of actions: an action changes a node over time (interval) or at once (instant).
#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // Second construction phase of the factories.
    bool init() { return true; }

    // Binds the action to its node and resets its progress; called when it starts (and on each repeat).
    virtual void startWithTarget(Node* target) { target_ = target; }
    // Called once when the action ends or is stopped.
    virtual void stop() { target_ = nullptr; }
    // Advances by dt seconds of (scaled) frame time.
    virtual void step(float dt) = 0;
    // Sets the state at progress t (0 start, 1 end); eases may hand values outside [0, 1].
    virtual void update(float t) = 0;
    // Whether the action has reached its end.
    virtual bool isDone() const { return true; }
    // A fresh copy with the same parameters (and fresh copies of inner actions).
    virtual Action* clone() const = 0;

    Node* getTarget() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

protected:
    Node* target_ = nullptr;
    int tag_ = kInvalidTag;
};

// An action with a known length in seconds.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float d) { duration_ = d; }
    // Whether this action takes no time (instants never run on interval wrappers such as eases).
    virtual bool isInstant() const { return false; }

protected:
    float duration_ = 0;
};

// An action spread over its duration: progress is elapsed / duration, reaching 1 on the frame where
// the elapsed time reaches the duration (a 0.2 s action at 60 fps ends on frame 12).
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float duration);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    // Seconds run since the start.
    double getElapsed() const { return elapsed_; }

protected:
    double elapsed_ = 0;
    bool started_ = false;
};

// An action that happens at once, in its first step.
class ActionInstant : public FiniteTimeAction {
public:
    bool isInstant() const override { return true; }
    void startWithTarget(Node* target) override { Action::startWithTarget(target); done_ = false; }
    void step(float dt) override;
    bool isDone() const override { return done_; }

private:
    bool done_ = false;
};

// Slack used when comparing accumulated frame time with a duration.
inline constexpr double kActionTimeEpsilon = 1e-6;

}  // namespace engine
