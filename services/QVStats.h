// The statistics reporter: gathers the analytics events it is given into batches with a random
// identifier, keeps the waiting batch in "stats.dat" and the batch being sent in "statsRep.dat",
// and posts a batch to the account server when one is due (5 events waiting, or more than 300
// seconds since the last accepted report). It has no timer: events, the launch and the return
// to the foreground are the moments it checks.
#pragma once

#include <ctime>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace vantor {

class QVStatsImpl {
public:
    using json = nlohmann::json;

    QVStatsImpl();

    // Appends an event to the waiting batch, saves it and sends a batch when one is due; an event
    // beyond the waiting batch's cap of 101 is dropped with a log line.
    void addEvent(const json& event);
    // Queues the write of the waiting batch to "stats.dat".
    void saveToCache();
    // Reads both cache files; an unreadable one leaves its batch empty with a log line.
    void loadCached();
    // Queues the removal of "statsRep.dat".
    void clearCache();
    bool shouldReportNow() const;
    void reportToServerIfNeed();
    // Ends the foreground session: reports its length when it lasted 5 seconds or more.
    void onAppEnterBackground();
    void onAppEnterForeground();

    const json& getPending() const { return pending_; }
    const json& getInFlight() const { return inFlight_; }

    static constexpr const char* kCacheFile = "stats.dat";
    static constexpr const char* kReportingFile = "statsRep.dat";

private:
    json pending_;
    json inFlight_;
    bool inBackground_ = false;
    time_t lastReport_ = 0;
    double sessionStart_;
    // Replies that arrive after the reporter is gone find the token expired.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// The reporter of the process, reached through static functions; each but onAppLaunch does
// nothing before the reporter has been started.
class QVStats {
public:
    using json = nlohmann::json;

    // Starts the reporter on the first call: reads the cache files and sends what is due.
    static void onAppLaunch();
    static void onAppEnterBackground();
    static void onAppEnterForeground();
    // Adds the event {"eventType": name, "createdAt": now}.
    static void onEvent(const std::string& name);
    // Adds the event {"eventType": name, "createdAt": now, "params": params}.
    static void onEvent(const std::string& name, const json& params);

    // The started reporter, or null.
    static QVStatsImpl* getImpl();
    // Stops the reporter, as before the launch (tests, so that no later test feeds it).
    static void stopForTesting();
};

}  // namespace vantor
