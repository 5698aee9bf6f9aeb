// Day cells.
#include "framework/DayView.h"

#include <string>

#include "engine/base/Clock.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "framework/Labels.h"
#include "framework/NodeHelpers.h"

namespace vantor {

// Builds a calendar cell from a date and decides its colour by comparing that date with today.
// init stores the date and then calls makeContent, whose label colour comes from getTextColor and
// so from isSelectable. setSelected later switches between the white selected look and that
// date-based colour.
time_t makeDateValue(int year, int month, int day) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_isdst = 0;
    return std::mktime(&tm);
}

long dayNumber(int year, int month, int day) {
    // Days before the year, then before the month, then the day itself.
    const long y = year - 1;
    long days = y * 365 + y / 4 - y / 100 + y / 400;
    static const int before[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    // For 1 March 2024 the years before give 738885, January and February add 59, the leap day 1
    // and the day itself 1: 738946. A month outside 1..12 adds nothing.
    days += before[(month >= 1 && month <= 12) ? month - 1 : 0];
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    if (leap && month > 2) ++days;
    return days + day;
}

bool DayView::init(int year, int month, int day) {
    if (!Widget::init()) return false;
    // The fields must be set before makeContent, because the label colour depends on them through
    // isSelectable.
    year_ = year;
    month_ = month;
    day_ = day;
    makeContent(year, month, day);
    setTag(day);
    setTouchEnabled(true);
    return true;
}

bool DayView::isSelectable() {
    const time_t now = engine::now();
    std::tm today{};
    localtime_r(&now, &today);
    // Whole day numbers are compared, so the time of day plays no part and today itself can be
    // chosen.
    return dayNumber(year_, month_, day_) <= dayNumber(today.tm_year + 1900, today.tm_mon + 1, today.tm_mday);
}

engine::Color4B DayView::getTextColor() {
    return isSelectable() ? engine::Color4B(77, 89, 117, 255) : engine::Color4B(204, 206, 211, 255);
}

void DayView::makeContent(int, int, int day) {
    setContentSize(engine::Size(70, 70));
    numberLabel_ = makeBoldLabel(this, std::to_string(day), 32, getTextColor());
    if (numberLabel_) numberLabel_->setPosition(35, 35);
}

void DayView::setSelected(bool selected) {
    if (selected) {
        if (!selectionImage_) {
            selectionImage_ = spriteFromName("calendar/selector.png");
            if (selectionImage_) {
                const engine::Size& size = getContentSize();
                // A cell that has no size yet centres the image on the visible screen area
                // instead.
                const engine::Size at = (size.width > 0 || size.height > 0) ? size : engine::Director::shared().getVisibleSize();
                selectionImage_->setPosition(at.width / 2, at.height / 2);
                // The negative order puts the image behind the number.
                addChild(selectionImage_, -1);
            }
        }
        if (selectionImage_) selectionImage_->setVisible(true);
        if (numberLabel_) numberLabel_->setTextColor(engine::Color4B(255, 255, 255, 255));
    } else {
        if (selectionImage_) selectionImage_->setVisible(false);
        // The colour is worked out again, so a cell follows a change of date since it was built.
        if (numberLabel_) numberLabel_->setTextColor(getTextColor());
    }
}

}  // namespace vantor
