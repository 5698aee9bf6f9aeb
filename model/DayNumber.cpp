// Calendar arithmetic of day numbers, independent of the range of time_t.
#include "model/DayNumber.h"

int32_t dayNumberOf(int year, int month, int day) {
    // Days before the month, counted from March so that the leap day comes last.
    int64_t y = year - (month <= 2 ? 1 : 0);
    int64_t era = (y >= 0 ? y : y - 399) / 400;
    int64_t yoe = y - era * 400;
    int64_t mp = (month + 9) % 12;
    int64_t doy = (153 * mp + 2) / 5 + day - 1;
    int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    int64_t fromEpoch = era * 146097 + doe - 719468;  // days since 1970-01-01
    return static_cast<int32_t>(fromEpoch + 719163);  // 1970-01-01 is day 719163
}

int32_t getDayNumber(time_t time) {
    std::tm local{};
    localtime_r(&time, &local);
    return dayNumberOf(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

int32_t getMonthKey(time_t time) {
    std::tm local{};
    localtime_r(&time, &local);
    return (local.tm_year + 1900) * 100 + local.tm_mon + 1;
}
