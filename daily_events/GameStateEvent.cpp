// The event of an event game, looked up in the event store.
#include "daily_events/EventStore.h"
#include "model/GameState.h"

SudokuEvent* GameState::getEvent() const { return event == 0 ? nullptr : EventStore::shared()->getEventById(event); }
