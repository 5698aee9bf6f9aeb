// The diamond counter: its layout kind, its text following the credits, the current counter, the
// shop it opens, and lifting it above dialogs and back.
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "framework/CustomNodeMaker.h"
#include "screens/shell/ShopDialog.h"
#include "tests/screens/game/CreditsTestSupport.h"

namespace {

using credits_test::CreditsTest;

TEST_F(CreditsTest, LayoutKindBuildsACentredCounterOfTheButtonSize) {
    ASSERT_TRUE(vantor::isCustomNodeKindRegistered("CoinHud"));
    vantor::CustomNodeMaker maker;
    engine::RefPtr<engine::Node> built(maker.makeCustomNode({{"type", "CoinHud"}}));
    auto* counter = dynamic_cast<CoinHud*>(built.get());
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->getContentSize(), engine::Size(198, 78));
    EXPECT_EQ(counter->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    ASSERT_NE(counter->getButton(), nullptr);
    EXPECT_EQ(counter->getButton()->getContentSize(), engine::Size(198, 78));
    EXPECT_EQ(counter->getButton()->getTextAlign(), vantor::FlatButton::kHorizontal);
}

TEST_F(CreditsTest, TextFollowsEveryChangeOfTheCredits) {
    setCredits(3);
    CoinHud* counter = placeCounter();
    EXPECT_EQ(shown(counter), "3");
    // A hint paid, a video reward, a reward from elsewhere: the counter follows each.
    CoinManager::shared()->use(1);
    EXPECT_EQ(shown(counter), "2");
    CoinManager::shared()->add(3);
    EXPECT_EQ(shown(counter), "5");
    CoinManager::shared()->add(120);
    EXPECT_EQ(shown(counter), "125");
}

TEST_F(CreditsTest, CurrentCounterIsTheLastOnStageAndLeavingClearsOnlyItsOwn) {
    EXPECT_EQ(CoinHud::getCurrent(), nullptr);
    CoinHud* first = placeCounter();
    EXPECT_EQ(CoinHud::getCurrent(), first);
    CoinHud* second = placeCounter();
    EXPECT_EQ(CoinHud::getCurrent(), second);
    // The older one leaving does not clear the newer one.
    first->removeFromParent();
    EXPECT_EQ(CoinHud::getCurrent(), second);
    second->removeFromParent();
    EXPECT_EQ(CoinHud::getCurrent(), nullptr);
}

TEST_F(CreditsTest, CounterLeavesTheCreditListenersWhenDestroyed) {
    const size_t before = CoinManager::shared()->listeners.size();
    {
        engine::RefPtr<CoinHud> counter(vantor::create<CoinHud>());
        EXPECT_EQ(CoinManager::shared()->listeners.size(), before + 1);
        harness.stepFrame();  // drains the release pool; the RefPtr keeps it
    }
    harness.stepFrame();
    EXPECT_EQ(CoinManager::shared()->listeners.size(), before);
    CoinManager::shared()->add(1);  // no listener left dangling
}

TEST_F(CreditsTest, TapOpensTheShopAboveWhichTheCounterIsDrawnUntouchable) {
    CoinHud* counter = placeCounter();
    ASSERT_TRUE(tapNode(counter->getButton()));
    ASSERT_EQ(onScene<ShopDialog>().size(), 1u);
    EXPECT_EQ(countEvent("Shop_diamond_click"), 1);
    EXPECT_EQ(countEvent("Shop_diamond_show"), 1);
    EXPECT_TRUE(counter->isShowShopDialog());
    // Lifted into the scene above the shop (500), in the same place on screen.
    EXPECT_EQ(counter->getParent(), scene);
    EXPECT_EQ(counter->getLocalZOrder(), CoinHud::kOnTopZOrder);
    EXPECT_EQ(counter->getPosition(), engine::Vec2(550, 1160));
    EXPECT_FALSE(counter->getButton()->isTouchEnabled());
    harness.advance(0.5);
    // Touching it now opens no second shop.
    tapNode(counter->getButton());
    EXPECT_EQ(onScene<ShopDialog>().size(), 1u);
    EXPECT_EQ(countEvent("Shop_diamond_click"), 1);
    // Closed, the counter is back in its own parent, in its own order, and touchable again.
    ASSERT_TRUE(tapId(onScene<ShopDialog>()[0]->content, "btn_close"));
    harness.advance(0.5);
    EXPECT_TRUE(onScene<ShopDialog>().empty());
    EXPECT_EQ(counter->getParent(), layout);
    EXPECT_EQ(counter->getLocalZOrder(), 3);
    EXPECT_EQ(counter->getPosition(), engine::Vec2(150, 60));
    EXPECT_TRUE(counter->getButton()->isTouchEnabled());
    EXPECT_FALSE(counter->isShowShopDialog());
}

TEST_F(CreditsTest, LiftingACounterThatIsAlreadyOnTheSceneChangesNothing) {
    auto* counter = vantor::make<CoinHud>(scene);
    counter->setPosition(100, 100);
    harness.stepFrame();
    counter->setOnTop(true);
    EXPECT_FALSE(counter->isOnTop());
    EXPECT_EQ(counter->getLocalZOrder(), 0);
    counter->setOnTop(false);
    EXPECT_EQ(counter->getParent(), scene);
}

TEST_F(CreditsTest, SparkleBouncesTheButtonAndRemovesItself) {
    CoinHud* counter = placeCounter();
    counter->showSpark();
    auto sparks = [&] {
        int n = 0;
        for (engine::Node* child : counter->getChildren()) n += dynamic_cast<engine::ParticleSystem*>(child) != nullptr;
        return n;
    };
    EXPECT_EQ(sparks(), 1);
    harness.advance(0.1);
    EXPECT_NEAR(counter->getButton()->getScale(), 0.8f, 0.02f);
    harness.advance(0.1);
    EXPECT_NEAR(counter->getButton()->getScale(), 1.1f, 0.02f);
    harness.advance(0.1);
    EXPECT_FLOAT_EQ(counter->getButton()->getScale(), 1.0f);
    harness.advance(5);
    EXPECT_EQ(sparks(), 0);
}

TEST_F(CreditsTest, ShopLeavingWithItsSceneTornDownMovesNothing) {
    CoinHud* counter = placeCounter();
    engine::RefPtr<CoinHud> keptCounter(counter);
    engine::RefPtr<engine::Node> keptLayout(layout);
    ASSERT_TRUE(tapNode(counter->getButton()));
    harness.advance(0.5);
    ASSERT_EQ(counter->getParent(), scene);
    // A new scene replaces the one holding the shop and the lifted counter.
    harness.runScene();
    harness.advance(0.2);
    EXPECT_FALSE(counter->isRunning());
    EXPECT_NE(counter->getParent(), layout);
    for (engine::Node* child : layout->getChildren()) EXPECT_NE(child, counter);
    EXPECT_FALSE(counter->isShowShopDialog());
    EXPECT_EQ(CoinHud::getCurrent(), nullptr);
}

}  // namespace
