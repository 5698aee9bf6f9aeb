// The desktop host's Java side: device and app information, integer configuration from a JSON
// file, analytics and attribution written to log files, and simulated ads (a full-screen stand-in
// over the running scene) that report back through the ad provider's native entry points.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/RefPtr.h"
#include "engine/platform/JavaCall.h"
#include "engine/scene/Node.h"

namespace desktop {

struct DesktopJavaSideOptions {
    // How long an ad takes to load, at start and again after each show.
    double adLoadSeconds = 1.0;
    // How long the simulated rewarded video plays before it completes and closes.
    double rewardedVideoSeconds = 3.0;
    // How long the simulated interstitial stays up.
    double interstitialSeconds = 2.0;
    // The banner's height in device pixels.
    int bannerPixels = 100;
    std::string packageName = "com.quelvix.sudoku";
};

class DesktopJavaSide : public engine::JavaSide {
public:
    // Files in the writable directory.
    static constexpr const char* kConfigFile = "config.json";
    static constexpr const char* kAnalyticsLog = "analytics.log";
    static constexpr const char* kAttributionLog = "attribution.log";

    // The configuration used while the configuration file is missing or unreadable.
    static nlohmann::json defaultConfig();

    explicit DesktopJavaSide(DesktopJavaSideOptions options = {});
    // Drops the ad callbacks still waiting and stops their timer.
    ~DesktopJavaSide() override;
    DesktopJavaSide(const DesktopJavaSide&) = delete;
    DesktopJavaSide& operator=(const DesktopJavaSide&) = delete;

    std::optional<engine::JavaValue> callStatic(const std::string& classPath, const std::string& method,
                                                const std::string& signature,
                                                const std::vector<engine::JavaValue>& args) override;

    // Whether simulated ad callbacks are still waiting to be sent.
    bool adCallbacksPending() const;

private:
    using Clock = std::chrono::steady_clock;
    using Handler = std::function<engine::JavaValue(const std::vector<engine::JavaValue>&)>;

    void addMethods();
    void add(const char* classPath, const char* method, const char* signature, Handler handler);

    Clock::time_point loadedAt(int unit) const;
    bool isAdReady(int unit);
    void showAd(int unit);
    int getIntConfig(const std::string& key);
    void appendLine(const char* file, const nlohmann::json& record);

    // Runs fn on the timer thread at the given time, as a provider's own thread would call back.
    void at(Clock::time_point when, std::function<void()> fn);
    void timerLoop();

    DesktopJavaSideOptions options_;
    std::map<std::string, Handler> methods_;
    // When each ad unit has finished loading (main thread only); units not shown yet finish their
    // first load together.
    Clock::time_point firstLoadDone_;
    std::map<int, Clock::time_point> readyAt_;
    bool bannerShowing_ = false;
    // The full-screen stand-in of the ad playing now; shared with the callbacks still waiting, and
    // touched on the main thread only.
    struct AdScreen {
        engine::RefPtr<engine::Node> node;
        bool closed = false;  // the side is gone: show nothing more
    };
    std::shared_ptr<AdScreen> adScreen_ = std::make_shared<AdScreen>();

    mutable std::mutex timerMutex_;
    std::condition_variable timerWake_;
    std::multimap<Clock::time_point, std::function<void()>> timers_;
    bool stopping_ = false;
    bool running_ = false;
    std::thread timerThread_;
};

// Creates the desktop Java side and installs it as the engine's Java side.
std::shared_ptr<DesktopJavaSide> installDesktopJavaSide(DesktopJavaSideOptions options = {});

}  // namespace desktop
