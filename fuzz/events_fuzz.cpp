// Fuzzes the record file "events" (progress of the timed events) and the countdowns read from it.
#include "daily_events/EventStore.h"
#include "daily_events/SudokuEvent.h"
#include "fuzz/support/FuzzEnv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    fuzz::writeFile("events", data, size);
    EventStore* store = EventStore::shared();
    store->reloadForTesting();
    for (int id = 0; id < 8; ++id) {
        if (SudokuEvent* e = store->getEventById(id)) {
            e->getState();
            e->getAnnounceCD();
            e->getDurationCD();
            e->isReadyToAnnounce();
            e->isDone();
        }
    }
    store->getCurrentEvent();
    fuzz::settle();
    return 0;
}
