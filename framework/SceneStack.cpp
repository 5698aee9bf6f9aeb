// The scene stack.
#include "framework/SceneStack.h"

#include "engine/base/Log.h"
#include "framework/SceneState.h"

namespace vantor {

// Holds one reference per stacked state: push takes it, pop passes it to the release pool so the
// caller can still restore the state, and clear releases it immediately.
SceneStack SceneStack::globalStack;

SceneStack::~SceneStack() { clear(); }

void SceneStack::push(SceneState* state) {
    if (!state) {
        engine::log("SceneStack: refusing to push a null state");
        return;
    }
    state->retain();
    states_.push_back(state);
}

SceneState* SceneStack::top() const { return states_.empty() ? nullptr : states_.back(); }

SceneState* SceneStack::pop() {
    if (states_.empty()) return nullptr;
    SceneState* state = states_.back();
    states_.pop_back();
    state->autorelease();
    return state;
}

SceneState* SceneStack::popToRoot() {
    // Each pop overwrites last, so pushing A, B, C ends with A.
    SceneState* last = nullptr;
    while (!states_.empty()) last = pop();
    return last;
}

void SceneStack::clear() {
    while (!states_.empty()) {
        states_.back()->release();
        states_.pop_back();
    }
}

}  // namespace vantor
