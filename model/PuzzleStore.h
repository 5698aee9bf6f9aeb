// The one owner of the player's puzzle records: the games in progress in "drafts", the statistics
// in "stats", the monthly daily-challenge schedule, and the creation of every game.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>

#include "model/Difficulty.h"
#include "model/DraftGames.h"
#include "model/DraftsEncoder.h"
#include "model/StatData.h"

class GameState;
class SudokuEvent;

class PuzzleStore {
public:
    // The store, created on first use; it reads its files then.
    static PuzzleStore* shared();

    // [SECTION] New games

    // A new classic game of the difficulty, eased for a new or struggling player. Never null.
    GameState* newGame(Difficulty difficulty);
    // The tutorial game.
    GameState* newTutorialGame();
    // Counts a new start and resets the game to its givens; returns the game.
    GameState* restartGame(GameState* game);
    // The daily game of the date: the unfinished one (kept by the store, failed ones whose loss
    // is not counted included), else a new one.
    GameState* loadDaily(time_t date);
    // A new game of the event at the difficulty.
    GameState* newEventGame(SudokuEvent* event, Difficulty d);

    // [SECTION] Games in progress

    // Keeps the game as the game in progress of its kind and rewrites "drafts". Won games and
    // games counted as lost are not kept, nor failed classic games; a failed daily or event game
    // whose loss is not counted is kept as it is, so that it comes back with its mistakes.
    void saveGame(GameState* game);
    // Rewrites "drafts" from the record, off the main thread.
    void saveDraftGames();
    // Builds the record from "drafts"; a damaged file is set aside.
    void loadDraftGames();
    // The event's game in progress (won or failed ones included), or null; the store keeps it.
    GameState* getEventDraftGame(SudokuEvent* event);
    // Drops the event's game in progress; the file follows with the next write.
    void clearEventDraftGame(SudokuEvent* event);
    // The classic game in progress unless it is won or failed, else null; the store keeps it.
    GameState* loadDraftGame();
    // Whether the day of the date has a game in progress that is neither won nor failed.
    bool isDailyInProgress(time_t date);
    // The record of games in progress.
    const DraftGames& getDraftGames() const { return drafts_; }

    // [SECTION] Results

    // Records a won game: out of the games in progress, into the statistics; milestones reported.
    // Nothing for a game already counted as lost.
    void saveWon(GameState* game);
    // Records a lost or abandoned game: out of the games in progress, streaks ended; the game is
    // marked as counted. False (and nothing recorded) when it was counted already.
    bool saveFailure(GameState* game);

    // [SECTION] Statistics

    // The record of a difficulty, created zeroed when missing; valid while the store lives.
    StatData* getStats(Difficulty d);
    // The daily record inside the store.
    DailyStats* getDailyStats() { return &stats_.daily; }
    // Counts one smart hint used and writes the file.
    void addHintUsedCount();
    int getHintUsedCount() const { return stats_.hintUsed; }
    // Counts one revival and writes the file.
    void addRevivialCount();
    int getRevivialCount() const { return stats_.revivals; }
    // Zeroes the counters of a difficulty (lastLife is kept) and writes the file.
    void resetStats(Difficulty d);
    // Zeroes the daily counters; lastLife, days, ids, times and diff are kept. Writes the file.
    void resetDailyStats();
    // Wins over all difficulties plus the done daily days (a daily win counts twice).
    int getTotalDoneCount() const;
    // The done daily days.
    int getTotalDailyCount() const { return int(stats_.daily.times.size()); }
    // Rewrites "stats" from the record, off the main thread.
    void saveStats();
    // Builds the record from "stats"; a damaged file is set aside and the record starts empty.
    void loadStats();

    // [SECTION] Usage upload

    // Posts the summary of the player's use (session totals, and per difficulty and for the daily
    // challenges: games started and won, hints, mistakes, time in won games) to the account
    // server; returns at once and ignores the reply.
    void sendRequest();

    // [SECTION] Daily schedule

    // Local midnight of 1 January 2020, the first day of the daily calendar.
    static time_t getDailyFirstDay();
    // The difficulty of a date's daily challenge, drawing the month's schedule when it has none.
    Difficulty getDifficultyOfDate(time_t date);
    // Whether the day of the date has a won daily challenge.
    bool isDailyDone(time_t date) const;
    bool isDailyDone(int year, int month, int day) const;
    // The done days of a month (1..12).
    int getMonthDoneCount(int year, int month) const;
    // The done days of the month of a date.
    int getNumberOfDoneCount(time_t date) const;

    // The seed of each month schedule's shuffle: one value of the system random device unless
    // replaced (tests replace it; an empty function restores the device).
    using SeedSource = std::function<uint32_t()>;
    void setScheduleSeedSource(SeedSource source) { seedSource_ = std::move(source); }

    // Forgets the records and reads the files of the current writable directory again (tests
    // simulate a restart with it).
    void reloadForTesting();

private:
    PuzzleStore();
    std::vector<Difficulty> makeSchedule(int daysInMonth, int dayOfMonth);
    // Takes the game out of the games in progress by its kind and rewrites "drafts".
    void removeDraft(GameState* game);

    DraftGames drafts_;
    DraftsEncoder draftsEncoder_;
    AllStatData stats_;
    SeedSource seedSource_;
};
