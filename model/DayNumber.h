// Day numbers (1 January of year 1 is day 1, proleptic Gregorian) and month keys of local dates.
#pragma once

#include <cstdint>
#include <ctime>

// The day number of a calendar date.
int32_t dayNumberOf(int year, int month, int day);
// The day number of the local date of a time.
int32_t getDayNumber(time_t time);
// The month key (year * 100 + month 1..12) of the local date of a time.
int32_t getMonthKey(time_t time);
