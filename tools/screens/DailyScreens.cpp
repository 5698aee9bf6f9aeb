// The daily challenge's screens: the calendar on the current month (days solved, one in progress,
// today open) and on a fully solved month with its gold cup, and each daily dialog over it.
#include <ctime>

#include "daily_events/DailyDay.h"
#include "daily_events/DailyDialogs.h"
#include "daily_events/DailyScene.h"
#include "engine/scene/Director.h"
#include "framework/DialogBase.h"
#include "framework/StatefulScene.h"
#include "model/DayNumber.h"
#include "model/GameState.h"
#include "model/Puzzle.h"
#include "model/PuzzleStore.h"
#include "model/Settings.h"
#include "screens/shell/MeScene.h"
#include "tools/screens/ScreenProfile.h"
#include "tools/screens/ScreenRegistry.h"

namespace {

// A player who has seen the calendar's intro and has no records yet. The theme stays loaded.
void freshDailyProfile() {
    screens_tool::freshProfile();
    Settings::set(Settings::kFirstDaily, false);
}

void markDone(const DailyDay& day) { PuzzleStore::shared()->getDailyStats()->times[day.number()] = 300; }

// The day's game with about that share of its empty cells filled, kept as in progress (memory only).
void startDay(const DailyDay& day, float share) {
    GameState* game = PuzzleStore::shared()->loadDaily(day.midnight());
    int empty = 0;
    for (int i = 0; i < 81; ++i) empty += game->puzzle->numbers[i] == 0;
    int toFill = static_cast<int>(empty * share);
    for (int i = 0; i < 81 && toFill > 0; ++i) {
        if (game->puzzle->numbers[i] != 0) continue;
        game->fill(IVec2(i % 9, i / 9), game->puzzle->answers[i]);
        --toFill;
    }
    PuzzleStore::shared()->saveGame(game);
}

// This month: every other day before yesterday solved, yesterday half done, today open.
engine::Scene* currentMonth() {
    freshDailyProfile();
    const DailyDay today = dailyToday();
    for (int d = 1; d + 1 < today.day; d += 2) markDone({today.year, today.month, d});
    if (today.day > 1) startDay({today.year, today.month, today.day - 1}, 0.5f);
    if (today.day > 4) {
        markDone({today.year, today.month, 4});
        startDay({today.year, today.month, 4}, 0.3f);
    }
    return vantor::createScene<DailyScene>();
}

// The month before this one, every day solved.
DailyDay previousMonth() {
    DailyDay today = dailyToday();
    return today.month == 1 ? DailyDay{today.year - 1, 12, 1} : DailyDay{today.year, today.month - 1, 1};
}

engine::Scene* doneMonth() {
    freshDailyProfile();
    const DailyDay month = previousMonth();
    for (int d = 1; d <= 31; ++d) {
        const DailyDay day{month.year, month.month, d};
        if (dailyDayOf(day.midnight()).month == month.month) markDone(day);
    }
    return vantor::createScene<DailyScene>(month.year, month.month);
}

// The calendar running with dialog T shown over it.
template <class T, class... Args>
engine::Scene* calendarWith(Args... args) {
    engine::Scene* scene = currentMonth();
    if (!scene) return nullptr;
    engine::Director::shared().runWithScene(scene);
    screens_tool::settle(0.1f);
    return vantor::show<T>(args...) ? scene : nullptr;
}

engine::Scene* continueDialog() {
    const DailyDay today = dailyToday();
    return calendarWith<DailyContinueDialog>(static_cast<long>(today.midnight()));
}

engine::Scene* monthDoneDialog() {
    engine::Scene* scene = doneMonth();
    if (!scene) return nullptr;
    engine::Director::shared().runWithScene(scene);
    screens_tool::settle(0.1f);
    auto* dialog = vantor::show<MonthDoneDialog>(0.0f);
    if (!dialog) return nullptr;
    dialog->setDateOfCup(previousMonth().month);
    return scene;
}

// The Me screen's cup history over two years of records: whole months, part months, none.
engine::Scene* cupHistory() {
    freshDailyProfile();
    const DailyDay today = dailyToday();
    for (int back = 0; back < 24; ++back) {
        int year = today.year, month = today.month - back;
        while (month < 1) month += 12, --year;
        const int last = back == 0 ? today.day : 31;
        // Every third month complete, the others solved for a while.
        const int upTo = back % 3 == 1 ? last : back % 3 == 2 ? 12 : last / 2;
        for (int d = 1; d <= upTo; ++d) {
            const DailyDay day{year, month, d};
            if (dailyDayOf(day.midnight()).month == month) markDone(day);
        }
    }
    vantor::SceneState* state = vantor::makeState<MeScene>();
    state->values["pageIndex"] = 2;
    return state->restore();
}

const screens_tool::ScreenRegistration kDailyScreens({
    {"daily_cup_history", "the Me screen's cup history with two years of records", cupHistory, 0.5f},
    {"daily_calendar", "the daily calendar on this month: solved days, days in progress, today selected", currentMonth,
     1.0f},
    {"daily_calendar_done_month", "the daily calendar on last month with every day solved and the gold cup",
     doneMonth, 1.5f},
    {"daily_continue_dialog", "continue or restart a day's game, over the calendar", continueDialog, 0.6f},
    {"daily_first_dialog", "the intro of the first visit, over the calendar",
     [] { return calendarWith<FirstDailyDialog>(0.0f); }, 0.6f},
    {"daily_month_done_dialog", "a month's cup won, over that month", monthDoneDialog, 0.6f},
    {"daily_lead_dialog", "the lead to the calendar, over the calendar",
     [] { return calendarWith<DailyLeadDialog>(0.0f); }, 0.6f},
});

}  // namespace
