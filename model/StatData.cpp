// Conversions of the statistics records to and from the JSON form of the file "stats".
#include "model/StatData.h"

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "framework/Dates.h"
#include "model/JsonNumbers.h"

using nlohmann::json;

namespace {

// A missing key leaves out as it was, so a record loaded from a file without that key keeps the
// value it already had.
void readInt(const json& j, const char* key, int32_t& out) {
    auto it = j.find(key);
    if (it != j.end()) jsonToInt32(*it, out);
}

void readFloat(const json& j, const char* key, float& out) {
    auto it = j.find(key);
    if (it != j.end()) jsonToFloat(*it, out);
}

// Reads [[key, int], ...] into out; stops at the first malformed pair.
void readIntPairs(const json& j, const char* key, std::map<int32_t, int32_t>& out) {
    // Pairs read before a malformed one stay in out, and entries already there are kept unless the
    // list names their key. When a key occurs twice, the later pair wins.
    auto it = j.find(key);
    if (it == j.end() || !it->is_array()) return;
    for (const auto& pair : *it) {
        int32_t k = 0, v = 0;
        if (!pair.is_array() || pair.size() != 2 || !jsonToInt32(pair[0], k) || !jsonToInt32(pair[1], v)) return;
        out[k] = v;
    }
}

// A schedule is kept only when it has one valid difficulty for every day of its month; the
// difficulty of a date is then always found.
bool readSchedule(int32_t monthKey, const json& list, std::vector<Difficulty>& out) {
    // The key is year * 100 + month: 202402 splits into 2024 and 2. The month is checked before
    // daysInMonth sees it, so 202413 (month 13) and negative keys are refused.
    int year = monthKey / 100, month = monthKey % 100;
    if (!list.is_array() || month < 1 || month > 12) return false;
    std::vector<Difficulty> days;
    for (const auto& entry : list) {
        int32_t d = 0;
        // The range check must precede the cast below, which would accept any integer. One bad
        // entry refuses the whole list, since skipping it would shift the difficulties of the
        // later days.
        if (!jsonToInt32(entry, d) || d < kEasy || d > kExpert) return false;
        days.push_back(static_cast<Difficulty>(d));
    }
    // An empty list is left for the schedule builder to fill.
    if (!days.empty() && int(days.size()) != vantor::daysInMonth(year, month)) return false;
    // Reached only after every check, so a refused list leaves out untouched.
    out = std::move(days);
    return true;
}

void writeCommon(json& j, const StatData& s) {
    j["avg"] = double(s.avg);
    j["best"] = double(s.best);
    j["current"] = s.current;
    j["longest"] = s.longest;
    j["nomistake"] = s.nomistake;
    j["start"] = s.start;
    j["won"] = s.won;
}

void readCommon(const json& j, StatData& s) {
    readFloat(j, "avg", s.avg);
    readFloat(j, "best", s.best);
    readInt(j, "current", s.current);
    readInt(j, "longest", s.longest);
    readInt(j, "nomistake", s.nomistake);
    readInt(j, "start", s.start);
    readInt(j, "won", s.won);
}

// JSON object keys must be strings, so a map with integer keys is written as an array of [key,
// value] pairs, the form readIntPairs expects.
template <class Map>
json pairs(const Map& map) {
    json out = json::array();
    for (const auto& [k, v] : map) out.push_back(json::array({k, v}));
    return out;
}

}  // namespace

// Clears only the fields of StatData. Given a DailyStats, it leaves days, lastLife, ids, times and
// the schedules as they are.
void resetCounters(StatData& s) {
    s.start = s.won = s.nomistake = 0;
    s.best = s.avg = 0;
    s.longest = s.current = s.totalHint = s.totalLife = 0;
}

void to_json(json& j, const StatData& s) {
    j = json::object();
    writeCommon(j, s);
    j["totalHint"] = s.totalHint;
    j["totalLife"] = s.totalLife;
}

// The daily form leaves out totalHint and totalLife, and from_json for DailyStats does not read
// them either. The two functions must keep the same keys.
void to_json(json& j, const DailyStats& s) {
    j = json::object();
    writeCommon(j, s);
    j["days"] = s.days;
    j["lastLife"] = s.lastLife;
    j["ids"] = pairs(s.ids);
    j["times"] = pairs(s.times);
    // Each schedule becomes [month key, [difficulty of day 1, day 2, ...]], so a day is known only
    // by its place in the inner list.
    json diff = json::array();
    for (const auto& [month, schedule] : s.diff) {
        json days = json::array();
        for (Difficulty d : schedule) days.push_back(int32_t(d));
        diff.push_back(json::array({month, days}));
    }
    j["diff"] = std::move(diff);
}

void to_json(json& j, const AllStatData& s) {
    j = json::object();
    json classic = json::array();
    for (const auto& [d, stats] : s.classic) classic.push_back(json::array({int32_t(d), json(stats)}));
    j["classic"] = std::move(classic);
    j["daily"] = json(s.daily);
    j["hintUsed"] = s.hintUsed;
    j["revivals"] = s.revivals;
}

void from_json(const json& j, StatData& s) {
    if (!j.is_object()) return;
    readCommon(j, s);
    readInt(j, "totalHint", s.totalHint);
    readInt(j, "totalLife", s.totalLife);
}

void from_json(const json& j, DailyStats& s) {
    if (!j.is_object()) return;
    readCommon(j, s);
    readInt(j, "days", s.days);
    readInt(j, "lastLife", s.lastLife);
    readIntPairs(j, "ids", s.ids);
    readIntPairs(j, "times", s.times);
    auto it = j.find("diff");
    if (it == j.end() || !it->is_array()) return;
    for (const auto& pair : *it) {
        int32_t month = 0;
        // A malformed pair ends the loading of schedules but keeps the months already read. A
        // well-formed pair whose schedule is refused costs only that month, and the loop goes on.
        if (!pair.is_array() || pair.size() != 2 || !jsonToInt32(pair[0], month)) return;
        std::vector<Difficulty> schedule;
        if (readSchedule(month, pair[1], schedule)) {
            s.diff[month] = std::move(schedule);
        } else {
            // Dropped rather than trusted: a short list would be read past its end.
            engine::log("stats: the daily schedule of month %d does not fit the month; it is made again", month);
        }
    }
}

void from_json(const json& j, AllStatData& s) {
    if (!j.is_object()) return;
    if (auto it = j.find("classic"); it != j.end() && it->is_array()) {
        for (const auto& pair : *it) {
            int32_t d = 0;
            // Leaves only this loop, so the daily record and the totals below are still read. The
            // range check keeps unknown difficulties from becoming keys of the map.
            if (!pair.is_array() || pair.size() != 2 || !jsonToInt32(pair[0], d) || d < kEasy || d > kExpert ||
                !pair[1].is_object())
                break;
            // The index creates the record if needed and fills it in place, so a difficulty listed
            // twice updates one record, key by key.
            from_json(pair[1], s.classic[static_cast<Difficulty>(d)]);
        }
    }
    if (auto it = j.find("daily"); it != j.end()) from_json(*it, s.daily);
    readInt(j, "hintUsed", s.hintUsed);
    readInt(j, "revivals", s.revivals);
}
