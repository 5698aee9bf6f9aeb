// The desktop Java side: app and device information, configuration from its JSON file, analytics
// and attribution in their log files, and simulated ads calling back in a provider's order.
#include "app/desktop/DesktopJavaSide.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MainThreadQueue.h"
#include "services/AdProviderCallbacks.h"
#include "services/Plumo.h"
#include "services/Stats.h"
#include "engine/scene/Scene.h"
#include "tests/support/SceneHarness.h"
#include "tests/support/TestEnv.h"

namespace {

using json = nlohmann::json;

// Notes each callback by a short name, so a test can compare the whole sequence at once, including
// callbacks that should not have come.
class RecordingHandler : public plumo::AdProviderHandler {
public:
    void onRewardAdStarted() override { seen.push_back("started"); }
    void onRewardAdShowing() override { seen.push_back("showing"); }
    void onRewardAdCompleted() override { seen.push_back("completed"); }
    void onRewardAdClosed() override { seen.push_back("closed"); }
    void onRewardAdFailed() override { seen.push_back("failed"); }
    void onInterstitialShowing() override { seen.push_back("interstitial"); }
    bool isAdEnabled() override { return true; }
    // Names in the order of arrival. There is no lock, so the callbacks have to run on the thread
    // that reads the list; the tests get this by draining the main-thread queue themselves.
    std::vector<std::string> seen;
};

// Installs the desktop side with short simulated ad times and a recording handler, and takes both
// out again after each test.
class DesktopJavaSideTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        desktop::DesktopJavaSideOptions options;
        // The tests sleep 80 ms when they need a loaded ad, so this 50 ms load has to stay below
        // that.
        options.adLoadSeconds = 0.05;
        options.rewardedVideoSeconds = 0.1;
        options.interstitialSeconds = 0.05;
        side = desktop::installDesktopJavaSide(options);
        // The handler is a member of this fixture and is registered by address, so TearDown has to
        // unregister it before the fixture goes away.
        plumo::setAdProviderHandler(&handler);
    }
    void TearDown() override {
        // Uninstalls the side and takes over the reference that was installed. Both that one and
        // the fixture's own are then dropped. A test that has already removed the side leaves them
        // empty, and resetting an empty pointer does nothing.
        previous = engine::JavaCall::setJavaSide(nullptr);
        previous.reset();
        side.reset();
        plumo::setAdProviderHandler(nullptr);
        // Empties the shared queue after the handler is unregistered, so work left over from this
        // test neither reaches it nor runs in the next test.
        engine::MainThreadQueue::shared().drain();
        // Removes the override, which would otherwise carry a test's locale into the next one.
        engine::Device::setLocaleOverride(std::nullopt);
        EngineTest::TearDown();
    }
    // Runs the main-thread queue, as the frame loop does, until the simulated ad has called back.
    void runUntilAdDone() {
        // Bounds the wait: a callback that never comes makes the caller's check fail after five
        // seconds instead of hanging the run.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // Both are checked because a callback may still be waiting on its timer, or be queued
        // already but not yet run.
        while ((side->adCallbacksPending() || !engine::MainThreadQueue::shared().empty()) &&
               std::chrono::steady_clock::now() < deadline) {
            engine::MainThreadQueue::shared().drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        engine::MainThreadQueue::shared().drain();
    }
    // Reads one JSON document per line. A missing file gives an empty list, while a damaged line
    // makes the parser throw, which fails the test.
    std::vector<json> readLines(const char* name) {
        std::ifstream in(dir.file(name));
        std::vector<json> out;
        for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
        return out;
    }
    // Opening the stream replaces the former text. The temporary stream closes at the end of the
    // statement, so the file is complete before the next read.
    void writeConfig(const std::string& text) { std::ofstream(dir.file(desktop::DesktopJavaSide::kConfigFile)) << text; }

    std::shared_ptr<desktop::DesktopJavaSide> side;
    std::shared_ptr<engine::JavaSide> previous;
    RecordingHandler handler;
};

TEST_F(DesktopJavaSideTest, AnswersAppAndDeviceInformation) {
    // The country is the region part of the locale: pt_BR.UTF-8 gives BR, and C has no region, so
    // the answer is empty.
    engine::Device::setLocaleOverride("pt_BR.UTF-8");
    EXPECT_EQ(plumo::getCountry(), "BR");
    engine::Device::setLocaleOverride("C");
    EXPECT_EQ(plumo::getCountry(), "");
    EXPECT_EQ(plumo::getPackage(), "com.quelvix.sudoku");
    EXPECT_EQ(plumo::getVersion(), SUDOKU_TEST_APP_VERSION);
    EXPECT_EQ(plumo::getBuild(), SUDOKU_TEST_APP_BUILD);
    EXPECT_FALSE(plumo::getModel().empty());
    EXPECT_FALSE(plumo::getOsVersion().empty());
    EXPECT_EQ(plumo::getAdjustId(), "");
    EXPECT_TRUE(plumo::getSharePlatforms().empty());
    EXPECT_EQ(plumo::readZipEntry("a", "b").getSize(), 0u);
    // Every bridge call finds its method: nothing is logged as missing.
    plumo::vibrate();
    plumo::openLink("https://example.org");
    plumo::setDarkMode(true);
    plumo::cancelNotification(0x10002);
    plumo::rateApp();
    plumo::showBanner();
    plumo::hideBanner();
    EXPECT_FALSE(logs.contains("not found"));
    EXPECT_TRUE(logs.contains("open link https://example.org"));
}

// Takes the same side through three states: no file, a valid file and a damaged one. New values
// show up right after each write, without installing the side again.
TEST_F(DesktopJavaSideTest, IntegerConfigurationComesFromItsFile) {
    EXPECT_EQ(plumo::getIntConfig("first_interstitial"), 3);
    EXPECT_EQ(plumo::getIntConfig("rate"), 5);
    writeConfig(R"({"first_interstitial": 0, "enter_ad_interval": 30, "done_ad_interval": -1, "big": 3000000000, "text": "7"})");
    EXPECT_EQ(plumo::getIntConfig("first_interstitial"), 0);
    EXPECT_EQ(plumo::getIntConfig("enter_ad_interval"), 30);
    EXPECT_EQ(plumo::getIntConfig("done_ad_interval"), -1);
    // A valid file replaces the defaults as a whole: rate was 5 without a file and is 0 now that
    // the file leaves it out.
    EXPECT_EQ(plumo::getIntConfig("rate"), 0);
    // 3000000000 is above the int limit of 2147483647, and the value of text is a string; both
    // give 0 rather than a wrapped or converted number.
    EXPECT_EQ(plumo::getIntConfig("big"), 0);
    EXPECT_EQ(plumo::getIntConfig("text"), 0);
    writeConfig("{ damaged");
    // Text that does not parse brings back the defaults, here 60 instead of the 30 read before,
    // and the log names the file.
    EXPECT_EQ(plumo::getIntConfig("enter_ad_interval"), 60);
    EXPECT_TRUE(logs.contains("config.json"));
}

TEST_F(DesktopJavaSideTest, EventsSentThroughStatsLandInTheLogFiles) {
    Stats::onEvent("Game_enter_normal");
    Stats::onEvent("Game_finish_daily", json{{"d", "Easy"}, {"duration", 75}});
    Stats::onEvent("Day_3_retention");
    Stats::onEvent(std::string("Bad_\xff"), json::object());
    auto events = readLines(desktop::DesktopJavaSide::kAnalyticsLog);
    // Stops before the indexing below if an event is missing.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0]["event"], "Game_enter_normal");
    EXPECT_FALSE(events[0].contains("params"));
    EXPECT_EQ(events[1]["event"], "Game_finish_daily");
    EXPECT_EQ(events[1]["params"], (json{{"d", "Easy"}, {"duration", 75}}));
    EXPECT_EQ(events[2]["event"], "Day_3_retention");
    // The byte FF is not valid UTF-8. It is written as U+FFFD, bytes EF BF BD, so the line still
    // parses as JSON.
    EXPECT_EQ(events[3]["event"], "Bad_\xEF\xBF\xBD");
    auto attribution = readLines(desktop::DesktopJavaSide::kAttributionLog);
    // Of the four events only the retention one reaches the attribution log, under its token
    // instead of its name.
    ASSERT_EQ(attribution.size(), 1u);
    EXPECT_EQ(attribution[0]["token"], getAdjustKey("Day_3_retention"));
}

TEST_F(DesktopJavaSideTest, AdsAreReadyAfterAShortLoad) {
    EXPECT_FALSE(plumo::isAdReady(2));
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
    EXPECT_TRUE(plumo::isAdReady(2));
    EXPECT_FLOAT_EQ(plumo::getBannerHeight(), 100.0f);
}

// Loading does not wait for a first question: after 80 ms without one the ad is ready.
TEST_F(DesktopJavaSideTest, RewardedVideoCallsBackInAProvidersOrderOnTheMainThread) {
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
    ASSERT_TRUE(plumo::isAdReady(4));
    plumo::showAd(4);
    // The next video of the unit loads once this one has closed.
    EXPECT_FALSE(plumo::isAdReady(4));
    // showAd returns before a callback has run; they come when the queue is drained below.
    EXPECT_TRUE(handler.seen.empty());
    runUntilAdDone();
    EXPECT_EQ(handler.seen, (std::vector<std::string>{"started", "showing", "completed", "closed"}));
}

// No sleep here, so the request comes within the 50 ms load. It is kept, and the video later gives
// the same four callbacks in the same order.
TEST_F(DesktopJavaSideTest, RewardedVideoAskedForBeforeItLoadedPlaysOnceLoaded) {
    plumo::showAd(5);
    runUntilAdDone();
    EXPECT_EQ(handler.seen, (std::vector<std::string>{"started", "showing", "completed", "closed"}));
}

// Unlike a rewarded video, an interstitial asked for too early is dropped with a log line, not
// kept for later. Once loaded it reports that it is showing, and no close follows.
TEST_F(DesktopJavaSideTest, LoadedInterstitialReportsShowingOnly) {
    plumo::showAd(0);
    runUntilAdDone();
    EXPECT_TRUE(handler.seen.empty());
    EXPECT_TRUE(logs.contains("not loaded"));
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
    ASSERT_TRUE(plumo::isAdReady(0));
    plumo::showAd(0);
    runUntilAdDone();
    EXPECT_EQ(handler.seen, std::vector<std::string>{"interstitial"});
}

TEST_F(DesktopJavaSideTest, DestroyingTheSideDropsCallbacksStillWaiting) {
    plumo::showAd(3);
    // The installed reference and the fixture's own both have to go for the side to be destroyed.
    // The video is still waiting at this point, and the drain afterwards must not bring its
    // callbacks to the handler.
    engine::JavaCall::setJavaSide(nullptr);
    side.reset();
    engine::MainThreadQueue::shared().drain();
    EXPECT_TRUE(handler.seen.empty());
}

TEST_F(DesktopJavaSideTest, AFullScreenStandInCoversTheSceneWhileTheVideoPlays) {
    testing_support::SceneHarness harness;
    engine::Scene* scene = harness.runScene();
    // Recognises the cover by its local z order among the scene's direct children, so this number
    // has to match the one the desktop side uses.
    auto covered = [scene] {
        for (auto* child : scene->getChildren())
            if (child->getLocalZOrder() == 100000) return true;
        return false;
    };
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
    plumo::showAd(2);
    // One limit of five seconds shared by both waiting loops.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (handler.seen.empty() && std::chrono::steady_clock::now() < deadline) {
        harness.stepFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // If the wait ran out with nothing recorded, at(0) throws and the test fails, where operator[]
    // would be undefined.
    ASSERT_EQ(handler.seen.at(0), "started");
    EXPECT_TRUE(covered());
    // The game below hears no touch while the video plays.
    EXPECT_TRUE(harness.tap({375, 667}));
    while (handler.seen.size() < 4 && std::chrono::steady_clock::now() < deadline) {
        harness.stepFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(handler.seen, (std::vector<std::string>{"started", "showing", "completed", "closed"}));
    // Checked without stepping another frame, so the cover has to be gone by the time the closing
    // callback has been seen.
    EXPECT_FALSE(covered());
}

}  // namespace
