// Durations, dates, month lengths, calendar arithmetic in local time, month names, share targets.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "tests/framework/StringsTestSupport.h"
#include "tests/support/LocalTime.h"

namespace {

// Sets TZ for one test. POSIX rules need no zone files: "CET-1CEST,M3.5.0,M10.5.0/3" is central Europe.
class ScopedTimeZone {
public:
    // TZ belongs to the whole process, so the old value is saved before it is overwritten. The
    // tzset call makes the C library take up the new zone at once, because localtime_r need not
    // reread TZ by itself.
    explicit ScopedTimeZone(const char* tz) {
        if (const char* old = std::getenv("TZ")) previous_ = old;
        ::setenv("TZ", tz, 1);
        ::tzset();
    }
    // Restores the zone even when an assertion leaves the test early. Two of these in one scope
    // unwind in reverse order, so the inner one brings back the outer one's zone and the outer one
    // the original.
    ~ScopedTimeZone() {
        if (previous_) ::setenv("TZ", previous_->c_str(), 1);
        else ::unsetenv("TZ");
        ::tzset();
    }

private:
    // A copy, because setenv may invalidate the pointer that getenv returned. It stays disengaged
    // when TZ was not set, and the destructor then unsets the variable again.
    std::optional<std::string> previous_;
};

// Has no daylight-saving rule, so expected texts do not depend on the season or on the machine's
// own zone.
constexpr const char* kUtc = "UTC0";
constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";

using testing_support::localTime;

std::tm broken(long time) {
    std::time_t t = time;
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

// Renders the timestamp in whatever zone is in force at the time of the call, so it must run while
// the test's ScopedTimeZone is alive. The text takes 19 characters and its terminator, which fits
// the buffer.
std::string ymdhms(long time) {
    std::tm tm = broken(time);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &tm);
    return buffer;
}

// Below an hour the text is minutes and seconds, below a day hours are added, and from 86400 on
// only days and hours remain. 90061 is 86400 + 3600 + 61, and the last 61 seconds are dropped to
// give "1d 1h". Negative input reads as zero.
TEST(FormatDurationTest, ThreeShapes) {
    const struct {
        int seconds;
        const char* text;
    } cases[] = {
        {0, "00:00"},       {59, "00:59"},          {61, "01:01"},     {3599, "59:59"},
        {3600, "01:00:00"}, {86399, "23:59:59"},    {86400, "1d 0h"},  {90061, "1d 1h"},
        {30 * 86400 + 23 * 3600 + 3599, "30d 23h"}, {-5, "00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(vantor::formatDuration(c.seconds), c.text);
    }
}

// Covers the century rule: 2000 divides by 400 and has a leap day, 1900 and 2100 do not. Months
// outside 1 to 12 are expected to give 31.
TEST(DaysInMonthTest, GregorianLengths) {
    const struct {
        int year, month, days;
    } cases[] = {
        {2000, 2, 29}, {1900, 2, 28}, {2024, 2, 29}, {2023, 2, 28}, {2100, 2, 28}, {2023, 12, 31},
        {2023, 1, 31}, {2023, 4, 30}, {2023, 6, 30}, {2023, 9, 30}, {2023, 11, 30}, {2023, 7, 31},
        {2023, 8, 31}, {2023, 0, 31}, {2023, 13, 31}, {2023, -2, 31},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month);
        EXPECT_EQ(vantor::daysInMonth(c.year, c.month), c.days);
    }
}

TEST(DatesTest, FormatDateIsTheLocalDate) {
    ScopedTimeZone utc(kUtc);
    EXPECT_EQ(vantor::formatDate(static_cast<int>(localTime(2021, 3, 7))), "03/07/2021");
    EXPECT_EQ(vantor::formatDate(0), "01/01/1970");
    // POSIX offsets count hours west of Greenwich, so -10 means ten hours east. This object saves
    // "UTC0" and is destroyed before the first one.
    ScopedTimeZone east("XXX-10");
    // 23:00 UTC on 31 December is already the next day ten hours east.
    EXPECT_EQ(vantor::formatDate(1609455600), "01/01/2021");
}

// Days count from 0 for Sunday while months count from 1. The two clock-change Sundays are 25 and
// 23 hours long here, which would upset a weekday worked out from fixed 24-hour days.
TEST(DatesTest, WeekDays) {
    ScopedTimeZone tz(kCentralEurope);
    EXPECT_EQ(vantor::getWeekDay(2020, 1, 1), 3);   // a Wednesday
    EXPECT_EQ(vantor::getWeekDay(2024, 2, 29), 4);  // a Thursday
    EXPECT_EQ(vantor::getWeekDay(2023, 10, 29), 0); // the Sunday clocks go back
    EXPECT_EQ(vantor::getWeekDay(2023, 3, 26), 0);  // the Sunday clocks go forward
    EXPECT_EQ(vantor::getWeekDay(2023, 12, 32), 1); // normalised to 1 January 2024, a Monday
}

// Needs no fixed zone, since the result is just the input plus a multiple of 86400 seconds,
// whatever the local clock does.
TEST(DatesTest, AddDaysIsPlainSeconds) {
    EXPECT_EQ(vantor::addDays(1000L, 0), 1000L);
    EXPECT_EQ(vantor::addDays(1000L, 2), 1000L + 2 * 86400L);
    EXPECT_EQ(vantor::addDays(1000L, -1), 1000L - 86400L);
}

// A day that the target month lacks becomes that month's last day, and a last day stays a last
// day. So 30 April goes to 31 May, but 30 March, not being the last, goes to 30 April. Counts may
// exceed a year: 25 months after January 2023 is two years and one month, February 2025.
TEST(DatesTest, AddMonthsClampsTheDay) {
    ScopedTimeZone tz(kUtc);
    const struct {
        int y, m, d;
        int months;
        const char* expected;
    } cases[] = {
        {2023, 1, 31, 1, "2023-02-28 12:00:00"},
        {2024, 1, 31, 1, "2024-02-29 12:00:00"},
        {2023, 4, 30, 1, "2023-05-31 12:00:00"},  // last day to last day
        {2023, 2, 28, 1, "2023-03-31 12:00:00"},
        {2023, 11, 15, 3, "2024-02-15 12:00:00"},
        {2023, 5, 15, 0, "2023-05-15 12:00:00"},
        {2023, 1, 31, 25, "2025-02-28 12:00:00"},
        {2023, 3, 30, 1, "2023-04-30 12:00:00"},
        {2023, 3, 15, -3, "2022-12-15 12:00:00"},
        {2023, 3, 31, -1, "2023-02-28 12:00:00"},
        {2024, 2, 29, -12, "2023-02-28 12:00:00"},
        {2023, 1, 10, -25, "2020-12-10 12:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.m << "-" << c.d << " + " << c.months);
        EXPECT_EQ(ymdhms(vantor::addMonths(localTime(c.y, c.m, c.d), c.months)), c.expected);
    }
    // Clamping the day must leave hours, minutes and seconds alone.
    EXPECT_EQ(ymdhms(vantor::addMonths(localTime(2023, 1, 31, 23, 59, 58), 1)), "2023-02-28 23:59:58");
}

// The time of day stays as it was when the month moves across a daylight-saving change, so a
// late evening never slips into the next day.
TEST(DatesTest, AddMonthsKeepsTheTimeOfDayAcrossDaylightSaving) {
    // January is at UTC+1 and June at UTC+2. Adding the 151 days from 15 January to 15 June as
    // plain seconds would read 13:00 instead of 12:00.
    ScopedTimeZone tz(kCentralEurope);
    EXPECT_EQ(ymdhms(vantor::addMonths(localTime(2023, 1, 15, 12, 0), 5)), "2023-06-15 12:00:00");
    EXPECT_EQ(ymdhms(vantor::addMonths(localTime(2023, 5, 31, 23, 30), 1)), "2023-06-30 23:30:00");
    EXPECT_EQ(ymdhms(vantor::addMonths(localTime(2023, 7, 31, 23, 30), 4)), "2023-11-30 23:30:00");
    EXPECT_EQ(ymdhms(vantor::addMonths(localTime(2023, 12, 31, 0, 15), -6)), "2023-06-30 00:15:00");
}

// Unlike addMonths, this does not clamp: 29 February 2025 does not exist and rolls over to 1
// March, whereas 12 months back from 29 February 2024 gives 28 February 2023.
TEST(DatesTest, AddYearsNormalisesLeapDays) {
    ScopedTimeZone tz(kCentralEurope);
    EXPECT_EQ(ymdhms(vantor::addYears(localTime(2024, 2, 29), 1)), "2025-03-01 12:00:00");
    EXPECT_EQ(ymdhms(vantor::addYears(localTime(2024, 2, 29), 4)), "2028-02-29 12:00:00");
    EXPECT_EQ(ymdhms(vantor::addYears(localTime(2023, 7, 1, 8), -2)), "2021-07-01 08:00:00");
}

class MonthNameTest : public framework_tests::StringsFixture {};

TEST_F(MonthNameTest, NamesComeFromTheStringTables) {
    writeStrings("en", R"({"January": "January", "May": "May", "Dec": "Dec"})");
    writeStrings("fr", R"({"January": "janvier", "May": "mai"})");
    // Language 2 selects the French table here. The files and the stored language must be in place
    // before loadStrings reads them.
    storeLang(2);
    vantor::loadStrings();
    EXPECT_EQ(vantor::getMonthName(1), "janvier");
    EXPECT_EQ(vantor::getMonthName(5), "mai");
    EXPECT_EQ(vantor::getAbbrMonthName(5), "mai");  // one key for both
    // Neither table has "December" or "Sep", so the English name itself comes back.
    EXPECT_EQ(vantor::getMonthName(12), "December");
    EXPECT_EQ(vantor::getAbbrMonthName(12), "Dec");
    EXPECT_EQ(vantor::getAbbrMonthName(9), "Sep");
    // Months outside 1 to 12 give an empty text.
    for (int month : {0, 13, -1}) {
        SCOPED_TRACE(month);
        EXPECT_EQ(vantor::getMonthName(month), "");
        EXPECT_EQ(vantor::getAbbrMonthName(month), "");
    }
}

// Numbers without a platform of their own, inside the range or beyond it, share the "others" name
// and the general share icon. Platform 2 has its own name but still uses the general icon.
TEST(SocialPlatformTest, NamesAndIcons) {
    const struct {
        int platform;
        const char* name;
        const char* icon;
    } cases[] = {
        {1, "facebook", "share/fb.png"},       {2, "instagram", "share/share.png"},
        {3, "twitter", "share/twitter.png"},   {4, "others", "share/share.png"},
        {9, "others", "share/share.png"},      {10, "qq", "share/qq.png"},
        {11, "others", "share/share.png"},     {12, "wechat", "share/wx_chat.png"},
        {13, "wx_moment", "share/wx_moment.png"}, {0, "others", "share/share.png"},
        {14, "others", "share/share.png"},     {-1, "others", "share/share.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.platform);
        auto p = static_cast<kSocialPlatform>(c.platform);
        // Compares characters, since comparing two C strings with EXPECT_EQ would compare their
        // addresses.
        EXPECT_STREQ(getSocialPlatformName(p), c.name);
        EXPECT_STREQ(getSocialPlatformIcon(p), c.icon);
    }
}

}  // namespace
