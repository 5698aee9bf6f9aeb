// Widget touch handling: hit test, press looks, clicks and propagation.
#include "engine/ui/Widget.h"

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace engine::ui {

// Turns touches from the event dispatcher into highlight changes, propagated events and callbacks.
// The listener exists while touch is enabled and forwards to the virtual touch methods; a touch
// that onTouchBegan refuses is not claimed. The highlight flag is shared state: moves keep it in
// step with the finger, and on release it decides between a click and a cancel. Enclosing widgets
// see each phase before this widget's own callback runs.
Widget* Widget::create() { return createRef<Widget>(); }

Widget::Widget() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

Widget::~Widget() { unregisterListener(); }

bool Widget::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

void Widget::setTouchEnabled(bool enabled) {
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    if (enabled) registerListener();
    else unregisterListener();
}

void Widget::registerListener() {
    if (listener_) return;
    listener_ = RefPtr<EventListenerTouchOneByOne>::adopt(new EventListenerTouchOneByOne());
    listener_->setSwallowTouches(swallow_);
    // The lambdas hold a bare this, so the destructor has to take the listener off the dispatcher
    // before the widget is gone.
    listener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    Director::shared().getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_.get(), this);
}

void Widget::unregisterListener() {
    if (!listener_) return;
    Director::shared().getEventDispatcher()->removeEventListener(listener_.get());
    listener_.reset();
}

void Widget::onEnter() {
    Node::onEnter();
    // Clean-up drops every listener of a node; a widget that comes back takes touches again.
    if (touchEnabled_ && listener_ && !listener_->isRegistered()) {
        // registerListener returns early while listener_ is set, so the dropped listener must be
        // released first.
        listener_.reset();
        registerListener();
    }
}

void Widget::onExit() {
    setHighlighted(false);
    Node::onExit();
}

void Widget::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    updateLook();
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted == highlighted_) return;
    highlighted_ = highlighted;
    updateLook();
}

void Widget::updateLook() {
    // Disabled wins over pressed: the highlight flag can still change on a disabled widget, but
    // its look stays disabled until it is enabled again.
    if (!enabled_) onPressStateChangedToDisabled();
    else if (highlighted_) onPressStateChangedToPressed();
    else onPressStateChangedToNormal();
}

void Widget::setSwallowTouches(bool swallow) {
    swallow_ = swallow;
    if (listener_) listener_->setSwallowTouches(swallow);
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    Vec2 p = convertToNodeSpace(worldPoint);
    const Size& s = getContentSize();
    return p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height;
}

Widget* Widget::getWidgetParent() const {
    // Plain nodes between two widgets are skipped, so a widget may sit any number of layout nodes
    // below the one that intercepts its touches.
    for (Node* n = getParent(); n; n = n->getParent())
        if (auto* w = dynamic_cast<Widget*>(n)) return w;
    return nullptr;
}

bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const {
    for (Widget* w = getWidgetParent(); w; w = w->getWidgetParent())
        if (w->isClippingEnabled() && !w->hitTest(worldPoint)) return false;
    return true;
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    touchBegan_ = touch->getLocation();
    bool visibleChain = true;
    // One hidden ancestor is enough to refuse the touch, since this widget is then not drawn
    // either.
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) visibleChain = false;
    if (!enabled_ || !touchEnabled_ || !visibleChain || !hitTest(touchBegan_) ||
        !isClippingParentContainsPoint(touchBegan_))
        return false;
    hitCamera_ = &Director::shared();
    setHighlighted(true);
    RefPtr<Widget> keep(this);  // a callback may remove the widget
    propagateTouchEvent(TouchEventType::BEGAN, this, touch);
    if (touchCallback_) touchCallback_(this, TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    touchMoved_ = touch->getLocation();
    RefPtr<Widget> keep(this);
    // Sliding off the box drops the pressed look and sliding back restores it, without giving up
    // the touch.
    setHighlighted(hitTest(touchMoved_));
    propagateTouchEvent(TouchEventType::MOVED, this, touch);
    if (touchCallback_) touchCallback_(this, TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    touchEnded_ = touch->getLocation();
    RefPtr<Widget> keep(this);
    propagateTouchEvent(TouchEventType::ENDED, this, touch);
    // Read only after propagation: an enclosing widget may clear the highlight while it intercepts
    // the event, and this release then counts as cancelled instead of clicked.
    bool wasHighlighted = highlighted_;
    setHighlighted(false);
    hitCamera_ = nullptr;
    // Tested before both callbacks, so the click still follows if the touch callback disables the
    // widget.
    if (wasHighlighted && enabled_) {
        if (touchCallback_) touchCallback_(this, TouchEventType::ENDED);
        if (clickCallback_) clickCallback_(this);
    } else if (touchCallback_) {
        touchCallback_(this, TouchEventType::CANCELED);
    }
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    touchEnded_ = touch->getLocation();
    RefPtr<Widget> keep(this);
    setHighlighted(false);
    hitCamera_ = nullptr;
    propagateTouchEvent(TouchEventType::CANCELED, this, touch);
    if (touchCallback_) touchCallback_(this, TouchEventType::CANCELED);
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    propagateTouchEvent(type, sender, touch);
}

void Widget::propagateTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    if (!propagate_) return;
    if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(type, sender, touch);
}

}  // namespace engine::ui
