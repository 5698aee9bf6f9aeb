// The event store: the built-in table of five timed events, their saved progress in the file
// "events", the current event and the transitions announce, start, finish and expire.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "daily_events/SudokuEvent.h"
#include "engine/base/RefPtr.h"

// The saved progress of one event; times in seconds since the epoch, 0 = not yet.
struct EventSavedData {
    int64_t announce = 0;
    int64_t start = 0;
    int64_t end = 0;
    int32_t finish = 0;
};

// The saved progress of every event touched so far, by event id. Kept ordered so that the file's
// pairs come in ascending id order.
struct EventStoreData {
    std::map<int32_t, EventSavedData> events;
};

void to_json(nlohmann::json& j, const EventSavedData& data);
void from_json(const nlohmann::json& j, EventSavedData& data);
void to_json(nlohmann::json& j, const EventStoreData& data);
// Reads the [id, entry] pairs; a malformed pair throws the JSON library's error after the pairs
// before it have been stored.
void from_json(const nlohmann::json& j, EventStoreData& data);

class EventStore {
public:
    // The store, created on first use: the table, then the saved progress.
    static EventStore* shared();

    // Builds the built-in table.
    void loadEvents();
    // Reads "events"; an unreadable file is set aside and the events start from no progress; a
    // file with a bad entry is kept aside and the entries read are written back at once.
    void loadSavedData();
    // Writes "events" off the main thread.
    void saveData();

    // The saved entry of the event, or null; times after the clock are pulled back to it first.
    EventSavedData* getSavedData(SudokuEvent* event);
    // The end of the last ended event in table order, or the first-launch time.
    int64_t getLastEventTime();
    // The leading events of the table that have ended, in table order.
    std::vector<engine::RefPtr<SudokuEvent>> getEndEvents();
    // The event to show now, or null.
    SudokuEvent* getCurrentEvent();
    // The table's event with that id, or null.
    SudokuEvent* getEventById(int id);
    // The table in order.
    const std::vector<engine::RefPtr<SudokuEvent>>& getEvents() const { return events_; }

    // Transitions; each saves the file.
    void announceEvent(SudokuEvent* event);
    void startEvent(SudokuEvent* event);
    void expireEvent(SudokuEvent* event);
    // Counts one won level of the event; finishing the last one ends the event.
    void addEventFinishCount(int eventId);

    // Forgets the saved progress and reads the file of the current writable directory again
    // (tests simulate a restart with it).
    void reloadForTesting();

private:
    EventStore();
    EventSavedData& entryOf(SudokuEvent* event);

    std::vector<engine::RefPtr<SudokuEvent>> events_;
    EventStoreData saved_;
};
