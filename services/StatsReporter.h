// The receiver behind the analytics routing's second step: the statistics reporter that batches
// a filtered subset of the events for the account server.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

class StatsReporter {
public:
    virtual ~StatsReporter() = default;
    // An event without parameters that the reporter's filter accepted.
    virtual void onEvent(const std::string& name) = 0;
    // An event with parameters that the reporter's filter accepted.
    virtual void onEvent(const std::string& name, const nlohmann::json& params) = 0;
    // The app launched; the reporter starts.
    virtual void onAppLaunch() = 0;
    // The app went to the background.
    virtual void onAppEnterBackground() = 0;
    // The app came back to the foreground.
    virtual void onAppEnterForeground() = 0;
};

// The reporter the routing hands events to: the installed one, else the built-in one.
StatsReporter& getStatsReporter();
// Installs a reporter in place of the built-in one (not owned); null restores the built-in one.
void setStatsReporter(StatsReporter* reporter);
