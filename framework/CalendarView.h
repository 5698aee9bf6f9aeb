// A horizontally paged month calendar from a first month chosen by its owner up to the current
// month; each page is a grid of day cells in seven weekday columns, built when it first comes into
// view. The owner (the delegate) makes the cells and is told about page and date changes.
#pragma once

#include <ctime>

#include "engine/base/Types.h"
#include "engine/ui/PageView.h"

namespace vantor {

class DayView;

class CalendarViewDelegate {
public:
    // Any moment in the first month to show (local time).
    virtual time_t getFirstDay() = 0;
    // A new, initialised day cell (in the release pool); month 1 to 12.
    virtual DayView* makeDayView(int year, int month, int day) = 0;
    // The day to select when a month's page is built; a day without a cell selects nothing.
    virtual int getDefaultDay(int year, int month) = 0;
    virtual void onMonthChanged() = 0;
    virtual void onDateChanged() {}

protected:
    ~CalendarViewDelegate() = default;
};

// The number of months from first to last, both included (local calendar months).
int getNumOfMonth(time_t first, time_t last);

class MonthView;

class CalendarView : public engine::ui::PageView {
public:
    static CalendarView* create();
    // Bouncing, no scroll bar.
    bool init() override;
    // Stores the delegate (which must outlive the calendar) and appends the month pages; call once.
    void setDelegate(CalendarViewDelegate* delegate);
    CalendarViewDelegate* getDelegate() const { return delegate_; }
    void makeContent();
    // (left, top, right, bottom) insets of the day grid, in the rectangle's x, y, width, height.
    void setMargin(const engine::Rect& margin) { margin_ = margin; }
    const engine::Rect& getMargin() const { return margin_; }

    // Shows the date's month, builds it and selects the date; a date outside the months is ignored.
    void setSelectedDate(time_t date);
    void selectDefaultDay();
    // The selected day of the page in the middle of the view as a date value; 0 without one.
    time_t getSelectedDate();
    DayView* getSelectedDayView();
    MonthView* getCenterMonth() const;

protected:
    void onInnerContainerMoved(const engine::Vec2& delta) override;

private:
    CalendarViewDelegate* delegate_ = nullptr;
    engine::Rect margin_;
    int lastPageIndex_ = -1;
};

}  // namespace vantor
