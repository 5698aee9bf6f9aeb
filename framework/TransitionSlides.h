// The two sliding scene changes: push-in (forward, the new screen comes in from the right) and
// pop-out (back, it comes in from the left). Both scenes move one window width over the duration
// and the incoming one is drawn on top.
#pragma once

#include "engine/scene/TransitionScene.h"
#include "framework/TransitionFinisher.h"

namespace vantor {

class TransitionPushIn : public engine::TransitionScene {
public:
    // Null when the transition cannot be initialised (no scene).
    static TransitionPushIn* create(float duration, engine::Scene* scene);
    TransitionPushIn() : finisher_(this) {}
    void onEnter() override;
    // Places the incoming scene one screen to the right.
    virtual void initScenes();

protected:
    void sceneOrder() override { setInSceneOnTop(true); }
    TransitionFinisher finisher_;
};

class TransitionPopOut : public engine::TransitionScene {
public:
    static TransitionPopOut* create(float duration, engine::Scene* scene);
    TransitionPopOut() : finisher_(this) {}
    void onEnter() override;
    // Places the incoming scene one screen to the left.
    virtual void initScenes();

protected:
    void sceneOrder() override { setInSceneOnTop(true); }
    TransitionFinisher finisher_;
};

}  // namespace vantor
