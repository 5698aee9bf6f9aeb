// A day of the daily calendar as (year, month, day), and the time values made from it. Days are
// compared by their fields or day numbers, never by raw times: the calendar's own date values
// are made with summer time off, so they do not fall on local midnight all year.
#pragma once

#include <cstdint>
#include <ctime>

struct DailyDay {
    int year = 0;
    int month = 0;  // 1 to 12
    int day = 0;    // 1 to 31; 0 for no day

    bool isValid() const { return day > 0; }
    // The day number (1 January of year 1 is day 1).
    int32_t number() const;
    // Local midnight of the day with the summer time of that date (the first moment of the day).
    time_t midnight() const;
    bool operator==(const DailyDay&) const = default;
};

// The local date of a time.
DailyDay dailyDayOf(time_t time);
// Today in local time (through the engine's clock).
DailyDay dailyToday();
