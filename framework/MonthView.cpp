// Month pages.
#include "framework/MonthView.h"

#include "framework/CalendarView.h"
#include "framework/Dates.h"
#include "framework/DayView.h"
#include "services/Sounds.h"

namespace vantor {

// Lays out the day cells of one month and tracks which of them is selected. init() stores just the
// year and month; the cells come from the delegate when active() first runs with one set. Clicks,
// the default day and selection from code all meet in moveSelection(), which moves the highlight
// and tells the delegate.
bool MonthView::init(int year, int month) {
    if (!Widget::init()) return false;
    year_ = year;
    month_ = month;
    return true;
}

CalendarView* MonthView::getCalendarView() const {
    for (engine::Node* n = getParent(); n; n = n->getParent()) {
        if (auto* calendar = dynamic_cast<CalendarView*>(n)) return calendar;
    }
    return nullptr;
}

engine::Rect MonthView::getMargin() const {
    CalendarView* calendar = getCalendarView();
    return calendar ? calendar->getMargin() : engine::Rect();
}

// active() sets no tags itself, so a cell from the delegate must already carry its day number as
// its tag.
DayView* MonthView::getDayView(int day) const { return dynamic_cast<DayView*>(getChildByTag(day)); }

void MonthView::active() {
    if (built_ || !delegate) return;
    built_ = true;
    const int days = daysInMonth(year_, month_);
    const int w1 = getWeekDay(year_, month_, 1);
    DayView* first = delegate->makeDayView(year_, month_, 1);
    if (!first) return;
    const engine::Size cell = first->getContentSize();
    const engine::Rect m = getMargin();
    // The margin rect is no position and size: its four numbers are the left, top, right and
    // bottom margins.
    const float l = m.origin.x, t = m.origin.y, r = m.size.width, b = m.size.height;
    const float W = getContentSize().width * getScaleX(), H = getContentSize().height * getScaleY();
    // The space left over is shared by the 6 gaps between 7 columns: width 700, margins 10 and
    // cells of 80 leave 120, so the step is 80 + 20 = 100.
    const float colStep = cell.width + (W - l - r - 7 * cell.width) / 6;
    const float rowStep = cell.height + (H - t - b - 6 * cell.height) / 5;
    int col = w1, row = 0;
    for (int d = 1; d <= days; ++d) {
        DayView* view = d == 1 ? first : delegate->makeDayView(year_, month_, d);
        if (view) {
            view->setPosition(l + cell.width / 2 + static_cast<float>(col) * colStep,
                              H - t - cell.height / 2 - static_cast<float>(row) * rowStep);
            view->addClickEventListener([this](engine::Ref* sender) { onDayClick(static_cast<DayView*>(sender)); });
            addChild(view);
        }
        // With w1 = 3, days 1 to 4 fill columns 3 to 6 and day 5 starts the next row at column 0.
        if (++col > 6) {
            col = 0;
            ++row;
        }
    }
    if (DayView* chosen = getDayView(delegate->getDefaultDay(year_, month_))) moveSelection(chosen);
}

void MonthView::moveSelection(DayView* cell) {
    // Clearing comes first, so choosing the selected cell again leaves it selected.
    if (selected_) selected_->setSelected(false);
    cell->setSelected(true);
    selected_ = cell;
    if (delegate) delegate->onDateChanged();
}

void MonthView::onDayClick(DayView* cell) {
    if (!cell || !cell->isSelectable()) return;
    moveSelection(cell);
    Sounds::playEffect(Sounds::kEffectClick, false);
}

void MonthView::setSelectedDate(int day) {
    if (DayView* cell = getDayView(day)) moveSelection(cell);
}

void MonthView::selectDefaultDay() {
    if (!delegate) return;
    if (DayView* cell = getDayView(delegate->getDefaultDay(year_, month_))) moveSelection(cell);
}

void MonthView::selectDay(DayView* cell) {
    if (cell) moveSelection(cell);
}

time_t MonthView::getSelectedDate() const { return selected_ ? selected_->getDate() : 0; }

}  // namespace vantor
