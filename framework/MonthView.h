// One page of the month calendar: six rows of seven day cells, Sunday first, built once.
#pragma once

#include <ctime>

#include "engine/base/Types.h"
#include "engine/ui/Widget.h"

namespace vantor {

class CalendarView;
class CalendarViewDelegate;
class DayView;

class MonthView : public engine::ui::Widget {
public:
    using engine::ui::Widget::init;
    bool init(int year, int month);
    // Builds the day grid the first time, when the page has a delegate.
    void active();
    bool isBuilt() const { return built_; }
    // The click listener of every day cell: days after today are ignored.
    void onDayClick(DayView* cell);
    void setSelectedDate(int day);
    void selectDefaultDay();
    void selectDay(DayView* cell);
    // The selected cell's date value; 0 when nothing is selected.
    time_t getSelectedDate() const;
    DayView* getSelectedDay() const { return selected_; }
    CalendarView* getCalendarView() const;
    engine::Rect getMargin() const;
    int getYear() const { return year_; }
    int getMonth() const { return month_; }
    // The day's cell (found by its tag), or null.
    DayView* getDayView(int day) const;

    CalendarViewDelegate* delegate = nullptr;

private:
    void moveSelection(DayView* cell);

    int year_ = 0, month_ = 0;
    bool built_ = false;
    DayView* selected_ = nullptr;  // a child
};

}  // namespace vantor
