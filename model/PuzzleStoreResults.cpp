// The puzzle store's record of won and failed games: statistics, streaks and the milestone events.
#include <nlohmann/json.hpp>

#include "daily_events/EventStore.h"
#include "engine/base/RefPtr.h"
#include "framework/Format.h"
#include "model/DayNumber.h"
#include "model/GameState.h"
#include "model/PlaybackSandbox.h"
#include "model/PuzzleStore.h"
#include "model/Settings.h"
#include "services/Stats.h"

namespace {

// Totals of solved puzzles that are reported to analytics once reached.
const int kMilestones[] = {1, 3, 5, 7, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100};

// The part of a win that the daily record shares with the record of a difficulty.
void countWin(StatData& s, float t, int mistakes) {
    s.avg = (t + s.avg * float(s.won)) / float(s.won + 1);
    ++s.won;
    if (s.best < 0.5f || s.best > t) s.best = t;
    if (mistakes == 0) ++s.nomistake;
    if (s.current >= s.longest) ++s.longest;
    ++s.current;
}

}  // namespace

void PuzzleStore::saveWon(GameState* game) {
    if (PlaybackSandbox::isOn()) return;
    if (!game || !game->puzzle || !game->isDone() || game->failureRecorded) return;
    // The drafts may hold the only reference to the game; it is read after its draft is gone.
    engine::RefPtr<GameState> keep(game);
    removeDraft(game);
    float t = game->elapsed;
    StatData& s = stats_.classic[game->puzzle->difficulty];
    countWin(s, t, game->mistakes);
    if (game->lifePv == 2) ++s.lastLife;
    s.totalHint += game->hintPv;
    s.totalLife += game->lifePv;
    if (game->date >= 1) {
        countWin(stats_.daily, t, game->mistakes);
        stats_.daily.times[getDayNumber(static_cast<time_t>(game->date))] = static_cast<int32_t>(t);
    } else if (game->event != 0) {
        EventStore::shared()->addEventFinishCount(game->event);
    }
    saveStats();
    int total = getTotalDoneCount();
    for (int milestone : kMilestones) {
        if (total == milestone) Stats::onEvent(vantor::format(std::string("Level_clear_%d"), total));
    }
}

bool PuzzleStore::saveFailure(GameState* game) {
    if (PlaybackSandbox::isOn()) return false;
    if (!game || !game->puzzle || game->failureRecorded) return false;
    engine::RefPtr<GameState> keep(game);
    game->failureRecorded = true;
    removeDraft(game);
    Difficulty d = game->puzzle->difficulty;
    stats_.classic[d].current = 0;
    if (game->date >= 1) {
        stats_.daily.current = 0;
    } else if (game->event == 0) {
        Settings::setPuzzleFailStreak(d, Settings::getPuzzleFailStreak(d) + 1);
    }
    saveStats();
    return true;
}
