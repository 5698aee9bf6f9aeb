// Days of the daily calendar.
#include "daily_events/DailyDay.h"

#include "engine/base/Clock.h"
#include "model/DayNumber.h"

int32_t DailyDay::number() const { return dayNumberOf(year, month, day); }

time_t DailyDay::midnight() const {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    // Let the C library decide whether summer time is in effect on that date.
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

DailyDay dailyDayOf(time_t time) {
    std::tm local{};
    if (!localtime_r(&time, &local)) return {};
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

DailyDay dailyToday() { return dailyDayOf(engine::now()); }
