// The monthly cup history, page 2 of the Me screen: every month since January 2020 with its cup
// (gold once every day is solved), its name and a bar of its solved days, grouped by year with
// the newest year and month first, three months to a row. A month opens its calendar.
#pragma once

#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"
#include "framework/TableViewCell.h"
#include "framework/TableViewDataSource.h"

namespace engine {
class Label;
}
namespace vantor {
class TableView;
}

class DailyStatisView : public engine::Node, public vantor::TableViewDataSource {
public:
    using engine::Node::init;
    // A table of the page's size listing the months; false when the node cannot be made.
    bool init(const engine::Size& size);

    // One section per year from 2020 to the current year.
    int numOfSections() override;
    // The year header and the rows: ceil(month / 3) this year, 4 for a past year.
    int numOfCellsInSection(int section) override;
    // 55 for a header, 302 for a row.
    float heightOfCell(int section, int index) override;
    // A year header, or a row of three months (newest first; places before January left empty).
    vantor::TableViewCell* cellAtIndex(int section, int index) override;

    vantor::TableView* getTableView() const { return table_; }

private:
    vantor::TableView* table_ = nullptr;  // a child
};

// The year above its months.
class YearSectionHeader : public vantor::TableViewCell {
public:
    using vantor::TableViewCell::init;
    // Visible width x 55, the year in bold at (60, 0).
    bool init() override;
    // The label shows the year.
    void bindYear(int year);
    engine::Label* getLabel() const { return label_; }

private:
    engine::Label* label_ = nullptr;  // a child
};

// One month: its cup, name and solved days; dimmed while pressed; a click opens its calendar.
class MonthCupCell : public engine::ui::Widget {
public:
    using engine::ui::Widget::init;
    // 166 x 300 from "layout/achv_daily_item.xml".
    bool init() override;
    // Shows the month (1 to 12) of the year from the puzzle store's records.
    void bindMonth(int year, int month);
    int getYear() const { return year_; }
    int getMonth() const { return month_; }

protected:
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;

private:
    int year_ = 0;
    int month_ = 0;
};

// The local year and month (1 to 12) of a time.
int getYear(time_t time);
int getMonth(time_t time);
// Local midnight of day 1 of the month at a place of the history: year (current - section),
// month (current - 3 x row - column + 3), carried into the year before as needed.
time_t getDayWithPlace(int section, int row, int column);
