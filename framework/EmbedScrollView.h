// A scroll view that can sit inside another one: a drag mostly along its own direction scrolls it,
// while a drag the other way is handed to the enclosing view once it passes the child-focus-cancel
// distance, so a vertical list inside a paged screen still lets sideways swipes through.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/ui/ScrollView.h"

namespace vantor {

class EmbedScrollView : public engine::ui::ScrollView {
public:
    using engine::ui::ScrollView::init;
    // From a layout element: "innerSize" and "dir" ("vertical", "horizontal", "both"; anything
    // else keeps vertical). Bounces, no scroll bar.
    virtual bool init(const nlohmann::json& json);
    // The nearest enclosing EmbedScrollView, or null.
    EmbedScrollView* findParentScrollView() const;
    EmbedScrollView* getOuterView() const { return outer_; }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;
    void interceptTouchEvent(TouchEventType type, engine::ui::Widget* sender, engine::Touch* touch) override;
    void propagateTouchEvent(TouchEventType type, engine::ui::Widget* sender, engine::Touch* touch) override;
    void onEnter() override;
    void onExit() override;

private:
    // Hands one event to the outer view as if it had hit it.
    void offer(TouchEventType type, engine::ui::Widget* sender, engine::Touch* touch);

    EmbedScrollView* outer_ = nullptr;
};

}  // namespace vantor
