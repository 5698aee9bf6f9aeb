// An event's reader and the queries over its saved progress.
#include "daily_events/SudokuEvent.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "daily_events/EventStore.h"
#include "engine/base/Clock.h"
#include "engine/base/NumberLimits.h"
#include "model/GameState.h"
#include "model/OptTo.h"
#include "model/PuzzleStore.h"
#include "model/Settings.h"

using nlohmann::json;

namespace {

// Fills an event from JSON and answers questions about its progress. The table data sits in the
// event itself, while the times and the win count are fetched from the event store at each query,
// so no copy is kept here. The state, the countdowns and the next level's game are worked out from
// that saved entry, and a missing entry reads as zeros. The number of won levels doubles as the
// index of the next level.
void readStrings(const json& j, const char* key, std::vector<std::string>& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array()) return;
    std::vector<std::string> read;
    for (const auto& s : *it) {
        if (!s.is_string()) return;
        read.push_back(s.get<std::string>());
    }
    out = std::move(read);
}

// All or nothing: a single entry outside kEasy to kExpert drops the whole list, and out keeps its
// old levels. The range is checked on the integer, before the cast to Difficulty.
void readLevels(const json& j, const char* key, std::vector<Difficulty>& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array()) return;
    std::vector<Difficulty> read;
    for (const auto& d : *it) {
        int32_t v = 0;
        if (!jsonToInt32(d, v) || v < kEasy || v > kExpert) return;
        read.push_back(static_cast<Difficulty>(v));
    }
    out = std::move(read);
}

EventSavedData* savedOf(SudokuEvent* event) { return EventStore::shared()->getSavedData(event); }

// Seconds from now until a saved time plus some minutes, held to the int range: both come from
// files, so the sum is formed without overflow.
int secondsUntil(int64_t savedTime, int minutes) {
    // Minutes are widened before the multiplication, which could overflow an int. A saved time of
    // 1000 plus 2 minutes gives 1120; at time 1060 that leaves 60.
    const int64_t at = engine::addSaturating(savedTime, int64_t(minutes) * 60);
    const int64_t left = engine::addSaturating(at, -engine::now());
    return static_cast<int>(engine::clampInt64(left, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

void from_json(const json& j, SudokuEvent& e) {
    if (!j.is_object()) return;
    opt_to(j, "id", e.id);
    opt_to(j, "name", e.name);
    opt_to(j, "icon", e.icon);
    opt_to(j, "pushTitle", e.pushTitle);
    readStrings(j, "pushLabels", e.pushLabels);
    readStrings(j, "popLabels", e.popLabels);
    readStrings(j, "popIcons", e.popIcons);
    opt_to(j, "pic", e.pic);
    opt_to<IVec2>(j, "size", e.size);
    readLevels(j, "beginner", e.beginner);
    readLevels(j, "medium", e.medium);
    readLevels(j, "pro", e.pro);
    opt_to(j, "wait", e.wait);
    opt_to(j, "announce", e.announce);
    opt_to(j, "duration", e.duration);
}

// The shift binds before the OR, so id 3 with n 2 gives 196610. n has to stay within 0 to 65535,
// or it would change the id bits.
int getNotificationId(SudokuEvent* event, int n) { return event->id << 16 | n; }

int SudokuEvent::getState() {
    EventSavedData* saved = savedOf(this);
    if (!saved || saved->announce == 0) return kNotAnnounced;
    if (saved->start == 0) return kAnnounced;
    // Tested before the end time, so an event with all levels won counts as finished even when an
    // end is saved.
    if (saved->finish == getLevelCount()) return kFinished;
    if (saved->end != 0) return kExpired;
    return kRunning;
}

int64_t SudokuEvent::getAnnouceTime() {
    EventSavedData* saved = savedOf(this);
    return saved ? saved->announce : 0;
}

int64_t SudokuEvent::getStartTime() {
    EventSavedData* saved = savedOf(this);
    return saved ? saved->start : 0;
}

int64_t SudokuEvent::getEndTime() {
    EventSavedData* saved = savedOf(this);
    return saved ? saved->end : 0;
}

int SudokuEvent::getFinishCount() {
    EventSavedData* saved = savedOf(this);
    return saved ? saved->finish : 0;
}

bool SudokuEvent::isDone() { return getFinishCount() >= getLevelCount(); }

bool SudokuEvent::isReadyToAnnounce() {
    return engine::now() >= engine::addSaturating(EventStore::shared()->getLastEventTime(), int64_t(wait) * 60);
}

int SudokuEvent::getAnnounceCD() {
    EventSavedData* saved = savedOf(this);
    // 0 is also the result in the very second the start falls due; getState tells the two apart.
    if (!saved || saved->announce == 0) return 0;
    return secondsUntil(saved->announce, announce);
}

int SudokuEvent::getDurationCD() {
    EventSavedData* saved = savedOf(this);
    if (!saved || saved->start == 0) return 0;
    return secondsUntil(saved->start, duration);
}

bool SudokuEvent::hasGameDraft() { return PuzzleStore::shared()->getEventDraftGame(this) != nullptr; }

GameState* SudokuEvent::getCurrentGame() {
    GameState* draft = PuzzleStore::shared()->getEventDraftGame(this);
    // A failed level left without counting the loss comes back as it was, mistakes and all.
    if (draft && !draft->isDone() && !draft->failureRecorded) return draft;
    int index = getFinishCount();
    if (index >= getLevelCount() || index < 0) return nullptr;
    int skill = Settings::getUserSkillLevel();
    // Skill 2 plays medium, 3 plays pro, and other values play beginner. With two levels won,
    // index 2 picks the third entry.
    const std::vector<Difficulty>& levels = skill == 2 ? medium : skill == 3 ? pro : beginner;
    // The list is read separately from size, so it can be shorter than the level count.
    if (index >= int(levels.size())) return nullptr;
    return PuzzleStore::shared()->newEventGame(this, levels[index]);
}
