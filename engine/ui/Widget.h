// The base UI widget: a node that takes touches on its box, with normal, pressed and disabled
// looks, touch and click listeners, swallowing, and propagation of its touches to the widget it
// sits in (so a scroll view can take over a drag that began on a button inside it).
#pragma once

#include <functional>

#include "engine/base/RefPtr.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

namespace engine::ui {

class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Ref* sender)>;

    static Widget* create();
    Widget();
    ~Widget() override;
    bool init() override;

    // Registers or drops the widget's touch listener.
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // A disabled widget takes no touches and shows its disabled look.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // Pressed look while set (and enabled).
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlighted_; }
    // A touch the widget claims reaches no widget under it (on by default).
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallow_; }
    // Passes this widget's touch events to the enclosing widget's interceptTouchEvent.
    void setPropagateTouchEvents(bool propagate) { propagate_ = propagate; }
    bool isPropagateTouchEvents() const { return propagate_; }

    void addTouchEventListener(TouchCallback callback) { touchCallback_ = std::move(callback); }
    // Called when a touch that began on the widget ends on it.
    void addClickEventListener(ClickCallback callback) { clickCallback_ = std::move(callback); }

    // Whether a world point lies on the widget's box.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // Whether every enclosing widget that clips (scroll views) contains the point.
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;
    // The nearest enclosing widget, or null.
    Widget* getWidgetParent() const;

    // Touch handling; a subclass extends these and calls the base.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    // A touch on a widget inside this one, offered before that widget handles it further.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);
    // Hands one of this widget's touch events to the enclosing widget when propagation is on.
    virtual void propagateTouchEvent(TouchEventType type, Widget* sender, Touch* touch);

    const Vec2& getTouchBeganPosition() const { return touchBegan_; }
    const Vec2& getTouchMovePosition() const { return touchMoved_; }
    const Vec2& getTouchEndPosition() const { return touchEnded_; }
    // The record of what hit the current touch (set on a claimed touch, cleared at its end);
    // nested scroll views hand it over to the outer view.
    const void* getHittedByCamera() const { return hitCamera_; }
    void setHittedByCamera(const void* camera) { hitCamera_ = camera; }
    // Whether this widget is (or is inside) something that clips its children.
    virtual bool isClippingEnabled() const { return false; }

    void onEnter() override;
    void onExit() override;

protected:
    virtual void onPressStateChangedToNormal() {}
    virtual void onPressStateChangedToPressed() {}
    virtual void onPressStateChangedToDisabled() {}
    // Re-applies the look that the flags call for.
    void updateLook();

private:
    void registerListener();
    void unregisterListener();

    bool touchEnabled_ = false, enabled_ = true, highlighted_ = false;
    bool swallow_ = true, propagate_ = true;
    RefPtr<EventListenerTouchOneByOne> listener_;
    TouchCallback touchCallback_;
    ClickCallback clickCallback_;
    Vec2 touchBegan_, touchMoved_, touchEnded_;
    const void* hitCamera_ = nullptr;
};

}  // namespace engine::ui
