// Date texts and calendar arithmetic on the C library's local time.
#include "framework/Dates.h"

#include <algorithm>
#include <ctime>

#include "framework/Format.h"
#include "framework/Strings.h"

namespace vantor {
namespace {

// Turns second counts into local calendar fields, adjusts those fields and lets mktime turn them
// back, so calendar steps follow the local time zone. addDays works on the plain second count
// instead. The text functions only format or look up names and share no changing state.
std::tm localTime(long time) {
    std::time_t t = static_cast<std::time_t>(time);
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}

// Lets mktime decide whether daylight saving is in effect at the new date, so that the time of
// day stays as it was across a change.
long makeLocal(std::tm tm) {
    tm.tm_isdst = -1;
    return static_cast<long>(std::mktime(&tm));
}

// Rounds towards minus infinity, where C++ division rounds towards zero. For -1 and 12, the
// quotient 0 has a remainder and the signs differ, so the result is -1.
int floorDiv(int a, int b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

const char* const kMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};
const char* const kAbbrMonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

std::string formatDuration(int seconds) {
    if (seconds < 0) seconds = 0;
    // 3599 gives "59:59", 3725 gives "01:02:05" and 90000 gives "1d 1h"; from a day on, minutes
    // and seconds are dropped.
    if (seconds < 3600) return format("%02d:%02d", seconds / 60, seconds % 60);
    if (seconds < 86400) return format("%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return format("%dd %dh", seconds / 86400, seconds % 86400 / 3600);
}

std::string formatDate(int time) {
    std::tm tm = localTime(time);
    char buffer[32];
    size_t n = std::strftime(buffer, sizeof buffer, "%m/%d/%Y", &tm);
    return std::string(buffer, n);
}

int daysInMonth(int year, int month) {
    switch (month) {
        case 4: case 6: case 9: case 11:
            return 30;
        case 2: {
            // 2000 is a leap year through the 400 rule, while 1900 is not.
            bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
            return leap ? 29 : 28;
        }
        default:
            return 31;
    }
}

int getWeekDay(int year, int month, int day) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_isdst = -1;
    std::mktime(&tm);  // normalises the date and fills in its weekday
    return tm.tm_wday;
}

long addDays(const long& time, int days) { return time + static_cast<long>(days) * 86400L; }

long addMonths(const long& time, int months) {
    std::tm tm = localTime(time);
    // Must be read before the month changes: 30 April plus one month is 31 May, not 30 May.
    const bool lastDay = tm.tm_mday == daysInMonth(tm.tm_year + 1900, tm.tm_mon + 1);
    const int total = tm.tm_mon + months;
    tm.tm_year += floorDiv(total, 12);
    // Brings the month back to 0..11. January minus one month has total -1, so the year drops by
    // one and the month becomes -1 + 12 = 11, December.
    tm.tm_mon = total - floorDiv(total, 12) * 12;
    const int length = daysInMonth(tm.tm_year + 1900, tm.tm_mon + 1);
    tm.tm_mday = lastDay ? length : std::min(tm.tm_mday, length);
    return makeLocal(tm);
}

long addYears(const long& time, int years) {
    std::tm tm = localTime(time);
    // The day is not clamped here as it is in addMonths; mktime rolls a day that the month lacks
    // into the next month.
    tm.tm_year += years;
    return makeLocal(tm);
}

std::string getMonthName(int month) { return month >= 1 && month <= 12 ? L_STR(kMonthNames[month - 1]) : ""; }

std::string getAbbrMonthName(int month) {
    return month >= 1 && month <= 12 ? L_STR(kAbbrMonthNames[month - 1]) : "";
}

}  // namespace vantor
