// New games: classic easing and fail streaks, the tutorial, restarts, daily games and event games.
#include <gtest/gtest.h>

#include <filesystem>

#include "daily_events/EventStore.h"
#include "model/DayNumber.h"
#include "model/PuzzleLoader.h"
#include "model/Settings.h"
#include "tests/model/RecordsTestSupport.h"

using nlohmann::json;

namespace {

// Level files are prepared for each group and difficulty, so that new games come from known
// puzzles. Tests then start games through the store and check the game, the counters in memory and
// the files that were written.
class NewGamesTest : public records_test::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // Half the cells open in every record, so easing always finds cells to reveal.
        auto open = [](int record, int i) { return (i + record) % 2 == 0; };
        // Three groups by four difficulties give twelve files of four records each.
        for (int g = 0; g < 3; ++g)
            for (int d = 0; d < 4; ++d)
                records_test::writeLevelFile(dir.path(), PuzzleGroup(g), Difficulty(d), 4, open);
    }
    // Cells revealed by easing count too, because they become numbers of the puzzle itself.
    static int givens(const GameState* game) {
        int n = 0;
        for (int v : game->puzzle->numbers) n += v != 0 ? 1 : 0;
        return n;
    }
};

}  // namespace

TEST_F(NewGamesTest, EasingRulesOfClassicGames) {
    // The fields from start to inProgress are the state before the new game; eased and streakAfter
    // are what it must lead to.
    struct Case {
        const char* what;
        Difficulty d;
        int start;
        float best;
        int streak;
        bool inProgress;
        int eased;  // cells revealed
        int streakAfter;
    };
    // The rows sit on both sides of each limit. Medium after 2 starts is eased at a best of 800
    // but not at 720. A streak of 2 reveals two cells after 4 Easy starts and returns to 0, but
    // changes nothing after 3. Leaving a game in progress raises the streak from 0 to 1, though
    // not on Hard.
    const Case cases[] = {
        {"fresh install", kEasy, 0, 0, 3, false, 5, 0},
        {"Easy, 3 starts, fast", kEasy, 3, 400, 2, false, 0, 2},
        {"Medium, 2 starts, slow", kMedium, 2, 800, 1, false, 5, 0},
        {"Medium, 2 starts, fast enough", kMedium, 2, 720, 1, false, 0, 1},
        {"Easy, 4 starts, streak 2", kEasy, 4, 100, 2, false, 2, 0},
        {"Easy, 4 starts, game in progress", kEasy, 4, 100, 0, true, 0, 1},
        {"Easy, 4 starts, nothing in progress", kEasy, 4, 100, 0, false, 0, 0},
        {"Hard is never eased", kHard, 0, 0, 2, true, 0, 2},
        {"Expert is never eased", kExpert, 9, 0, 2, false, 0, 2},
    };
    for (const auto& c : cases) {
        // Pending writes must finish first, or one could bring the drafts file back after its
        // removal. A game left over from an earlier case would count as one in progress.
        records_test::settleWrites();
        std::filesystem::remove(dir.file("drafts"));
        restart();
        // The pointer is fetched after restart(), so that it belongs to the store now in use.
        StatData* s = store->getStats(c.d);
        *s = StatData();
        s->start = c.start;
        s->best = c.best;
        Settings::setPuzzleFailStreak(c.d, c.streak);
        if (c.inProgress) store->saveGame(records_test::makeGame([](int i) { return i < 4; }));
        GameState* game = store->newGame(c.d);
        ASSERT_NE(game, nullptr) << c.what;
        // The low 16 bits of the id tell whether the record is even or odd, and with it the number
        // of givens before easing. An even record eased by 5 must show 45.
        int plain = (game->puzzle->id & 0xFFFF) % 2 == 0 ? 40 : 41;
        EXPECT_EQ(givens(game), plain + c.eased) << c.what;
        EXPECT_EQ(game->puzzle->difficulty, c.d) << c.what;
        EXPECT_EQ(Settings::getPuzzleFailStreak(c.d), c.streakAfter) << c.what;
        EXPECT_EQ(store->getStats(c.d)->start, c.start + 1) << c.what;
        json saved = statsFile();
        bool written = false;
        // The statistics are stored as [difficulty, values] pairs, so the right one is searched
        // for by its key. If it is absent, written stays false and the check fails.
        for (const auto& pair : saved["classic"])
            if (pair[0] == int(c.d)) written = pair[1]["start"] == c.start + 1;
        EXPECT_TRUE(written) << c.what;
    }
}

TEST_F(NewGamesTest, TutorialGame) {
    GameState* game = store->newTutorialGame();
    EXPECT_TRUE(game->tutorial);
    EXPECT_EQ(game->puzzle->id, 0);
    EXPECT_EQ(game->puzzle->difficulty, kEasy);
    // An 8 in the second cell marks the built-in grid; the test of the missing level file relies
    // on the same mark.
    EXPECT_EQ(game->cells[1], 8);
    // The tutorial counts as a start on Easy, both in memory and in the file.
    EXPECT_EQ(store->getStats(kEasy)->start, 1);
    EXPECT_EQ(statsFile()["classic"][0][1]["start"], 1);
}

TEST_F(NewGamesTest, MissingLevelFileFallsBackToTheTutorialPuzzle) {
    std::filesystem::remove(dir.file("levels/hard.dat"));
    GameState* game = store->newGame(kHard);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->puzzle->numbers.size(), 81u);
    EXPECT_EQ(game->cells[1], 8);
    EXPECT_TRUE(logs.contains("the built-in grid stands in"));
    // Only the grid is borrowed: the game is not flagged as the tutorial, and its id still carries
    // the classic group in the top bits.
    EXPECT_FALSE(game->tutorial);
    EXPECT_EQ(game->puzzle->id >> 24, kGroupClassic);
    // The tutorial itself needs no level file.
    std::filesystem::remove(dir.file("levels/easy.dat"));
    EXPECT_TRUE(store->newTutorialGame()->tutorial);
}

TEST_F(NewGamesTest, RestartCountsAStartAndSavesTheGivens) {
    GameState* game = store->newGame(kHard);
    // This reference keeps the game alive whatever the store does with its own while restarting.
    engine::RefPtr<GameState> keep(game);
    int open = -1;
    // The first empty cell depends on which record was drawn, so it is searched for.
    for (int i = 0; i < 81 && open < 0; ++i)
        if (game->cells[i] == 0) open = i;
    // The remainder plus one is always a digit from 1 to 9 other than the answer: 4 becomes 5, and
    // 9 becomes 1.
    game->fill(cellAt(open), game->puzzle->getAnswer(cellAt(open)) % 9 + 1);  // a mistake
    game->fillNote(cellAt(open == 0 ? 1 : 0), 3);
    game->elapsed = 30;
    game->hintPv = 2;
    Settings::setPuzzleFailStreak(kHard, 1);
    store->restartGame(game);
    // One start comes from newGame() and one from restartGame(). The fail streak stays at 1, since
    // a restart is not counted as a failure.
    EXPECT_EQ(store->getStats(kHard)->start, 2);
    EXPECT_EQ(Settings::getPuzzleFailStreak(kHard), 1);
    EXPECT_TRUE(game->isNew());
    EXPECT_EQ(game->mistakes, 0);
    EXPECT_EQ(game->lifePv, 0);
    EXPECT_EQ(game->hintPv, 0);
    EXPECT_EQ(game->elapsed, 0);
    EXPECT_TRUE(game->conflict.empty());
    EXPECT_TRUE(game->history.empty());
    // The restart also makes the game the saved classic one, so the file already shows 0 mistakes
    // without another save.
    EXPECT_EQ(store->getDraftGames().classic.get(), game);
    EXPECT_EQ(draftsFile()["classic"]["mistakes"], 0);
    std::vector<int32_t> before = game->cells;
    game->undo();  // nothing to take back
    EXPECT_EQ(game->cells, before);
}

TEST_F(NewGamesTest, DailyResetKeepsTheDateAndFlags) {
    GameState* game = store->loadDaily(1600000000);
    engine::RefPtr<GameState> keep(game);
    // Both flags are set before the reset, so that clearing them would be noticed.
    game->firstSection = true;
    game->fillHalf = true;
    game->mistakes = 2;
    game->reset();
    EXPECT_EQ(game->date, 1600000000);
    EXPECT_TRUE(game->firstSection);
    EXPECT_TRUE(game->fillHalf);
    // reset() works on the same object, so the store's entry for the day still points to it.
    EXPECT_EQ(store->getDraftGames().daily.at(getDayNumber(1600000000)).get(), game);
}

TEST_F(NewGamesTest, SecondChanceTakesBackOneMistake) {
    GameState* game = store->newGame(kHard);
    engine::RefPtr<GameState> keep(game);
    game->mistakes = 3;
    game->lifePv = 3;
    // The third mistake is the one that fails the game. Taking it back leaves 2, while lifePv
    // stays at 3.
    ASSERT_TRUE(game->isFailure());
    game->secondChance();
    EXPECT_EQ(game->mistakes, 2);
    EXPECT_EQ(game->lifePv, 3);
    EXPECT_FALSE(game->isFailure());
    EXPECT_EQ(store->getRevivialCount(), 1);
    EXPECT_EQ(statsFile()["revivals"], 1);
    // The events are held in a local so that both iterators come from the same vector.
    auto sent = events();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "Achievement_arrived {\"type\":6000}"), sent.end());
}

TEST_F(NewGamesTest, ADayKeepsItsPuzzle) {
    const time_t date = 1600000000;
    GameState* first = store->loadDaily(date);
    // Holding the first game also keeps its address from being reused, which the pointer
    // comparison after the restart depends on.
    engine::RefPtr<GameState> keep(first);
    EXPECT_EQ(first->date, date);
    EXPECT_EQ(first->puzzle->id >> 24, kGroupDaily);
    int32_t day = getDayNumber(date);
    // The puzzle id is recorded under the day number. That is how the day can give the same puzzle
    // again once its game is gone.
    EXPECT_EQ(store->getDailyStats()->ids.at(day), first->puzzle->id);
    EXPECT_EQ(store->getDailyStats()->start, 1);

    // An unfinished day returns its game and counts nothing.
    store->saveGame(first);
    // An hour later is still the same day, so the lookup goes by day number and not by the exact
    // time.
    EXPECT_EQ(store->loadDaily(date + 3600), first);
    EXPECT_EQ(store->getDailyStats()->start, 1);

    // A won day gives a new game of the same puzzle and counts a start.
    records_test::solve(first);
    store->saveWon(first);
    restart();
    GameState* again = store->loadDaily(date);
    EXPECT_NE(again, first);
    EXPECT_EQ(again->puzzle->id, first->puzzle->id);
    EXPECT_EQ(again->puzzle->numbers, first->puzzle->numbers);
    EXPECT_EQ(store->getDailyStats()->start, 2);
    // A daily start counts twice, under the daily statistics and under the puzzle's difficulty, so
    // both stand at 2.
    EXPECT_EQ(store->getStats(again->puzzle->difficulty)->start, 2);
    EXPECT_TRUE(store->isDailyDone(date));
}

TEST_F(NewGamesTest, DailyGameWithoutItsLevelFileStaysADailyGame) {
    // The puzzle's difficulty is not known beforehand, so the daily file of each one is removed.
    for (int d = 0; d < 4; ++d) std::filesystem::remove(dir.file(getPuzzleFileName(kGroupDaily, Difficulty(d))));
    const time_t date = 1600000000;
    const int32_t day = getDayNumber(date);
    GameState* game = store->loadDaily(date);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->date, date);
    EXPECT_FALSE(game->tutorial);
    EXPECT_EQ(game->puzzle->numbers.size(), 81u);
    const int id = game->puzzle->id;
    EXPECT_EQ(id >> 24, kGroupDaily);
    EXPECT_NE(id & 0xFFFF, 0);
    EXPECT_EQ(store->getDailyStats()->ids.at(day), id);
    // An entry is made so that the starts below have progress to bring back, not just a fresh
    // grid.
    game->fill(game->getFirstEmptyCell(), 1);
    store->saveGame(game);
    const json saved = json(*game);
    // The day's game and its puzzle id are found again at the next starts.
    for (int launch = 1; launch <= 2; ++launch) {
        SCOPED_TRACE(launch);
        restart();
        EXPECT_TRUE(store->isDailyInProgress(date));
        GameState* again = store->loadDaily(date);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(json(*again), saved);
        EXPECT_EQ(again->date, date);
        EXPECT_EQ(store->getDailyStats()->ids.at(day), id);
    }
    // A new game of that day, still without the file, keeps the daily kind too.
    engine::RefPtr<GameState> live(store->loadDaily(date));
    records_test::solve(live.get());
    store->saveWon(live.get());
    GameState* replay = store->loadDaily(date);
    EXPECT_FALSE(replay->tutorial);
    EXPECT_EQ(replay->puzzle->id >> 24, kGroupDaily);
}

TEST_F(NewGamesTest, EventGameCarriesItsEventId) {
    SudokuEvent* event = EventStore::shared()->getEventById(3);
    GameState* game = store->newEventGame(event, kMedium);
    EXPECT_EQ(game->event, 3);
    // The date stays 0, because a game with both a date and an event would be kept as a daily one.
    EXPECT_EQ(game->date, 0);
    EXPECT_EQ(game->puzzle->id >> 24, kGroupEvent);
    EXPECT_EQ(game->puzzle->difficulty, kMedium);
    EXPECT_EQ(store->getStats(kMedium)->start, 1);
}
