// The application delegate: the design size, the native entry point, the launch, background,
// foreground and quit sequences.
#include "screens/shell/AppDelegate.h"

#include <gtest/gtest.h>

#include <fstream>

#include "screens/shell/SplashScene.h"
#include "services/AccountStore.h"
#include "services/NetworkUtils.h"
#include "tests/screens/shell/ShellTestSupport.h"
#include "tests/support/LoopbackHttpServer.h"

namespace {

// Drives AppDelegate through launch, background, foreground and quit, and reads the outcome from
// the director, the stored settings, the recorded Java calls and a loopback HTTP server. The
// fixture sets the version answer before it loads the account data, and clears the base URL after
// each test so that one test's server address does not reach the next. Session lengths and day
// counts come from moving the harness clock by hand.
class AppDelegateTest : public shell_test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        java->setResult("getVersion", std::string("1.0.3"));
        AccountStore::shared()->loadData();
    }
    void TearDown() override {
        vantor::setBaseUrl("");
        ShellTest::TearDown();
    }
};

TEST(AppDelegateDesign, DesignSizeKeepsTheFrameAspect) {
    struct Case {
        engine::Size frame, design;
    };
    // The narrow frame keeps width 750 and grows in height: 1080 / 2340 is about 0.4615, and 750 /
    // 0.4615 gives 1625. The 1536 by 2048 frame has aspect 0.75, so it keeps height 1334 and
    // widens to 1000.5. The last frame already has the design's own size and comes back unchanged.
    const Case cases[] = {
        {{1080, 2340}, {750, 750 / (1080.0f / 2340.0f)}},
        {{1536, 2048}, {1334 * 0.75f, 1334}},
        {{750, 1334}, {750, 1334}},
    };
    for (const Case& c : cases) {
        engine::Size d = AppDelegate::designSizeFor(c.frame);
        EXPECT_NEAR(d.width, c.design.width, 0.01) << c.frame.width;
        EXPECT_NEAR(d.height, c.design.height, 0.01) << c.frame.width;
    }
    // Plain numbers, so the check does not rest only on the arithmetic written into the table.
    EXPECT_NEAR(AppDelegate::designSizeFor({1080, 2340}).height, 1625, 0.5);
    EXPECT_NEAR(AppDelegate::designSizeFor({1536, 2048}).width, 1000.5, 0.01);
}

TEST_F(AppDelegateTest, NativeInitReplacesTheDelegateAndKeepsTheNewOneAsTheInstance) {
    AppDelegate* first = appNativeInit(nullptr);
    EXPECT_EQ(engine::Application::getInstance(), first);
    AppDelegate* second = appNativeInit(nullptr);
    EXPECT_EQ(engine::Application::getInstance(), second);
    EXPECT_TRUE(logs.contains("[main]"));
    // A fresh attribute object supplies the expected depth, so the test follows the engine's
    // default instead of fixing a number.
    engine::GLContextAttrs defaults;
    second->initGLContextAttrs();
    EXPECT_EQ(engine::Application::getGLContextAttrs().depthBits, defaults.depthBits);
    EXPECT_EQ(engine::Application::getGLContextAttrs().stencilBits, 8);
    EXPECT_EQ(engine::Application::getGLContextAttrs().multisamplingCount, 0);
}

TEST_F(AppDelegateTest, FirstLaunchKeepsTheRecordsAndRunsTheSplash) {
    AppDelegate app;
    EXPECT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_NE(running<SplashScene>(), nullptr);
    EXPECT_EQ(engine::Director::shared().getAnimationInterval(), 1.0 / 60);
    EXPECT_EQ(Settings::getInt(Settings::kLaunchDays, 0), 1);
    EXPECT_EQ(Settings::getInt(LaunchRecords::kSessionEnter, 0), 1);
    EXPECT_EQ(Settings::getString(LaunchRecords::kLastVersion), "1.0.3");
    EXPECT_TRUE(java->callsTo("cancelNotification").empty());
    // The frame is looked up by name, so its sheet has to be in the cache by the time the launch
    // returns.
    EXPECT_NE(engine::SpriteFrameCache::shared().getSpriteFrameByName("common/btn_blue.png"), nullptr);
}

TEST_F(AppDelegateTest, UsageUploadFollowsOnlyASuccessfulSignIn) {
    testing_support::LoopbackHttpServer server;
    ASSERT_TRUE(vantor::setBaseUrl(server.baseUrl()));
    // The sign-in fails here while the upload address would answer well, so a missing upload can
    // only come from the failed sign-in.
    server.setReply("user/registerNew", {500, "down"});
    server.setReply("stats/userStats", {200, ""});
    {
        AppDelegate app;
        app.applicationDidFinishLaunching();
        // The sign-in request has to arrive first; without this wait the empty list below could
        // mean that nothing had been sent yet.
        ASSERT_TRUE(server.waitForRequests(1));
        // Give a wrongly sent upload the time to arrive.
        testing_support::pumpMainThreadUntil([] { return false; }, 300);
        EXPECT_TRUE(server.requestsTo("stats/userStats").empty());
    }
    // With a stored session token the sign-in succeeds at once and the upload follows.
    std::string token = "tok";
    { std::ofstream(harness.writablePath() + "account", std::ios::binary) << std::string(6, '\0') + char(token.size()) + token; }
    // SetUp loaded the store before this file was written, so it has to be read again. The inner
    // braces above close the stream first, which puts the bytes on disk.
    AccountStore::shared()->loadData();
    AppDelegate app;
    app.applicationDidFinishLaunching();
    ASSERT_TRUE(server.waitForRequests(2));
    EXPECT_EQ(server.requestsTo("stats/userStats").size(), 1u);
}

TEST_F(AppDelegateTest, BackgroundAndForegroundStopAndRestartAndCountTheSession) {
    AppDelegate app;
    app.applicationDidFinishLaunching();
    harness.clock().advanceSeconds(90);
    app.applicationDidEnterBackground();
    EXPECT_FALSE(engine::Director::shared().isAnimating());
    EXPECT_EQ(reporter.backgrounds, 1);
    // Exactly the 90 seconds between the launch and the background.
    EXPECT_EQ(Settings::getInt(LaunchRecords::kSessionDuration, 0), 90);
    // The next calendar day.
    harness.clock().advanceSeconds(86400);
    app.applicationWillEnterForeground();
    EXPECT_TRUE(engine::Director::shared().isAnimating());
    EXPECT_EQ(reporter.foregrounds, 1);
    // A jump of 86400 seconds crosses one date boundary, so the day count goes from 1 to 2, while
    // the session count below reads 1 on the new day and not 2.
    EXPECT_EQ(Settings::getInt(Settings::kLaunchDays, 0), 2);
    EXPECT_EQ(Settings::getInt(LaunchRecords::kSessionEnter, 0), 1);
    EXPECT_EQ(countEvent("Day_1_retention"), 0);
}

TEST_F(AppDelegateTest, QuitCountsTheSessionOnceAndEndsTheLoopAtTheCloseOfTheFrame) {
    AppDelegate app;
    app.applicationDidFinishLaunching();
    harness.clock().advanceSeconds(30);
    AppDelegate::quitApp();
    EXPECT_EQ(Settings::getInt(LaunchRecords::kSessionDuration, 0), 30);
    // quitApp records the session at once but leaves the director running; the end comes with the
    // next frame.
    EXPECT_FALSE(engine::Director::shared().hasEnded());
    harness.stepFrame();
    EXPECT_TRUE(engine::Director::shared().hasEnded());
    EXPECT_EQ(engine::Director::shared().getRunningScene(), nullptr);
    // The platform may still report the trip to the background afterwards.
    harness.clock().advanceSeconds(30);
    app.applicationDidEnterBackground();
    // Still 30: counting the 30 seconds after the quit as well would give 60.
    EXPECT_EQ(Settings::getInt(LaunchRecords::kSessionDuration, 0), 30);
}

}  // namespace
