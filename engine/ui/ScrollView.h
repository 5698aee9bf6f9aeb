// A scroll view: a clipped window onto an inner container that the player drags vertically,
// horizontally or both, with bounce at the edges, fling with deceleration, a scroll bar, timed
// scrolls and jumps, and a hook after every move of the inner container. Children added to it go
// into the inner container. A drag that starts on a button inside takes over once it has moved
// further than the child-focus-cancel distance.
#pragma once

#include <deque>
#include <functional>

#include "engine/ui/Widget.h"

namespace engine::ui {

class ScrollView : public Widget {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    enum class EventType { SCROLLING, CONTAINER_MOVED, BOUNCE_TOP, BOUNCE_BOTTOM, BOUNCE_LEFT, BOUNCE_RIGHT, SCROLLING_ENDED };
    using ScrollCallback = std::function<void(Ref* sender, EventType type)>;

    static ScrollView* create();
    ScrollView();
    bool init() override;

    virtual void setDirection(Direction dir) { direction_ = dir; }
    Direction getDirection() const { return direction_; }
    void setBounceEnabled(bool enabled) { bounce_ = enabled; }
    bool isBounceEnabled() const { return bounce_; }
    void setInertiaScrollEnabled(bool enabled) { inertia_ = enabled; }
    bool isInertiaScrollEnabled() const { return inertia_; }
    void setScrollBarEnabled(bool enabled) { scrollBar_ = enabled; }
    bool isScrollBarEnabled() const { return scrollBar_; }

    Widget* getInnerContainer() const { return inner_; }
    // The inner container's size (never smaller than the view); the top stays where it was in view.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    // The inner container's bottom-left corner in the view's space.
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const;

    void scrollToTop(float seconds, bool attenuated);
    void scrollToBottom(float seconds, bool attenuated);
    void scrollToLeft(float seconds, bool attenuated);
    void scrollToRight(float seconds, bool attenuated);
    // percent 0 = top (or left), 100 = bottom (or right).
    void scrollToPercentVertical(float percent, float seconds, bool attenuated);
    void scrollToPercentHorizontal(float percent, float seconds, bool attenuated);
    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    // Moves the inner container to a position over the given time (0: at once).
    void startAutoScrollToDestination(const Vec2& position, float seconds, bool attenuated);
    void stopAutoScroll();
    bool isAutoScrolling() const { return autoScroll_ || flinging_; }
    bool isScrolling() const { return dragging_; }

    void addEventListener(ScrollCallback callback) { scrollCallback_ = std::move(callback); }

    // The drag distance after which a touch that began on a child scrolls the view instead.
    void setChildFocusCancelOffsetInInch(float inches) { cancelInches_ = inches; }
    float getChildFocusCancelOffsetInInch() const { return cancelInches_; }
    // The screen's dots per inch, for that distance.
    static void setDeviceDpi(float dpi);
    static float getDeviceDpi();

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;
    bool isClippingEnabled() const override { return true; }

    void setContentSize(const Size& size) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void onEnter() override;
    void update(float dt) override;
    void visit(Renderer* renderer, const Transform& parentToWorld, uint32_t parentFlags) override;

protected:
    void insertChild(Node* child, int localZOrder) override;
    // Runs after every move of the inner container (drag, fling, bounce, timed scroll, jump).
    virtual void onInnerContainerMoved(const Vec2& delta);
    // Moves the inner container by delta, clamped to its range unless bouncing may take it past.
    void moveInnerContainer(const Vec2& delta, bool mayPassEdges);
    // The range of positions the inner container may rest at.
    Vec2 minPosition() const;
    Vec2 clampedPosition(Vec2 p) const;
    bool isOutOfBounds() const;
    // Touch phases, shared by the view's own touches and the ones it intercepts from children.
    virtual void handlePressLogic(Touch* touch);
    virtual void handleMoveLogic(Touch* touch);
    virtual void handleReleaseLogic(Touch* touch);
    // Starts the bounce back into range; false when already in range.
    bool startBounceBack();
    void emit(EventType type) {
        if (scrollCallback_) scrollCallback_(this, type);
    }

    Widget* inner_ = nullptr;

private:
    Vec2 filterDelta(Vec2 d) const;

    Direction direction_ = Direction::VERTICAL;
    bool bounce_ = false, inertia_ = true, scrollBar_ = true;
    bool dragging_ = false, intercepting_ = false;
    std::deque<std::pair<Vec2, double>> moves_;  // recent drag moves with their times
    bool autoScroll_ = false, autoAttenuated_ = false;
    Vec2 autoStart_, autoTarget_;
    float autoDuration_ = 0, autoElapsed_ = 0;
    bool flinging_ = false;
    Vec2 velocity_;
    float cancelInches_ = 7.0f / 160;
    ScrollCallback scrollCallback_;
};

}  // namespace engine::ui
