// The ad provider's native entry points: calls on the main thread are forwarded at once, calls from
// another thread wait for the main-thread queue, and isAdEnabled from another thread is answered at
// once from what the main thread published.
#include "services/AdProviderCallbacks.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/platform/MainThreadQueue.h"
#include "engine/base/Clock.h"
#include "model/CoinManager.h"
#include "services/AdManager.h"
#include "services/AdsSwitch.h"
#include "tests/support/RecordingJavaSide.h"
#include "tests/support/TestEnv.h"

namespace {

class RecordingHandler : public plumo::AdProviderHandler {
public:
    void onRewardAdStarted() override { note("started"); }
    void onRewardAdShowing() override { note("showing"); }
    void onRewardAdCompleted() override { note("completed"); }
    void onRewardAdClosed() override { note("closed"); }
    void onRewardAdFailed() override { note("failed"); }
    void onInterstitialShowing() override { note("interstitial"); }
    bool isAdEnabled() override {
        note("asked");
        return enabled;
    }
    std::vector<std::string> seen;
    bool onMainThread = true;
    bool enabled = true;

private:
    void note(const char* what) {
        seen.push_back(what);
        if (!engine::MainThreadQueue::isMainThread()) onMainThread = false;
    }
};

class AdProviderCallbacksTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        engine::MainThreadQueue::shared().drain();
        plumo::setAdProviderHandler(&handler);
    }
    void TearDown() override {
        plumo::setAdProviderHandler(nullptr);
        setAdsOffFlagSource(nullptr);
        engine::MainThreadQueue::shared().drain();
        EngineTest::TearDown();
    }
    static void sendAll() {
        Java_com_quelvix_ad_AdProvider_onRewardAdStarted(nullptr, nullptr);
        Java_com_quelvix_ad_AdProvider_onRewardAdShowing(nullptr, nullptr);
        Java_com_quelvix_ad_AdProvider_onRewardAdCompleted(nullptr, nullptr);
        Java_com_quelvix_ad_AdProvider_onRewardAdClosed(nullptr, nullptr);
        Java_com_quelvix_ad_AdProvider_onRewardAdFailed(nullptr, nullptr);
        Java_com_quelvix_ad_AdProvider_onInterstitialShowing(nullptr, nullptr);
    }
    RecordingHandler handler;
};

const std::vector<std::string> kAll = {"started", "showing", "completed", "closed", "failed", "interstitial"};

TEST_F(AdProviderCallbacksTest, MainThreadCallsAreForwardedAtOnce) {
    sendAll();
    EXPECT_EQ(handler.seen, kAll);
    EXPECT_TRUE(engine::MainThreadQueue::shared().empty());
}

TEST_F(AdProviderCallbacksTest, OtherThreadCallsRunOnTheMainThreadInOrder) {
    std::thread(sendAll).join();
    EXPECT_TRUE(handler.seen.empty());
    engine::MainThreadQueue::shared().drain();
    EXPECT_EQ(handler.seen, kAll);
    EXPECT_TRUE(handler.onMainThread);
}

TEST_F(AdProviderCallbacksTest, WithoutAnInstalledHandlerTheSharedAdsManagerTakesTheCall) {
    testing_support::InstalledRecordingJavaSide side;
    engine::TestClock clock(1'700'000'000'000);
    plumo::setAdProviderHandler(nullptr);
    AdManager::shared()->lastAdTime = 0;
    Java_com_quelvix_ad_AdProvider_onInterstitialShowing(nullptr, nullptr);
    EXPECT_EQ(AdManager::shared()->lastAdTime, 1'700'000'000);
    ASSERT_EQ(side->callsTo("onEvent").size(), 1u);
    EXPECT_EQ(side->callsTo("onEvent")[0].args[0], engine::JavaValue(std::string("Ad_total_interstitial_show")));
    AdManager::shared()->lastAdTime = 0;
}

TEST_F(AdProviderCallbacksTest, IsAdEnabledAsksTheHandler) {
    EXPECT_EQ(Java_com_quelvix_plumo_Plumo_isAdEnabled(nullptr, nullptr), JNI_TRUE);
    handler.enabled = false;
    EXPECT_EQ(Java_com_quelvix_plumo_Plumo_isAdEnabled(nullptr, nullptr), JNI_FALSE);
    // Without an installed handler the ads manager answers from the ads switch.
    plumo::setAdProviderHandler(nullptr);
    setAdsOffFlagSource([] { return true; });
    EXPECT_EQ(Java_com_quelvix_plumo_Plumo_isAdEnabled(nullptr, nullptr), JNI_FALSE);
}

TEST_F(AdProviderCallbacksTest, IsAdEnabledFromAnotherThreadIsAnsweredAtOnceFromPublishedState) {
    // The main thread never drains here: the asker must not wait for it, and must not guess "on".
    auto askFromAnotherThread = [] {
        jboolean answer = JNI_TRUE;
        std::thread asker([&answer] { answer = Java_com_quelvix_plumo_Plumo_isAdEnabled(nullptr, nullptr); });
        asker.join();
        return answer;
    };
    handler.enabled = false;
    EXPECT_EQ(Java_com_quelvix_plumo_Plumo_isAdEnabled(nullptr, nullptr), JNI_FALSE);  // published on the main thread
    EXPECT_EQ(askFromAnotherThread(), JNI_FALSE);
    handler.enabled = true;
    EXPECT_EQ(Java_com_quelvix_plumo_Plumo_isAdEnabled(nullptr, nullptr), JNI_TRUE);
    EXPECT_EQ(askFromAnotherThread(), JNI_TRUE);
    // The handler was asked on the main thread only, and nothing was left for it in the queue.
    EXPECT_EQ(handler.seen, (std::vector<std::string>{"asked", "asked"}));
    EXPECT_TRUE(handler.onMainThread);
    EXPECT_EQ(engine::MainThreadQueue::shared().drain(), 0u);
}

TEST_F(AdProviderCallbacksTest, PlayerWhoTurnedAdsOffIsNeverToldOnFromAnotherThread) {
    plumo::setAdProviderHandler(nullptr);
    AdManager* ads = AdManager::shared();
    CoinManager* coins = CoinManager::shared();
    coins->reloadForTesting();
    EXPECT_TRUE(ads->isEnabled());
    auto askFromAnotherThread = [] {
        jboolean answer = JNI_TRUE;
        std::thread asker([&answer] { answer = Java_com_quelvix_plumo_Plumo_isAdEnabled(nullptr, nullptr); });
        asker.join();
        return answer;
    };
    EXPECT_EQ(askFromAnotherThread(), JNI_TRUE);
    // Turning ads off reaches the other threads at once, without any main-thread question.
    coins->setBool("ad", true);
    EXPECT_EQ(askFromAnotherThread(), JNI_FALSE);
    // The next launch reads the choice from "ss" and publishes it before the Java side asks.
    for (int launch = 1; launch <= 2; ++launch) {
        SCOPED_TRACE(launch);
        plumo::publishAdEnabled(true);  // what a previous process may have left behind
        coins->reloadForTesting();
        ads->onLaunch();
        EXPECT_EQ(askFromAnotherThread(), JNI_FALSE);
    }
    coins->setBool("ad", false);
    EXPECT_EQ(askFromAnotherThread(), JNI_TRUE);
}

}  // namespace
