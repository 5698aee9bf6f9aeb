// The monthly cup history: the table's years and rows for the date, each month's cup, name and
// bar against the puzzle store, the press dimming, and a click into a month's calendar.
#include "daily_events/DailyStatisView.h"

#include <gtest/gtest.h>

#include "achievements/AchvProgress.h"
#include "framework/TableView.h"
#include "framework/TableViewRow.h"
#include "screens/shell/HomeScene.h"
#include "screens/shell/MeScene.h"
#include "tests/daily_events/DailyTestSupport.h"

namespace {

using daily_test::DailyTest;

// Supplies the page and the row reader that the shape, cup and click tests share; the clock is
// left to each test, which must set it before the page is built because the years and rows depend
// on the date.
class DailyStatisViewTest : public DailyTest {
protected:
    // The base setup has to come first, since the flag is then written over whatever state it
    // leaves.
    void SetUp() override {
        DailyTest::SetUp();
        Settings::set(Settings::kFirstDaily, false);
    }
    DailyStatisView* openPage() {
        harness.runScene();
        harness.stepFrame();
        DailyStatisView* page = vantor::create<DailyStatisView>(engine::Size(750, 900));
        EXPECT_NE(page, nullptr);
        harness.runningScene()->addChild(page);
        harness.stepFrame();
        return page;
    }
    // The months of a row, left to right (0 for an empty place).
    static std::vector<int> monthsOf(vantor::TableViewCell* cell) {
        // A cell that is not a row of widgets, such as a year header, gives an empty list, which
        // differs from a row of three empty places, {0, 0, 0}.
        std::vector<int> months;
        auto* row = dynamic_cast<vantor::TableViewRow*>(cell);
        if (!row) return months;
        for (engine::ui::Widget* w : row->getWidgets()) {
            auto* month = dynamic_cast<MonthCupCell*>(w);
            // A hidden month cell counts as empty too, so a padded January row reads {1, 0, 0}
            // whether its spare places are hidden cells or other widgets.
            months.push_back(month && month->isVisible() ? month->getMonth() : 0);
        }
        return months;
    }
};

struct ShapeCase {
    int month;                                  // of 2022; the history opens in that month
    std::vector<std::vector<int>> currentYear;  // its rows
};

class DailyStatisShapeTest : public DailyStatisViewTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(DailyStatisShapeTest, YearsNewestFirstThreeMonthsToARow) {
    const ShapeCase& c = GetParam();
    setNow(2022, c.month, 15);
    DailyStatisView* page = openPage();
    // One section per year from 2022 down to 2020; with the clock in 2021 the next test gets two.
    ASSERT_EQ(page->numOfSections(), 3);
    // Cell 0 of a section is its year header, so month rows start at index 1. November needs four
    // rows for eleven months, giving five cells.
    ASSERT_EQ(page->numOfCellsInSection(0), 1 + static_cast<int>(c.currentYear.size()));
    for (int s = 1; s < 3; ++s) EXPECT_EQ(page->numOfCellsInSection(s), 5);
    EXPECT_EQ(page->heightOfCell(0, 0), 55);
    EXPECT_EQ(page->heightOfCell(1, 3), 302);
    for (int s = 0; s < 3; ++s) {
        auto* header = dynamic_cast<YearSectionHeader*>(page->cellAtIndex(s, 0));
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->getLabel()->getString(), std::to_string(2022 - s));
    }
    for (size_t r = 0; r < c.currentYear.size(); ++r)
        EXPECT_EQ(monthsOf(page->cellAtIndex(0, static_cast<int>(r) + 1)), c.currentYear[r]) << r;
    // Past years are complete whatever the current month, so they start at December and fill four
    // rows without gaps. Section 2, the year 2020, is the one compared.
    const std::vector<std::vector<int>> past = {{12, 11, 10}, {9, 8, 7}, {6, 5, 4}, {3, 2, 1}};
    for (int r = 0; r < 4; ++r) EXPECT_EQ(monthsOf(page->cellAtIndex(2, r + 1)), past[size_t(r)]) << r;
}

// The cases cover a row that is exactly full, a last row with one gap and a single row with two
// gaps.
INSTANTIATE_TEST_SUITE_P(Months, DailyStatisShapeTest,
                         ::testing::Values(ShapeCase{3, {{3, 2, 1}}},
                                           ShapeCase{11, {{11, 10, 9}, {8, 7, 6}, {5, 4, 3}, {2, 1, 0}}},
                                           ShapeCase{1, {{1, 0, 0}}}));

TEST_F(DailyStatisViewTest, TwoYearsOfRecordsShowGoldCupsForCompleteMonthsOnly) {
    setNow(2021, 12, 31);
    // Every month of 2020 solved but June; in 2021 only March, and five days of December.
    for (int m = 1; m <= 12; ++m)
        if (m != 6) markMonthDone(2020, m);
    // June has 30 days, so 29 solved leaves it one short of a cup.
    markMonthDone(2020, 6, 29);
    markMonthDone(2021, 3);
    markMonthDone(2021, 12, 5);
    DailyStatisView* page = openPage();
    ASSERT_EQ(page->numOfSections(), 2);
    auto monthCell = [&](int section, int month) -> MonthCupCell* {
        // Holds for both sections only because the clock stands in December. June gives row (12 -
        // 6) / 3 + 1 = 3, column 0; the added 1 steps over the year header.
        const int newest = 12;
        const int row = (newest - month) / 3 + 1, column = (newest - month) % 3;
        auto* r = dynamic_cast<vantor::TableViewRow*>(page->cellAtIndex(section, row));
        return r ? dynamic_cast<MonthCupCell*>(r->getWidgets()[size_t(column)]) : nullptr;
    };
    for (int year : {2020, 2021})
        for (int m = 1; m <= 12; ++m) {
            // Names the failing month as a number, for example 202006 for June 2020.
            SCOPED_TRACE(year * 100 + m);
            MonthCupCell* cell = monthCell(2021 - year, m);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->getYear(), year);
            EXPECT_EQ(cell->getMonth(), m);
            const bool won = (year == 2020 && m != 6) || (year == 2021 && m == 3);
            auto* cup = vantor::findChildById<engine::Sprite>(cell, "cup");
            EXPECT_TRUE(showsFrame(cup, won ? vantor::format("icon_cup_%d_on.png", m)
                                            : vantor::format("icon_cup_%d_off_gray.png", m)));
            // The two cup images are drawn at different scales, so a change of frame must come
            // with its own scale.
            EXPECT_FLOAT_EQ(cup->getScale(), won ? 0.52f : 1.0f);
            auto* name = vantor::findChildById<engine::Label>(cell, "month");
            EXPECT_EQ(name->getString(), vantor::getMonthName(m));
            EXPECT_EQ(name->getTextColor(), theme("txtPrimary"));
            auto* bar = vantor::findChildById<AchvProgress>(cell, "progress");
            ASSERT_NE(bar, nullptr);
            // Taken per year, so the leap February of 2020 expects "29/29".
            const int days = vantor::daysInMonth(year, m);
            // Unfinished months still show their count: "29/30" for June 2020, "5/31" for December
            // 2021 and a zero count for untouched months.
            const int done = won ? days : (year == 2020 && m == 6) ? 29 : (year == 2021 && m == 12) ? 5 : 0;
            EXPECT_EQ(bar->getLabel()->getString(), vantor::format("%d/%d", done, days));
        }
}

TEST_F(DailyStatisViewTest, APressDimsTheMonthAndAClickOpensItsCalendar) {
    setNow(2021, 12, 31);
    // Leaves the 31st as the one unsolved day of July, which the default day and the "30/31" label
    // below rely on.
    markMonthDone(2020, 7, 30);
    // The Me screen's page 2 holds this history; the month of July 2020 sits in its third row of 2020.
    vantor::SceneState* state = vantor::makeState<MeScene>();
    state->values["pageIndex"] = 2;
    // Holds a reference to the state until the test ends, beyond the restore that reads it.
    engine::RefPtr<vantor::SceneState> keep(state);
    auto* me = dynamic_cast<MeScene*>(state->restore());
    ASSERT_NE(me, nullptr);
    harness.runScene(me);
    harness.stepFrame();
    auto* history = dynamic_cast<DailyStatisView*>(me->getPage(2));
    ASSERT_NE(history, nullptr);
    // Section 0, row 1, first place is the newest month, December 2021.
    auto* cell = dynamic_cast<MonthCupCell*>(dynamic_cast<vantor::TableViewRow*>(history->getTableView()->getCell(0, 1))->getWidgets()[0]);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->getMonth(), 12);
    // The point lies in the cell's own coordinates, while the harness touches in world
    // coordinates.
    const engine::Vec2 centre = cell->convertToWorldSpace(engine::Vec2(83, 150));
    harness.touchBegan(centre);
    // 102 of 255 is 40% opacity; releasing must bring back the full 255.
    EXPECT_EQ(cell->getOpacity(), 102);
    harness.touchEnded(centre);
    EXPECT_EQ(cell->getOpacity(), 255);
    harness.stepFrame();
    DailyScene* calendar = running<DailyScene>();
    ASSERT_NE(calendar, nullptr);
    // In the current month the selected day is today, the 31st.
    EXPECT_EQ(calendar->getSelectedDay(), (DailyDay{2021, 12, 31}));
    // Opening the calendar from the history pushes no scene record, so there is nothing for its
    // back button to restore.
    EXPECT_TRUE(vantor::SceneStack::globalStack.empty());

    // Straight into a past month: its default day, cup and labels.
    vantor::replaceSceneWithoutAnim<DailyScene>(2020, 7);
    harness.stepFrame();
    ASSERT_NE(running<DailyScene>(), nullptr);
    EXPECT_EQ(running<DailyScene>()->getSelectedDay(), (DailyDay{2020, 7, 31}));
    EXPECT_EQ(text("label_date_calendar"), "Jul 2020");
    EXPECT_EQ(text("label_done"), "30/31");
    // Back has no record to go to: the home screen.
    tapNode(node("btn_back"));
    harness.advance(1.0);
    EXPECT_NE(running<HomeScene>(), nullptr);
}

TEST(DailyStatisDatesTest, PlacesOfTheHistoryNameTheFirstOfTheirMonth) {
    // The clock counts milliseconds; widening to 64 bits before multiplying keeps the product from
    // overflowing.
    engine::TestClock clock(int64_t(1647345600) * 1000);  // 15 March 2022, noon UTC
    // This test has no fixture to set the zone, and the dates are local ones, so it fixes UTC
    // itself; tzset makes the C library read the new value.
    setenv("TZ", "UTC0", 1);
    tzset();
    // The arguments are section, row and column, with rows counted from 1 as in the table. The
    // place lies (row - 1) * 3 + column months back, so row 1, column 2 is two months before
    // March: January.
    EXPECT_EQ(getYear(getDayWithPlace(0, 1, 0)), 2022);
    EXPECT_EQ(getMonth(getDayWithPlace(0, 1, 0)), 3);
    EXPECT_EQ(getMonth(getDayWithPlace(0, 1, 2)), 1);
    // Row 2 of this year runs into December of the year before.
    EXPECT_EQ(getYear(getDayWithPlace(0, 2, 0)), 2021);
    // Three months back from March 2022 crosses the year's end, so month and year must both
    // change.
    EXPECT_EQ(getMonth(getDayWithPlace(0, 2, 0)), 12);
    // The month counts back from the current month in every section.
    EXPECT_EQ(dailyDayOf(getDayWithPlace(1, 1, 0)), (DailyDay{2021, 3, 1}));
}

}  // namespace
