// The launch records: first launch, retention events, launch days, sessions and the version gate.
#include "screens/shell/LaunchRecords.h"

#include <gtest/gtest.h>

#include "model/Settings.h"
#include "tests/screens/shell/ShellTestSupport.h"

namespace {

// Passes chosen times to LaunchRecords in place of the real clock, then reads back the values kept
// in Settings and the calls recorded on the Java side. Times are written as offsets from kStart,
// which makes day boundaries easy to place. Most tests begin with onLaunch(kStart), because
// retention days are counted from the first launch and a session must be open before closeSession
// can add to the duration.
constexpr time_t kDay = 86400;
// 1 January 2026, 12:00 UTC, where the harness clock starts.
constexpr time_t kStart = 1767268800;

class LaunchRecordsTest : public shell_test::ShellTest {};

TEST_F(LaunchRecordsTest, FirstLaunchSetsTheRecordsAndSendsNoRetention) {
    LaunchRecords::onLaunch(kStart);
    EXPECT_EQ(Settings::getInt(Settings::kFirstLaunchTime, 0), kStart);
    EXPECT_EQ(Settings::getInt(Settings::kLastLaunchTime, 0), kStart);
    EXPECT_EQ(Settings::getInt(Settings::kLaunchDays, 0), 1);
    EXPECT_EQ(Settings::getInt(LaunchRecords::kSessionEnter, 0), 1);
    EXPECT_TRUE(eventNames().empty());
    EXPECT_TRUE(LaunchRecords::isSessionOpen());
}

// Days here are whole spans of 24 hours since the first launch, not calendar dates: kDay - 1
// already falls on 2 January, yet it sends nothing. A launch on day 3 sends only that day's event
// and does not catch up on days 1 and 2.
TEST_F(LaunchRecordsTest, RetentionEventOfEachDayIsSentOnceAndOnlyForDaysOneToSeven) {
    struct Case {
        time_t after;
        const char* event;  // null: none
    };
    const Case cases[] = {
        {kDay - 1, nullptr},
        {3 * kDay + 2 * 3600, "Day_3_retention"},
        {3 * kDay + 5 * 3600, nullptr},  // the same day again
        {7 * kDay, "Day_7_retention"},
        {8 * kDay, nullptr},
    };
    LaunchRecords::onLaunch(kStart);
    for (const Case& c : cases) {
        // Cleared in each round so that eventNames() holds only what this launch sent.
        java->clear();
        LaunchRecords::onLaunch(kStart + c.after);
        std::vector<std::string> expected;
        if (c.event) expected.push_back(c.event);
        EXPECT_EQ(eventNames(), expected) << c.after;
        // The event name is also the key of the stored flag that marks it as sent.
        if (c.event) {
            EXPECT_TRUE(Settings::getBool(c.event, false));
        }
    }
    // Six sessions: the first launch and one for each of the five cases.
    EXPECT_EQ(Settings::getInt(LaunchRecords::kSessionEnter, 0), 6);
    EXPECT_EQ(Settings::getInt(Settings::kFirstLaunchTime, 0), kStart);
}

TEST_F(LaunchRecordsTest, SecondLaunchOnTheSameDayLeavesLaunchDays) {
    LaunchRecords::onLaunch(kStart);
    LaunchRecords::onLaunch(kStart + 3600);
    EXPECT_EQ(Settings::getInt(Settings::kLaunchDays, 0), 1);
    // A return to the foreground on the next day counts as a launch day too and moves the last
    // launch time. The session count stays at 2, from the two launches, as the session is still
    // open.
    LaunchRecords::onForeground(kStart + kDay);
    EXPECT_EQ(Settings::getInt(Settings::kLaunchDays, 0), 2);
    EXPECT_EQ(Settings::getInt(LaunchRecords::kSessionEnter, 0), 2);
    EXPECT_EQ(Settings::getInt(Settings::kLastLaunchTime, 0), kStart + kDay);
}

TEST_F(LaunchRecordsTest, SessionIsCountedOnceAndABackwardClockAddsNothing) {
    LaunchRecords::onLaunch(kStart);
    LaunchRecords::closeSession(kStart + 90);
    EXPECT_EQ(Settings::getInt(LaunchRecords::kSessionDuration, 0), 90);
    // A second close (a quit followed by the trip to the background) adds nothing.
    LaunchRecords::closeSession(kStart + 200);
    EXPECT_EQ(Settings::getInt(LaunchRecords::kSessionDuration, 0), 90);

    // Opens a new session at +300 that is closed at +100. The difference of -200 must not be taken
    // off the 90 seconds already counted, but the session still ends.
    LaunchRecords::onForeground(kStart + 300);
    LaunchRecords::closeSession(kStart + 100);  // the clock went back
    EXPECT_EQ(Settings::getInt(LaunchRecords::kSessionDuration, 0), 90);
    EXPECT_FALSE(LaunchRecords::isSessionOpen());
}

TEST_F(LaunchRecordsTest, VersionGateCancelsTheEventNotificationsOnceForOldVersions) {
    struct Case {
        const char* stored;
        const char* current;
        bool cancels;
    };
    const Case cases[] = {
        {"", "1.0.3", false},        // first launch
        {"1.0.2", "1.0.3", true},
        {"1.0.10", "1.0.11", true},  // "1.0.10" sorts below "1.0.3" as a string
        {"1.0.3", "1.0.4", false},
        {"1.0.2", "1.0.2", false},   // same version
        {"0.9", "1.0.3", true},
    };
    for (const Case& c : cases) {
        Settings::set(LaunchRecords::kLastVersion, std::string(c.stored));
        java->clear();
        LaunchRecords::checkVersion(c.current);
        std::vector<int> ids;
        // Collected in call order, so the comparison below checks the order of the cancelled ids
        // as well as their values.
        for (const auto& call : java->callsTo("cancelNotification")) ids.push_back(std::get<int>(call.args[0]));
        std::vector<int> expected;
        if (c.cancels) expected = {0x10002, 0x20002, 0x30002, 0x40002, 0x50002};
        EXPECT_EQ(ids, expected) << c.stored << " -> " << c.current;
        // The current version is stored in each case, whether or not anything was cancelled. That
        // is what makes the cancelling happen once: the next check with the same version finds
        // them equal.
        EXPECT_EQ(Settings::getString(LaunchRecords::kLastVersion), c.current);
    }
}

TEST_F(LaunchRecordsTest, SameDayFollowsTheLocalCalendar) {
    // From noon, 11 hours lead to 23:00 on the same date and 12 hours to 00:00 on the next. The
    // figures rely on local time being UTC.
    EXPECT_TRUE(LaunchRecords::isSameDay(kStart, kStart + 11 * 3600));
    EXPECT_FALSE(LaunchRecords::isSameDay(kStart, kStart + 12 * 3600));
    EXPECT_FALSE(LaunchRecords::isSameDay(0, kStart));
}

}  // namespace
