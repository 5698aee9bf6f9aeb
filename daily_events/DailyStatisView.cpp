// The monthly cup history.
#include "daily_events/DailyStatisView.h"

#include <ctime>
#include <vector>

#include "achievements/AchvProgress.h"
#include "daily_events/DailyCups.h"
#include "daily_events/DailyDay.h"
#include "daily_events/DailyScene.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "framework/AttributeValues.h"
#include "framework/Dates.h"
#include "framework/Labels.h"
#include "framework/NodeHelpers.h"
#include "framework/NodeMaker.h"
#include "framework/SceneReplace.h"
#include "framework/TableView.h"
#include "framework/TableViewRow.h"
#include "model/PuzzleStore.h"
#include "screens/shell/SkinManager.h"

namespace {

// Lists months in a table with one section per year, newest first, and answers the table's
// questions about sections, rows, heights and cells. The current year and month come from
// dailyToday() when asked, so section 0 stops at the current month. Cells the table can give back
// are reused and bound again to another year or month. Binding a month reads its solved count from
// PuzzleStore, and a click on it replaces the scene with DailyScene.
constexpr int kFirstYear = 2020;
constexpr float kHeaderHeight = 55, kRowHeight = 302;
constexpr float kCellWidth = 166, kCellHeight = 300;

// The newest month shown in a section: the current month in section 0, December before.
int newestMonth(int section) { return section == 0 ? dailyToday().month : 12; }

}  // namespace

// [SECTION] The page

bool DailyStatisView::init(const engine::Size& size) {
    if (!engine::Node::init()) return false;
    setContentSize(size);
    table_ = vantor::makePageTable(this, size);
    if (table_) table_->setDataSource(this);
    vantor::enableCascadeOpacityRecursively(this);
    return true;
}

// Both end years count: in 2024 this gives 2024 - 2020 + 1 = 5 sections, the last one for 2020.
int DailyStatisView::numOfSections() { return dailyToday().year - kFirstYear + 1; }

// Adding 2 before dividing rounds up to rows of three: in July (7 + 2) / 3 = 3 rows, 4 cells with
// the header. A past year has the header and 12 / 3 = 4 rows.
int DailyStatisView::numOfCellsInSection(int section) { return section == 0 ? 1 + (newestMonth(0) + 2) / 3 : 5; }

float DailyStatisView::heightOfCell(int, int index) { return index == 0 ? kHeaderHeight : kRowHeight; }

vantor::TableViewCell* DailyStatisView::cellAtIndex(int section, int index) {
    const int year = dailyToday().year - section;
    if (index == 0) {
        YearSectionHeader* header = table_ ? table_->dequeueCell<YearSectionHeader>() : nullptr;
        if (!header) header = vantor::create<YearSectionHeader>();
        if (header && header->getLabel()) header->getLabel()->setString(std::to_string(year));
        return header;
    }
    vantor::TableViewRow* row = table_ ? table_->dequeueCell<vantor::TableViewRow>() : nullptr;
    // A row is built only when there is none to reuse; its month cells stay in it and are just
    // bound again.
    if (!row) {
        std::vector<engine::ui::Widget*> cells;
        for (int i = 0; i < 3; ++i)
            if (MonthCupCell* cell = vantor::create<MonthCupCell>()) cells.push_back(cell);
        row = vantor::create<vantor::TableViewRow>(cells);
        if (!row) return nullptr;
        row->setMargin(engine::Margin{50, 0, 50, 0});
    }
    // Row index shows the months c + 3, c + 2 and c + 1, left to right.
    const int c = newestMonth(section) - 3 * index;
    const auto& cells = row->getWidgets();
    for (size_t i = 0; i < cells.size(); ++i) {
        auto* cell = dynamic_cast<MonthCupCell*>(cells[i]);
        if (!cell) continue;
        // In July, row 3 has c = 7 - 9 = -2, so its places give months 1, 0 and -1 and the last
        // two are hidden. bindMonth makes a cell visible again, which a reused row depends on.
        const int month = c + 3 - static_cast<int>(i);
        if (month < 1) cell->setVisible(false);
        else cell->bindMonth(year, month);
    }
    return row;
}

// [SECTION] Year header

bool YearSectionHeader::init() {
    if (!vantor::TableViewCell::init()) return false;
    setContentSize(engine::Size(engine::Director::shared().getVisibleSize().width, kHeaderHeight));
    label_ = vantor::makeBoldLabel(this, "2020", 24, SkinManager::shared()->getSkin()->achievementTxtColorNormal);
    if (label_) {
        const engine::Vec2 anchor = label_->getAnchorPoint();
        const engine::Size size = label_->getContentSize();
        // Adding the scaled anchor offset puts the label's left edge at 60 for any anchor: with
        // anchor x 0.5, width 50 and scale 1, x is 25 + 60 = 85.
        label_->setPosition(anchor.x * size.width * label_->getScaleX() + 60, anchor.y * size.height * label_->getScaleY());
    }
    return true;
}

void YearSectionHeader::bindYear(int year) {
    if (label_) label_->setString(std::to_string(year));
}

// [SECTION] Month cell

bool MonthCupCell::init() {
    if (!engine::ui::Widget::init()) return false;
    setContentSize(engine::Size(kCellWidth, kCellHeight));
    vantor::makeNodeWithXml(this, "layout/achv_daily_item.xml", static_cast<const nlohmann::json*>(nullptr));
    setTouchEnabled(true);
    setCascadeOpacityEnabled(true);
    // The calendar on that month replaces the Me screen; nothing is recorded to come back to.
    addClickEventListener([this](engine::Ref*) {
        const int year = year_, month = month_;
        // month_ is 0 until bindMonth runs, so a click on an unbound cell does nothing.
        if (month >= 1) vantor::replaceSceneWithoutAnim<DailyScene>(year, month);
    });
    return true;
}

void MonthCupCell::bindMonth(int year, int month) {
    year_ = year;
    month_ = month;
    const int days = vantor::daysInMonth(year, month);
    const int count = PuzzleStore::shared()->getMonthDoneCount(year, month);
    if (auto* cup = vantor::findChildById<engine::Sprite>(this, "cup")) {
        const bool won = count >= days;
        cup->setSpriteFrame(won ? getGoldCup(year, month) : getSmallGreyCup(year, month));
        // Set in both cases, since a reused cell may still have the scale of the other cup.
        cup->setScale(won ? 0.52f : 1.0f);
    }
    if (auto* name = vantor::findChildById<engine::Label>(this, "month")) {
        name->setString(vantor::getMonthName(month));
        name->setTextColor(vantor::getColor(SkinManager::shared()->getSkin()->json, "txtPrimary"));
    }
    if (auto* progress = vantor::findChildById<AchvProgress>(this, "progress")) progress->setProgress(count, days);
    setVisible(true);
}

void MonthCupCell::onPressStateChangedToNormal() { setOpacity(255); }

// 102 of 255 is 40 percent; the cascade switched on in init passes the dimming to the cell's
// children.
void MonthCupCell::onPressStateChangedToPressed() { setOpacity(102); }

// [SECTION] Dates of the history

int getYear(time_t time) { return dailyDayOf(time).year; }

int getMonth(time_t time) { return dailyDayOf(time).month; }

time_t getDayWithPlace(int section, int row, int column) {
    const DailyDay today = dailyToday();
    std::tm tm{};
    tm.tm_year = today.year - section - 1900;
    // mktime carries a month index below 0 into the year before: in March 2024, section 0, row 2,
    // column 0 gives 3 - 6 - 0 + 3 - 1 = -1, which is December 2023.
    tm.tm_mon = today.month - 3 * row - column + 3 - 1;
    tm.tm_mday = 1;
    // -1 lets mktime work out whether daylight saving applies on that day; a fixed value could put
    // the result an hour off midnight.
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}
