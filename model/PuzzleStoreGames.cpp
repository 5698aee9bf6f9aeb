// The puzzle store's new games: classic games with their easing rules, the tutorial, restarts,
// daily games that keep their puzzle, and event games.
#include "daily_events/SudokuEvent.h"
#include "engine/base/Log.h"
#include "model/DayNumber.h"
#include "model/DifficultyAdjuster.h"
#include "model/GameState.h"
#include "model/PlaybackSandbox.h"
#include "model/PuzzleLoader.h"
#include "model/PuzzleStore.h"
#include "model/Settings.h"

namespace {

// Best times (seconds) at or under which a new Easy or Medium player is no longer helped.
const float kEasyThreshold = 480;
const float kMediumThreshold = 720;

// The record number a built-in stand-in puzzle is filed under: the last one an id can name, so it
// is never record 0, which marks the tutorial game.
constexpr int kStandInRecord = 0xFFFF;

// The built-in grid standing in for a puzzle of the group and difficulty: it keeps an id of that
// group and difficulty, so a daily game stays a daily game and is never taken for the tutorial.
Puzzle* standInPuzzle(PuzzleGroup group, Difficulty d) {
    Puzzle blank(getPuzzleId(group, d, kStandInRecord), d, {}, {});
    return DifficultyAdjuster().TutorialDiff(&blank);
}

// A level file that yields no puzzle never starts an empty board: another record of the file is
// tried, then the tutorial's built-in grid under an id of the group.
Puzzle* orFallback(Puzzle* puzzle, PuzzleGroup group, Difficulty d) {
    if (puzzle) return puzzle;
    engine::log("No puzzle from the level file of group %d, difficulty %d; trying another record", int(group), int(d));
    puzzle = loadRandomPuzzle(group, d);
    if (puzzle) return puzzle;
    engine::log("The level file of group %d, difficulty %d yields no puzzle; the built-in grid stands in",
                int(group), int(d));
    return standInPuzzle(group, d);
}

template <class... Args>
GameState* newState(Args... args) {
    auto* game = new GameState(args...);
    game->autorelease();
    return game;
}

}  // namespace

GameState* PuzzleStore::newGame(Difficulty d) {
    Puzzle* puzzle = d == kEasy || d == kMedium ? loadSequentialPuzzle(kGroupClassic, d)
                                                : loadRandomPuzzle(kGroupClassic, d);
    puzzle = orFallback(puzzle, kGroupClassic, d);
    StatData* stats = getStats(d);
    if (d == kEasy || d == kMedium) {
        float threshold = d == kEasy ? kEasyThreshold : kMediumThreshold;
        if (stats->start <= 3) {
            if (stats->best == 0 || stats->best > threshold) {
                puzzle = DifficultyAdjuster().downgradeDiff(puzzle, 5);
                Settings::setPuzzleFailStreak(d, 0);
            }
        } else if (Settings::getPuzzleFailStreak(d) >= 1) {
            puzzle = DifficultyAdjuster().downgradeDiff(puzzle, 2);
            Settings::setPuzzleFailStreak(d, 0);
        } else if (drafts_.classic) {
            // Starting over a classic game in progress counts as giving it up.
            Settings::setPuzzleFailStreak(d, Settings::getPuzzleFailStreak(d) + 1);
        }
    }
    GameState* game = newState(puzzle);
    ++stats->start;
    saveStats();
    return game;
}

GameState* PuzzleStore::newTutorialGame() {
    Puzzle* record = loadPuzzleByIdx(kGroupClassic, kEasy, 0);
    StatData* stats = getStats(kEasy);
    // The tutorial's grids are built in, so a missing level file changes nothing but the log.
    Puzzle blank;
    Puzzle* puzzle = DifficultyAdjuster().TutorialDiff(record ? record : &blank);
    GameState* game = newState(puzzle);
    ++stats->start;
    saveStats();
    return game;
}

GameState* PuzzleStore::restartGame(GameState* game) {
    if (!PlaybackSandbox::isOn()) {
        ++getStats(game->puzzle->difficulty)->start;
        saveStats();
    }
    game->reset();
    return game;
}

GameState* PuzzleStore::loadDaily(time_t date) {
    int32_t day = getDayNumber(date);
    auto it = drafts_.daily.find(day);
    // A failed game here was left without counting the loss: it comes back as it was.
    if (it != drafts_.daily.end() && it->second && !it->second->isDone() && !it->second->failureRecorded)
        return it->second.get();

    auto& ids = stats_.daily.ids;
    Puzzle* puzzle = nullptr;
    if (auto known = ids.find(day); known != ids.end()) {
        puzzle = loadGroupPuzzle(kGroupDaily, known->second);
        if (!puzzle) engine::log("The daily puzzle %d of day %d cannot be read; the day gets another one", known->second, day);
    }
    if (!puzzle) {
        Difficulty d = getDifficultyOfDate(date);
        puzzle = orFallback(loadRandomPuzzle(kGroupDaily, d), kGroupDaily, d);
        ids[day] = puzzle->id;
    }
    GameState* game = newState(puzzle, static_cast<long>(date));
    ++stats_.daily.start;
    ++getStats(puzzle->difficulty)->start;
    saveStats();
    return game;
}

GameState* PuzzleStore::newEventGame(SudokuEvent* event, Difficulty d) {
    Puzzle* puzzle = orFallback(loadRandomPuzzle(kGroupEvent, d), kGroupEvent, d);
    GameState* game = newState(puzzle, static_cast<int>(event->id));
    ++getStats(d)->start;
    saveStats();
    return game;
}
