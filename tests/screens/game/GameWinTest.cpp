// The won dialog over the game screen: the record of the win, the labels, the reveal, the mascot
// or the daily badge, the timers of the win, and the two buttons by kind of game.
#include <cmath>

#include "daily_events/DailyScene.h"
#include "daily_events/SudokuDayView.h"
#include "engine/render/ClippingNode.h"
#include "framework/AttributeValues.h"
#include "engine/render/Sprite.h"
#include "framework/Labels.h"
#include "framework/SpineAnimation.h"
#include "framework/Strings.h"
#include "model/Settings.h"
#include "screens/game/GameChooser.h"
#include "screens/shell/BackConfirmDialog.h"
#include "screens/shell/HomeScene.h"
#include "screens/shell/RateUs.h"
#include "screens/shell/StatisticsDialog.h"
#include "tests/screens/game/GameOutcomeTestSupport.h"

namespace game_test {
namespace {

// The tests win by playing the last digit on the screen itself, so the whole chain runs: the
// screen notices the win, records it and raises the GameWin dialog, which the tests then fetch
// with dialog<GameWin>().
class GameWinTest : public OutcomeTest {
protected:
    // Opens a game of the kind and wins it through the pad.
    GameState* openAndWin(const std::string& kind, Difficulty d = kEasy) {
        // A failed open is passed on as null before the pad is touched, so a caller has to assert
        // the result before it looks for the dialog.
        GameState* game = openOfKind(kind, d);
        if (!game) return nullptr;
        winThroughThePad(game);
        return game;
    }
    // Searches depth first, testing the root itself before its children, and stops at the first
    // match. The root must not be null, because its children are read as soon as the cast fails.
    bool hasSpine(engine::Node* root) const {
        if (dynamic_cast<vantor::SpineAnimation*>(root)) return true;
        for (engine::Node* child : root->getChildren())
            if (hasSpine(child)) return true;
        return false;
    }
};

TEST_F(GameWinTest, AWinIsRecordedReportedAndShownByKindOfGame) {
    struct Case {
        const char* kind;
        const char* event;
    };
    // The store is shared by the three rounds, so each round compares the counters with their
    // values just before its own win instead of with fixed numbers.
    for (const Case& c : {Case{"classic", "Game_finish_normal"}, Case{"event", "Game_finish_event"},
                          Case{"daily", "Game_finish_daily"}}) {
        SCOPED_TRACE(c.kind);
        const std::string kind = c.kind;
        PuzzleStore* store = PuzzleStore::shared();
        engine::RefPtr<GameState> game(gameOfKind(kind, kMedium));
        // The difficulty is read back from the puzzle, so the counter compared below is the one of
        // the puzzle in play.
        const Difficulty d = game->puzzle->difficulty;
        const int wonBefore = store->getStats(d)->won, dailyBefore = store->getDailyStats()->won;
        ASSERT_NE(open(game.get()), nullptr);
        settle();
        // Both logs are emptied after the screen has settled. Otherwise events and sounds of the
        // opening, or of the round before, would spoil the count of one and the check of the last
        // sound.
        clearEvents();
        clearSounds();
        winThroughThePad(game.get());
        ASSERT_TRUE(game->isDone());
        EXPECT_TRUE(current()->isWon());

        EXPECT_EQ(store->getStats(d)->won, wonBefore + 1);
        // A daily win counts twice, once under its difficulty and once in the daily statistics.
        // Classic and event wins leave the daily counter as it was.
        EXPECT_EQ(store->getDailyStats()->won, dailyBefore + (kind == "daily" ? 1 : 0));
        if (kind == "daily") {
            EXPECT_TRUE(store->isDailyDone(static_cast<time_t>(game->date)));
        }
        EXPECT_EQ(countEvent(c.event), 1);
        const json params = paramsOf(c.event);
        EXPECT_EQ(params["d"], ::getName(game->puzzle->difficulty));
        EXPECT_EQ(params["lifePv"], 0);
        EXPECT_EQ(params["hintPv"], 0);
        // The event carries whole seconds with the fraction cut off, so 59.99 is reported as 59.
        EXPECT_EQ(params["duration"], static_cast<int>(game->elapsed));
        EXPECT_EQ(sounds().back(), "sfx/win.mp3");

        GameWin* win = dialog<GameWin>();
        ASSERT_NE(win, nullptr);
        EXPECT_EQ(win->getLocalZOrder(), 500);
        EXPECT_EQ(textIn(win, "label_done"), vantor::L_STR("GAME_DONE_TITLE_NOMIS"));
        EXPECT_EQ(textIn(win, "label_no_mis"), vantor::L_STR("GAME_DONE_SUBTITLE_NOMIS"));
        EXPECT_EQ(textIn(win, "label_difficulty"), ::getName(game->puzzle->difficulty));
        // The dialog dims nothing.
        EXPECT_EQ(win->getOpacity(), 0);

        // The mascot for classic and event games after 1 s, the badge for daily games.
        harness.advance(1.1);
        if (kind == "daily") {
            EXPECT_NE(vantor::findChildById(win, "coinNode"), nullptr);
            EXPECT_NE(vantor::findChildById(win, "ic_coin"), nullptr);
            EXPECT_FALSE(hasSpine(win));
        } else {
            EXPECT_EQ(vantor::findChildById(win, "ic_coin"), nullptr);
            EXPECT_TRUE(hasSpine(win));
        }
        // The badge pointer is set for daily games and null for the other two kinds. The calendar
        // flight after "next" takes its sprite from here.
        EXPECT_EQ(win->getBadge() != nullptr, kind == "daily");
    }
}

TEST_F(GameWinTest, TitleAndTimeFollowTheMistakesAndTheElapsedTime) {
    struct Case {
        int mistakes;
        float elapsed;
        const char* title;
        const char* subtitle;
        float size;
        const char* time;
    };
    // The rows fix the edges of the time text. Seconds are cut, not rounded, so 59.99 gives 00:59.
    // Minutes do not roll over into hours: 3725 s is 62 * 60 + 5, hence 62:05, and 6000 s needs
    // three digits, 100:00. One mistake is enough to change both texts and shrink the title from
    // 100 to 80.
    const Case cases[] = {{0, 59.99f, "GAME_DONE_TITLE_NOMIS", "GAME_DONE_SUBTITLE_NOMIS", 100, "00:59"},
                          {1, 3725.9f, "GAME_DONE_TITLE", "GAME_DONE_SUBTITLE", 80, "62:05"},
                          {2, 6000, "GAME_DONE_TITLE", "GAME_DONE_SUBTITLE", 80, "100:00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        engine::RefPtr<GameState> game(newGame(kHard));
        ASSERT_NE(open(game.get()), nullptr);
        settle();
        // Both values are planted after the screen has settled and before the win, since the
        // dialog shows what the game holds when it is won. No game time may pass in between: 0.01
        // s more would turn 59.99 into a full minute.
        game->mistakes = c.mistakes;
        game->elapsed = c.elapsed;
        winThroughThePad(game.get());
        GameWin* win = dialog<GameWin>();
        ASSERT_NE(win, nullptr);
        EXPECT_EQ(textIn(win, "label_done"), vantor::L_STR(c.title));
        EXPECT_EQ(textIn(win, "label_no_mis"), vantor::L_STR(c.subtitle));
        EXPECT_EQ(textIn(win, "label_difficulty"), vantor::L_STR("Hard"));
        EXPECT_EQ(textIn(win, "label_time"), c.time);
        auto* title = vantor::findChildById<engine::Label>(win, "label_done");
        ASSERT_NE(title, nullptr);
        EXPECT_FLOAT_EQ(title->getTTFConfig().fontSize, c.size);
    }
}

TEST_F(GameWinTest, TheContentIsRevealedByAGrowingCircleFromTheMiddle) {
    ASSERT_NE(openAndWin("classic"), nullptr);
    GameWin* win = dialog<GameWin>();
    ASSERT_NE(win, nullptr);
    auto* clip = dynamic_cast<engine::ClippingNode*>(vantor::findChildById(win, "bg_mask"));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->getLocalZOrder(), 500);
    EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), 0.5f);
    EXPECT_FALSE(clip->isInverted());
    // The content has to be a child of the clipping node, or the growing stencil would not hide
    // any of it.
    EXPECT_EQ(win->content->getParent(), clip);
    engine::Node* mask = clip->getStencil();
    ASSERT_NE(mask, nullptr);
    const engine::Size visible = vantor::visibleSize();
    EXPECT_FLOAT_EQ(mask->getPositionX(), visible.width / 2);
    EXPECT_FLOAT_EQ(mask->getPositionY(), visible.height / 2);
    EXPECT_FLOAT_EQ(mask->getScale(), 0);
    // The scale is still 0 after 0.55 s, so the circle starts with a delay. At 1.05 s in total it
    // has reached its full size.
    harness.advance(0.55);
    EXPECT_FLOAT_EQ(mask->getScale(), 0);
    harness.advance(0.5);
    // Half the screen diagonal in units of 100, plus a margin of 0.5, so that the circle reaches
    // past the corners. A screen of 750 by 1334 has a diagonal of about 1530.4, which gives 7.65 +
    // 0.5 = 8.15.
    const float target = std::sqrt(visible.width * visible.width + visible.height * visible.height) / 200 + 0.5f;
    EXPECT_NEAR(mask->getScale(), target, 1e-3);
}

TEST_F(GameWinTest, TimersOfTheWinHideTheBoardAnnounceAchievementsAndAskForARating) {
    // The rating prompt is due from the first solved puzzle on.
    side->setResult("getIntConfig", engine::JavaValue(1));
    engine::RefPtr<GameState> game(newGame(kEasy));
    ASSERT_NE(open(game.get()), nullptr);
    settle();
    clearEvents();
    // The last entry at a corner of the board: the wave lasts 0.8 s.
    const auto openList = openCells(game.get());
    // The value (-1, -1) means no corner found. Of several open corners the last in the list is
    // taken, and a puzzle with all four corners given stops at the assertion below.
    IVec2 corner(-1, -1);
    for (IVec2 c : {IVec2(0, 0), IVec2(8, 0), IVec2(0, 8), IVec2(8, 8)})
        if (game->puzzle->getNumber(c) == 0) corner = c;
    ASSERT_GE(corner.x, 0) << "the puzzle has no open corner";
    // The other open cells are filled on the model, which bypasses the screen, so updateCells()
    // must bring the sprites in line. The corner is left for enter(), because the win has to be
    // noticed by the screen for its timers to start.
    for (IVec2 c : openList)
        if (!(c == corner)) game->fill(c, game->puzzle->getAnswer(c));
    current()->updateCells();
    // The banner is switched on by hand so that its disappearance can be seen.
    AdManager::shared()->showBanner();
    enter(corner, game->puzzle->getAnswer(corner));
    ASSERT_TRUE(current()->isWon());

    // The steps add up from the moment of the win: 0.75, 0.85, 1.05 and 1.65 s. The first two lie
    // on either side of the 0.8 s wave, which shows that the banner and the rating prompt wait for
    // it.
    harness.advance(0.75);
    EXPECT_TRUE(AdManager::shared()->isBannerShowing());
    EXPECT_EQ(dialog<RateUs>(), nullptr);
    harness.advance(0.1);  // 0.85 s: "showAd" has run
    EXPECT_FALSE(AdManager::shared()->isBannerShowing());
    EXPECT_NE(dialog<RateUs>(), nullptr);
    EXPECT_TRUE(current()->getContent()->isVisible());
    harness.advance(0.2);  // 1.05 s
    EXPECT_FALSE(current()->getContent()->isVisible());
    // The count is taken as late as possible, so that an achievement event sent before this moment
    // cannot satisfy the check.
    const int before = countEvent("Achievement_arrived");
    harness.advance(0.6);  // 1.65 s: the first easy puzzle solved arrives
    EXPECT_GT(countEvent("Achievement_arrived"), before);
}

TEST_F(GameWinTest, WithoutARatingDueTheWinAsksForTheInterstitial) {
    side->setResult("getIntConfig", engine::JavaValue(100));
    ASSERT_NE(openAndWin("classic"), nullptr);
    // Calls made while opening and winning are dropped, which leaves those of the timers to be
    // searched.
    side->clear();
    harness.advance(1.0);
    EXPECT_EQ(dialog<RateUs>(), nullptr);
    bool asked = false;
    // The config is asked for several keys, so one call with the interstitial's key among them is
    // enough. std::get throws if a first argument is not a string.
    for (const auto& call : side->callsTo("getIntConfig"))
        asked |= std::get<std::string>(call.args[0]) == "first_interstitial";
    EXPECT_TRUE(asked);
}

TEST_F(GameWinTest, TheBackKeyHasNoEffectWhileTheDialogIsUp) {
    ASSERT_NE(openAndWin("classic"), nullptr);
    settle(1.0);
    // Three signs together show that the key was swallowed: the won dialog stays, no confirmation
    // appears, and no cancel event is sent.
    harness.pressBack();
    settle(0.5);
    EXPECT_NE(dialog<GameWin>(), nullptr);
    EXPECT_EQ(dialog<BackConfirmDialog>(), nullptr);
    EXPECT_EQ(countEvent("Game_cancel_normal"), 0);
}

TEST_F(GameWinTest, StatisticsButtonOpensTheTabOfTheGame) {
    for (const std::string kind : {"event", "daily"}) {
        SCOPED_TRACE(kind);
        GameState* game = openAndWin(kind, kExpert);
        ASSERT_NE(game, nullptr);
        // The reveal is complete after about 1.05 s, so waiting 1.5 s lets the button be tapped on
        // a fully shown dialog.
        settle(1.5);
        clearEvents();
        ASSERT_TRUE(tapIn(dialog<GameWin>(), "btn_statis"));
        auto* stats = dialog<StatisticsDialog>();
        ASSERT_NE(stats, nullptr);
        // The pointers are compared, not the figures, so the tab must show the store's own record.
        // Two records with equal numbers would not pass for each other.
        StatData* shown = stats->getSelectedStatData();
        StatData* wanted = kind == "daily" ? PuzzleStore::shared()->getDailyStats() : PuzzleStore::shared()->getStats(kExpert);
        EXPECT_EQ(shown, wanted);
        EXPECT_EQ(countEvent("Statistics_gameover_click"), 1);
    }
}

TEST_F(GameWinTest, NextOpensTheNewGameMenuForClassicAndEventGames) {
    for (const std::string kind : {"classic", "event"}) {
        SCOPED_TRACE(kind);
        ASSERT_NE(openAndWin(kind), nullptr);
        settle(1.5);
        ASSERT_TRUE(tapIn(dialog<GameWin>(), "btn_next"));
        settle(0.3);
        auto* menu = dialog<GameChooser>();
        ASSERT_NE(menu, nullptr);
        // Over the won dialog.
        GameWin* win = dialog<GameWin>();
        ASSERT_NE(win, nullptr);
        const auto& children = current()->getChildren();
        // The place in the list of children stands for the drawing order: the menu must come after
        // the won dialog to lie over it.
        EXPECT_GT(std::find(children.begin(), children.end(), menu), std::find(children.begin(), children.end(), win));
    }
}

TEST_F(GameWinTest, NextOfADailyGameNotOpenedFromTheCalendarLeavesTheGameScreen) {
    // Opened from the home screen: its record lies under the game.
    harness.runScene(vantor::createScene<HomeScene>(static_cast<vantor::SceneState*>(nullptr)));
    settle(0.1);
    // The record is pushed by hand, as leaving the home screen for a game would do. With no
    // calendar record on the stack, "next" cannot return to one and has to open a new calendar.
    vantor::SceneStack::globalStack.push(dynamic_cast<vantor::StatefulScene*>(harness.runningScene())->getState());
    ASSERT_NE(openAndWin("daily"), nullptr);
    settle(1.5);
    ASSERT_TRUE(tapIn(dialog<GameWin>(), "btn_next"));
    // The game screen's record goes on the stack and a new calendar opens.
    ASSERT_EQ(vantor::SceneStack::globalStack.size(), 2u);
    settle(1.0);
    EXPECT_NE(dynamic_cast<DailyScene*>(harness.runningScene()), nullptr);
}

}  // namespace
}  // namespace game_test

namespace game_test {
namespace {

TEST_F(GameWinTest, NextOfADailyGameOpenedFromTheCalendarFliesTheBadgeOntoItsDay) {
    // The calendar on today, its record pushed as its play button does.
    auto* calendar = vantor::createScene<DailyScene>(static_cast<vantor::SceneState*>(nullptr));
    ASSERT_NE(calendar, nullptr);
    harness.runScene(calendar);
    settle(0.1);
    vantor::SceneStack::globalStack.push(calendar->getState());
    ASSERT_NE(openAndWin("daily"), nullptr);
    settle(1.5);
    GameWin* win = dialog<GameWin>();
    ASSERT_NE(win, nullptr);
    // The reference keeps the badge alive after the calendar has removed it, so its last position
    // can still be read at the end of the flight.
    engine::RefPtr<engine::Sprite> badge(win->getBadge());
    ASSERT_TRUE(badge);
    clearSounds();
    ASSERT_TRUE(tapIn(win, "btn_next"));
    // The calendar's record has been taken off the stack, which tells this path from the one that
    // pushes the game and opens a new calendar.
    EXPECT_TRUE(vantor::SceneStack::globalStack.empty());
    // The badge keeps its opacity while the game screen fades.
    EXPECT_FALSE(badge->getParent()->isCascadeOpacityEnabled());
    ASSERT_NE(vantor::findChildById(badge.get(), "ic_mask"), nullptr);
    settle(0.45);
    // The calendar is looked up again, because the one built at the start was replaced when the
    // game screen took over.
    auto* restored = dynamic_cast<DailyScene*>(harness.runningScene());
    ASSERT_NE(restored, nullptr);
    // Moved into the calendar, on its way to the day's cell.
    EXPECT_EQ(badge->getParent(), restored);
    SudokuDayView* day = restored->getSelectedDayView();
    ASSERT_NE(day, nullptr);
    ASSERT_NE(day->getCoin(), nullptr);
    settle(1.0);
    // The centre of the day's cell is turned into world coordinates. The badge hung directly on
    // the scene during its flight, so its own position can be compared with that point.
    const engine::Vec2 centre = day->convertToWorldSpace({day->getContentSize().width / 2, day->getContentSize().height / 2});
    EXPECT_EQ(badge->getParent(), nullptr);  // landed and gone
    EXPECT_NEAR(badge->getPositionX(), centre.x, 1.0);
    EXPECT_NEAR(badge->getPositionY(), centre.y, 1.0);
    settle(0.5);
    const auto played = sounds();
    EXPECT_NE(std::find(played.begin(), played.end(), "sfx/daily_coin.mp3"), played.end());
}

}  // namespace
}  // namespace game_test
