// The puzzle store's construction and its statistics: counters, resets, totals and the file "stats".
#include "model/PuzzleStore.h"

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "model/PlaybackSandbox.h"
#include "model/RecordFile.h"

namespace {
const char* const kStatsFile = "stats";
}

// The instance is never deleted, so its records stay usable until the process ends, and the files
// are read on the first call.
PuzzleStore* PuzzleStore::shared() {
    static PuzzleStore* instance = new PuzzleStore();
    return instance;
}

PuzzleStore::PuzzleStore() {
    loadDraftGames();
    loadStats();
}

void PuzzleStore::reloadForTesting() {
    // The members are emptied first because a missing file makes the loaders return early, which
    // would leave the old records in place.
    drafts_ = DraftGames();
    draftsEncoder_.clear();
    stats_ = AllStatData();
    loadDraftGames();
    loadStats();
}

StatData* PuzzleStore::getStats(Difficulty d) { return &stats_.classic[d]; }

void PuzzleStore::addHintUsedCount() {
    if (PlaybackSandbox::isOn()) return;
    ++stats_.hintUsed;
    saveStats();
}

void PuzzleStore::addRevivialCount() {
    if (PlaybackSandbox::isOn()) return;
    ++stats_.revivals;
    saveStats();
}

void PuzzleStore::resetStats(Difficulty d) {
    resetCounters(stats_.classic[d]);
    saveStats();
}

void PuzzleStore::resetDailyStats() {
    resetCounters(stats_.daily);
    saveStats();
}

// A won daily game adds to its difficulty's wins and to the daily days: 10 wins, 3 of them on
// different daily days, give 13.
int PuzzleStore::getTotalDoneCount() const {
    int total = 0;
    for (const auto& entry : stats_.classic) total += entry.second.won;
    return total + getTotalDailyCount();
}

void PuzzleStore::saveStats() { records::writeRecord(kStatsFile, nlohmann::json(stats_), "stats is saved"); }

void PuzzleStore::loadStats() {
    nlohmann::json doc;
    // For a damaged file readRecord has already moved it aside and logged it, so the record just
    // keeps its current values.
    if (records::readRecord(kStatsFile, doc) != records::ReadResult::kLoaded) return;
    if (!doc.is_object()) {
        records::setAside(kStatsFile, "it does not hold an object");
        return;
    }
    from_json(doc, stats_);
}
