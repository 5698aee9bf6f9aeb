// The loading overlay.
#include "framework/LoadingLayer.h"

#include "engine/render/LayerColor.h"
#include "engine/scene/ActionGroups.h"
#include "engine/scene/ActionInstants.h"
#include "engine/scene/ActionIntervals.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/NodeHelpers.h"
#include "framework/ShallowTouches.h"

namespace {
constexpr int kLoadingTag = 999;
}

void LoadingLayer::show() {
    engine::Scene* scene = engine::Director::shared().getRunningScene();
    if (!scene || scene->getChildByTag(kLoadingTag)) return;
    engine::LayerColor* layer = engine::LayerColor::create(engine::Color4B(0, 0, 0, 102));
    if (!layer) return;
    vantor::make<vantor::ShallowTouches>(layer);
    scene->addChild(layer, 1001, kLoadingTag);
}

void LoadingLayer::dismiss() {
    engine::Scene* scene = engine::Director::shared().getRunningScene();
    engine::Node* layer = scene ? scene->getChildByTag(kLoadingTag) : nullptr;
    if (!layer) return;
    layer->setCascadeOpacityEnabled(true);
    layer->runAction(engine::Sequence::create({engine::FadeOut::create(0.2f), engine::RemoveSelf::create(true)}));
}
