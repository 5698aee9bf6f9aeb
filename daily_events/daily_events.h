// The daily challenges and timed events: the event table, its store and saved progress.
#pragma once

#include "daily_events/EventStore.h"
#include "daily_events/SudokuEvent.h"
