// Transition scenes.
#include "engine/scene/TransitionScene.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"

namespace engine {

// Runs two scenes side by side until finish() hands over to the incoming one. Entering starts the
// handover, and finished_ lets only one of finish() and an early onExit() close it.
TransitionScene* TransitionScene::create(float duration, Scene* incoming) {
    return createRef<TransitionScene>(duration, incoming);
}

bool TransitionScene::init(float duration, Scene* incoming) {
    if (!incoming) {
        log("TransitionScene: no incoming scene");
        return false;
    }
    // The call is qualified because this class's own init() without arguments returns false.
    if (!Scene::init()) return false;
    duration_ = std::max(0.0f, duration);
    in_ = incoming;
    sceneOrder();
    return true;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    if (out_) out_->onExitTransitionDidStart();
    in_->onEnter();
}

void TransitionScene::finish() {
    if (finished_) return;
    // Set before the callbacks, so a nested finish() returns at once and a later onExit() leaves
    // the incoming scene running.
    finished_ = true;
    if (out_) {
        out_->onExit();
        if (cleanupOut_) out_->cleanup();
    }
    in_->onEnterTransitionDidFinish();
    Director::shared().finishTransition(this, in_.get());
}

void TransitionScene::onExit() {
    Scene::onExit();
    if (!finished_) {
        // Replaced before it finished: both scenes leave with it.
        finished_ = true;
        if (out_ && out_->isRunning()) {
            out_->onExit();
            if (cleanupOut_) out_->cleanup();
        }
        if (in_->isRunning()) {
            in_->onExitTransitionDidStart();
            in_->onExit();
        }
    }
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    // The outgoing scene is not needed any more; the incoming one lives on as the running scene.
    out_ = nullptr;
}

// Both scenes are drawn with the parent's transform, not this node's, and this node's own content
// follows on top. Hiding the transition hides both.
void TransitionScene::visit(Renderer* renderer, const Transform& parentToWorld, uint32_t parentFlags) {
    if (!isVisible()) return;
    Scene* first = inSceneOnTop_ ? out_.get() : in_.get();
    Scene* second = inSceneOnTop_ ? in_.get() : out_.get();
    if (first) first->visit(renderer, parentToWorld, parentFlags);
    if (second) second->visit(renderer, parentToWorld, parentFlags);
    Scene::visit(renderer, parentToWorld, parentFlags);
}

}  // namespace engine
