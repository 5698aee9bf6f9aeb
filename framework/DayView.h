// One day cell of a month calendar: the day number, a selection image behind it while selected,
// and whether the day can be chosen (not after today). Games subclass it for their own look.
#pragma once

#include <ctime>

#include "engine/base/Types.h"
#include "engine/ui/Widget.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

namespace vantor {

// The local date at 00:00:00 as mktime gives it with every other field 0 (summer time included).
time_t makeDateValue(int year, int month, int day);
// The day count of a date in the proleptic Gregorian calendar (1 January of year 1 is day 1).
long dayNumber(int year, int month, int day);

class DayView : public engine::ui::Widget {
public:
    using engine::ui::Widget::init;
    // Stores the date, builds the content, tags the cell with its day and takes touches.
    bool init(int year, int month, int day);
    time_t getDate() const { return makeDateValue(year_, month_, day_); }
    int getYear() const { return year_; }
    int getMonth() const { return month_; }
    int getDay() const { return day_; }
    engine::Label* getNumberLabel() const { return numberLabel_; }
    engine::Sprite* getSelectionImage() const { return selectionImage_; }

    // Whether the date is not after today (local time).
    virtual bool isSelectable();
    virtual void setSelected(bool selected);
    // A 70 x 70 cell with the bold day number centred.
    virtual void makeContent(int year, int month, int day);
    virtual engine::Color4B getTextColor();

protected:
    engine::Label* numberLabel_ = nullptr;     // a child
    engine::Sprite* selectionImage_ = nullptr;  // a child, made on first selection

private:
    int year_ = 0, month_ = 0, day_ = 0;
};

}  // namespace vantor
