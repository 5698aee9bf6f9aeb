// The loading overlay.
#include "framework/LoadingLayer.h"

#include "engine/render/Sprite.h"
#include "engine/scene/ActionGroups.h"
#include "engine/scene/ActionInstants.h"
#include "engine/scene/ActionIntervals.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/NodeHelpers.h"
#include "framework/ShallowTouches.h"

namespace {

// Covers the running scene with a dimming layer and a turning picture while the player waits. The
// overlay is found again by its tag on that scene, so no pointer is kept between showing and
// dismissing, and the tag also stops a second overlay. Both ways of dismissing end in the same
// fade, which removes the layer.
constexpr uint8_t kDimAlpha = 102;
constexpr float kFadeSeconds = 0.2f;

void fadeAway(engine::Node* layer) {
    // init() left the cascade off; without it the spinner would stay fully visible until the layer
    // is removed.
    layer->setCascadeOpacityEnabled(true);
    // A fade-in still running would go on setting the opacity against the fade-out.
    layer->stopAllActions();
    layer->runAction(engine::Sequence::create({engine::FadeOut::create(kFadeSeconds), engine::RemoveSelf::create(true)}));
}

}  // namespace

void LoadingLayer::show() {
    engine::Scene* scene = engine::Director::shared().getRunningScene();
    if (!scene || scene->getChildByTag(kTag)) return;
    LoadingLayer* layer = vantor::make<LoadingLayer>(scene);
    if (!layer) return;
    layer->setTag(kTag);
    layer->setLocalZOrder(kZOrder);
}

void LoadingLayer::dismiss() {
    engine::Scene* scene = engine::Director::shared().getRunningScene();
    if (engine::Node* layer = scene ? scene->getChildByTag(kTag) : nullptr) fadeAway(layer);
}

void LoadingLayer::dismissSelf() { fadeAway(this); }

bool LoadingLayer::init() {
    engine::Size visible = engine::Director::shared().getVisibleSize();
    if (!initWithColor(engine::Color4B(0, 0, 0, kDimAlpha), visible.width, visible.height)) return false;
    vantor::make<vantor::ShallowTouches>(this);
    if (engine::Sprite* spinner = vantor::spriteFromName("loading.png")) {
        engine::Vec2 origin = engine::Director::shared().getVisibleOrigin();
        spinner->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
        spinner->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.5f, 180)));
        addChild(spinner);
    }
    // Only the dimming fades in; the picture shows at once (cascade stays off until dismissed).
    setCascadeOpacityEnabled(false);
    // Creating the layer with its colour also set the opacity to 102, so it goes back to 0 for the
    // fade to have somewhere to start.
    setOpacity(0);
    runAction(engine::FadeTo::create(kFadeSeconds, kDimAlpha));
    return true;
}
