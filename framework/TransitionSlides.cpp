// Sliding scene changes.
#include "framework/TransitionSlides.h"

#include "engine/scene/ActionGroups.h"
#include "engine/scene/ActionInstants.h"
#include "engine/scene/ActionIntervals.h"
#include "engine/scene/Director.h"

namespace vantor {

namespace {

// Both scenes move by dx over the duration; the incoming one then hands the screen over.
void slide(engine::TransitionScene* t, float dx, std::function<void()> finish) {
    const engine::Vec2 by(dx, 0);
    // The sequence calls finish only after the move has run its full duration. Only the incoming
    // scene carries the call, so a missing outgoing scene does not stop the handover.
    t->getInScene()->runAction(engine::Sequence::create(
        {engine::MoveBy::create(t->getDuration(), by), engine::CallFunc::create(std::move(finish))}));
    if (engine::Scene* out = t->getOutScene()) out->runAction(engine::MoveBy::create(t->getDuration(), by));
}

}  // namespace

TransitionPushIn* TransitionPushIn::create(float duration, engine::Scene* scene) {
    return engine::createRef<TransitionPushIn>(duration, scene);
}

void TransitionPushIn::onEnter() {
    TransitionScene::onEnter();
    // The start position must be set before slide, because MoveBy is relative to where the scene
    // stands: with both widths at 640, the incoming scene starts at x = 640 and moves by -640 to
    // 0.
    initScenes();
    slide(this, -engine::Director::shared().getWinSize().width, finisher_.callback());
}

void TransitionPushIn::initScenes() {
    getInScene()->setPosition(engine::Director::shared().getVisibleSize().width, 0);
}

TransitionPopOut* TransitionPopOut::create(float duration, engine::Scene* scene) {
    return engine::createRef<TransitionPopOut>(duration, scene);
}

void TransitionPopOut::onEnter() {
    TransitionScene::onEnter();
    // The mirror of the push: with both widths at 640, the incoming scene goes from -640 to 0
    // while the outgoing one leaves to the right.
    initScenes();
    slide(this, engine::Director::shared().getWinSize().width, finisher_.callback());
}

void TransitionPopOut::initScenes() {
    getInScene()->setPosition(-engine::Director::shared().getVisibleSize().width, 0);
}

}  // namespace vantor
