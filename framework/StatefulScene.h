// The base of every full-screen screen that can describe itself as a restorable state, and the
// template that makes such a state for a screen class.
#pragma once

#include <string>
#include <type_traits>
#include <utility>

#include "engine/scene/Scene.h"
#include "framework/SceneState.h"

namespace vantor {

class StatefulScene : public engine::Scene {
public:
    // Runs the engine scene's initialisation; the base ignores the state (null means the screen
    // opens in its default situation). Subclasses call the base first.
    virtual bool init(SceneState* state);
    bool init() override { return init(static_cast<SceneState*>(nullptr)); }
    // A new state that re-creates this screen as it is now; starts from makeState<T>().
    virtual SceneState* getState() = 0;
    // Builds the layout file "layout/" + name + ".xml" as a child of the scene; subclasses find
    // their nodes by id afterwards.
    virtual void setContent(const std::string& name);
};

// Allocates T and runs its init(args...) (a stateful scene without arguments gets init(nullptr));
// on success the scene goes to the release pool and is returned, on failure it is destroyed.
template <class T, class... Args>
T* createScene(Args&&... args) {
    T* scene = new T();
    bool ok;
    if constexpr (sizeof...(Args) == 0 && std::is_base_of_v<StatefulScene, T>) {
        ok = scene->init(static_cast<SceneState*>(nullptr));
    } else {
        ok = scene->init(std::forward<Args>(args)...);
    }
    if (!ok) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

// A new state (in the release pool) whose factory builds a T and runs T::init(state); the
// objects and values start empty.
template <class T>
SceneState* makeState() {
    SceneState* state = SceneState::create();
    state->factory = [](SceneState* s) -> engine::Scene* {
        T* scene = new T();
        if (!scene->init(s)) {
            delete scene;
            return nullptr;
        }
        scene->autorelease();
        return scene;
    };
    return state;
}

}  // namespace vantor
