// The dialog base.
#include "framework/DialogBase.h"

#include "engine/input/Touch.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/scene/ActionGroups.h"
#include "engine/scene/ActionInstants.h"
#include "engine/scene/ActionIntervals.h"
#include "framework/AttributeValues.h"
#include "framework/FlatButton.h"
#include "framework/NodeHelpers.h"
#include "framework/ShallowTouches.h"

namespace vantor {

// Runs a dialog from creation to removal: init lays the dim layer, lets the subclass build content
// through makeContent, adds it and starts the enter animation. While on stage the layer takes
// touches and the back key, and either may lead to dismiss. dismiss blocks further input and plays
// the exit animation, which removes the layer at its end. The result callback is separate: dismiss
// never calls it, so whoever closes the dialog reports through notifyCallback.
bool DialogBase::init(float delay) {
    dismissOnTouchOutside = false;
    dismissOnBack = false;
    const engine::Size visible = visibleSize();
    if (!engine::LayerColor::initWithColor(engine::Color4B(0, 0, 0, 102), visible.width, visible.height)) return false;
    // Both close flags were cleared above, so a subclass sets them in makeContent or after init;
    // values set earlier are lost.
    makeContent();
    if (content) addChild(content);
    showEnterAnimation(delay);
    return true;
}

void DialogBase::showEnterAnimation(float delay) {
    if (content) {
        content->setScale(0);
        content->runAction(engine::Sequence::create({engine::DelayTime::create(delay),
                                                     engine::ScaleTo::create(0.15f, 1.2f),
                                                     engine::ScaleTo::create(0.1f, 1.0f)}));
    }
    setOpacity(0);
    // Fades to 102, the same alpha that init gave the colour, which is 40 percent of 255.
    runAction(engine::Sequence::create({engine::DelayTime::create(delay), engine::FadeTo::create(0.15f, 102)}));
}

void DialogBase::showExitAnimation() {
    if (content) content->runAction(engine::ScaleTo::create(0.2f, 0));
    // The fade lasts as long as the content's shrinking, so the layer goes when both are done.
    runAction(engine::Sequence::create({engine::FadeOut::create(0.2f), engine::RemoveSelf::create(true)}));
}

void DialogBase::notifyCallback(int code) {
    if (callback_) callback_(code);
}

void DialogBase::dismiss() {
    // A second dismiss (a button and the back key in one frame, or code calling twice) would
    // start a second exit alongside the first.
    if (dismissing_) return;
    dismissing_ = true;
    // The high order puts the blocker above the dialog's other children, so its buttons get no
    // more taps during the exit.
    if (ShallowTouches* blocker = make<ShallowTouches>(this)) blocker->setLocalZOrder(1000);
    showExitAnimation();
}

engine::Scale9Sprite* DialogBase::createBg(const engine::Size& size) {
    auto* bg = engine::Scale9Sprite::createWithSpriteFrameName("dialog/bg.png", engine::Rect(30, 30, 10, 10));
    if (!bg) return nullptr;
    bg->setContentSize(size);
    const engine::Size visible = visibleSize();
    bg->setPosition(visible.width / 2, visible.height / 2);
    return bg;
}

FlatButton* DialogBase::createCloseBtn() {
    // content must be assigned and sized before this call, since the button becomes its child and
    // is placed by its height.
    if (!content) return nullptr;
    FlatButton* button = make<FlatButton>(content, std::string("ic_close_white.png"));
    if (!button) return nullptr;
    button->setIconColor(engine::Color4B(0, 0, 0, 255));
    Align(button).rightBottom(48, content->getContentSize().height - 48);
    button->setCallBack([this] { dismiss(); });
    return button;
}

void DialogBase::onEnter() {
    engine::LayerColor::onEnter();
    // onTouchBegan accepts every touch, so with swallowing on nothing beneath the dialog receives
    // one.
    registerTouchEvents(this)->setSwallowTouches(true);
    registerKeyboardEvents(this);
}

void DialogBase::onExit() {
    engine::LayerColor::onExit();
    // onEnter registers anew each time, so without this removal a dialog that re-enters would
    // handle each event twice.
    engine::Director::shared().getEventDispatcher()->removeEventListenersForTarget(this);
}

bool DialogBase::onTouchBegan(engine::Touch*, engine::Event*) { return true; }

void DialogBase::onTouchMoved(engine::Touch*, engine::Event*) {}

void DialogBase::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (dismissOnTouchOutside && content && !content->getBoundingBox().containsPoint(touch->getLocation())) dismiss();
}

void DialogBase::onTouchCancelled(engine::Touch*, engine::Event*) {}

void DialogBase::onKeyPressed(engine::KeyCode, engine::Event*) {}

void DialogBase::onKeyReleased(engine::KeyCode code, engine::Event* event) {
    if (!isBackKey(code)) return;
    if (dismissOnBack) dismiss();
    // The back key stops here even when it does not close the dialog, so the screen below does not
    // react to it.
    event->stopPropagation();
}

}  // namespace vantor
