// The launch records in the key-value store: first launch, day-n retention events, launch days,
// session count and the time spent in the foreground, and the version gate of old notifications.
#pragma once

#include <ctime>
#include <string>

class LaunchRecords {
public:
    // Keys of the records that Settings does not name.
    static constexpr const char* kSessionEnter = "sessionEnter";
    static constexpr const char* kSessionDuration = "sessionDuration";
    static constexpr const char* kLastVersion = "lastVersion";

    // A launch at now: "firstLaunch" once, the retention event of day 1 to 7 once each, a new
    // launch day, "lastLaunch" and "sessionEnter". Opens the session.
    static void onLaunch(time_t now);
    // A return to the foreground at now: a new launch day and "lastLaunch". Opens the session.
    static void onForeground(time_t now);
    // Adds the open session's length (now - "lastLaunch") to "sessionDuration" and closes the
    // session, so a quit followed by a trip to the background counts it once. A clock that went
    // backwards adds nothing.
    static void closeSession(time_t now);
    // Whether a session is open (between a launch or return and the next close).
    static bool isSessionOpen();

    // Whether two times fall on the same local calendar day.
    static bool isSameDay(time_t a, time_t b);
    // Cancels the five event notifications when a different version below "1.0.3" (compared as
    // plain strings) ran before; then stores current as "lastVersion".
    static void checkVersion(const std::string& current);

    // Forgets the open session (tests start a new process with it).
    static void resetForTesting();
};
