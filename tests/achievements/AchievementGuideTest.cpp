// The guide of the achievement page: it points at the first waiting reward when the Me screen
// opens, once per launch, lets only that tile's tap through and ends with the claim.
#include "achievements/AchievementView.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "achievements/AchievementCell.h"
#include "achievements/NewAchvToast.h"
#include "engine/base/RefPtr.h"
#include "framework/NodeHelpers.h"
#include "framework/StatefulScene.h"
#include "framework/TableViewRow.h"
#include "screens/shell/MeScene.h"
#include "tests/screens/shell/ShellTestSupport.h"

namespace {

class AchievementGuideTest : public shell_test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        AchievementView::setGuideShown(false);
        NewAchvToast::resetForTesting();
    }
    void TearDown() override {
        NewAchvToast::resetForTesting();
        ShellTest::TearDown();
        // The catalogue's own tests in this program expect an empty frame cache.
        engine::SpriteFrameCache::shared().removeSpriteFramesFromFile("res/common.plist");
    }
    MeScene* openMe() {
        MeScene* me = vantor::createScene<MeScene>();
        if (!me) return nullptr;
        harness.runScene(me);
        harness.stepFrame();
        harness.stepFrame();
        return me;
    }
    AchievementView* pageOf(MeScene* me) { return dynamic_cast<AchievementView*>(me->getPage(0)); }
    // The tile that the guide holds.
    AchievementCell* guidedTile(AchievementView* view) {
        engine::Node* guide = view ? view->getGuide() : nullptr;
        if (!guide) return nullptr;
        for (engine::Node* child : guide->getChildren())
            if (auto* tile = dynamic_cast<AchievementCell*>(child)) return tile;
        return nullptr;
    }
    void useHints(int n) {
        for (int i = 0; i < n; ++i) PuzzleStore::shared()->addHintUsedCount();
    }
};

TEST_F(AchievementGuideTest, PointsAtTheFirstWaitingRewardAndEndsWithItsClaim) {
    useHints(1);  // the 1-hint item (5000) is reached; nothing else is
    const int before = CoinManager::shared()->getCount();
    MeScene* me = openMe();
    ASSERT_NE(me, nullptr);
    AchievementView* view = pageOf(me);
    ASSERT_NE(view, nullptr);
    // Held here so that its removal can be checked after the scene lets it go.
    engine::RefPtr<engine::Node> guide = view->getGuide();
    ASSERT_NE(guide.get(), nullptr);
    EXPECT_EQ(guide->getParent(), me);
    EXPECT_EQ(guide->getLocalZOrder(), AchievementView::kGuideZOrder);
    AchievementCell* tile = guidedTile(view);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->getItem().getType(), 5000);
    engine::Node* hand = vantor::findChildById(guide.get(), "icon_hand");
    engine::Node* tips = vantor::findChildById(guide.get(), "tips");
    ASSERT_NE(hand, nullptr);
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(hand->getLocalZOrder(), 10);
    EXPECT_EQ(hand->getPosition(), tile->getPosition() + engine::Vec2(132, -82));
    EXPECT_EQ(tips->getPositionY(), hand->getPositionY() - 180);
    // Under the hand as far as the text stays on screen.
    const float half = tips->getContentSize().width / 2;
    EXPECT_EQ(tips->getPositionX(), std::clamp(hand->getPositionX(), half, 750 - half));
    EXPECT_FALSE(Settings::getBool(Settings::kFirstAchv, true));
    // The tile keeps its place on screen: its row was scrolled into view.
    const engine::Vec2 onScreen = tile->convertToWorldSpace(engine::Vec2(0, 0));
    EXPECT_GE(onScreen.y, 0);
    EXPECT_LE(onScreen.y + tile->getContentSize().height, harness.kDesignSize.height);

    // Touches elsewhere stop at the guide.
    harness.tap(engine::Vec2(40, 60));
    harness.pressBack();
    harness.stepFrame();
    EXPECT_EQ(view->getGuide(), guide.get());
    EXPECT_EQ(countEvent("Achievement_reward_get"), 0);

    ASSERT_TRUE(tapNode(tile));
    harness.stepFrame();
    EXPECT_EQ(view->getGuide(), nullptr);
    EXPECT_EQ(guide->getParent(), nullptr);
    EXPECT_NE(dynamic_cast<vantor::TableViewRow*>(tile->getParent()), nullptr);
    EXPECT_EQ(tile->convertToWorldSpace(engine::Vec2(0, 0)), onScreen);
    EXPECT_EQ(countEvent("Achievement_reward_get"), 1);
    EXPECT_TRUE(tile->getItem().isClaimed());
    if (engine::Node* collect = vantor::findChildById(me, "btn_collect")) tapNode(collect);
    harness.advance(1.5);
    EXPECT_EQ(CoinManager::shared()->getCount(), before + CareerAchvItem(5000).getReward());
    // Back in its row the tile takes its ordinary tap again, which now claims nothing.
    tapNode(tile);
    harness.advance(0.5);
    EXPECT_EQ(countEvent("Achievement_reward_get"), 1);
}

TEST_F(AchievementGuideTest, ShowsOncePerLaunch) {
    useHints(1);
    MeScene* me = openMe();
    AchievementCell* tile = guidedTile(pageOf(me));
    ASSERT_NE(tile, nullptr);
    tapNode(tile);
    harness.advance(1.5);

    // Another reward waits (the 5-hints item), but the guide has been shown in this launch.
    useHints(4);
    me = openMe();
    EXPECT_EQ(pageOf(me)->getGuide(), nullptr);
    me = openMe();
    EXPECT_EQ(pageOf(me)->getGuide(), nullptr);

    // The next launch shows it again, on the new reward.
    AchievementView::setGuideShown(false);
    me = openMe();
    tile = guidedTile(pageOf(me));
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->getItem().getType(), 5001);
}

TEST_F(AchievementGuideTest, NoWaitingRewardNoGuideAndTheLaunchKeepsItsTurn) {
    MeScene* me = openMe();
    ASSERT_NE(pageOf(me), nullptr);
    EXPECT_EQ(pageOf(me)->getGuide(), nullptr);
    EXPECT_TRUE(Settings::getBool(Settings::kFirstAchv, true));
    useHints(1);
    me = openMe();
    EXPECT_NE(pageOf(me)->getGuide(), nullptr);
}

TEST_F(AchievementGuideTest, GuideStartsOnThePageWhenItIsFirstShownLater) {
    useHints(1);
    // Opened on the cups page, the achievement page is built by its tab.
    vantor::SceneState* state = vantor::makeState<MeScene>();
    state->values["pageIndex"] = 2;
    auto* me = dynamic_cast<MeScene*>(state->restore());
    ASSERT_NE(me, nullptr);
    harness.runScene(me);
    harness.stepFrame();
    EXPECT_EQ(me->getPage(0), nullptr);
    me->updateView(0);
    harness.stepFrame();
    ASSERT_NE(pageOf(me), nullptr);
    EXPECT_NE(pageOf(me)->getGuide(), nullptr);
}

}  // namespace
