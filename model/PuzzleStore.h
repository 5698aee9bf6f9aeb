// The one owner of the player's puzzle records: the statistics in "stats" and the monthly
// daily-challenge schedule.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>

#include "model/Difficulty.h"
#include "model/StatData.h"

class PuzzleStore {
public:
    // The store, created on first use; it reads its files then.
    static PuzzleStore* shared();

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

    AllStatData stats_;
    SeedSource seedSource_;
};
