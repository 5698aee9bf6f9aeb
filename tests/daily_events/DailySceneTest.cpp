// The daily calendar against the puzzle store: what each day cell shows, which day is selected,
// the cup and labels of a month, paging through every month since January 2020, the record on
// the scene stack, and the way back.
#include "daily_events/DailyScene.h"

#include <gtest/gtest.h>

#include "daily_events/DailyDialogs.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/ParticleSystem.h"
#include "framework/CircularProgress.h"
#include "framework/FlatButton.h"
#include "framework/SceneStack.h"
#include "screens/game/GameScene.h"
#include "screens/shell/HomeScene.h"
#include "screens/shell/MeScene.h"
#include "tests/daily_events/DailyTestSupport.h"

namespace {

using daily_test::DailyTest;

// Leaves the clock to each test, which sets it before opening a calendar: the pages, the greyed
// days and the default selection depend on today.
class DailySceneTest : public DailyTest {
protected:
    void SetUp() override {
        DailyTest::SetUp();
        // The intro is tested on its own.
        Settings::set(Settings::kFirstDaily, false);
    }
};

// Mixes the states a cell can have: days 1 to 5 solved, day 10 in progress, day 12 solved and
// started again, the rest untouched.
TEST_F(DailySceneTest, AMonthOfSolvedStartedAndUntouchedDaysShowsEachDayFromTheStore) {
    setNow(2024, 3, 20);
    markMonthDone(2024, 2, 5);
    startDay(2024, 2, 10, 0.4f);
    markDone(2024, 2, 12);
    startDay(2024, 2, 12, 0.0f);  // played again, one cell short of nothing: the ring's minimum
    DailyScene* scene = openCalendar(2024, 2);
    ASSERT_NE(scene, nullptr);

    EXPECT_EQ(text("label_date_calendar"), "Feb 2024");
    // Five days plus day 12 make 6. Day 10 is only in progress and does not count, and day 12
    // counts once although it is being played again.
    EXPECT_EQ(text("label_done"), "6/29");  // a leap year's February
    for (int d = 1; d <= 29; ++d) {
        SCOPED_TRACE(d);
        SudokuDayView* day = cell(scene, d);
        ASSERT_NE(day, nullptr);
        const bool solved = d <= 5 || d == 12;
        EXPECT_EQ(day->getCoin() != nullptr, solved);
        // Coin and ring do not exclude each other: day 12 shows both.
        EXPECT_EQ(day->getProgress()->isVisible(), d == 10 || d == 12);
        EXPECT_EQ(day->getContentSize(), engine::Size(80, 80));
        EXPECT_EQ(day->getTag(), d);
    }
    // The filled share is made of whole cells and need not hit 0.4 exactly, hence the tolerance.
    // Day 12 has next to nothing filled and is held at the ring's lower limit, so an exact 0.25
    // can be expected.
    EXPECT_NEAR(cell(scene, 10)->getProgress()->getProgress(), 0.4f, 0.02f);
    EXPECT_FLOAT_EQ(cell(scene, 12)->getProgress()->getProgress(), 0.25f);
    // The latest unsolved day of a past month; its number in the focus colour, others plain.
    EXPECT_EQ(scene->getSelectedDay(), (DailyDay{2024, 2, 29}));
    EXPECT_EQ(cell(scene, 29)->getNumberLabel()->getTextColor(), theme("dailyCirFocusTxtColor"));
    EXPECT_EQ(cell(scene, 28)->getNumberLabel()->getTextColor(), theme("txtPrimary"));
    // Not every day solved: the grey cup, no shine, no light.
    auto* cup = node<engine::Sprite>("ic_cup");
    EXPECT_TRUE(showsFrame(cup, "icon_cup_2_off.png"));
    EXPECT_EQ(cup->getChildByName("flashlight"), nullptr);
    EXPECT_FALSE(node<engine::ParticleSystem>("ptc_shine")->isActive());
}

// The cells after today are still there but cannot be chosen: the tap on the 21st must leave the
// selection alone and stay silent.
TEST_F(DailySceneTest, TheCurrentMonthGreysTheDaysAfterTodayAndIgnoresTheirTaps) {
    setNow(2024, 3, 20);
    DailyScene* scene = openCalendar();
    EXPECT_EQ(text("label_date_calendar"), "Mar 2024");
    EXPECT_EQ(scene->getSelectedDay(), (DailyDay{2024, 3, 20}));
    SudokuDayView* tomorrow = cell(scene, 21);
    EXPECT_FALSE(tomorrow->isSelectable());
    EXPECT_EQ(tomorrow->getNumberLabel()->getTextColor(), theme("txtTertiary"));
    EXPECT_FALSE(tomorrow->getProgress()->isVisible());
    tapNode(tomorrow);
    EXPECT_EQ(scene->getSelectedDay(), (DailyDay{2024, 3, 20}));
    // Still empty at this point, so opening the calendar and selecting its default day make no
    // click either; that sound belongs to a tap that selects.
    EXPECT_TRUE(sounds().empty());

    // A tap on an earlier day moves the tinted disc and plays the click.
    SudokuDayView* earlier = cell(scene, 3);
    tapNode(earlier);
    EXPECT_EQ(scene->getSelectedDay(), (DailyDay{2024, 3, 3}));
    ASSERT_NE(earlier->getSelectionImage(), nullptr);
    EXPECT_TRUE(earlier->getSelectionImage()->isVisible());
    // The theme colour has an alpha that a node's colour does not hold, so only red, green and
    // blue are compared.
    const engine::Color4B focus = theme("dailyCirFocusColor");
    EXPECT_EQ(earlier->getSelectionImage()->getColor(), engine::Color3B(focus.r, focus.g, focus.b));
    EXPECT_EQ(earlier->getNumberLabel()->getTextColor(), theme("dailyCirFocusTxtColor"));
    // Selecting the 3rd also has to clean up the 20th: its disc is hidden and its number returns
    // to the plain colour.
    EXPECT_FALSE(cell(scene, 20)->getSelectionImage()->isVisible());
    EXPECT_EQ(cell(scene, 20)->getNumberLabel()->getTextColor(), theme("txtPrimary"));
    ASSERT_EQ(sounds().size(), 1u);
    EXPECT_EQ(sounds()[0], "sfx/click.mp3");
}

// One month with a run of solved days and the day that the calendar should then select.
struct DefaultDayCase {
    const char* name;
    int year, month;     // the month shown; the clock stands at 20 March 2024
    int doneFrom, doneTo;  // solved days (0, 0 for none)
    int expected;
};

class DefaultDayTest : public DailySceneTest, public ::testing::WithParamInterface<DefaultDayCase> {};

TEST_P(DefaultDayTest, SelectsTheLatestUnsolvedDayUpToToday) {
    const DefaultDayCase& c = GetParam();
    setNow(2024, 3, 20);
    // The test of doneTo is needed for the case without solved days: from 0 to 0 the loop would
    // still run once and mark a day 0.
    if (c.doneTo) for (int d = c.doneFrom; d <= c.doneTo; ++d) markDone(c.year, c.month, d);
    DailyScene* scene = openCalendar(c.year, c.month);
    EXPECT_EQ(scene->getSelectedDay(), (DailyDay{c.year, c.month, c.expected}));
}

// The search goes back from today, or from the last day of a past month, to the first unsolved
// day. With the 20th solved it gives 19, and with 1 to 30 January solved it gives 31. When nothing
// is left unsolved it falls back to day 1.
INSTANTIATE_TEST_SUITE_P(Days, DefaultDayTest,
                         ::testing::Values(DefaultDayCase{"TodayUnsolved", 2024, 3, 0, 0, 20},
                                           DefaultDayCase{"TodaySolved", 2024, 3, 20, 20, 19},
                                           DefaultDayCase{"AllUpToTodaySolved", 2024, 3, 1, 20, 1},
                                           DefaultDayCase{"PastMonthLastDayUnsolved", 2024, 1, 1, 30, 31},
                                           DefaultDayCase{"PastMonthAllSolved", 2024, 1, 1, 31, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DailySceneTest, AFullySolvedMonthShowsTheGoldCupWithShineAndLight) {
    setNow(2024, 3, 20);
    // Two neighbouring full months, so that one page turn leads from gold cup to gold cup and the
    // next one to a month with nothing solved.
    markMonthDone(2024, 1);
    markMonthDone(2023, 12);
    DailyScene* scene = openCalendar(2024, 1);
    EXPECT_EQ(text("label_done"), "31/31");
    auto* cup = node<engine::Sprite>("ic_cup");
    EXPECT_TRUE(showsFrame(cup, "icon_cup_1_on.png"));
    EXPECT_TRUE(node<engine::ParticleSystem>("ptc_shine")->isActive());
    auto* light = dynamic_cast<engine::ClippingNode*>(cup->getChildByName("flashlight"));
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->getLocalZOrder(), 1000);
    ASSERT_EQ(light->getChildren().size(), 1u);
    engine::Node* flash = light->getChildren()[0];
    // An opacity of 0.8 becomes 204 of 255.
    EXPECT_EQ(flash->getOpacity(), static_cast<uint8_t>(0.8 * 255));  // the default theme's "dailyHighLight"
    EXPECT_GT(flash->getNumberOfRunningActions(), 0u);

    // Paging to another full month keeps the light and gives it that month's shape.
    tapNode(node("btn_prev"));
    harness.advance(1.0);
    EXPECT_EQ(text("label_date_calendar"), "Dec 2023");
    EXPECT_TRUE(showsFrame(cup, "icon_cup_12_on.png"));
    // The very same node as before the page turn: the light is kept and not built again. Code that
    // holds on to it depends on this.
    EXPECT_EQ(cup->getChildByName("flashlight"), light);
    // And to an unsolved one: grey, shine stopped, light gone.
    tapNode(node("btn_prev"));
    harness.advance(1.0);
    EXPECT_EQ(text("label_date_calendar"), "Nov 2023");
    EXPECT_TRUE(showsFrame(cup, "icon_cup_11_off.png"));
    EXPECT_EQ(cup->getChildByName("flashlight"), nullptr);
    EXPECT_FALSE(node<engine::ParticleSystem>("ptc_shine")->isActive());
    (void)scene;
}

TEST_F(DailySceneTest, PagesRunFromJanuary2020ToTheCurrentMonth) {
    setNow(2026, 12, 26);
    DailyScene* scene = openCalendar();
    // Seven years from 2020 to 2026 with twelve months each make 84 pages, so December 2026 is
    // page 83.
    const int pages = static_cast<int>(scene->getCalendar()->getItems().size());
    EXPECT_EQ(pages, 7 * 12);
    auto* prev = node<vantor::FlatButton>("btn_prev");
    auto* next = node<vantor::FlatButton>("btn_next");
    EXPECT_EQ(text("label_date_calendar"), "Dec 2026");
    EXPECT_TRUE(prev->isVisible());
    EXPECT_FALSE(next->isVisible());
    // The test keeps its own year and month, so the labels are checked against an independent
    // count.
    int year = 2026, month = 12;
    // Goes from page 83 down to page 0 with one tap per month, so an error at any change of year
    // would show.
    for (int i = pages - 1; i > 0; --i) {
        ASSERT_TRUE(tapNode(prev)) << i;
        // Lets the page come to rest before the index and label are read and the next tap is made.
        harness.advance(0.6);
        // Before January comes December of the year before: from January 2026 the count goes to 12
        // and 2025.
        if (--month < 1) {
            month = 12;
            --year;
        }
        ASSERT_EQ(scene->getCalendar()->getCurrentPageIndex(), i - 1);
        ASSERT_EQ(text("label_date_calendar"), vantor::format("%s %d", vantor::getAbbrMonthName(month), year));
    }
    EXPECT_EQ(text("label_date_calendar"), "Jan 2020");
    EXPECT_EQ(text("label_done"), "0/31");
    // The arrows disappear at the ends: no way back from January 2020, and none forward from the
    // current month at the start of the test.
    EXPECT_FALSE(prev->isVisible());
    EXPECT_TRUE(next->isVisible());
    // Each page shown selects its default day: a past month's last day.
    EXPECT_EQ(scene->getSelectedDay(), (DailyDay{2020, 1, 31}));
    tapNode(next);
    harness.advance(0.6);
    EXPECT_EQ(text("label_date_calendar"), "Feb 2020");
    EXPECT_TRUE(prev->isVisible());
    EXPECT_TRUE(next->isVisible());
}

TEST_F(DailySceneTest, PlayOnAnUntouchedDayOpensItsNewGameAndRecordsTheCalendar) {
    setNow(2024, 3, 20);
    DailyScene* scene = openCalendar();
    tapNode(cell(scene, 7));
    // Read before play, since only the difference counts; the later check expects exactly one more
    // start.
    const int started = PuzzleStore::shared()->getDailyStats()->start;
    tapNode(node("btn_play"));
    harness.advance(1.0);
    GameScene* game = running<GameScene>();
    ASSERT_NE(game, nullptr);
    // Compared as day numbers, so the time of day within the game's date does not matter.
    EXPECT_EQ(getDayNumber(static_cast<time_t>(game->getGame()->date)), dayNumberOf(2024, 3, 7));
    EXPECT_EQ(PuzzleStore::shared()->getDailyStats()->start, started + 1);
    ASSERT_EQ(vantor::SceneStack::globalStack.size(), 1u);
    // The record holds midnight of the day tapped, not of today, which is what brings the player
    // back to the 7th.
    EXPECT_EQ(vantor::SceneStack::globalStack.top()->values["dailyDate"].get<int64_t>(),
              static_cast<int64_t>(DailyDay{2024, 3, 7}.midnight()));

    // The game's way back returns to the calendar on the day played, now in progress.
    game->onClickBackCallBack();
    harness.advance(1.0);
    DailyScene* back = running<DailyScene>();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getSelectedDay(), (DailyDay{2024, 3, 7}));
    EXPECT_TRUE(vantor::SceneStack::globalStack.empty());
    // The same button now behaves differently: the 7th has a game in progress, so play asks first
    // and the calendar stays the running scene.
    tapNode(node("btn_play"));
    harness.stepFrame();
    EXPECT_EQ(onScreen<DailyContinueDialog>().size(), 1u);
    EXPECT_EQ(running<DailyScene>(), back);
}

TEST_F(DailySceneTest, ASecondTapWhileLeavingStartsNothingMoreAndPopsNothingMore) {
    setNow(2024, 3, 20);
    DailyScene* scene = openCalendar();
    const int started = PuzzleStore::shared()->getDailyStats()->start;
    // After the tap and a single frame the scene change is under way but not finished. The second
    // call goes straight to the handler, so the handler itself has to ignore it and not rely on
    // touches being blocked.
    tapNode(node("btn_play"));
    harness.stepFrame();
    scene->onPlayClick();
    harness.advance(1.0);
    EXPECT_EQ(PuzzleStore::shared()->getDailyStats()->start, started + 1);
    EXPECT_EQ(vantor::SceneStack::globalStack.size(), 1u);

    // Two records below a new calendar: one press of back pops one of them.
    vantor::SceneStack::globalStack.clear();
    // The last record pushed is on top, so one press of back must lead to the home screen and
    // leave the other record. If the second call popped too, the stack would be empty.
    vantor::SceneStack::globalStack.push(vantor::createScene<MeScene>()->getState());
    vantor::SceneStack::globalStack.push(vantor::createScene<HomeScene>()->getState());
    DailyScene* again = openCalendar();
    tapNode(node("btn_back"));
    harness.stepFrame();
    again->goBack();
    harness.advance(1.0);
    EXPECT_NE(running<HomeScene>(), nullptr);
    EXPECT_EQ(vantor::SceneStack::globalStack.size(), 1u);
}

TEST_F(DailySceneTest, PlayOnASolvedDayStartsTheSamePuzzleAgain) {
    setNow(2024, 3, 20);
    GameState* first = startDay(2024, 3, 2, 0.0f);
    // Kept from the first game, to show that the day leads to the same puzzle when it is played
    // again.
    const int id = first->puzzle->id;
    markDone(2024, 3, 2);
    // With the game still in progress, play would open the continue dialog and not the game
    // screen.
    PuzzleStore::shared()->saveFailure(first);  // out of the games in progress
    DailyScene* scene = openCalendar();
    tapNode(cell(scene, 2));
    tapNode(node("btn_play"));
    harness.advance(1.0);
    ASSERT_NE(running<GameScene>(), nullptr);
    EXPECT_EQ(running<GameScene>()->getGame()->puzzle->id, id);
}

TEST_F(DailySceneTest, ACalendarLeftOpenPastMidnightPlaysTheDayItShowsAsToday) {
    // Ten seconds before midnight; the 20 seconds below carry the clock to 00:00:10 on the 21st.
    setNow(2024, 3, 20, 23, 59, 50);
    DailyScene* scene = openCalendar();
    ASSERT_EQ(scene->getSelectedDay(), (DailyDay{2024, 3, 20}));
    harness.advance(20.0);
    // Makes sure that the date really changed, without which the rest of the test would prove
    // nothing.
    ASSERT_EQ(dailyToday(), (DailyDay{2024, 3, 21}));
    tapNode(node("btn_play"));
    harness.advance(1.0);
    ASSERT_NE(running<GameScene>(), nullptr);
    // The game is dated by the selected day, not by the clock at the moment of the tap.
    EXPECT_EQ(getDayNumber(static_cast<time_t>(running<GameScene>()->getGame()->date)), dayNumberOf(2024, 3, 20));
}

// Cells after today refuse taps, but play checks the day for itself as well: no start is counted,
// no record is pushed and the calendar keeps running.
TEST_F(DailySceneTest, PlayNeverStartsADayAfterToday) {
    setNow(2024, 3, 20);
    DailyScene* scene = openCalendar();
    // Code can still select a later day; play leaves it alone.
    scene->getCalendar()->getCenterMonth()->selectDay(cell(scene, 22));
    const int started = PuzzleStore::shared()->getDailyStats()->start;
    tapNode(node("btn_play"));
    harness.advance(1.0);
    EXPECT_EQ(running<DailyScene>(), scene);
    EXPECT_EQ(PuzzleStore::shared()->getDailyStats()->start, started);
    EXPECT_TRUE(vantor::SceneStack::globalStack.empty());
}

TEST_F(DailySceneTest, BackWithNoRecordOnTheStackGoesHome) {
    setNow(2024, 3, 20);
    // Runs once with the button on the screen and once with the back key; both must lead to the
    // same place.
    for (bool key : {false, true}) {
        SCOPED_TRACE(key);
        openCalendar();
        // A record left on the stack would be restored instead of the home screen, so the case
        // needs it empty.
        ASSERT_TRUE(vantor::SceneStack::globalStack.empty());
        if (key) harness.pressBack();
        else tapNode(node("btn_back"));
        harness.advance(1.0);
        EXPECT_NE(running<HomeScene>(), nullptr);
    }
}

TEST_F(DailySceneTest, BackRestoresTheScreenRecordedBelow) {
    setNow(2024, 3, 20);
    vantor::SceneStack::globalStack.push(vantor::createScene<MeScene>()->getState());
    openCalendar();
    harness.pressBack();
    harness.advance(1.0);
    EXPECT_NE(running<MeScene>(), nullptr);
    // Going back uses the record up, so a further back from there does not restore the same screen
    // again.
    EXPECT_TRUE(vantor::SceneStack::globalStack.empty());
}

// A stored date and the day on which the calendar should open from it.
struct RecordCase {
    const char* name;
    int64_t date;  // "dailyDate"; -1 for no key
    DailyDay expected;
    bool monthSolved = false;  // every day of the expected month solved before the restore
};

class DailyRecordTest : public DailySceneTest, public ::testing::WithParamInterface<RecordCase> {};

// The month shown also gets its name, solved count, arrows and cup, on the first page too (where
// selecting the day moves no page).
TEST_P(DailyRecordTest, ARecordOpensOnItsDayOrElseOnTheCurrentMonth) {
    // The clock decides which dates are acceptable, so it is set before the restore.
    setNow(2024, 3, 20);
    const RecordCase& c = GetParam();
    if (c.monthSolved) markMonthDone(c.expected.year, c.expected.month);
    vantor::SceneState* state = vantor::makeState<DailyScene>();
    // -1 leaves the key out altogether, while 0 is written as a value. Both are tested, since a
    // missing key and a zero are different inputs that must end on the current month.
    if (c.date >= 0) state->values["dailyDate"] = c.date;
    // Holds a reference to the state for the rest of the test.
    engine::RefPtr<vantor::SceneState> keep(state);
    auto* scene = dynamic_cast<DailyScene*>(state->restore());
    ASSERT_NE(scene, nullptr);
    harness.runScene(scene);
    harness.stepFrame();
    EXPECT_EQ(scene->getSelectedDay(), c.expected);

    // The expected labels are worked out from the case: February 2022 fully solved gives "28/28",
    // and an unsolved July 2021 gives "0/31".
    const int days = vantor::daysInMonth(c.expected.year, c.expected.month);
    EXPECT_EQ(text("label_date_calendar"),
              vantor::format("%s %d", vantor::getAbbrMonthName(c.expected.month), c.expected.year));
    EXPECT_EQ(text("label_done"), vantor::format("%d/%d", c.monthSolved ? days : 0, days));
    // The two ends of the range, January 2020 and the current month, each of which hides one
    // arrow.
    const bool first = c.expected.year == 2020 && c.expected.month == 1;
    const bool last = c.expected.year == 2024 && c.expected.month == 3;
    EXPECT_EQ(node("btn_prev")->isVisible(), !first);
    EXPECT_EQ(node("btn_next")->isVisible(), !last);
    EXPECT_TRUE(showsFrame(node<engine::Sprite>("ic_cup"),
                           vantor::format("icon_cup_%d_%s.png", c.expected.month, c.monthSolved ? "on" : "off")));
    EXPECT_EQ(node<engine::ParticleSystem>("ptc_shine")->isActive(), c.monthSolved);
}

// A date is used when it lies between 1 January 2020 and today, both included. The day before that
// range, a day in the next month and tomorrow, which lies in a month that can be shown, all fall
// back to today.
INSTANTIATE_TEST_SUITE_P(
    Records, DailyRecordTest,
    ::testing::Values(RecordCase{"PastDay", int64_t(DailyDay{2021, 7, 14}.midnight()), {2021, 7, 14}},
                      RecordCase{"FirstDay", int64_t(DailyDay{2020, 1, 1}.midnight()), {2020, 1, 1}},
                      RecordCase{"FirstMonthSolved", int64_t(DailyDay{2020, 1, 9}.midnight()), {2020, 1, 9}, true},
                      RecordCase{"PastMonthSolved", int64_t(DailyDay{2022, 2, 3}.midnight()), {2022, 2, 3}, true},
                      RecordCase{"Zero", 0, {2024, 3, 20}}, RecordCase{"Missing", -1, {2024, 3, 20}},
                      RecordCase{"Before2020", int64_t(DailyDay{2019, 12, 31}.midnight()), {2024, 3, 20}},
                      RecordCase{"NextMonth", int64_t(DailyDay{2024, 4, 2}.midnight()), {2024, 3, 20}},
                      RecordCase{"Tomorrow", int64_t(DailyDay{2024, 3, 21}.midnight()), {2024, 3, 20}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DailySceneTest, TheRecordKeepsTheSelectedDayThroughARestore) {
    setNow(2024, 3, 20);
    DailyScene* scene = openCalendar(2022, 6);
    tapNode(cell(scene, 9));
    engine::RefPtr<vantor::SceneState> state(scene->getState());
    // The date has to be stored as a whole number, as it is read back as an integer time value.
    EXPECT_TRUE(state->values["dailyDate"].is_number_integer());
    auto* again = dynamic_cast<DailyScene*>(state->restore());
    ASSERT_NE(again, nullptr);
    harness.runScene(again);
    // June 2022 is unsolved and would open on the 30th by default, so the 9th can only come from
    // the record.
    EXPECT_EQ(again->getSelectedDay(), (DailyDay{2022, 6, 9}));
    EXPECT_EQ(text("label_date_calendar"), "Jun 2022");
}

// Zones with summer time: the calendar's own date values are made with summer time off, which is
// 01:00 in a northern summer and 23:00 of the day before where the winter is the shifted time.
class DailyZoneTest : public DailySceneTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DailyZoneTest, DaysAreNeverTakenForTheirNeighbours) {
    // The zone comes first, because setNow and the marked days that follow are given in local
    // dates.
    setZone(GetParam());
    // One day in July and one in January, so each zone is tested on both sides of its clock
    // change.
    for (DailyDay day : {DailyDay{2024, 7, 10}, DailyDay{2024, 1, 10}}) {
        SCOPED_TRACE(day.month);
        setNow(day.year, day.month, 20);
        markDone(day.year, day.month, day.day);
        // Three neighbours in three states: the 9th untouched, the 10th solved, the 11th in
        // progress. A date that slips by a day in either direction puts a coin or a ring on the
        // wrong cell.
        startDay(day.year, day.month, day.day + 1, 0.5f);
        DailyScene* scene = openCalendar(day.year, day.month);
        // The first page is January 2020 in every zone.
        EXPECT_EQ(scene->getCalendar()->getItems().size(), static_cast<size_t>((day.year - 2020) * 12 + day.month));
        EXPECT_NE(cell(scene, day.day)->getCoin(), nullptr);
        EXPECT_EQ(cell(scene, day.day - 1)->getCoin(), nullptr);
        EXPECT_EQ(cell(scene, day.day + 1)->getCoin(), nullptr);
        EXPECT_TRUE(cell(scene, day.day + 1)->getProgress()->isVisible());
        EXPECT_FALSE(cell(scene, day.day)->getProgress()->isVisible());
        EXPECT_EQ(text("label_done"), "1/31");

        tapNode(cell(scene, day.day));
        // Takes the selected day through a record and back, where an hour's shift could also turn
        // it into the day before.
        engine::RefPtr<vantor::SceneState> state(scene->getState());
        auto* again = dynamic_cast<DailyScene*>(state->restore());
        ASSERT_NE(again, nullptr);
        harness.runScene(again);
        harness.stepFrame();
        EXPECT_EQ(again->getSelectedDay(), day);

        // The next day's game is in progress: play offers to continue it, for that very day.
        tapNode(cell(again, day.day + 1));
        tapNode(node("btn_play"));
        harness.stepFrame();
        auto dialogs = onScreen<DailyContinueDialog>();
        ASSERT_EQ(dialogs.size(), 1u);
        // Checks the date that the dialog carries, not merely that a dialog opened, since that
        // date tells which game is continued.
        EXPECT_EQ(getDayNumber(static_cast<time_t>(dialogs[0]->getDate())), dayNumberOf(day.year, day.month, day.day + 1));
    }
}

// POSIX zone rules, in which M3.5.0 is the last Sunday of March. The first is a northern zone, the
// second names winter as its shifted time, and the third lies in the south, where January is the
// summer.
INSTANTIATE_TEST_SUITE_P(Zones, DailyZoneTest,
                         ::testing::Values("CET-1CEST,M3.5.0,M10.5.0/3", "IST-1GMT0,M10.5.0,M3.5.0/1",
                                           "AEST-10AEDT,M10.1.0,M4.1.0/3"));

TEST_F(DailySceneTest, LeavingRemovesTheShineAndTheTabBarOpensTheCalendarAtOnce) {
    setNow(2024, 3, 20);
    HomeScene* home = vantor::createScene<HomeScene>();
    harness.runScene(home);
    harness.stepFrame();
    tapNode(node("btn_daily"));
    // A single frame is enough, as the tab bar changes the scene without a transition. It also
    // leaves no record, unlike the card on the home screen.
    harness.stepFrame();
    DailyScene* scene = running<DailyScene>();
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(vantor::SceneStack::globalStack.empty());
    ASSERT_NE(node("ptc_shine"), nullptr);
    vantor::replaceSceneWithAnim<HomeScene>("trans/fade_in");
    harness.stepFrame();
    // Looked up one frame into the transition, while the old scene is still on its way out: the
    // particles must be gone at the start of the change, not at its end.
    EXPECT_EQ(vantor::findChildById(scene, "ptc_shine"), nullptr);
}

TEST_F(DailySceneTest, TheHomeCardOfASolvedTodayOpensTheCalendarAboveTheHomeScreen) {
    setNow(2024, 3, 20);
    // Today is solved, so the calendar opens on the 19th, the latest day still to be played.
    markDone(2024, 3, 20);
    harness.runScene(vantor::createScene<HomeScene>());
    harness.stepFrame();
    tapNode(node("daily_card"));
    harness.advance(1.0);
    DailyScene* scene = running<DailyScene>();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getSelectedDay(), (DailyDay{2024, 3, 19}));
    // The card records the home screen, and the tap on back below returns to it through that
    // record.
    ASSERT_EQ(vantor::SceneStack::globalStack.size(), 1u);
    tapNode(node("btn_back"));
    harness.advance(1.0);
    EXPECT_NE(running<HomeScene>(), nullptr);
}

}  // namespace
