// The process-wide stack of screens that can be returned to, kept as restorable states.
#pragma once

#include <cstddef>
#include <deque>

namespace vantor {

class SceneState;

class SceneStack {
public:
    // The one stack of the process; empty at start, no depth limit.
    static SceneStack globalStack;

    SceneStack() = default;
    ~SceneStack();
    SceneStack(const SceneStack&) = delete;
    SceneStack& operator=(const SceneStack&) = delete;

    // Puts state on top, taking a reference to it. A null state is refused with a log line.
    void push(SceneState* state);
    // The state on top, or null when the stack is empty.
    SceneState* top() const;
    // Removes the top state and returns it; it stays valid until the end of the frame (the stack's
    // reference goes to the release pool). Null when the stack is empty: callers check before restoring.
    SceneState* pop();
    // Pops every state and returns the bottom-most one (the first pushed), or null when empty.
    SceneState* popToRoot();
    size_t size() const { return states_.size(); }
    bool empty() const { return states_.empty(); }
    // Drops every state at once (tests start from an empty stack).
    void clear();

private:
    std::deque<SceneState*> states_;  // each holds one reference
};

}  // namespace vantor
