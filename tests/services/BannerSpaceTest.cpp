// Banner space: the banner's height in design points while ads are on, none while they are off.
#include "services/BannerSpace.h"

#include <gtest/gtest.h>

#include "model/CoinManager.h"
#include "services/AdsSwitch.h"
#include "services/Plumo.h"
#include "services/ViewScale.h"
#include "tests/support/RecordingJavaSide.h"
#include "tests/support/SceneHarness.h"
#include "tests/support/TestEnv.h"

namespace {

// Checks the room a screen leaves for the banner: the height reported by the Java side divided by
// the vertical view scale, or zero while ads are off. SetUp fixes both inputs, 150 and 1.5, so a
// test that changes neither expects 150 / 1.5 = 100 design points. The ads-off flag and the scale
// come from replaceable sources that outlive a test, so TearDown clears both.
class BannerSpaceTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        side->setResult("getBannerHeight", int32_t{150});
        plumo::setViewScaleYSource([] { return 1.5f; });
    }
    void TearDown() override {
        setAdsOffFlagSource(nullptr);
        plumo::setViewScaleYSource(nullptr);
        EngineTest::TearDown();
    }
    testing_support::InstalledRecordingJavaSide side;
};

TEST_F(BannerSpaceTest, HeightInDesignPointsWhileAdsAreOn) {
    EXPECT_TRUE(adsAreOn());
    EXPECT_FLOAT_EQ(getBannerAdHeight(), 100.0f);
    EXPECT_FALSE(isBannerOnTop());
}

TEST_F(BannerSpaceTest, NoRoomWhileAdsAreOffEvenWithABannerShowing) {
    plumo::showBanner();
    setAdsOffFlagSource([] { return true; });
    EXPECT_EQ(getBannerAdHeight(), 0.0f);
    // With ads off the answer is zero before the Java side is asked, even after showBanner.
    EXPECT_TRUE(side->callsTo("getBannerHeight").empty());
    EXPECT_FALSE(isBannerOnTop());
}

TEST_F(BannerSpaceTest, AsksAfreshAtEveryCall) {
    bool off = false;
    // The source reads the local variable by reference, so flipping it changes the next answer; 75
    // / 1.5 then gives 50.
    setAdsOffFlagSource([&off] { return off; });
    EXPECT_FLOAT_EQ(getBannerAdHeight(), 100.0f);
    off = true;
    EXPECT_EQ(getBannerAdHeight(), 0.0f);
    off = false;
    side->setResult("getBannerHeight", int32_t{75});
    EXPECT_FLOAT_EQ(getBannerAdHeight(), 50.0f);
}

TEST_F(BannerSpaceTest, ReadsTheHintCreditRecordAndTheDirectorsScale) {
    setAdsOffFlagSource(nullptr);
    plumo::setViewScaleYSource(nullptr);
    // With both sources cleared, the scale comes from the harness sizes: 1500 / 1000 = 1.5, which
    // again gives 100.
    testing_support::SceneHarness harness({500, 1000}, {750, 1500});
    EXPECT_FLOAT_EQ(getBannerAdHeight(), 100.0f);
    // The stored flag is inverted: true under "ad" means ads are off.
    CoinManager::shared()->setBool("ad", true);
    EXPECT_FALSE(adsAreOn());
    EXPECT_EQ(getBannerAdHeight(), 0.0f);
    CoinManager::shared()->setBool("ad", false);
    EXPECT_TRUE(adsAreOn());
}

}  // namespace
