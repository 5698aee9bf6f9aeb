// The daily dialogs (continue or restart, the first-visit intro, the month-done and lead dialogs),
// the cup pictures, and the day cell's done animation after a won day.
#include "daily_events/DailyDialogs.h"

#include <gtest/gtest.h>

#include "daily_events/DailyCups.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "framework/CircularProgress.h"
#include "framework/SceneStack.h"
#include "screens/game/GameScene.h"
#include "screens/game/GameWin.h"
#include "screens/shell/HomeScene.h"
#include "screens/shell/RateUs.h"
#include "tests/daily_events/DailyTestSupport.h"

namespace {

using daily_test::DailyTest;

// The year argument has no effect on the file name: 2020 and 2031 give the same gold cup. The
// month goes in without a leading zero, as in "icon_cup_1_off.png".
TEST(DailyCupsTest, OnePictureOfEachKindPerMonthWhateverTheYear) {
    EXPECT_EQ(getGoldCup(2020, 12), "icon_cup_12_on.png");
    EXPECT_EQ(getGoldCup(2031, 12), "icon_cup_12_on.png");
    EXPECT_EQ(getGreyCup(2024, 1), "icon_cup_1_off.png");
    EXPECT_EQ(getSmallGreyCup(2024, 7), "icon_cup_7_off_gray.png");
}

// Fixes the clock at 20 March 2024 and switches the first-visit intro off, so that a calendar
// opens on a known day with no dialog over it. Tests of the intro switch it on again themselves.
class DailyDialogsTest : public DailyTest {
protected:
    void SetUp() override {
        DailyTest::SetUp();
        Settings::set(Settings::kFirstDaily, false);
        setNow(2024, 3, 20);
    }
    // Gives the dialog of type T when exactly one is on the screen. Two of them give null just as
    // none does, so a non-null result also proves that the dialog was not opened twice.
    template <class T>
    T* dialog() {
        auto found = onScreen<T>();
        return found.size() == 1 ? found[0] : nullptr;
    }
    // The continue dialog of the day's game in progress, opened by play.
    DailyContinueDialog* openContinue(int day, GameState*& game) {
        // The game comes back through the reference so that a test can compare it with the one the
        // game screen holds later.
        game = startDay(2024, 3, day, 0.5f);
        game->elapsed = 321;
        game->mistakes = 2;
        // Time and mistakes were changed after startDay, so the game is saved again before the
        // calendar opens. Both are nonzero to tell a continued game from a restarted one, which
        // has 0 for each.
        PuzzleStore::shared()->saveGame(game);
        DailyScene* scene = openCalendar();
        tapNode(cell(scene, day));
        tapNode(node("btn_play"));
        harness.advance(0.5);
        return dialog<DailyContinueDialog>();
    }
};

TEST_F(DailyDialogsTest, ContinueOpensTheGameWhereItWasLeft) {
    GameState* game = nullptr;
    DailyContinueDialog* continueDialog = openContinue(11, game);
    ASSERT_NE(continueDialog, nullptr);
    // A copy, because the screen goes on with this same GameState: comparing the object with
    // itself later would pass even if the cells had been changed.
    const std::vector<int32_t> cells = game->cells;
    EXPECT_TRUE(tapNode(vantor::findChildById(continueDialog, "btn_continue")));
    harness.advance(1.0);
    GameScene* screen = running<GameScene>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getGame(), game);
    EXPECT_EQ(screen->getGame()->cells, cells);
    EXPECT_EQ(screen->getGame()->mistakes, 2);
    EXPECT_FLOAT_EQ(screen->getGame()->elapsed, 321);
    // The calendar under the dialog was recorded: the way back returns to the same day.
    ASSERT_EQ(vantor::SceneStack::globalStack.size(), 1u);
    // With the clock at 20 March and that day unsolved, a fresh calendar would select the 20th.
    // Coming back to the 11th therefore shows that the record was used.
    screen->onClickBackCallBack();
    harness.advance(1.0);
    ASSERT_NE(running<DailyScene>(), nullptr);
    EXPECT_EQ(running<DailyScene>()->getSelectedDay(), (DailyDay{2024, 3, 11}));
}

TEST_F(DailyDialogsTest, RestartOpensTheSamePuzzleFromItsGivensAndKeepsTheDayInProgress) {
    GameState* game = nullptr;
    DailyContinueDialog* continueDialog = openContinue(11, game);
    ASSERT_NE(continueDialog, nullptr);
    // Read before the restart, so the comparison does not depend on what becomes of the old game
    // object.
    const int id = game->puzzle->id;
    EXPECT_TRUE(tapNode(vantor::findChildById(continueDialog, "btn_restart")));
    harness.advance(1.0);
    GameScene* screen = running<GameScene>();
    ASSERT_NE(screen, nullptr);
    GameState* restarted = screen->getGame();
    EXPECT_EQ(restarted->puzzle->id, id);
    // The cells must equal the puzzle's own numbers, which means that all entries of the
    // half-filled game are gone.
    EXPECT_EQ(restarted->cells, restarted->puzzle->numbers);
    EXPECT_EQ(restarted->mistakes, 0);
    EXPECT_FLOAT_EQ(restarted->elapsed, 0);
    EXPECT_TRUE(PuzzleStore::shared()->isDailyInProgress(DailyDay{2024, 3, 11}.midnight()));
    EXPECT_EQ(vantor::SceneStack::globalStack.size(), 1u);
}

TEST_F(DailyDialogsTest, CloseAndTheBackKeyLeaveTheCalendarAsItWas) {
    GameState* game = nullptr;
    ASSERT_NE(openContinue(11, game), nullptr);
    harness.pressBack();
    harness.advance(1.0);
    EXPECT_EQ(dialog<DailyContinueDialog>(), nullptr);
    ASSERT_NE(running<DailyScene>(), nullptr);  // the key went no further than the dialog
    // The day is still selected and its game still in progress, so play opens the same dialog once
    // more, this time to be closed by its button.
    tapNode(node("btn_play"));
    harness.advance(0.5);
    DailyContinueDialog* again = dialog<DailyContinueDialog>();
    ASSERT_NE(again, nullptr);
    tapNode(vantor::findChildById(again, "btn_close"));
    harness.advance(1.0);
    EXPECT_EQ(dialog<DailyContinueDialog>(), nullptr);
    EXPECT_TRUE(vantor::SceneStack::globalStack.empty());
}

TEST_F(DailyDialogsTest, TheIntroShowsOnTheFirstVisitOnly) {
    // Undoes the fixture's setting, so that this counts as a first visit.
    Settings::set(Settings::kFirstDaily, true);
    openCalendar();
    harness.stepFrame();
    FirstDailyDialog* intro = dialog<FirstDailyDialog>();
    ASSERT_NE(intro, nullptr);
    // The default passed is true, so a false result can only come from a stored value: the flag is
    // written when the intro appears, before it is closed.
    EXPECT_FALSE(Settings::getBool(Settings::kFirstDaily, true));
    harness.advance(0.5);
    harness.pressBack();
    harness.advance(1.0);
    EXPECT_EQ(dialog<FirstDailyDialog>(), nullptr);
    ASSERT_NE(running<DailyScene>(), nullptr);

    // Also behind a transition, and after a restart of the app: not again.
    restartProcess();
    vantor::replaceSceneWithAnim<DailyScene>("trans/fade_in");
    harness.advance(1.0);
    ASSERT_NE(running<DailyScene>(), nullptr);
    EXPECT_EQ(dialog<FirstDailyDialog>(), nullptr);
}

// Here the calendar comes in through an animated scene change instead of being run directly, and
// the intro must still be there once the change is over.
TEST_F(DailyDialogsTest, TheIntroComesBehindTheTransitionFromTheHomeCard) {
    Settings::set(Settings::kFirstDaily, true);
    vantor::replaceSceneWithAnim<DailyScene>("trans/fade_in_without_navigation");
    harness.advance(1.0);
    ASSERT_NE(running<DailyScene>(), nullptr);
    FirstDailyDialog* intro = dialog<FirstDailyDialog>();
    ASSERT_NE(intro, nullptr);
    tapNode(vantor::findChildById(intro, "btn_close"));
    harness.advance(1.0);
    EXPECT_EQ(dialog<FirstDailyDialog>(), nullptr);
}

TEST_F(DailyDialogsTest, TheMonthDoneDialogNamesTheMonthAndClosesOnBack) {
    openCalendar();
    auto* done = vantor::show<MonthDoneDialog>(0.0f);
    ASSERT_NE(done, nullptr);
    // Months count from 1, so 2 is February.
    done->setDateOfCup(2);
    EXPECT_EQ(vantor::findChildById<engine::Label>(done, "label_date")->getString(), "February");
    harness.advance(0.5);
    harness.pressBack();
    harness.advance(1.0);
    EXPECT_EQ(dialog<MonthDoneDialog>(), nullptr);
}

TEST_F(DailyDialogsTest, TheMonthDoneDialogComesOnlyForACompleteMonth) {
    markMonthDone(2024, 1);
    DailyScene* scene = openCalendar();
    // The call takes a time value and judges the month that it falls in. 3 February lies in a
    // month with nothing solved and shows no dialog; 3 January lies in the solved one and does,
    // although the calendar itself stands at March.
    scene->showAnimationWithDone(static_cast<long>(DailyDay{2024, 2, 3}.midnight()));
    EXPECT_EQ(dialog<MonthDoneDialog>(), nullptr);
    scene->showAnimationWithDone(static_cast<long>(DailyDay{2024, 1, 3}.midnight()));
    ASSERT_NE(dialog<MonthDoneDialog>(), nullptr);
    EXPECT_EQ(vantor::findChildById<engine::Label>(dialog<MonthDoneDialog>(), "label_date")->getString(), "January");
}

TEST_F(DailyDialogsTest, ARecordOfACompletedMonthOpensWithItsDialog) {
    markMonthDone(2023, 5);
    vantor::SceneState* state = vantor::makeState<DailyScene>();
    state->values["idDailyDoneDate"] = static_cast<int64_t>(DailyDay{2023, 5, 9}.midnight());
    state->values["dailyDate"] = static_cast<int64_t>(DailyDay{2023, 5, 9}.midnight());
    // Holds a reference to the state while the scene is restored from it and run.
    engine::RefPtr<vantor::SceneState> keep(state);
    auto* scene = dynamic_cast<DailyScene*>(state->restore());
    ASSERT_NE(scene, nullptr);
    harness.runScene(scene);
    harness.stepFrame();
    MonthDoneDialog* done = dialog<MonthDoneDialog>();
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(vantor::findChildById<engine::Label>(done, "label_date")->getString(), "May");
    // All of May is solved, and the default selection of such a month is day 1. Day 9 must
    // therefore come from "dailyDate".
    EXPECT_EQ(scene->getSelectedDay(), (DailyDay{2023, 5, 9}));
}

TEST_F(DailyDialogsTest, TheLeadDialogIgnoresBackAndLeadsToTheCalendar) {
    harness.runScene(vantor::createScene<HomeScene>());
    harness.stepFrame();
    auto* lead = vantor::show<DailyLeadDialog>(0.0f);
    ASSERT_NE(lead, nullptr);
    harness.advance(0.5);
    harness.pressBack();
    harness.advance(1.0);
    // Compared with the pointer itself, so a dialog closed by the back key and opened anew would
    // not pass.
    EXPECT_EQ(dialog<DailyLeadDialog>(), lead);
    EXPECT_NE(running<HomeScene>(), nullptr);
    tapNode(vantor::findChildById(lead, "btn_play"));
    harness.advance(1.0);
    ASSERT_NE(running<DailyScene>(), nullptr);
    EXPECT_EQ(running<DailyScene>()->getSelectedDay(), (DailyDay{2024, 3, 20}));
    EXPECT_EQ(vantor::SceneStack::globalStack.size(), 1u);  // the home screen, to go back to

    harness.runScene(vantor::createScene<HomeScene>());
    harness.stepFrame();
    auto* cancelled = vantor::show<DailyLeadDialog>(0.0f);
    ASSERT_NE(cancelled, nullptr);
    harness.advance(0.5);
    tapNode(vantor::findChildById(cancelled, "btn_cancel"));
    harness.advance(1.0);
    EXPECT_EQ(dialog<DailyLeadDialog>(), nullptr);
    EXPECT_NE(running<HomeScene>(), nullptr);
}

TEST_F(DailyDialogsTest, TheDoneAnimationShowsTheCoinWithItsSoundThenMovesTheSelection) {
    markDone(2024, 3, 20);
    DailyScene* scene = openCalendar();
    // Today is solved, so the calendar opens on the 19th. The tap moves the selection to the 20th,
    // and the sounds are cleared afterwards because the tap plays a click.
    tapNode(cell(scene, 20));
    harness.audio().plays.clear();
    SudokuDayView* today = cell(scene, 20);
    ASSERT_NE(today->getCoin(), nullptr);
    today->showDoneAnimation();
    EXPECT_EQ(today->getCoin()->getOpacity(), 0);
    // The steps pin down the order of the animation: no sound by 1.05 s, the coin's sound by 1.15
    // s, the coin fully opaque by 1.25 s, and the selection moved by 1.45 s. It moves to the 19th,
    // the latest unsolved day.
    harness.advance(1.05);
    EXPECT_TRUE(sounds().empty());
    harness.advance(0.1);
    ASSERT_EQ(sounds().size(), 1u);
    EXPECT_EQ(sounds()[0], "sfx/daily_coin.mp3");
    harness.advance(0.1);
    EXPECT_EQ(today->getCoin()->getOpacity(), 255);
    EXPECT_EQ(scene->getSelectedDay(), (DailyDay{2024, 3, 20}));
    harness.advance(0.2);
    EXPECT_EQ(scene->getSelectedDay(), (DailyDay{2024, 3, 19}));

    // A cell without a coin does nothing.
    SudokuDayView* unsolved = cell(scene, 5);
    unsolved->showDoneAnimation();
    harness.advance(2.0);
    EXPECT_EQ(scene->getSelectedDay(), (DailyDay{2024, 3, 19}));
}

TEST_F(DailyDialogsTest, WinningADailyGameMarksTheDayAndFillsTheMonthsCup) {
    markMonthDone(2024, 2);
    const DailyDay last{2024, 2, 29};
    // Takes 29 February out of the solved days again. It is then the one day left, so the calendar
    // selects it and winning it completes the month.
    PuzzleStore::shared()->getDailyStats()->times.erase(last.number());
    DailyScene* scene = openCalendar(2024, 2);
    ASSERT_EQ(scene->getSelectedDay(), last);
    EXPECT_TRUE(showsFrame(node<engine::Sprite>("ic_cup"), "icon_cup_2_off.png"));
    tapNode(node("btn_play"));
    harness.advance(1.0);
    GameScene* screen = running<GameScene>();
    ASSERT_NE(screen, nullptr);
    GameState* game = screen->getGame();
    // Cells are stored row by row and fillNumber takes column and row: index 11 becomes (2, 1).
    // Filled cells are skipped, and the last right number wins the game.
    for (int i = 0; i < 81; ++i)
        if (game->cells[i] == 0) screen->fillNumber(IVec2(i % 9, i / 9), game->puzzle->answers[i]);
    // Checked before any time passes: the day is marked by the winning move itself, not by the
    // dialog that follows.
    EXPECT_TRUE(PuzzleStore::shared()->isDailyDone(2024, 2, 29));
    harness.advance(2.0);

    // The won dialog's next: the calendar comes back from the stack's record with the day solved,
    // the cup gold and the badge flying onto the day.
    GameWin* win = dialog<GameWin>();
    ASSERT_NE(win, nullptr);
    // The rating prompt that may follow a win is declined first.
    if (RateUs* rate = dialog<RateUs>()) {
        tapNode(vantor::findChildById(rate, "btn_cancel"));
        harness.advance(0.5);
    }
    ASSERT_EQ(dialog<RateUs>(), nullptr);
    harness.audio().plays.clear();
    ASSERT_TRUE(tapNode(vantor::findChildById(win, "btn_next")));
    // Long enough for the calendar to be back, yet short enough that the coin is still hidden; a
    // longer wait would miss the state checked below.
    harness.advance(0.6);
    DailyScene* back = running<DailyScene>();
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(vantor::SceneStack::globalStack.empty());
    SudokuDayView* day = back->getSelectedDayView();
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(day->getDay(), last);
    ASSERT_NE(day->getCoin(), nullptr);
    EXPECT_EQ(day->getCoin()->getOpacity(), 0);  // still waiting for the badge
    EXPECT_TRUE(showsFrame(node<engine::Sprite>("ic_cup"), "icon_cup_2_on.png"));
    EXPECT_NE(node<engine::Sprite>("ic_cup")->getChildByName("flashlight"), nullptr);
    // The cup, its light and the count already include the new day while its coin is still to
    // appear.
    EXPECT_EQ(text("label_done"), "29/29");
    harness.advance(1.0);
    EXPECT_EQ(day->getCoin()->getOpacity(), 255);
    // The next button's click, then the coin.
    EXPECT_EQ(sounds(), (std::vector<std::string>{"sfx/click.mp3", "sfx/daily_coin.mp3"}));
    // Every day solved: the selection settles on day 1.
    EXPECT_EQ(back->getSelectedDay(), (DailyDay{2024, 2, 1}));
}

}  // namespace
