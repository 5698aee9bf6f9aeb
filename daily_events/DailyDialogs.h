// The small dialogs of the daily challenge: continue or restart a day's game, the intro of the
// first visit, the month-done congratulation and the lead to the calendar.
#pragma once

#include "framework/DialogBase.h"

// A day whose game is in progress: continue it, restart it from its givens, or close.
class DailyContinueDialog : public vantor::DialogBase {
public:
    using vantor::DialogBase::init;
    // date: local midnight of the day. The back key closes the dialog.
    bool init(long date);
    // "layout/daily_scene_continue.xml": "btn_close", "btn_continue", "btn_restart".
    void makeContent() override;
    long getDate() const { return date_; }

private:
    long date_ = 0;
};

// The daily challenge introduced on the first visit of the calendar; the back key closes it.
class FirstDailyDialog : public vantor::DialogBase {
public:
    // "layout/daily_scene_first.xml": "btn_close".
    void makeContent() override;
};

// Every day of a month solved: its cup is won. The back key closes it.
class MonthDoneDialog : public vantor::DialogBase {
public:
    // "layout/daily_scene_dialog.xml": "btn_close", "label_date".
    void makeContent() override;
    // "label_date" shows the month's full name (month 1 to 12).
    void setDateOfCup(int month);
};

// A lead to the calendar: "btn_play" opens it on the current month, "btn_cancel" closes. The back
// key is swallowed.
class DailyLeadDialog : public vantor::DialogBase {
public:
    // "layout/daily_lead_dialog.xml", built without theme parameters.
    void makeContent() override;
};
