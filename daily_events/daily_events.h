// The daily challenges and timed events: the event table, its store and saved progress, the
// daily calendar with its day cells, dialogs and cups, the monthly cup history, the event
// screen, its tips card, the jigsaw pieces, the ended-events list and the done dialog.
#pragma once

#include "daily_events/DailyCups.h"
#include "daily_events/DailyDay.h"
#include "daily_events/DailyDialogs.h"
#include "daily_events/DailyHooks.h"
#include "daily_events/DailyScene.h"
#include "daily_events/DailyStatisView.h"
#include "daily_events/EventCell.h"
#include "daily_events/EventDoneDialog.h"
#include "daily_events/EventHooks.h"
#include "daily_events/EventPhoto.h"
#include "daily_events/EventScene.h"
#include "daily_events/EventStatisView.h"
#include "daily_events/EventStore.h"
#include "daily_events/EventTipsDialog.h"
#include "daily_events/JigsawCell.h"
#include "daily_events/SudokuDayView.h"
#include "daily_events/SudokuEvent.h"
