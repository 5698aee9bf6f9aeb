// The daily calendar: day numbers, month schedules by skill and experience, done days.
#include <gtest/gtest.h>

#include <algorithm>

#include "model/DayNumber.h"
#include "model/Settings.h"
#include "tests/model/RecordsTestSupport.h"
#include "tests/support/LocalTime.h"

using records_test::StoreTest;

namespace {

// Dates go in as local noon, well away from the day's edges, and the schedule is then read back
// from the store's daily statistics. The store and its restart come from StoreTest.
class DailyScheduleTest : public StoreTest {
protected:
    // Local noon of a date.
    static time_t dateOf(int year, int month, int day) { return testing_support::localTime(year, month, day); }
    // Records 28 finished days. Day 700000 lies before 1970, which starts at 719163, so none of
    // them falls in a month that the tests schedule or count.
    void makeExperienced() {
        for (int i = 0; i < 28; ++i) store->getDailyStats()->times[700000 + i] = 60;
    }
    // The month has to be looked up through the store first, since this only counts the schedule
    // already made. A difficulty that does not occur reads as 0 from the returned map.
    std::map<Difficulty, int> countsOf(int32_t monthKey) {
        std::map<Difficulty, int> counts;
        for (Difficulty d : store->getDailyStats()->diff[monthKey]) ++counts[d];
        return counts;
    }
};

}  // namespace

TEST(DayNumber, CountsFromTheFirstOfJanuaryOfYearOne) {
    // Counting starts at 1, not 0.
    EXPECT_EQ(dayNumberOf(1, 1, 1), 1);
    EXPECT_EQ(dayNumberOf(1970, 1, 1), 719163);
    EXPECT_EQ(dayNumberOf(2020, 1, 1), 737425);
    // 29 February lies between the two dates, so they are two days apart. In 2100 they are
    // neighbours, as a year divisible by 100 but not by 400 has no such day.
    EXPECT_EQ(dayNumberOf(2020, 3, 1) - dayNumberOf(2020, 2, 28), 2);  // leap year
    EXPECT_EQ(dayNumberOf(2100, 3, 1) - dayNumberOf(2100, 2, 28), 1);  // not a leap year
}

TEST(DayNumber, FollowsTheLocalCalendar) {
    time_t moment = 1577880000;  // 2020-01-01 12:00 UTC
    {
        records_test::ScopedTimeZone tz("UTC0");
        EXPECT_EQ(getDayNumber(moment), 737425);
        // The key is year * 100 + month.
        EXPECT_EQ(getMonthKey(moment), 202001);
    }
    {
        // In this notation the sign is turned round: -13 means 13 hours ahead of UTC, so noon
        // becomes 01:00 of the next day.
        records_test::ScopedTimeZone tz("XYZ-13");  // 01:00 on 2 January there
        EXPECT_EQ(getDayNumber(moment), 737426);
    }
}

TEST_F(DailyScheduleTest, FirstDayIsLocalMidnightOfNewYear2020) {
    // This is midnight UTC, 43200 seconds before the noon used above. It equals local midnight
    // only in a zone with UTC's offset.
    EXPECT_EQ(PuzzleStore::getDailyFirstDay(), 1577836800);
}

TEST_F(DailyScheduleTest, MonthSchedulesOfTheThreeExamples) {
    struct Case {
        const char* what;
        int skill;
        bool experienced;
        int year, month, day;
        int easy, medium, hard, expert;
        Difficulty firstAsked;
    };
    // The four counts add up to the length of the month: 12 + 14 + 2 is 28 for February 2021, and
    // 17 + 10 + 4 is 31 for March.
    const Case cases[] = {
        {"February, skill 0, beginner", 0, false, 2021, 2, 10, 12, 14, 2, 0, kMedium},
        {"31 days, skill 3, experienced", 3, true, 2021, 3, 31, 0, 17, 10, 4, kMedium},
        {"30 days, skill 1, beginner", 1, false, 2021, 4, 5, 12, 16, 2, 0, kEasy},
        {"skill 2, experienced", 2, true, 2021, 6, 1, 3, 16, 8, 3, kMedium},
    };
    for (const auto& c : cases) {
        restart();
        // The file goes before the second restart, which then has nothing to read. Neither the
        // schedules nor the 28 finished days of the previous case carry over.
        std::filesystem::remove(dir.file("stats"));
        restart();
        // Skill and experience must be set before the first lookup, because that lookup makes the
        // month's schedule and later ones only read it.
        Settings::setUserSkillLevel(static_cast<UserSkillLevel>(c.skill));
        if (c.experienced) makeExperienced();
        // Asking for one day fills the whole month, which is what countsOf() then counts.
        EXPECT_EQ(store->getDifficultyOfDate(dateOf(c.year, c.month, c.day)), c.firstAsked) << c.what;
        auto counts = countsOf(c.year * 100 + c.month);
        EXPECT_EQ(counts[kEasy], c.easy) << c.what;
        EXPECT_EQ(counts[kMedium], c.medium) << c.what;
        EXPECT_EQ(counts[kHard], c.hard) << c.what;
        EXPECT_EQ(counts[kExpert], c.expert) << c.what;
    }
}

TEST_F(DailyScheduleTest, ScheduleIsMadeOnceAndWritten) {
    Settings::setUserSkillLevel(kSkillMedium);
    Difficulty first = store->getDifficultyOfDate(dateOf(2021, 7, 4));
    auto saved = statsFile();
    ASSERT_TRUE(saved.is_object());
    // Schedules are saved as pairs of month key and list, with one entry for each day of the
    // month.
    EXPECT_EQ(saved["daily"]["diff"][0][0], 202107);
    EXPECT_EQ(saved["daily"]["diff"][0][1].size(), 31u);
    // This is a copy, so it still shows the first schedule if the stored one were to change.
    auto schedule = store->getDailyStats()->diff[202107];

    // Another seed would give another shuffle; the stored schedule holds for every day.
    store->setScheduleSeedSource([] { return 999u; });
    // With the file gone, any write caused by the lookups would show as a new file.
    std::filesystem::remove(dir.file("stats"));
    for (int day = 1; day <= 31; ++day)
        EXPECT_EQ(store->getDifficultyOfDate(dateOf(2021, 7, day)), schedule[day - 1]);
    // Entries count from 0, so 4 July is entry 3.
    EXPECT_EQ(first, schedule[3]);
    // Waits for pending writes first. Without this, a write still on its way would be missed by
    // the check below.
    records_test::settleWrites();
    EXPECT_FALSE(std::filesystem::exists(dir.file("stats")));  // nothing written by the lookups

    restart();
    EXPECT_EQ(store->getDailyStats()->diff.size(), 0u);  // the file was removed above
}

TEST_F(DailyScheduleTest, DoneDaysByDateAndByMonth) {
    auto& times = store->getDailyStats()->times;
    // A day counts as done once its number is a key here; the days are entered directly, without
    // playing a game.
    times[dayNumberOf(2020, 2, 1)] = 100;
    times[dayNumberOf(2020, 2, 29)] = 200;
    times[dayNumberOf(2020, 3, 1)] = 300;
    EXPECT_TRUE(store->isDailyDone(2020, 2, 29));
    EXPECT_TRUE(store->isDailyDone(dateOf(2020, 3, 1)));
    EXPECT_FALSE(store->isDailyDone(2020, 2, 2));
    // The first and the last day of February both count, and 1 March does not.
    EXPECT_EQ(store->getMonthDoneCount(2020, 2), 2);
    EXPECT_EQ(store->getNumberOfDoneCount(dateOf(2020, 3, 15)), 1);
    store->resetDailyStats();
    // Resetting the daily statistics must leave the finished days of the calendar alone.
    EXPECT_TRUE(store->isDailyDone(2020, 2, 29));
}

TEST_F(DailyScheduleTest, SkillLevelIsDerivedOnceFromWins) {
    struct Case {
        const char* what;
        int easy, medium, hard, expert;
        UserSkillLevel expected;
    };
    // The hardest difficulty won decides: three Easy wins and one Hard win give kSkillPro, the
    // same as a single Expert win.
    const Case cases[] = {
        {"no wins", 0, 0, 0, 0, kSkillNone},
        {"one Easy win", 1, 0, 0, 0, kSkillBeginner},
        {"a Medium win", 0, 1, 0, 0, kSkillMedium},
        {"an Expert win", 0, 0, 0, 1, kSkillPro},
        {"a Hard win", 3, 0, 1, 0, kSkillPro},
    };
    for (const auto& c : cases) {
        // The stored level is removed so that it is worked out again. All four win counts are then
        // set, so nothing is left from the case before.
        engine::KeyValueStore::shared().deleteValueForKey(Settings::kUserSkillLevel);
        store->getStats(kEasy)->won = c.easy;
        store->getStats(kMedium)->won = c.medium;
        store->getStats(kHard)->won = c.hard;
        store->getStats(kExpert)->won = c.expert;
        EXPECT_EQ(Settings::getUserSkillLevel(), c.expected) << c.what;
        // kSkillNone is not stored. A player without wins therefore stays undecided, and a later
        // win can still set the level.
        EXPECT_EQ(engine::KeyValueStore::shared().hasKey(Settings::kUserSkillLevel), c.expected != kSkillNone)
            << c.what;
    }
    // Once stored it no longer follows the wins; only the setter changes it.
    store->getStats(kHard)->won = 0;
    store->getStats(kExpert)->won = 0;
    engine::KeyValueStore::shared().deleteValueForKey(Settings::kUserSkillLevel);
    store->getStats(kEasy)->won = 1;
    EXPECT_EQ(Settings::getUserSkillLevel(), kSkillBeginner);
    store->getStats(kHard)->won = 1;
    // Worked out afresh, the Hard win would give kSkillPro. The level stored by the previous call
    // is returned instead.
    EXPECT_EQ(Settings::getUserSkillLevel(), kSkillBeginner);
    Settings::setUserSkillLevel(kSkillPro);
    EXPECT_EQ(Settings::getUserSkillLevel(), kSkillPro);
}
