// The statistics records: per difficulty, for the daily challenges, and the whole record kept in "stats".
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "model/Difficulty.h"

// The statistics of one difficulty.
struct StatData {
    int32_t start = 0;
    int32_t won = 0;
    int32_t nomistake = 0;
    // Wins with exactly two mistakes; kept in memory only (the file has no key for it).
    int32_t lastLife = 0;
    // Shortest winning time in seconds; 0 means none yet.
    float best = 0;
    float avg = 0;
    int32_t longest = 0;
    int32_t current = 0;
    int32_t totalHint = 0;
    int32_t totalLife = 0;
};

// The statistics of the daily challenges: the fields of a difficulty, then the days.
struct DailyStats : StatData {
    int32_t days = 0;
    // Day number to the puzzle id of that day's challenge.
    std::map<int32_t, int32_t> ids;
    // Day number to the winning time in whole seconds; a day present is a done day.
    std::map<int32_t, int32_t> times;
    // Month key (year * 100 + month) to that month's schedule, one difficulty per day.
    std::map<int32_t, std::vector<Difficulty>> diff;
};

// The whole statistics record of the puzzle store.
struct AllStatData {
    std::map<Difficulty, StatData> classic;
    DailyStats daily;
    int32_t revivals = 0;
    int32_t hintUsed = 0;
};

// Zeroes the nine counters a reset clears (everything but lastLife).
void resetCounters(StatData& stats);

// Writers of the file format: keys in byte order, floats as doubles, integer-keyed maps as pairs.
void to_json(nlohmann::json& j, const StatData& stats);
void to_json(nlohmann::json& j, const DailyStats& stats);
void to_json(nlohmann::json& j, const AllStatData& stats);
// Tolerant readers: a missing key or a value of the wrong kind leaves the field as it was, a
// malformed pair ends its list. A month schedule that does not fit its month is dropped.
void from_json(const nlohmann::json& j, StatData& stats);
void from_json(const nlohmann::json& j, DailyStats& stats);
void from_json(const nlohmann::json& j, AllStatData& stats);
