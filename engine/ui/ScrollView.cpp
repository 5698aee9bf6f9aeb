// Dragging, bouncing, flinging and timed scrolls of the inner container.
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine::ui {
namespace {

// Scrolls by moving an inner container, at least as large as the view once sized, whose position
// normally lies between view size minus content size and 0. Touches on the view or passed up from
// its children feed the same press, move and release steps. A release leads to a bounce, a fling
// or a stop, and update carries the motion on frame by frame. Position changes made while
// scrolling go through onInnerContainerMoved, which subclasses override to follow the content. A
// timed scroll takes precedence over a fling.
float deviceDpi = 320;
constexpr float kBounceSeconds = 0.3f;
constexpr float kFlingStopSpeed = 10;      // points per second
constexpr float kFlingMinSpeed = 100;      // slower releases do not fling
constexpr float kFlingKeepPerSecond = 0.05f;  // share of the speed left after one second
constexpr double kVelocityWindow = 0.1;    // seconds of moves that make the release speed

}  // namespace

// One value shared by all scroll views; zero or less restores 320.
void ScrollView::setDeviceDpi(float dpi) { deviceDpi = dpi > 0 ? dpi : 320; }
float ScrollView::getDeviceDpi() { return deviceDpi; }

ScrollView* ScrollView::create() { return createRef<ScrollView>(); }

ScrollView::ScrollView() = default;

bool ScrollView::init() {
    if (!Widget::init()) return false;
    inner_ = Widget::create();
    inner_->setAnchorPoint(Vec2(0, 0));
    inner_->setPropagateTouchEvents(true);
    // Called on Node directly, so that overrides that redirect children do not handle the
    // container itself.
    Node::insertChild(inner_, 0);
    setTouchEnabled(true);
    // Comes after the container exists, so that it gets sized as well.
    setContentSize(Size(200, 200));
    return true;
}

void ScrollView::insertChild(Node* child, int localZOrder) {
    // The container itself, and anything added before it exists, belongs to the view; other
    // children go into the container.
    if (!inner_ || child == inner_) Node::insertChild(child, localZOrder);
    else inner_->addChild(child, localZOrder);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    // The container cannot be removed this way, as the scrolling methods use it without a null
    // check.
    if (child == inner_) return;
    if (inner_ && child && child->getParent() == inner_) inner_->removeChild(child, cleanup);
    else Widget::removeChild(child, cleanup);
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
    // Empties the container but keeps it in place.
    if (inner_) inner_->removeAllChildrenWithCleanup(cleanup);
}

void ScrollView::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    if (!inner_) return;
    const Size& in = inner_->getContentSize();
    // Keep the top of the content where it was.
    float top = inner_->getPosition().y + in.height;
    // The container never becomes smaller than the view. Both this and top are worked out before
    // the resize, because in refers to the container's own size.
    Size fitted(std::max(in.width, size.width), std::max(in.height, size.height));
    inner_->setContentSize(fitted);
    inner_->setPosition(clampedPosition(Vec2(inner_->getPosition().x, in.height > 0 ? top - fitted.height : size.height - fitted.height)));
}

void ScrollView::setInnerContainerSize(const Size& size) {
    const Size& view = getContentSize();
    const Size& old = inner_->getContentSize();
    // The gap between the view's top and the content's top is kept. With view 100 and content 300
    // at -200 it is 0, so growing to 400 moves the container to -300.
    float fromTop = view.height - (inner_->getPosition().y + old.height);
    Size fitted(std::max(size.width, view.width), std::max(size.height, view.height));
    inner_->setContentSize(fitted);
    Vec2 p(inner_->getPosition().x, view.height - fitted.height - fromTop);
    Vec2 clamped = clampedPosition(p);
    Vec2 delta = clamped - inner_->getPosition();
    inner_->setPosition(clamped);
    // Called even when the delta is zero, since the size may have changed without a move.
    onInnerContainerMoved(delta);
}

const Size& ScrollView::getInnerContainerSize() const { return inner_->getContentSize(); }

void ScrollView::setInnerContainerPosition(const Vec2& position) {
    Vec2 delta = position - inner_->getPosition();
    // Not clamped, so a caller can place the content past an edge. A running timed scroll will
    // overwrite the position at its next step.
    inner_->setPosition(position);
    onInnerContainerMoved(delta);
}

const Vec2& ScrollView::getInnerContainerPosition() const { return inner_->getPosition(); }

Vec2 ScrollView::minPosition() const {
    const Size& view = getContentSize();
    const Size& in = inner_->getContentSize();
    // View 200 and content 500 give -300. Capping at 0 keeps the lower bound below the upper one,
    // as std::clamp requires.
    return Vec2(std::min(0.f, view.width - in.width), std::min(0.f, view.height - in.height));
}

Vec2 ScrollView::clampedPosition(Vec2 p) const {
    Vec2 lo = minPosition();
    return Vec2(std::clamp(p.x, lo.x, 0.f), std::clamp(p.y, lo.y, 0.f));
}

// Exact comparison works because clamping returns values within range unchanged.
bool ScrollView::isOutOfBounds() const { return clampedPosition(inner_->getPosition()) != inner_->getPosition(); }

Vec2 ScrollView::filterDelta(Vec2 d) const {
    switch (direction_) {
    case Direction::VERTICAL: return Vec2(0, d.y);
    case Direction::HORIZONTAL: return Vec2(d.x, 0);
    case Direction::BOTH: return d;
    case Direction::NONE: break;
    }
    return Vec2();
}

void ScrollView::onInnerContainerMoved(const Vec2&) { emit(EventType::CONTAINER_MOVED); }

void ScrollView::moveInnerContainer(const Vec2& delta, bool mayPassEdges) {
    Vec2 old = inner_->getPosition();
    Vec2 next = old + delta;
    // Passing an edge takes both the bounce setting and the caller's permission.
    if (!(bounce_ && mayPassEdges)) next = clampedPosition(next);
    // A move fully absorbed by the clamp sends no events.
    if (next == old) return;
    inner_->setPosition(next);
    onInnerContainerMoved(next - old);
    emit(EventType::SCROLLING);
}

void ScrollView::startAutoScrollToDestination(const Vec2& position, float seconds, bool attenuated) {
    flinging_ = false;
    // The target is clamped, so a percentage above 100 stops at the edge.
    Vec2 target = clampedPosition(position);
    if (seconds <= 0) {
        autoScroll_ = false;
        Vec2 delta = target - inner_->getPosition();
        // A jump reports its move if there is one, but sends no SCROLLING_ENDED; a timed scroll
        // sends that when it finishes in update.
        if (delta != Vec2()) {
            inner_->setPosition(target);
            onInnerContainerMoved(delta);
        }
        return;
    }
    autoScroll_ = true;
    autoAttenuated_ = attenuated;
    autoStart_ = inner_->getPosition();
    autoTarget_ = target;
    autoDuration_ = seconds;
    autoElapsed_ = 0;
}

void ScrollView::stopAutoScroll() {
    autoScroll_ = false;
    flinging_ = false;
}

// With y pointing up, the top of the content shows at the lowest position: for view 200 and
// content 500, -300 is the top and 0 the bottom.
void ScrollView::scrollToTop(float s, bool a) { startAutoScrollToDestination(Vec2(inner_->getPosition().x, minPosition().y), s, a); }
void ScrollView::scrollToBottom(float s, bool a) { startAutoScrollToDestination(Vec2(inner_->getPosition().x, 0), s, a); }
void ScrollView::scrollToLeft(float s, bool a) { startAutoScrollToDestination(Vec2(0, inner_->getPosition().y), s, a); }
void ScrollView::scrollToRight(float s, bool a) { startAutoScrollToDestination(Vec2(minPosition().x, inner_->getPosition().y), s, a); }
void ScrollView::scrollToPercentVertical(float percent, float s, bool a) {
    // Percentages count from the top: with a minimum of -300, 25 gives -225.
    startAutoScrollToDestination(Vec2(inner_->getPosition().x, minPosition().y * (1 - percent / 100)), s, a);
}
void ScrollView::scrollToPercentHorizontal(float percent, float s, bool a) {
    // Here they count from the left, so with the same minimum 25 gives -75.
    startAutoScrollToDestination(Vec2(minPosition().x * percent / 100, inner_->getPosition().y), s, a);
}
void ScrollView::jumpToTop() { scrollToTop(0, false); }
void ScrollView::jumpToBottom() { scrollToBottom(0, false); }
void ScrollView::jumpToLeft() { scrollToLeft(0, false); }
void ScrollView::jumpToRight() { scrollToRight(0, false); }
void ScrollView::jumpToPercentVertical(float percent) { scrollToPercentVertical(percent, 0, false); }
void ScrollView::jumpToPercentHorizontal(float percent) { scrollToPercentHorizontal(percent, 0, false); }

bool ScrollView::startBounceBack() {
    if (!isOutOfBounds()) return false;
    startAutoScrollToDestination(clampedPosition(inner_->getPosition()), kBounceSeconds, true);
    // True tells the release to stop there; the end event then comes from the bounce.
    return true;
}

void ScrollView::handlePressLogic(Touch*) {
    // A press catches moving content where it is; the release bounces it back if it was caught
    // past an edge.
    stopAutoScroll();
    dragging_ = true;
    moves_.clear();
}

void ScrollView::handleMoveLogic(Touch* touch) {
    // A move may arrive without a press, so the drag is started here.
    if (!dragging_) handlePressLogic(touch);
    Vec2 d = filterDelta(touch->getDelta());
    if (d == Vec2()) return;
    // Past an edge the content follows the finger at half speed.
    if (bounce_ && isOutOfBounds()) d = d * 0.5f;
    moveInnerContainer(d, true);
    double now = Director::shared().getTotalTime();
    // Stores the filtered and perhaps halved delta, so the release speed matches what the content
    // did, except where an edge cut it short.
    moves_.emplace_back(d, now);
    while (!moves_.empty() && now - moves_.front().second > kVelocityWindow) moves_.pop_front();
}

void ScrollView::handleReleaseLogic(Touch*) {
    // Both the touch methods and the interception can deliver a release; the second one does
    // nothing.
    if (!dragging_) return;
    dragging_ = false;
    // Bouncing goes first, so content released past an edge never starts a fling.
    if (startBounceBack()) return;
    if (!inertia_ || moves_.empty()) {
        emit(EventType::SCROLLING_ENDED);
        return;
    }
    Vec2 sum;
    for (auto& m : moves_) sum += m.first;
    // Time runs from the oldest kept move to now, so resting before lifting slows the result: 30
    // points over 0.05 s is 600 per second, but after a one-second rest only 30, too slow to
    // fling.
    double span = Director::shared().getTotalTime() - moves_.front().second;
    // The minimum of one sixtieth avoids dividing by zero when the only move came in this same
    // frame.
    float seconds = float(std::max(span, 1.0 / 60));
    Vec2 v = sum / seconds;
    moves_.clear();
    if (v.length() < kFlingMinSpeed) {
        emit(EventType::SCROLLING_ENDED);
        return;
    }
    velocity_ = v;
    flinging_ = true;
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    if (!Widget::onTouchBegan(touch, event)) return false;
    handlePressLogic(touch);
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    Widget::onTouchMoved(touch, event);
    handleMoveLogic(touch);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    Widget::onTouchEnded(touch, event);
    handleReleaseLogic(touch);
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    Widget::onTouchCancelled(touch, event);
    handleReleaseLogic(touch);
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    if (direction_ == Direction::NONE) {
        // A view that does not scroll just passes the touch on.
        Widget::interceptTouchEvent(type, sender, touch);
        return;
    }
    switch (type) {
    case TouchEventType::BEGAN:
        intercepting_ = true;
        handlePressLogic(touch);
        break;
    case TouchEventType::MOVED: {
        Vec2 d = touch->getLocation() - touch->getStartLocation();
        float scale = Director::shared().getScaleX();
        float dist = direction_ == Direction::VERTICAL ? std::fabs(d.y)
                     : direction_ == Direction::HORIZONTAL ? std::fabs(d.x)
                                                           : d.length();
        // Points times scale are pixels, and pixels over dpi are inches: 20 points at scale 2 and
        // 320 dpi make 0.125. A small wobble on a child thus does not scroll.
        if (dist * scale / deviceDpi > cancelInches_) {
            // Once the drag takes over, the child no longer looks pressed.
            if (sender != this) sender->setHighlighted(false);
            handleMoveLogic(touch);
        }
        break;
    }
    case TouchEventType::ENDED:
    case TouchEventType::CANCELED:
        // A release counts only if its beginning was intercepted too.
        if (intercepting_) handleReleaseLogic(touch);
        intercepting_ = false;
        break;
    }
    // Passed on after handling, so that outer widgets can react as well.
    Widget::interceptTouchEvent(type, sender, touch);
}

void ScrollView::onEnter() {
    Widget::onEnter();
    // Timed scrolls and flings advance in update, so it has to be scheduled.
    scheduleUpdate();
}

void ScrollView::update(float dt) {
    if (autoScroll_) {
        autoElapsed_ += dt;
        float t = std::min(1.f, autoDuration_ > 0 ? autoElapsed_ / autoDuration_ : 1.f);
        // Cubic easing, fast at first: halfway through the time, 1 - 0.125 = 0.875 of the way is
        // done. At t = 1 it is exactly 1, so the target is reached.
        if (autoAttenuated_) t = 1 - (1 - t) * (1 - t) * (1 - t);
        Vec2 p = autoStart_ + (autoTarget_ - autoStart_) * t;
        Vec2 delta = p - inner_->getPosition();
        if (delta != Vec2()) {
            inner_->setPosition(p);
            onInnerContainerMoved(delta);
        }
        if (t >= 1) {
            // Cleared before the event, so a listener can start a new scroll without it being
            // cancelled here.
            autoScroll_ = false;
            emit(EventType::SCROLLING_ENDED);
        }
    } else if (flinging_) {
        moveInnerContainer(velocity_ * dt, true);
        // The power of dt makes the slowdown independent of the frame rate: two short steps
        // multiply to the same factor as one long one.
        velocity_ = velocity_ * std::pow(kFlingKeepPerSecond, dt);
        if (isOutOfBounds()) {
            // Leaving the range ends the fling; bouncing brings the content back.
            flinging_ = false;
            startBounceBack();
        } else if (velocity_.length() < kFlingStopSpeed || clampedPosition(inner_->getPosition()) != inner_->getPosition() ||
                   (velocity_ * dt + inner_->getPosition()) == inner_->getPosition()) {
            // The fling ended inside the range, so no bounce follows and the end is reported here.
            flinging_ = false;
            emit(EventType::SCROLLING_ENDED);
        }
    }
}

void ScrollView::visit(Renderer* renderer, const Transform& parentToWorld, uint32_t parentFlags) {
    if (!isVisible()) return;
    if (!renderer) {
        Widget::visit(renderer, parentToWorld, parentFlags);
        return;
    }
    Transform world = getNodeToParentTransform().concat(parentToWorld);
    // Each push needs the pop at the end, so do not return between them.
    renderer->pushClipRect(world.apply(Rect(Vec2(), getContentSize())));
    Widget::visit(renderer, parentToWorld, parentFlags);
    if (scrollBar_ && (dragging_ || isAutoScrolling())) {
        // A thin bar along the right (or bottom) edge, sized and placed like the view's window onto the content.
        const Size& view = getContentSize();
        const Size& in = inner_->getContentSize();
        Vec2 p = inner_->getPosition();
        Rect bar;
        if (direction_ != Direction::HORIZONTAL && in.height > view.height) {
            // View 200 and content 500 give a bar 80 long; at -300, the content's top, it starts
            // at 120 and ends at the view's top edge. The clamp below holds it inside while the
            // content is past an edge.
            float h = view.height * view.height / in.height, y = (-p.y) / (in.height - view.height) * (view.height - h);
            bar = Rect(view.width - 6, std::clamp(y, 0.f, view.height - h), 4, h);
        } else if (in.width > view.width) {
            float w = view.width * view.width / in.width, x = (-p.x) / (in.width - view.width) * (view.width - w);
            bar = Rect(std::clamp(x, 0.f, view.width - w), 2, w, 4);
        }
        // With content that fits, the bar stays empty and is not drawn.
        if (bar.size.width > 0) {
            const Vec2 local[4] = {{bar.getMinX(), bar.getMinY()}, {bar.getMaxX(), bar.getMinY()},
                                   {bar.getMinX(), bar.getMaxY()}, {bar.getMaxX(), bar.getMaxY()}};
            Vertex q[4];
            for (int i = 0; i < 4; ++i) {
                Vec2 w = world.apply(local[i]);
                q[i] = {w.x, w.y, 0, 0, 0, 0, 0, 0};
                setVertexColor(q[i], Color3B(52, 65, 86), uint8_t(120 * getDisplayedOpacity() / 255));
            }
            renderer->drawQuad(nullptr, q);
        }
    }
    renderer->popClipRect();
}

}  // namespace engine::ui
