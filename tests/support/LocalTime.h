// Local calendar times for the tests that set the clock or check dates in the process's time zone.
#pragma once

#include <ctime>

namespace testing_support {

// Seconds since the epoch of a local date and time, daylight saving as the zone has it on that date.
inline long localTime(int year, int month, int day, int hour = 12, int minute = 0, int second = 0) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;
    return static_cast<long>(std::mktime(&tm));
}

}  // namespace testing_support
