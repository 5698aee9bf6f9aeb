// One ended event in the list: its name, its end date when it was finished, and its photo with
// the won pieces uncovered; a tap opens the done dialog.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/ui/Widget.h"

class SudokuEvent;

class EventCell : public engine::ui::Widget {
public:
    static constexpr float kWidth = 350, kHeight = 435;

    EventCell() = default;
    using engine::ui::Widget::init;
    // 350 x 435 from "layout/event_stat_cell.xml", touch on.
    bool init() override;
    // Shows the event (replacing an earlier one's photo and pieces), or hides the cell for null.
    void bindEvent(SudokuEvent* event);

    SudokuEvent* getEvent() const { return event_; }

private:
    void onTap();

    SudokuEvent* event_ = nullptr;  // not retained: the list holds it
    engine::RefPtr<engine::Node> stencil_;  // the layout's "stencil", drawn by the photo's clip once bound
};
