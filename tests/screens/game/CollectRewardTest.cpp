// The reward dialog and the flight of its diamonds: the counter on stage is lifted and counts the
// reward up as they land, a temporary counter serves when none is on stage, the credits are
// stored at the tap so that nothing is lost when the scene changes during the flight, and the
// ads manager's shortage video shows the dialog made by the screen's factory.
#include <gtest/gtest.h>

#include "engine/base/Random.h"
#include "engine/render/Sprite.h"
#include "framework/AttributeValues.h"
#include "screens/game/CollectReward.h"
#include "screens/game/CollectionAnimation.h"
#include "screens/shell/ShopDialog.h"
#include "services/AdManagerHooks.h"
#include "tests/screens/game/CreditsTestSupport.h"

namespace {

using credits_test::CreditsTest;

class CollectRewardTest : public CreditsTest {
protected:
    // Opens a reward dialog of n over the running scene, as an achievement claim does, and lets
    // it pop in.
    CollectReward* openReward(int n) {
        auto* dialog = vantor::create<CollectReward>(n);
        if (!dialog) return nullptr;
        dialog->setCallback([this](int code) { codes.push_back(code); });
        scene->addChild(dialog, 500);
        harness.advance(0.3);
        return dialog;
    }
    bool collect(CollectReward* dialog) { return tapId(dialog->content, "btn_collect"); }
    CollectionAnimation* flight() {
        auto found = onScene<CollectionAnimation>();
        return found.empty() ? nullptr : found[0];
    }
    std::vector<int> codes;
};

TEST_F(CollectRewardTest, DialogShowsTheCountWithTheSignJustLeftOfIt) {
    CollectReward* dialog = openReward(25);
    ASSERT_NE(dialog, nullptr);
    auto* count = vantor::findChildById<engine::Label>(dialog->content, "label_count");
    auto* times = vantor::findChildById<engine::Label>(dialog->content, "label_x");
    ASSERT_TRUE(count && times);
    EXPECT_EQ(count->getString(), "25");
    EXPECT_FLOAT_EQ(times->getPositionX(), count->getPositionX() - (count->getContentSize().width * 0.5f + 15));
    // Only the collect button closes it: neither the back key nor a touch outside.
    harness.pressBack();
    harness.tap({20, 20});
    harness.advance(0.5);
    EXPECT_EQ(onScene<CollectReward>().size(), 1u);
}

TEST_F(CollectRewardTest, CounterOnStageIsLiftedAndCountsUpWhenTheDiamondsLand) {
    setCredits(4);
    CoinHud* counter = placeCounter();
    CollectReward* dialog = openReward(10);
    engine::seedRandom(7);
    ASSERT_TRUE(collect(dialog));
    // Stored at once, reported with 1, and the dialog closes.
    EXPECT_EQ(CoinManager::shared()->getCount(), 14);
    EXPECT_EQ(codes, std::vector<int>{1});
    CollectionAnimation* animation = flight();
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->getLocalZOrder(), 1000);
    EXPECT_EQ(animation->getCounter(), counter);
    EXPECT_FALSE(animation->isTemporary());
    EXPECT_EQ(animation->getChildrenCount(), 10u);
    // Lifted above the dialog and untouchable while the diamonds fly; the text waits for them.
    EXPECT_EQ(counter->getParent(), scene);
    EXPECT_EQ(counter->getLocalZOrder(), 600);
    EXPECT_FALSE(counter->getButton()->isTouchEnabled());
    EXPECT_EQ(shown(counter), "4");
    tapNode(counter->getButton());
    harness.advance(0.45);
    EXPECT_EQ(shown(counter), "4");
    EXPECT_EQ(diamondSounds(), 0);
    EXPECT_TRUE(onScene<ShopDialog>().empty());
    harness.advance(0.06);
    EXPECT_EQ(shown(counter), "14");
    EXPECT_EQ(diamondSounds(), 1);
    EXPECT_TRUE(onScene<CollectReward>().empty());
    // At 0.7 s it is back in its place and takes touches again; the flight is gone.
    harness.advance(0.2);
    EXPECT_EQ(counter->getParent(), layout);
    EXPECT_EQ(counter->getLocalZOrder(), 3);
    EXPECT_TRUE(counter->getButton()->isTouchEnabled());
    EXPECT_EQ(flight(), nullptr);
    EXPECT_EQ(shown(counter), "14");
    EXPECT_EQ(diamondSounds(), 1);
}

TEST_F(CollectRewardTest, DiamondsStartAroundTheCentreAndLandOnTheCounter) {
    CoinHud* counter = placeCounter();
    engine::seedRandom(11);
    CollectionAnimation* animation = showCollectAnimation(1);
    ASSERT_NE(animation, nullptr);
    // A reward of 1 still flies ten diamonds.
    ASSERT_EQ(animation->getChildrenCount(), 10u);
    const engine::Vec2 target = counter->getSparkPosition();
    for (engine::Node* diamond : animation->getChildren()) {
        EXPECT_FALSE(diamond->isVisible());
        EXPECT_EQ(diamond->getScale(), 0.0f);
        EXPECT_GE(diamond->getRotation(), 0.0f);
        EXPECT_LE(diamond->getRotation(), 60.0f);
        EXPECT_LE(std::abs(diamond->getPositionX() - 375), 200.0f);
        EXPECT_LE(std::abs(diamond->getPositionY() - 667), 100.0f);
    }
    std::vector<engine::RefPtr<engine::Node>> diamonds(animation->getChildren().begin(), animation->getChildren().end());
    std::vector<float> startDistance;
    for (auto& diamond : diamonds) startDistance.push_back(diamond->getPosition().distance(target));
    harness.advance(0.25);
    for (auto& diamond : diamonds) {
        EXPECT_TRUE(diamond->isVisible());
        EXPECT_GE(diamond->getScale(), 0.39f);
        EXPECT_LE(diamond->getScale(), 0.91f);
    }
    // On their way by 0.55 s, and every one has landed and gone by 0.7 s.
    harness.advance(0.3);
    for (size_t i = 0; i < diamonds.size(); ++i) EXPECT_LT(diamonds[i]->getPosition().distance(target), startDistance[i]);
    harness.advance(0.17);
    for (auto& diamond : diamonds) EXPECT_EQ(diamond->getParent(), nullptr);
}

TEST_F(CollectRewardTest, WithoutACounterOnStageATemporaryOneShowsTheFlightAndFades) {
    setCredits(2);
    CollectReward* dialog = openReward(5);
    ASSERT_TRUE(collect(dialog));
    CollectionAnimation* animation = flight();
    ASSERT_NE(animation, nullptr);
    ASSERT_TRUE(animation->isTemporary());
    engine::RefPtr<CoinHud> counter(animation->getCounter());
    // Centred, 64 below the top of the safe area, above the dialogs, untouchable, old count.
    EXPECT_EQ(counter->getParent(), scene);
    EXPECT_FLOAT_EQ(counter->getPositionX(), 375);
    EXPECT_FLOAT_EQ(counter->getPositionY(), vantor::getSafeAreaRect().getMaxY() - 64);
    EXPECT_EQ(counter->getLocalZOrder(), 600);
    EXPECT_FALSE(counter->getButton()->isTouchEnabled());
    EXPECT_EQ(shown(counter.get()), "2");
    harness.advance(0.51);
    EXPECT_EQ(shown(counter.get()), "7");
    harness.advance(0.15);
    EXPECT_EQ(counter->getOpacity(), 255);
    harness.advance(0.3);
    EXPECT_LT(counter->getOpacity(), 200);
    EXPECT_GT(counter->getOpacity(), 50);
    harness.advance(0.3);
    EXPECT_EQ(counter->getParent(), nullptr);
    EXPECT_EQ(CoinManager::shared()->getCount(), 7);
}

TEST_F(CollectRewardTest, SceneChangeDuringTheFlightKeepsTheCredits) {
    setCredits(3);
    placeCounter();
    CollectReward* dialog = openReward(10);
    ASSERT_TRUE(collect(dialog));
    harness.advance(0.2);
    // The player leaves for another screen while the diamonds are in the air.
    harness.runScene();
    harness.advance(1.0);
    engine::Scene* next = harness.runningScene();
    ASSERT_NE(next, scene);
    EXPECT_EQ(CoinManager::shared()->getCount(), 13);
    EXPECT_EQ(diamondSounds(), 0);
    // A counter on the new screen shows them, and so does the stored file after a restart.
    auto* counter = vantor::make<CoinHud>(next);
    EXPECT_EQ(shown(counter), "13");
    restartProcess();
    EXPECT_EQ(CoinManager::shared()->getCount(), 13);
}

TEST_F(CollectRewardTest, FlightRemovedEarlyGivesTheCounterItsWholeCountAndPlaceBack) {
    setCredits(1);
    CoinHud* counter = placeCounter();
    CollectionAnimation* animation = showCollectAnimation(6);
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(shown(counter), "1");
    harness.advance(0.2);
    animation->removeFromParent();
    EXPECT_EQ(shown(counter), "7");
    EXPECT_EQ(counter->getParent(), layout);
    EXPECT_TRUE(counter->getButton()->isTouchEnabled());
}

TEST_F(CollectRewardTest, TwoTapsInOneFrameStoreTheRewardOnce) {
    setCredits(0);
    CollectReward* dialog = openReward(10);
    auto* button = vantor::findChildById<vantor::FlatButton>(dialog->content, "btn_collect");
    ASSERT_NE(button, nullptr);
    const engine::Vec2 at = button->convertToWorldSpace({button->getContentSize().width / 2, button->getContentSize().height / 2});
    harness.touchBegan(at, 0);
    harness.touchBegan(at, 1);
    harness.touchEnded(at, 0);
    harness.touchEnded(at, 1);
    harness.advance(1.5);
    EXPECT_EQ(CoinManager::shared()->getCount(), 10);
    EXPECT_EQ(codes, std::vector<int>{1});
}

TEST_F(CollectRewardTest, ShortageVideoShowsTheRewardDialogOfTenAfterItsReward) {
    ASSERT_TRUE(adManagerHooks().createRewardDialog);
    setCredits(2);
    CoinHud* counter = placeCounter();
    AdManager::shared()->show(kAdUnitGemsShortage);
    EXPECT_EQ(adsShown(), std::vector<int>{3});
    EXPECT_TRUE(onScene<CollectReward>().empty());
    videoWatched();
    auto dialogs = onScene<CollectReward>();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]->getCount(), 10);
    EXPECT_EQ(dialogs[0]->getLocalZOrder(), 500);
    harness.advance(0.3);
    ASSERT_TRUE(tapId(dialogs[0]->content, "btn_collect"));
    EXPECT_EQ(CoinManager::shared()->getCount(), 12);
    harness.advance(0.8);
    EXPECT_EQ(shown(counter), "12");
}

}  // namespace
