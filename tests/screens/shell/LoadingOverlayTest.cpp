// The loading overlay as the ads manager uses it: shown while a rewarded video is fetched, gone
// when the Java side reports the video started, also when that report comes from another thread.
#include <gtest/gtest.h>

#include <thread>

#include "framework/LoadingLayer.h"
#include "services/AdManager.h"
#include "services/AdProviderCallbacks.h"
#include "tests/screens/shell/ShellTestSupport.h"

namespace {

class LoadingOverlayTest : public shell_test::ShellTest {};

TEST_F(LoadingOverlayTest, VideoNotReadyShowsTheOverlayUntilItStartsEvenWhenToldFromAnotherThread) {
    engine::Scene* scene = harness.runScene();
    java->setResult("isAdReady", false);
    AdManager::shared()->show(kAdUnitHint);
    ASSERT_NE(dynamic_cast<LoadingLayer*>(scene->getChildByTag(LoadingLayer::kTag)), nullptr);

    // The Java side reports from its own thread; nothing touches the scene there.
    std::thread java([] { Java_com_quelvix_ad_AdProvider_onRewardAdStarted(nullptr, nullptr); });
    java.join();
    engine::Node* overlay = scene->getChildByTag(LoadingLayer::kTag);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getNumberOfRunningActions(), 1u);  // only its fade-in

    // The next frames run the report on the main thread: the overlay fades out and goes.
    harness.advance(0.5);
    EXPECT_EQ(scene->getChildByTag(LoadingLayer::kTag), nullptr);
}

TEST_F(LoadingOverlayTest, ShowWithoutARunningSceneDoesNothing) {
    ASSERT_EQ(harness.runningScene(), nullptr);
    LoadingLayer::show();
    LoadingLayer::dismiss();
    EXPECT_EQ(harness.runningScene(), nullptr);
}

}  // namespace
