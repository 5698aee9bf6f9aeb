// Clock and date texts, calendar arithmetic in local time and localised month names.
// Times are seconds since the epoch.
#pragma once

#include <string>

namespace vantor {

// "mm:ss" below an hour, "hh:mm:ss" below a day, "<days>d <hours>h" from a day on.
// A negative duration reads as 0.
std::string formatDuration(int seconds);
// The local date of a time as "mm/dd/yyyy".
std::string formatDate(int time);

// The number of days of a month (1..12) of the Gregorian calendar; 31 for any other month value.
int daysInMonth(int year, int month);
// The weekday (0 Sunday .. 6 Saturday) of a local calendar date.
int getWeekDay(int year, int month, int day);

// The time plus whole days of 86400 seconds (no daylight-saving correction).
long addDays(const long& time, int days);
// The local time months calendar months later (earlier for a negative count), at the same time of
// day. The day of the month is kept but clamped to the target month, and the last day of a month
// goes to the last day of the target month.
long addMonths(const long& time, int months);
// The local time years later; 29 February becomes 1 March in a common year.
long addYears(const long& time, int years);

// The localised full name of a month 1..12 ("January"), "" for any other value.
std::string getMonthName(int month);
// The localised short name of a month 1..12 ("Jan"), "" for any other value.
std::string getAbbrMonthName(int month);

}  // namespace vantor
