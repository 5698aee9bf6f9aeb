// The daily-challenge screen: a month calendar from January 2020 to the current month whose day
// cells show each day's challenge, the month's cup, name and solved count above it and the play
// button below. Tab 1 of the tab bar; opened too from the home screen's daily card, the new-game
// menu, the won dialog and the cup history, and returned to through the scene stack.
#pragma once

#include <ctime>

#include "daily_events/DailyDay.h"
#include "engine/input/Event.h"
#include "framework/CalendarView.h"
#include "framework/StatefulScene.h"

namespace engine {
class Label;
}
namespace vantor {
class FlatButton;
}
class SudokuDayView;

class DailyScene : public vantor::StatefulScene, public vantor::CalendarViewDelegate {
public:
    // The running scene when it is the calendar, else null (also while a transition runs).
    static DailyScene* getCurrent();

    // The intro dialog on the first visit ("first_daily").
    void onEnterTransitionDidFinish() override;
    // The particles leave with the scene.
    void onExitTransitionDidStart() override;

    using vantor::StatefulScene::init;
    // Without a record: the current month with its default day. With one: the month and day of
    // its "dailyDate" (the current month when that is absent or outside the calendar).
    bool init(vantor::SceneState* state) override;
    // A record with "dailyDate": local midnight of the selected day, 0 without one.
    vantor::SceneState* getState() override;
    // The calendar on a month (1 to 12) with its default day selected.
    bool init(int year, int month);
    // The calendar with the month-done dialog of the date's month when that month is complete.
    bool init(long date);

    // [SECTION] Calendar delegate
    void onMonthChanged() override;
    // The latest unsolved day up to today (the month's last day for a past month); 1 when all are solved.
    int getDefaultDay(int year, int month) override;
    // Local midnight of 1 January 2020.
    time_t getFirstDay() override;
    vantor::DayView* makeDayView(int year, int month, int day) override;

    void onKeyPressed(engine::KeyCode code, engine::Event* event);
    // The back keys go back like the back button.
    void onKeyReleased(engine::KeyCode code, engine::Event* event);

    // [SECTION] What the screen shows and does
    // The selected day cell, or null.
    SudokuDayView* getSelectedDayView();
    // The selected day (invalid when none is selected).
    DailyDay getSelectedDay();
    // Moves the selection to the default day of the month shown.
    void selectDefaultDay();
    // (year, month) of the selected day; the month shown when nothing is selected.
    DailyDay getSelectedMonth();
    // The play button 80 points below the calendar.
    void fixLayout();
    // The month's cup: grey, or gold with the shine and the moving light once every day is solved.
    void updateCup();
    // The arrows by page, the month's name and year and its solved count.
    void updateLabelOfDate();
    // A new game of the selected day, or the continue dialog when its game is in progress.
    void onPlayClick();
    // The month-done dialog when every day of the date's month is solved.
    void showAnimationWithDone(long date);
    // Back to the screen recorded below, or the home screen when there is none.
    void goBack();

    vantor::CalendarView* getCalendar() const { return calendar_; }

private:
    vantor::CalendarView* calendar_ = nullptr;
    engine::Label* dateLabel_ = nullptr;
    engine::Label* doneLabel_ = nullptr;
    vantor::FlatButton* prevButton_ = nullptr;
    vantor::FlatButton* nextButton_ = nullptr;
    vantor::FlatButton* playButton_ = nullptr;
    bool leaving_ = false;  // play or back has replaced the scene
};
