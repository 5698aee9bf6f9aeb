// The event store: the table, the saved progress in "events", the current event and the transitions.
#include "daily_events/EventStore.h"

#include <nlohmann/json.hpp>

#include "daily_events/EventTable.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "model/JsonNumbers.h"
#include "model/PlaybackSandbox.h"
#include "model/PuzzleStore.h"
#include "model/RecordFile.h"
#include "model/Settings.h"
#include "services/Stats.h"

using nlohmann::json;

namespace {

// Keeps the fixed table of events together with the player's progress, and works out from both
// which event runs now. Progress is a set of times and a won count by event id, loaded once at
// construction and written to the record file after changes. Events go strictly in table order:
// the queries walk the table and stop at the first event without an end time, so setting that time
// is what moves the player on to the next one.
const char* const kEventsFile = "events";

// A missing key leaves the target as it was, so an older or partial entry keeps its defaults.
void readInt64(const json& j, const char* key, int64_t& out) {
    auto it = j.find(key);
    if (it != j.end()) jsonToInt64(*it, out);
}

}  // namespace

void to_json(json& j, const EventSavedData& d) {
    j = json{{"announce", d.announce}, {"end", d.end}, {"finish", d.finish}, {"start", d.start}};
}

void from_json(const json& j, EventSavedData& d) {
    if (!j.is_object()) return;
    readInt64(j, "announce", d.announce);
    readInt64(j, "start", d.start);
    readInt64(j, "end", d.end);
    if (auto it = j.find("finish"); it != j.end()) jsonToInt32(*it, d.finish);
}

// Written as a list of pairs, such as [[3, {...}]], because the keys of a JSON object would have
// to be strings while ids are numbers.
void to_json(json& j, const EventStoreData& d) {
    json pairs = json::array();
    for (const auto& [id, entry] : d.events) pairs.push_back(json::array({id, json(entry)}));
    j = json{{"events", std::move(pairs)}};
}

void from_json(const json& j, EventStoreData& d) {
    if (!j.is_object()) throw json::other_error::create(501, "the document is not an object", &j);
    auto it = j.find("events");
    if (it == j.end()) return;
    if (!it->is_array()) throw json::type_error::create(302, "\"events\" is not a list", &j);
    // Entries go into the target one by one, so those before a faulty one remain when this throws;
    // loadSavedData relies on it. An id that occurs twice keeps the later entry.
    for (const auto& pair : *it) {
        int32_t id = 0;
        if (!pair.is_array() || pair.size() != 2 || !jsonToInt32(pair[0], id) || !pair[1].is_object())
            throw json::type_error::create(302, "an event entry is not an [id, progress] pair", &j);
        EventSavedData entry;
        from_json(pair[1], entry);
        d.events[id] = entry;
    }
}

EventStore* EventStore::shared() {
    // Created on first use and not deleted, so the raw event pointers handed out stay valid for
    // the life of the process.
    static EventStore* instance = new EventStore();
    return instance;
}

EventStore::EventStore() {
    loadEvents();
    loadSavedData();
}

void EventStore::reloadForTesting() {
    saved_ = EventStoreData();
    loadSavedData();
}

void EventStore::loadEvents() {
    events_.clear();
    for (const auto& item : builtInEventTable()) {
        // The pointer takes over the reference the new event is born with, so no extra release is
        // needed.
        auto event = engine::RefPtr<SudokuEvent>::adopt(new SudokuEvent());
        from_json(item, *event);
        events_.push_back(event);
    }
}

void EventStore::loadSavedData() {
    saved_ = EventStoreData();
    json doc;
    records::ReadResult result = records::readRecord(kEventsFile, doc);
    // No record yet is the normal state of a first start: progress stays empty and nothing is
    // logged.
    if (result == records::ReadResult::kMissing) return;
    if (result == records::ReadResult::kDamaged) {
        engine::log("%s", records::kParseFailureLine);
        return;
    }
    std::string damage;
    try {
        from_json(doc, saved_);
    } catch (const json::exception& e) {
        // What was read before the fault stays.
        damage = e.what();
    }
    // A count of won levels above the event's level count is an ended event, kept as it is; a
    // negative count cannot be a level and reads as none won, the entry's times kept.
    for (auto& [id, entry] : saved_.events) {
        if (entry.finish >= 0) continue;
        if (damage.empty())
            damage = "event " + std::to_string(id) + " counts " + std::to_string(entry.finish) + " won levels";
        entry.finish = 0;
    }
    // Reached for a fault in the content as well as for a negative count: the record is set aside
    // and what could be read is written in its place, so the next start finds a sound file.
    if (!damage.empty()) {
        engine::log("%s", records::kParseFailureLine);
        records::keepAsideAndRewrite(kEventsFile, damage, json(saved_));
    }
}

void EventStore::saveData() { records::writeRecord(kEventsFile, json(saved_), "events is saved"); }

// Creates an empty entry when the event has none, so it is meant for changes; getSavedData looks
// without adding one.
EventSavedData& EventStore::entryOf(SudokuEvent* event) { return saved_.events[event->id]; }

EventSavedData* EventStore::getSavedData(SudokuEvent* event) {
    auto it = saved_.events.find(event->id);
    if (it == saved_.events.end()) return nullptr;
    EventSavedData& entry = it->second;
    // A time after the clock (the device clock was set back) is pulled back to the clock.
    int64_t now = engine::now();
    // With the clock at 1000, an end time of 5000 becomes 1000. Left alone, it would hold back the
    // next event until the clock caught up. The correction is saved at once, so this lookup can
    // write the file.
    for (int64_t* t : {&entry.start, &entry.announce, &entry.end}) {
        if (*t > now) {
            *t = now;
            saveData();
        }
    }
    return &entry;
}

int64_t EventStore::getLastEventTime() {
    // The first launch stands in for the end of a previous event, so the wait before the first
    // event counts from there.
    int64_t last = Settings::getInt(Settings::kFirstLaunchTime, 0);
    for (const auto& event : events_) {
        EventSavedData* saved = getSavedData(event.get());
        // Ended events form an unbroken run at the head of the table; the first one still open
        // ends the search.
        if (!saved || saved->end <= 0) break;
        last = saved->end;
    }
    return last;
}

std::vector<engine::RefPtr<SudokuEvent>> EventStore::getEndEvents() {
    std::vector<engine::RefPtr<SudokuEvent>> ended;
    for (const auto& event : events_) {
        EventSavedData* saved = getSavedData(event.get());
        if (!saved || saved->end < 1) break;
        ended.push_back(event);
    }
    return ended;
}

// Finds the first event not yet ended. One already under way is returned at once; one not begun is
// returned after its wait, otherwise null, and later events are not considered.
SudokuEvent* EventStore::getCurrentEvent() {
    for (const auto& event : events_) {
        EventSavedData* saved = getSavedData(event.get());
        if (saved && saved->end > 0) continue;
        if (event->getState() > 0) return event.get();
        // The wait is in minutes and the times are in seconds: after an end at 1000, a wait of 30
        // opens the event from 2800 on. Widening before the multiplication avoids an int overflow.
        return engine::now() >= getLastEventTime() + int64_t(event->wait) * 60 ? event.get() : nullptr;
    }
    return nullptr;
}

SudokuEvent* EventStore::getEventById(int id) {
    for (const auto& event : events_)
        if (event->id == id) return event.get();
    return nullptr;
}

void EventStore::announceEvent(SudokuEvent* event) {
    EventSavedData& entry = entryOf(event);
    // Zero means not announced yet, so the time and the statistic are recorded once however often
    // this is called.
    if (entry.announce == 0) {
        entry.announce = engine::now();
        Stats::onEvent("Event_show", json{{"id", event->id}});
    }
    saveData();
}

void EventStore::startEvent(SudokuEvent* event) {
    EventSavedData& entry = entryOf(event);
    // The first start counts; later calls must not move it, since the duration sent when the event
    // is won is measured from it.
    if (entry.start == 0) {
        entry.start = engine::now();
        Stats::onEvent("Event_begin", json{{"id", event->id}});
    }
    saveData();
}

void EventStore::expireEvent(SudokuEvent* event) {
    EventSavedData& entry = entryOf(event);
    // An event already ended, by a win or by an earlier expiry, keeps its end time and sends no
    // timeout. Otherwise its unfinished game is dropped too.
    if (entry.end == 0) {
        PuzzleStore::shared()->clearEventDraftGame(event);
        entry.end = engine::now();
        Stats::onEvent("Event_timeout", json{{"id", event->id}});
    }
    saveData();
}

void EventStore::addEventFinishCount(int eventId) {
    // A game played back from a recording wins no event level.
    if (PlaybackSandbox::isOn()) return;
    SudokuEvent* event = getEventById(eventId);
    if (!event) return;
    EventSavedData& entry = entryOf(event);
    ++entry.finish;
    // Equality, not "at least": with 9 levels the ninth win ends the event, while a tenth from a
    // replay raises the count but leaves the end time alone and sends no second statistic.
    if (entry.finish == event->getLevelCount()) {
        int64_t now = engine::now();
        entry.end = now;
        // The duration is in whole minutes, rounded down: 150 seconds are sent as 2.
        Stats::onEvent("Event_finish", json{{"id", eventId}, {"duration", (now - entry.start) / 60}});
    }
    saveData();
}
