// The month calendar.
#include "framework/CalendarView.h"

#include "engine/base/Clock.h"
#include "framework/DayView.h"
#include "framework/MonthView.h"
#include "framework/NodeHelpers.h"

namespace vantor {

namespace {

// Lays out one page per month and converts between dates and page indexes by counting calendar
// months in local time. Setting the delegate appends the pages; a page is activated later, when it
// slides into view or when a date on it is selected. Selection calls are then passed on to the
// month in the middle of the view.
std::tm localDate(time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

}  // namespace

int getNumOfMonth(time_t first, time_t last) {
    const std::tm a = localDate(first), b = localDate(last);
    // December 2023 to February 2024 gives 12 + 1 - 11 + 1 = 3. A last month before the first
    // gives 0 or less, and makeContent then adds no page.
    return (b.tm_year - a.tm_year) * 12 + b.tm_mon - a.tm_mon + 1;
}

CalendarView* CalendarView::create() { return engine::createRef<CalendarView>(); }

bool CalendarView::init() {
    if (!PageView::init()) return false;
    setBounceEnabled(true);
    setScrollBarEnabled(false);
    return true;
}

void CalendarView::setDelegate(CalendarViewDelegate* delegate) {
    delegate_ = delegate;
    makeContent();
}

void CalendarView::makeContent() {
    if (!delegate_) return;
    const std::tm first = localDate(delegate_->getFirstDay());
    const int n = getNumOfMonth(delegate_->getFirstDay(), engine::now());
    // std::tm counts years from 1900 and months from 0, while the pages take month 1 to 12.
    int year = first.tm_year + 1900, month = first.tm_mon + 1;
    for (int i = 0; i < n; ++i) {
        if (MonthView* page = make<MonthView>(this, year, month)) {
            page->setContentSize(getContentSize());
            page->delegate = delegate_;
        }
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
}

MonthView* CalendarView::getCenterMonth() const { return dynamic_cast<MonthView*>(getCenterItemInCurrentView()); }

void CalendarView::onInnerContainerMoved(const engine::Vec2& delta) {
    PageView::onInnerContainerMoved(delta);
    const int current = getCurrentPageIndex();
    if (current < 0) return;
    // Build the page that is sliding in.
    engine::ui::Widget* revealed = delta.x > 0 ? getLeftmostItemInCurrentView() : getRightmostItemInCurrentView();
    // A positive delta.x moves the content right, so the new page enters at the left edge. This
    // runs on every move, so active() is called repeatedly for the same page.
    if (auto* month = dynamic_cast<MonthView*>(revealed)) month->active();
    // The index starts at -1, so the first move with a valid page also reports a month change.
    if (current != lastPageIndex_) {
        lastPageIndex_ = current;
        if (delegate_) delegate_->onMonthChanged();
    }
}

void CalendarView::setSelectedDate(time_t date) {
    if (!delegate_) return;
    const std::tm first = localDate(delegate_->getFirstDay()), d = localDate(date);
    // A page index from 0: with November 2023 as first month, January 2024 gives 12 + 0 - 10 = 2.
    const int i = (d.tm_year - first.tm_year) * 12 + d.tm_mon - first.tm_mon;
    if (i < 0 || i >= static_cast<int>(getItems().size())) return;
    // The page must be turned before getCenterMonth is asked, and the month activated before a day
    // in it can be selected.
    setCurrentPageIndex(i);
    MonthView* month = getCenterMonth();
    if (!month) return;
    month->active();
    month->setSelectedDate(d.tm_mday);
}

void CalendarView::selectDefaultDay() {
    if (MonthView* month = getCenterMonth()) month->selectDefaultDay();
}

time_t CalendarView::getSelectedDate() {
    MonthView* month = getCenterMonth();
    return month ? month->getSelectedDate() : 0;
}

DayView* CalendarView::getSelectedDayView() {
    MonthView* month = getCenterMonth();
    return month ? month->getSelectedDay() : nullptr;
}

}  // namespace vantor
