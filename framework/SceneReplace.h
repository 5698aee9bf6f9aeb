// Making a new screen and putting it in place of the running one: behind a scripted transition,
// without animation, or behind the push-in slide. The scene stack is not touched.
#pragma once

#include <string>
#include <utility>

#include "engine/scene/Director.h"
#include "framework/StatefulScene.h"
#include "framework/TransitionCustom.h"
#include "framework/TransitionSlides.h"

namespace vantor {

// Creates a T with init(args...) and shows it behind the script transitionName ("trans/fade_in").
// Returns the new scene, or null when its init failed (nothing is replaced then).
template <class T, class... Args>
T* replaceSceneWithAnim(const std::string& transitionName, Args&&... args) {
    T* scene = createScene<T>(std::forward<Args>(args)...);
    if (!scene) return nullptr;
    if (auto* t = TransitionCustom::create(scene, transitionName)) engine::Director::shared().replaceScene(t);
    return scene;
}

// Creates a T and shows it at once.
template <class T, class... Args>
T* replaceSceneWithoutAnim(Args&&... args) {
    T* scene = createScene<T>(std::forward<Args>(args)...);
    if (scene) engine::Director::shared().replaceScene(scene);
    return scene;
}

// Creates a T and shows it behind a push-in slide of 0.3 s.
template <class T, class... Args>
T* replaceScene(Args&&... args) {
    T* scene = createScene<T>(std::forward<Args>(args)...);
    if (!scene) return nullptr;
    if (auto* t = TransitionPushIn::create(0.3f, scene)) engine::Director::shared().replaceScene(t);
    return scene;
}

}  // namespace vantor
