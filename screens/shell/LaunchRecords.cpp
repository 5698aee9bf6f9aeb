// The launch records.
#include "screens/shell/LaunchRecords.h"

#include "framework/Format.h"
#include "model/DayNumber.h"
#include "model/Settings.h"
#include "services/Plumo.h"
#include "services/Stats.h"

namespace {

// Keeps the launch, retention and foreground-time records in Settings, with this flag in memory to
// tell whether a session is open. A launch or a return to the foreground first counts the day,
// then stamps kLastLaunchTime and opens the session; closeSession measures from that stamp. The
// flag is not stored, so a new process starts with no session open.
bool sessionOpen = false;

// A new launch day when "lastLaunch" lies on another local day than now; the first launch
// (no "lastLaunch", which reads as 1 January 1970) counts as one.
void countLaunchDay(time_t now) {
    time_t last = Settings::getInt(Settings::kLastLaunchTime, 0);
    if (!LaunchRecords::isSameDay(last, now))
        Settings::set(Settings::kLaunchDays, Settings::getInt(Settings::kLaunchDays, 0) + 1);
}

}  // namespace

void LaunchRecords::onLaunch(time_t now) {
    int first = Settings::getInt(Settings::kFirstLaunchTime, 0);
    // Zero stands for no record yet, so a first launch stores now and gets 0 days below, which
    // sends no retention event.
    if (first == 0) {
        first = static_cast<int>(now);
        Settings::set(Settings::kFirstLaunchTime, first);
    }
    // Whole days since the first launch, as a single-precision quotient cut towards zero.
    int days = static_cast<int>(static_cast<float>(difftime(now, first)) / 86400.0f);
    // A launch 90000 seconds after the first gives 1.04, cut to 1, and sends "Day_1_retention".
    if (days >= 1 && days <= 7) {
        std::string name = vantor::format("Day_%d_retention", days);
        // The event's name doubles as its settings key, which keeps a second launch on the same
        // day from sending it again.
        if (!Settings::getBool(name.c_str(), false)) {
            Stats::onEvent(name);
            Settings::set(name.c_str(), true);
        }
    }
    // Has to run before the next line, since it compares now with the previous launch time.
    countLaunchDay(now);
    Settings::set(Settings::kLastLaunchTime, static_cast<int>(now));
    Settings::set(kSessionEnter, Settings::getInt(kSessionEnter, 0) + 1);
    sessionOpen = true;
}

void LaunchRecords::onForeground(time_t now) {
    countLaunchDay(now);
    Settings::set(Settings::kLastLaunchTime, static_cast<int>(now));
    sessionOpen = true;
}

void LaunchRecords::closeSession(time_t now) {
    if (!sessionOpen) return;
    sessionOpen = false;
    int last = Settings::getInt(Settings::kLastLaunchTime, 0);
    // The stamp is the session's start: opened at 5000 and closed at 5090, it adds 90 seconds.
    int length = static_cast<int>(now) - last;
    if (length <= 0) return;
    Settings::set(kSessionDuration, Settings::getInt(kSessionDuration, 0) + length);
}

bool LaunchRecords::isSessionOpen() { return sessionOpen; }

bool LaunchRecords::isSameDay(time_t a, time_t b) { return getDayNumber(a) == getDayNumber(b); }

void LaunchRecords::checkVersion(const std::string& current) {
    std::string last = Settings::getString(kLastVersion);
    if (!last.empty() && last != current && last < std::string("1.0.3")) {
        // The ids are built from the event number: 65538 for event 1, up to 327682 for event 5.
        for (int event = 1; event <= 5; ++event) plumo::cancelNotification(event * 65536 + 2);
    }
    Settings::set(kLastVersion, current);
}

void LaunchRecords::resetForTesting() { sessionOpen = false; }
