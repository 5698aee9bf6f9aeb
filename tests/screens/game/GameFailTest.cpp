// The failed dialog over the game screen: opened by the third mistake, the revive through the
// recording Java side's video, the restart, the next button by kind of game, and a lost game
// counted once whatever way the player takes afterwards.
#include "engine/base/Clock.h"
#include "framework/Strings.h"
#include "model/Settings.h"
#include "screens/game/GameChooser.h"
#include "screens/shell/BackConfirmDialog.h"
#include "screens/shell/HomeScene.h"
#include "tests/screens/game/GameOutcomeTestSupport.h"

namespace game_test {
namespace {

class GameFailTest : public OutcomeTest {
protected:
    // Opens a game of the kind and fails it through the pad.
    GameState* openAndFail(const std::string& kind, Difficulty d = kEasy) {
        GameState* game = openOfKind(kind, d);
        if (!game) return nullptr;
        failThroughThePad(game);
        settle(0.3);  // the dialog pops in
        return game;
    }
    int revives() const {
        int n = 0;
        for (const auto& [action, params] : actions()) n += action == UserBehavior::kSecondChance;
        return n;
    }
    // The home screen as the first record of the scene stack, as the shell leaves it.
    void pushHome() {
        harness.runScene(vantor::createScene<HomeScene>(static_cast<vantor::SceneState*>(nullptr)));
        settle(0.1);
        vantor::SceneStack::globalStack.push(dynamic_cast<vantor::StatefulScene*>(harness.runningScene())->getState());
    }
};

TEST_F(GameFailTest, TheThirdMistakeOpensTheDialogAndStopsTheClock) {
    GameState* game = openAndFail("classic");
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->mistakes, 3);
    EXPECT_EQ(sounds().back(), "sfx/fail.mp3");
    GameFail* fail = dialog<GameFail>();
    ASSERT_NE(fail, nullptr);
    EXPECT_EQ(fail->getLocalZOrder(), 500);
    EXPECT_EQ(countEvent("Ad_revive_show"), 1);
    EXPECT_EQ(text("btn_next").empty(), false);
    const float elapsed = game->elapsed;
    harness.advance(3);
    EXPECT_EQ(game->elapsed, elapsed);
    // The back keys do nothing and do not reach the game screen.
    harness.pressBack();
    harness.pressKey(engine::KeyCode::kBackspace);
    settle(0.5);
    EXPECT_EQ(dialog<GameFail>(), fail);
    EXPECT_EQ(dialog<BackConfirmDialog>(), nullptr);
    EXPECT_EQ(countEvent("Game_cancel_normal"), 0);
    // Nothing is counted yet.
    EXPECT_EQ(Settings::getPuzzleFailStreak(kEasy), 0);
    EXPECT_EQ(countEvent("Game_fail_normal"), 0);
}

TEST_F(GameFailTest, NextButtonTextFollowsTheKindOfGameInTheOrderDailyEventClassic) {
    struct Case {
        const char* kind;
        const char* text;
    };
    for (const Case& c : {Case{"both", "Calendar"}, Case{"daily", "Calendar"}, Case{"event", "Home"},
                          Case{"classic", "New Game"}}) {
        SCOPED_TRACE(c.kind);
        ASSERT_NE(openAndFail(c.kind), nullptr);
        auto* next = nodeAs<vantor::FlatButton>("btn_next");
        ASSERT_NE(next, nullptr);
        ASSERT_NE(next->getLabel(), nullptr);
        EXPECT_EQ(next->getLabel()->getString(), vantor::L_STR(c.text));
    }
}

TEST_F(GameFailTest, ReviveWaitsForTheVideosRewardThenTakesBackOneMistake) {
    GameState* game = openAndFail("classic");
    ASSERT_NE(game, nullptr);
    side->clear();
    ASSERT_TRUE(tapNode("btn_video"));
    // The Java side is asked for the revive video; nothing is revived or recorded yet.
    auto shows = side->callsTo("showAd");
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(std::get<int>(shows[0].args[0]), int(kAdUnitRevive));
    EXPECT_EQ(countEvent("Ad_revive_video_click"), 1);
    EXPECT_EQ(revives(), 0);
    EXPECT_EQ(game->mistakes, 3);

    // A video that fails leaves the dialog up, usable again.
    AdManager::shared()->onRewardAdFailed();
    settle(0.5);
    EXPECT_NE(dialog<GameFail>(), nullptr);
    EXPECT_EQ(revives(), 0);
    // A late reward of another unit does not revive.
    AdManager::shared()->unit = kAdUnitHint;
    AdManager::shared()->notifyListeners();
    EXPECT_EQ(game->mistakes, 3);

    ASSERT_TRUE(tapNode("btn_video"));
    watchVideo();
    EXPECT_EQ(game->mistakes, 2);
    EXPECT_EQ(PuzzleStore::shared()->getRevivialCount(), 1);
    EXPECT_EQ(revives(), 1);
    settle(0.5);
    EXPECT_EQ(dialog<GameFail>(), nullptr);
    EXPECT_EQ(text("label_mistake"), "Mistakes: 2/3");
    // The clock runs again, and no loss was counted.
    const float elapsed = game->elapsed;
    harness.advance(2.05);
    EXPECT_GE(game->elapsed, elapsed + 2);
    EXPECT_EQ(Settings::getPuzzleFailStreak(kEasy), 0);
    EXPECT_EQ(countEvent("Game_fail_normal"), 0);
}

TEST_F(GameFailTest, RestartCountsTheLossOnceAndOpensTheSamePuzzleAfresh) {
    GameState* game = openAndFail("classic", kMedium);
    ASSERT_NE(game, nullptr);
    const int started = PuzzleStore::shared()->getStats(kMedium)->start;
    const auto puzzle = game->puzzle;
    ASSERT_TRUE(tapNode("btn_restart"));
    settle(1.5);
    ASSERT_NE(current(), nullptr);
    EXPECT_EQ(current()->getGame()->puzzle, puzzle);
    EXPECT_EQ(current()->getGame()->mistakes, 0);
    EXPECT_EQ(dialog<GameFail>(), nullptr);
    EXPECT_EQ(countEvent("Game_fail_normal"), 1);
    EXPECT_EQ(paramsOf("Game_fail_normal")["lifePv"], 3);
    EXPECT_EQ(Settings::getPuzzleFailStreak(kMedium), 1);
    EXPECT_EQ(PuzzleStore::shared()->getStats(kMedium)->start, started + 1);
}

TEST_F(GameFailTest, NewGameCountsTheLossAndClosingTheMenuLeavesTheBoardWithItsClock) {
    GameState* game = openAndFail("classic");
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(tapNode("btn_next"));
    EXPECT_EQ(Settings::getPuzzleFailStreak(kEasy), 1);
    EXPECT_EQ(countEvent("Revive_new_game_click"), 1);
    settle(0.3);
    ASSERT_NE(dialog<GameChooser>(), nullptr);
    harness.pressBack();  // closes the menu without a choice
    settle(0.5);
    EXPECT_EQ(dialog<GameChooser>(), nullptr);
    EXPECT_EQ(dialog<GameFail>(), nullptr);
    const float elapsed = game->elapsed;
    harness.advance(2.05);
    EXPECT_GE(game->elapsed, elapsed + 2);
}

TEST_F(GameFailTest, ALossCountedByNewGameIsNotCountedAgainNorFollowedByAWin) {
    // After "New Game" and closing the menu: a restart from the menu, a second failure's "New
    // Game", or a revive and the board played to its end: the lost game stays counted once, and
    // never as won.
    for (const std::string way : {"restart", "second failure", "revive and win"}) {
        SCOPED_TRACE(way);
        Settings::setPuzzleFailStreak(kEasy, 0);
        PuzzleStore::shared()->reloadForTesting();
        GameState* game = openAndFail("classic");
        ASSERT_NE(game, nullptr);
        ASSERT_TRUE(tapNode("btn_next"));
        settle(0.3);
        harness.pressBack();
        settle(0.5);
        ASSERT_EQ(dialog<GameFail>(), nullptr);
        ASSERT_EQ(Settings::getPuzzleFailStreak(kEasy), 1);
        clearEvents();

        if (way == "restart") {
            ASSERT_TRUE(tapNode("btn_new"));
            settle(0.3);
            ASSERT_TRUE(tapNode("btn_restart"));
            settle(1.5);
            ASSERT_NE(current(), nullptr);
            EXPECT_EQ(current()->getGame()->mistakes, 0);
        } else {
            // Another wrong digit: the dialog again.
            const IVec2 c = openCells(game).front();
            int wrong = 1;
            while (wrong == game->puzzle->getAnswer(c) || wrong == game->cells[cellIndex(c)]) ++wrong;
            enter(c, wrong);
            settle(0.3);
            ASSERT_NE(dialog<GameFail>(), nullptr);
            if (way == "second failure") {
                ASSERT_TRUE(tapNode("btn_next"));
            } else {
                ASSERT_TRUE(tapNode("btn_video"));
                watchVideo();
                settle(0.5);
                winThroughThePad(game);
                ASSERT_TRUE(game->isDone());
            }
        }
        EXPECT_EQ(Settings::getPuzzleFailStreak(kEasy), 1);
        EXPECT_EQ(countEvent("Game_fail_normal"), 0);
        EXPECT_EQ(PuzzleStore::shared()->getStats(kEasy)->won, 0);
        EXPECT_EQ(countEvent("Game_finish_normal"), 0);
        // A revived lost game is not kept as the game in progress either.
        if (way != "restart") {
            EXPECT_EQ(PuzzleStore::shared()->loadDraftGame(), nullptr);
        }
    }
}

TEST_F(GameFailTest, CalendarLeavesWithoutCountingAndTheDayComesBackWithItsMistakes) {
    for (const bool stacked : {true, false}) {
        SCOPED_TRACE(stacked ? "opened from home" : "empty scene stack");
        PuzzleStore::shared()->reloadForTesting();
        vantor::SceneStack::globalStack.clear();
        if (stacked) pushHome();
        GameState* game = openAndFail("daily");
        ASSERT_NE(game, nullptr);
        const time_t date = static_cast<time_t>(game->date);
        const int dailyCurrent = PuzzleStore::shared()->getDailyStats()->current;
        ASSERT_TRUE(tapNode("btn_next"));
        EXPECT_EQ(countEvent("Daily_revive_calender_click"), 1);
        EXPECT_EQ(UserBehaviorStore::shared()->getPack(), nullptr);
        settle(1.5);
        // Home in both cases: the record below, or the checked way back of an empty stack.
        EXPECT_NE(dynamic_cast<HomeScene*>(harness.runningScene()), nullptr);
        EXPECT_TRUE(vantor::SceneStack::globalStack.empty());
        EXPECT_EQ(countEvent("Game_fail_daily"), 0);
        EXPECT_EQ(PuzzleStore::shared()->getDailyStats()->current, dailyCurrent);

        // The stored day holds the failed game, also after a restart of the app.
        json saved = draftsFile()["daily"];
        ASSERT_EQ(saved.size(), 1u);
        EXPECT_EQ(saved[0][1]["mistakes"], 3);
        PuzzleStore::shared()->reloadForTesting();
        engine::RefPtr<GameState> back(PuzzleStore::shared()->loadDaily(date));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->mistakes, 3);
        // Opened again, the game comes back to its failed dialog.
        ASSERT_NE(open(back.get()), nullptr);
        settle();
        EXPECT_NE(dialog<GameFail>(), nullptr);
        EXPECT_EQ(current()->getGame()->mistakes, 3);
    }
}

TEST_F(GameFailTest, HomeOfAnEventGameGoesToTheFirstScreenAndKeepsTheLevelAsItWas) {
    for (const bool stacked : {true, false}) {
        SCOPED_TRACE(stacked ? "opened from home" : "empty scene stack");
        PuzzleStore::shared()->reloadForTesting();
        vantor::SceneStack::globalStack.clear();
        if (stacked) pushHome();
        GameState* game = openAndFail("event");
        ASSERT_NE(game, nullptr);
        ASSERT_TRUE(tapNode("btn_next"));
        settle(1.5);
        EXPECT_NE(dynamic_cast<HomeScene*>(harness.runningScene()), nullptr);
        EXPECT_EQ(countEvent("Game_fail_event"), 0);
        json saved = draftsFile()["event"];
        ASSERT_EQ(saved.size(), 1u);
        EXPECT_EQ(saved[0][0], 2);
        EXPECT_EQ(saved[0][1]["mistakes"], 3);
        PuzzleStore::shared()->reloadForTesting();
        const auto& drafts = PuzzleStore::shared()->getDraftGames().event;
        ASSERT_EQ(drafts.count(2), 1u);
        EXPECT_EQ(drafts.at(2)->mistakes, 3);
    }
}

}  // namespace
}  // namespace game_test
