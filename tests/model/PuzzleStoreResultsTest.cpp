// Wins and failures: statistics, streaks, daily days, event levels and the milestone events.
#include <gtest/gtest.h>

#include <set>

#include "daily_events/EventStore.h"
#include "engine/base/ReleasePool.h"
#include "model/DayNumber.h"
#include "model/Settings.h"
#include "tests/model/RecordsTestSupport.h"

using nlohmann::json;
using records_test::makeGame;
using records_test::solve;

namespace {

// Tests build finished or lost games directly, hand them to saveWon() or saveFailure(), and then
// check the statistics, the drafts and the events sent. No level files are needed except where a
// daily game is loaded, and there the built-in grid can stand in.
class ResultsTest : public records_test::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // The event store is shared by the whole process, so levels finished in another test would
        // otherwise be counted here.
        EventStore::shared()->reloadForTesting();
    }
    // The counters are set after solve(), so the values passed in are the ones recorded whatever
    // solving does to them.
    GameState* wonGame(Difficulty d, float elapsed, int mistakes = 0, int lifePv = 0, int hintPv = 0) {
        GameState* game = makeGame([](int i) { return i < 10; }, d);
        solve(game);
        game->elapsed = elapsed;
        game->mistakes = mistakes;
        game->lifePv = lifePv;
        game->hintPv = hintPv;
        return game;
    }
    // rfind() with position 0 can match only at the start, so this keeps the events that begin
    // with the prefix.
    std::vector<std::string> milestones() {
        std::vector<std::string> out;
        for (const auto& e : events())
            if (e.rfind("Level_clear_", 0) == 0) out.push_back(e);
        return out;
    }
};

}  // namespace

TEST_F(ResultsTest, FirstWinEver) {
    GameState* game = wonGame(kEasy, 300.5f);
    // The game in progress is a different one from the game that is won. Its slot is emptied all
    // the same, because the win clears it by kind.
    store->saveGame(makeGame([](int i) { return i < 3; }));  // a classic game in progress
    store->saveWon(game);
    StatData* easy = store->getStats(kEasy);
    EXPECT_EQ(easy->won, 1);
    EXPECT_EQ(easy->avg, 300.5f);
    EXPECT_EQ(easy->best, 300.5f);
    EXPECT_EQ(easy->nomistake, 1);
    EXPECT_EQ(easy->current, 1);
    EXPECT_EQ(easy->longest, 1);
    EXPECT_EQ(milestones(), std::vector<std::string>{"Level_clear_1"});
    EXPECT_FALSE(store->getDraftGames().classic);
    EXPECT_EQ(draftsFile()["classic"], nullptr);
    json saved = statsFile();
    EXPECT_EQ(saved["classic"][0][1]["won"], 1);
    // 300.5 is exact in both float and double, so the two can be compared for equality.
    EXPECT_EQ(saved["classic"][0][1]["best"].get<double>(), 300.5);
}

TEST_F(ResultsTest, AGameOnlyTheDraftsHoldIsRecordedWhole) {
    // The game screen may hand over a game whose only owner is the store's draft.
    GameState* won = makeGame([](int i) { return i < 10; }, kHard);
    store->saveGame(won);
    // Draining drops the references held by the pool and leaves the draft as the owner. The game
    // must be saved before this, and saveWon() must hold on to it while it clears the draft.
    engine::ReleasePool::shared().drain();
    solve(won);
    won->elapsed = 200;
    store->saveWon(won);
    EXPECT_EQ(store->getStats(kHard)->won, 1);
    EXPECT_EQ(store->getStats(kHard)->best, 200);

    GameState* failed = makeGame([](int i) { return i < 10; }, kExpert);
    store->saveGame(failed);
    engine::ReleasePool::shared().drain();
    // A failure clears the draft in the same way, so the same ownership rule applies.
    store->saveFailure(failed);
    EXPECT_EQ(store->getStats(kExpert)->current, 0);
    EXPECT_FALSE(store->getDraftGames().classic);
}

TEST_F(ResultsTest, AGameThatIsNotWonRecordsNothing) {
    GameState* game = makeGame([](int i) { return i < 10; });
    // saveWon() checks for itself that the game is solved, so a wrong call changes no counter and
    // sends no event.
    store->saveWon(game);
    EXPECT_EQ(store->getStats(kEasy)->won, 0);
    EXPECT_TRUE(events().empty());
}

TEST_F(ResultsTest, BestAverageAndStreaks) {
    StatData* s = store->getStats(kMedium);
    s->best = 0.3f;  // counts as none
    store->saveWon(wonGame(kMedium, 500));
    EXPECT_EQ(s->best, 500);
    store->saveWon(wonGame(kMedium, 600));
    EXPECT_EQ(s->best, 500);
    // The average of the first two wins is (500 + 600) / 2 = 550.
    EXPECT_EQ(s->avg, 550);
    // The arguments are 1 mistake, then 2 for lifePv and 3 for hintPv. The mistake leaves
    // nomistake at the 2 of the earlier wins.
    store->saveWon(wonGame(kMedium, 400, 1, 2, 3));
    EXPECT_EQ(s->best, 400);
    EXPECT_EQ(s->nomistake, 2);
    EXPECT_EQ(s->lastLife, 1);
    EXPECT_EQ(s->totalHint, 3);
    EXPECT_EQ(s->totalLife, 2);

    struct Case {
        int current, longest, currentAfter, longestAfter;
    };
    // A streak going from 2 to 3 stays below the longest of 5; one going from 5 to 6 passes it and
    // raises it to 6.
    for (const Case& c : {Case{2, 5, 3, 5}, Case{5, 5, 6, 6}}) {
        s->current = c.current;
        s->longest = c.longest;
        store->saveWon(wonGame(kMedium, 700));
        EXPECT_EQ(s->current, c.currentAfter);
        EXPECT_EQ(s->longest, c.longestAfter);
    }
    // A failure ends the current streak but leaves the longest one, and starts the separate streak
    // of failures.
    store->saveFailure(makeGame([](int i) { return i < 5; }, kMedium));
    EXPECT_EQ(s->current, 0);
    EXPECT_EQ(s->longest, 6);
    EXPECT_EQ(Settings::getPuzzleFailStreak(kMedium), 1);

    // lastLife lives in memory only.
    restart();
    EXPECT_EQ(store->getStats(kMedium)->lastLife, 0);
    // Three wins above and two in the loop make five.
    EXPECT_EQ(store->getStats(kMedium)->won, 5);
}

TEST_F(ResultsTest, DailyWinCountsTwiceAndIsNoMilestone) {
    GameState* game = wonGame(kHard, 812.7f);
    game->date = 1600000000;
    store->saveGame(makeGame([](int i) { return i < 3; }));
    store->saveWon(game);
    EXPECT_EQ(store->getStats(kHard)->won, 1);
    EXPECT_EQ(store->getDailyStats()->won, 1);
    // The time is cut to whole seconds, not rounded: 812.7 is kept as 812.
    EXPECT_EQ(store->getDailyStats()->times.at(getDayNumber(1600000000)), 812);
    // The same win is counted under Hard and under the daily games, which makes 2 in total.
    EXPECT_EQ(store->getTotalDoneCount(), 2);
    EXPECT_TRUE(milestones().empty());
    EXPECT_TRUE(store->getDraftGames().classic);  // only the daily slot is touched
    EXPECT_EQ(Settings::getUserSkillLevel(), kSkillPro);
}

TEST_F(ResultsTest, MilestonesComeBackAfterAReset) {
    for (int i = 0; i < 3; ++i) store->saveWon(wonGame(kEasy, 100));
    // The second win reports nothing, since 2 is not a milestone.
    EXPECT_EQ(milestones(), (std::vector<std::string>{"Level_clear_1", "Level_clear_3"}));
    store->resetStats(kEasy);
    EXPECT_EQ(store->getStats(kEasy)->won, 0);
    // milestones() reads all events recorded so far, so the earlier ones are dropped before the
    // next win.
    java->clear();
    store->saveWon(wonGame(kEasy, 100));
    EXPECT_EQ(milestones(), std::vector<std::string>{"Level_clear_1"});
}

TEST_F(ResultsTest, EventGamesCountTheirLevelAndNoFailStreak) {
    GameState* game = wonGame(kEasy, 100);
    game->event = 1;
    store->saveWon(game);
    EXPECT_EQ(EventStore::shared()->getEventById(1)->getFinishCount(), 1);

    // The streak is set to 4 so that its fall to 0 is visible. The fail streak stays at 0, as it
    // is kept for classic games.
    store->getStats(kEasy)->current = 4;
    GameState* lost = makeGame([](int i) { return i < 5; });
    lost->event = 1;
    store->saveFailure(lost);
    EXPECT_EQ(store->getStats(kEasy)->current, 0);
    EXPECT_EQ(Settings::getPuzzleFailStreak(kEasy), 0);

    GameState* daily = makeGame([](int i) { return i < 5; });
    daily->date = 1600000000;
    store->getDailyStats()->current = 3;
    store->saveFailure(daily);
    EXPECT_EQ(store->getDailyStats()->current, 0);
    EXPECT_EQ(Settings::getPuzzleFailStreak(kEasy), 0);
}

TEST_F(ResultsTest, MilestoneList) {
    const std::set<int> milestones = {1, 3, 5, 7, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
    for (int total = 1; total <= 101; ++total) {
        // The win below adds one, so starting from total - 1 reaches each total without playing
        // all the games before it.
        store->getStats(kExpert)->won = total - 1;
        java->clear();
        store->saveWon(wonGame(kExpert, 100));
        std::vector<std::string> expected;
        if (milestones.count(total)) expected.push_back("Level_clear_" + std::to_string(total));
        // The local set hides the method of the same name, hence this->.
        EXPECT_EQ(this->milestones(), expected) << total;
    }
}

TEST_F(ResultsTest, ALostGameIsCountedOnceAndNeverAsWonAfterwards) {
    GameState* game = makeGame([](int i) { return i < 10; }, kMedium);
    store->saveGame(game);
    store->getStats(kMedium)->current = 2;
    EXPECT_TRUE(store->saveFailure(game));
    EXPECT_TRUE(game->failureRecorded);
    EXPECT_EQ(Settings::getPuzzleFailStreak(kMedium), 1);
    // A second count of the same game does nothing.
    store->getStats(kMedium)->current = 5;
    EXPECT_FALSE(store->saveFailure(game));
    EXPECT_EQ(Settings::getPuzzleFailStreak(kMedium), 1);
    EXPECT_EQ(store->getStats(kMedium)->current, 5);
    // Played on (a revive) and saved: not kept as the game in progress.
    game->mistakes = 2;
    store->saveGame(game);
    EXPECT_FALSE(store->getDraftGames().classic);
    // Solved afterwards: not counted as won.
    solve(game);
    store->saveWon(game);
    EXPECT_EQ(store->getStats(kMedium)->won, 0);
    // A restart makes it a game of its own again.
    store->restartGame(game);
    EXPECT_FALSE(game->failureRecorded);
    EXPECT_EQ(store->getDraftGames().classic.get(), game);
    EXPECT_TRUE(store->saveFailure(game));
    // The restart cleared the mark on the game but not the streak, so this failure takes it from 1
    // to 2.
    EXPECT_EQ(Settings::getPuzzleFailStreak(kMedium), 2);
}

TEST_F(ResultsTest, AFailedDailyOrEventGameLeftUncountedIsKeptWithItsMistakes) {
    const time_t day = 1600000000;
    engine::RefPtr<GameState> daily(store->loadDaily(day));
    ASSERT_TRUE(daily);
    store->saveGame(daily.get());
    daily->mistakes = 3;
    store->saveGame(daily.get());
    // A failed daily game is not in progress, yet loadDaily() still returns it with its mistakes,
    // so leaving the screen does not give the day a fresh try.
    EXPECT_FALSE(store->isDailyInProgress(day));
    EXPECT_EQ(store->loadDaily(day), daily.get());
    EXPECT_EQ(draftsFile()["daily"][0][1]["mistakes"], 3);

    GameState* event = makeGame([](int i) { return i < 10; });
    event->event = 3;
    event->mistakes = 3;
    // The event game is stored although it had already failed at its first save, unlike the
    // classic game below.
    store->saveGame(event);
    EXPECT_EQ(store->getDraftGames().event.at(3).get(), event);
    EXPECT_EQ(EventStore::shared()->getEventById(3)->getCurrentGame(), event);

    // A failed classic game is not kept; once counted, a failed daily game is gone for good.
    GameState* classic = makeGame([](int i) { return i < 10; });
    classic->mistakes = 3;
    store->saveGame(classic);
    EXPECT_FALSE(store->getDraftGames().classic);
    EXPECT_TRUE(store->saveFailure(daily.get()));
    // Counting the failure removes the entry, so the day starts a new game. The reference held
    // above keeps the old address in use, so different pointers do mean different games.
    EXPECT_NE(store->loadDaily(day), daily.get());
}
