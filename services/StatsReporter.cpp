// Which statistics reporter the analytics routing talks to.
#include "services/StatsReporter.h"

namespace {

// The built-in reporter. The framework's statistics reporter plugs in here; until it is part of the
// game, events that pass the filter go no further than the Java side and attribution.
class BuiltInReporter : public StatsReporter {
public:
    void onEvent(const std::string&) override {}
    void onEvent(const std::string&, const nlohmann::json&) override {}
    void onAppLaunch() override {}
    void onAppEnterBackground() override {}
    void onAppEnterForeground() override {}
};

StatsReporter* installed = nullptr;

}  // namespace

StatsReporter& getStatsReporter() {
    static BuiltInReporter builtIn;
    return installed ? *installed : builtIn;
}

void setStatsReporter(StatsReporter* reporter) { installed = reporter; }
