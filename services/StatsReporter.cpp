// Which statistics reporter the analytics routing talks to.
#include "services/StatsReporter.h"

#include "services/QVStats.h"

namespace {

// The built-in reporter: the framework's statistics reporter.
class BuiltInReporter : public StatsReporter {
public:
    // QVStats drops events until its onAppLaunch has created the reporter, so the launch must be
    // forwarded first.
    void onEvent(const std::string& name) override { vantor::QVStats::onEvent(name); }
    void onEvent(const std::string& name, const nlohmann::json& params) override {
        vantor::QVStats::onEvent(name, params);
    }
    void onAppLaunch() override { vantor::QVStats::onAppLaunch(); }
    void onAppEnterBackground() override { vantor::QVStats::onAppEnterBackground(); }
    void onAppEnterForeground() override { vantor::QVStats::onAppEnterForeground(); }
};

// Whoever installs a reporter must keep it alive until another one, or null, takes its place.
StatsReporter* installed = nullptr;

}  // namespace

// The choice is made on each call, so a caller that kept the reference would miss a later
// setStatsReporter.
StatsReporter& getStatsReporter() {
    static BuiltInReporter builtIn;
    return installed ? *installed : builtIn;
}

void setStatsReporter(StatsReporter* reporter) { installed = reporter; }
