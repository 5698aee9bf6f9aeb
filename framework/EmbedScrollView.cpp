// Nested scroll views.
#include "framework/EmbedScrollView.h"

#include <cmath>

#include "engine/scene/Director.h"
#include "framework/AttributeValues.h"

namespace vantor {

// Lets nested scroll views share one touch. Each view handles the touch itself first and then
// offers it to the nearest enclosing view, found on entering the stage and forgotten on leaving.
// The propagate flag records who may have the drag: it is on from the start of a touch and goes
// off once the drag has gone far enough along this view's own direction, after which moves are no
// longer offered outward.
bool EmbedScrollView::init(const nlohmann::json& json) {
    if (!ScrollView::init()) return false;
    setBounceEnabled(true);
    setScrollBarEnabled(false);
    if (has(json, "innerSize")) {
        engine::Size size;
        parseSize(getString(json, "innerSize"), &size);
        setInnerContainerSize(size);
    }
    // Indexing a const json object with a missing key is undefined, and get throws for a value
    // that is not a string, so both are checked first.
    if (has(json, "dir") && json["dir"].is_string()) {
        const std::string dir = json["dir"].get<std::string>();
        if (dir == "vertical") setDirection(Direction::VERTICAL);
        else if (dir == "horizontal") setDirection(Direction::HORIZONTAL);
        else if (dir == "both") setDirection(Direction::BOTH);
    }
    return true;
}

EmbedScrollView* EmbedScrollView::findParentScrollView() const {
    // Starts at the parent, so a view never finds itself; scroll views of other classes are passed
    // over.
    for (engine::Node* n = getParent(); n; n = n->getParent()) {
        if (auto* view = dynamic_cast<EmbedScrollView*>(n)) return view;
    }
    return nullptr;
}

void EmbedScrollView::onEnter() {
    ScrollView::onEnter();
    // The ancestor is looked up once per entry, and the pointer does not own the view; onExit
    // clears it so that it cannot outlast the tree it came from.
    outer_ = findParentScrollView();
}

void EmbedScrollView::onExit() {
    outer_ = nullptr;
    ScrollView::onExit();
}

void EmbedScrollView::offer(TouchEventType type, engine::ui::Widget* sender, engine::Touch* touch) {
    if (!outer_) return;
    // The outer view was not hit itself, so it borrows this view's camera for the call and has it
    // cleared afterwards.
    outer_->setHittedByCamera(getHittedByCamera());
    outer_->interceptTouchEvent(type, sender, touch);
    outer_->setHittedByCamera(nullptr);
}

bool EmbedScrollView::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    if (!ScrollView::onTouchBegan(touch, event)) return false;
    // Highlight and flag are set afresh for every touch, since the previous drag may have left
    // either of them off.
    setHighlighted(true);
    setPropagateTouchEvents(true);
    offer(TouchEventType::BEGAN, this, touch);
    return true;
}

void EmbedScrollView::onTouchMoved(engine::Touch* touch, engine::Event* event) {
    // Once the outer view has taken the drag it clears the highlight and this view stops following.
    if (isHighlighted()) ScrollView::onTouchMoved(touch, event);
    if (!outer_) return;
    if (isPropagateTouchEvents()) {
        const engine::Vec2 d = touch->getLocation() - touch->getStartLocation();
        auto& director = engine::Director::shared();
        const float dpi = getDeviceDpi();
        // Screen distance times scale over dpi gives inches, so the threshold means the same
        // finger travel on every screen. At scale 1 and 160 dpi, 32 units are 0.2 inches.
        const float dx = d.x * director.getScaleX() / dpi, dy = d.y * director.getScaleY() / dpi;
        float inches = 0;
        switch (getDirection()) {
        case Direction::VERTICAL: inches = std::fabs(dy); break;
        case Direction::HORIZONTAL: inches = std::fabs(dx); break;
        // A view that scrolls both ways counts the straight distance: 0.3 by 0.4 inches is 0.5.
        default: inches = std::sqrt(dx * dx + dy * dy); break;
        }
        if (inches > getChildFocusCancelOffsetInInch()) setPropagateTouchEvents(false);  // this view owns the drag
    }
    if (isPropagateTouchEvents()) offer(TouchEventType::MOVED, this, touch);
}

void EmbedScrollView::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    ScrollView::onTouchEnded(touch, event);
    if (!outer_) return;
    setPropagateTouchEvents(true);
    // Sent even when this view owned the drag: the outer view was given the start of the touch and
    // needs its end.
    offer(TouchEventType::ENDED, this, touch);
}

void EmbedScrollView::onTouchCancelled(engine::Touch* touch, engine::Event* event) {
    ScrollView::onTouchCancelled(touch, event);
    if (!outer_) return;
    setPropagateTouchEvents(true);
    offer(TouchEventType::CANCELED, this, touch);
}

void EmbedScrollView::interceptTouchEvent(TouchEventType type, engine::ui::Widget* sender, engine::Touch* touch) {
    ScrollView::interceptTouchEvent(type, sender, touch);
    // Passes itself on as the sender, so the outer view deals with its nested view and not with
    // the widget inside it. With several levels the event climbs one view at a time.
    if (outer_ && isPropagateTouchEvents()) offer(type, this, touch);
}

void EmbedScrollView::propagateTouchEvent(TouchEventType type, engine::ui::Widget* sender, engine::Touch* touch) {
    // With an outer view every event reaches it through exactly one explicit offer above; passing
    // the engine's own propagation on as well would make the outer view scroll twice per move.
    if (outer_) return;
    ScrollView::propagateTouchEvent(type, sender, touch);
}

}  // namespace vantor
