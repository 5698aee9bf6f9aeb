// One day of the daily calendar: the day number, a ring showing how far the day's unfinished
// game has come, a coin once the day's challenge is solved, and a tinted disc while selected.
#pragma once

#include "daily_events/DailyDay.h"
#include "framework/DayView.h"

namespace engine {
class Sprite;
}
namespace vantor {
class CircularProgress;
}

class SudokuDayView : public vantor::DayView {
public:
    using vantor::DayView::init;
    // An 80 x 80 cell of the date (month 1 to 12) showing the puzzle store's records as they are
    // now; tagged with its day, taking touches.
    bool init(int year, int month, int day);

    // On: the disc in "dailyCirFocusColor" behind a number in "dailyCirFocusTxtColor"; off: the
    // disc hidden and the number back in its own colour.
    void setSelected(bool on) override;
    // The 80 x 80 cell with the day number centred.
    void makeContent(int year, int month, int day) override;
    // "txtPrimary" for days up to today, "txtTertiary" after.
    engine::Color4B getTextColor() override;

    // Makes the (hidden) progress ring.
    void initProgress();
    // Coin and ring from the day's records. Called once by init; cells are rebuilt, not refreshed.
    void updateContent();
    // The coin appears 1.1 s later with the coin sound; 0.2 s after that the running calendar
    // moves its selection to the next unsolved day. Nothing on a cell without a coin.
    void showDoneAnimation();

    // The cell's day.
    DailyDay getDay() const { return {getYear(), getMonth(), vantor::DayView::getDay()}; }
    vantor::CircularProgress* getProgress() const { return progress_; }
    engine::Sprite* getCoin() const { return coin_; }

private:
    vantor::CircularProgress* progress_ = nullptr;  // a child
    engine::Sprite* coin_ = nullptr;                // a child, only on solved days
};
