// The shop and the diamond-shortage dialog: their buttons, events and back key, the shortage
// dialog closing after the shop only when more than 10 credits are held, the shortage video
// succeeding and failing, and both dialogs' exits while their scene is torn down.
#include <gtest/gtest.h>

#include "framework/Toast.h"
#include "screens/game/CollectReward.h"
#include "screens/shell/NoMoneyDialog.h"
#include "screens/shell/ShopDialog.h"
#include "tests/screens/game/CreditsTestSupport.h"

namespace {

using credits_test::CreditsTest;

// Runs the shop and the diamond-shortage dialog with a credit count set by the test, and judges
// them by the dialogs left on the scene, the events sent and the count afterwards. The usual path
// is openShortage(), then shopFrom(), which opens the shop through the shortage dialog's own
// button so that the two are linked, then closeShop(). The helpers advance the test clock before
// they return, so openings and closings have had time to play. Video outcomes are fed in as ad
// callbacks, either directly or through the base fixture's helpers.
class ShopDialogTest : public CreditsTest {
protected:
    NoMoneyDialog* openShortage() {
        auto* dialog = vantor::show<NoMoneyDialog>(0.0f);
        harness.advance(0.3);
        return dialog;
    }
    // Null means that the button could not be tapped or that no shop came up, so callers assert on
    // the result before using it.
    ShopDialog* shopFrom(NoMoneyDialog* dialog) {
        if (!tapId(dialog->content, "btn_get_more")) return nullptr;
        harness.advance(0.3);
        auto shops = onScene<ShopDialog>();
        return shops.empty() ? nullptr : shops.back();
    }
    void closeShop(ShopDialog* shop) {
        tapId(shop->content, "btn_close");
        harness.advance(0.5);
    }
};

TEST_F(ShopDialogTest, ShopShowsTenHidesTheFreeOfferAndClosesByButtonOrBackKey) {
    for (bool byBack : {false, true}) {
        // Forgets the calls of the previous round, so that the show event counts 1 in both rounds.
        java->clear();
        ShopDialog* shop = vantor::show<ShopDialog>(0.0f);
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(countEvent("Shop_diamond_show"), 1);
        auto* free = vantor::findChildById<engine::Label>(shop->content, "label_free");
        ASSERT_NE(free, nullptr);
        EXPECT_EQ(free->getString(), "10");
        ASSERT_NE(vantor::findChildById(shop->content, "btn_free"), nullptr);
        EXPECT_FALSE(vantor::findChildById(shop->content, "btn_free")->isVisible());
        harness.advance(0.3);
        // A touch outside does not close it.
        harness.tap({10, 10});
        harness.advance(0.3);
        ASSERT_EQ(onScene<ShopDialog>().size(), 1u);
        if (byBack)
            harness.pressBack();
        else
            tapId(shop->content, "btn_close");
        harness.advance(0.5);
        EXPECT_TRUE(onScene<ShopDialog>().empty());
    }
}

TEST_F(ShopDialogTest, ShortageSendsItsShowEventOnceAndCancelOnlyByItsButton) {
    NoMoneyDialog* dialog = openShortage();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(countEvent("Ad_gems_shortage_show"), 1);
    // The back key closes it without an event.
    harness.pressBack();
    harness.advance(0.5);
    EXPECT_TRUE(onScene<NoMoneyDialog>().empty());
    EXPECT_EQ(countEvent("Diamond_shortage_cancel"), 0);
    dialog = openShortage();
    ASSERT_TRUE(tapId(dialog->content, "btn_back"));
    harness.advance(0.5);
    EXPECT_TRUE(onScene<NoMoneyDialog>().empty());
    EXPECT_EQ(countEvent("Diamond_shortage_cancel"), 1);
    // The recorded calls were not cleared in between, so this is one show event for each of the
    // two openings.
    EXPECT_EQ(countEvent("Ad_gems_shortage_show"), 2);
}

TEST_F(ShopDialogTest, ShortageClosesAfterTheShopOnlyAboveTenCredits) {
    struct Case {
        int creditsWhenShopCloses;
        bool shortageStays;
    };
    // 10 and 11 sit on either side of the limit: with exactly 10 credits the shortage dialog
    // stays, with 11 it goes.
    for (Case c : {Case{5, true}, Case{10, true}, Case{11, false}, Case{40, false}}) {
        SCOPED_TRACE(c.creditsWhenShopCloses);
        setCredits(5);
        java->clear();
        NoMoneyDialog* dialog = openShortage();
        // With 11 or 40 credits the dialog leaves the scene when the shop closes. This reference
        // keeps it alive, because getShop() is read after that.
        engine::RefPtr<NoMoneyDialog> keep(dialog);
        ShopDialog* shop = shopFrom(dialog);
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(countEvent("Diamond_shortage_diamond_click"), 1);
        EXPECT_EQ(dialog->getShop(), shop);
        // The shop opens over the shortage dialog.
        EXPECT_EQ(onScene<NoMoneyDialog>().size(), 1u);
        // The shortage was opened with 5 credits; changing the count while the shop is open shows
        // that the value at the shop's closing decides.
        setCredits(c.creditsWhenShopCloses);
        closeShop(shop);
        EXPECT_EQ(dialog->getShop(), nullptr);
        EXPECT_EQ(onScene<NoMoneyDialog>().size(), c.shortageStays ? 1u : 0u);
        if (c.shortageStays) {
            // Clears away the dialog that stayed, so the next round starts with none on the scene.
            harness.pressBack();
            harness.advance(0.5);
        }
        EXPECT_TRUE(onScene<NoMoneyDialog>().empty());
    }
}

TEST_F(ShopDialogTest, ShortageVideoWatchedGivesTenThroughTheRewardDialog) {
    setCredits(2);
    CoinHud* counter = placeCounter();
    NoMoneyDialog* dialog = openShortage();
    ASSERT_TRUE(tapId(dialog->content, "btn_ad"));
    EXPECT_EQ(adsShown(), std::vector<int>{3});
    harness.advance(0.5);
    // The shortage dialog has closed by the time the video plays.
    EXPECT_TRUE(onScene<NoMoneyDialog>().empty());
    EXPECT_EQ(countEvent("Ad_gems_shortage_video_click"), 1);
    videoWatched();
    auto rewards = onScene<CollectReward>();
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0]->getCount(), 10);
    harness.advance(0.3);
    // Showing the reward dialog pays nothing yet; the 10 credits are added by the collect button.
    EXPECT_EQ(CoinManager::shared()->getCount(), 2);
    ASSERT_TRUE(tapId(rewards[0]->content, "btn_collect"));
    // The stored count jumps from 2 to 12 within the tap, while the counter on screen still shows
    // 2 and catches up during the next 0.55 s.
    EXPECT_EQ(CoinManager::shared()->getCount(), 12);
    EXPECT_EQ(shown(counter), "2");
    harness.advance(0.55);
    EXPECT_EQ(shown(counter), "12");
    EXPECT_EQ(diamondSounds(), 1);
}

TEST_F(ShopDialogTest, ShortageVideoFailingShowsTheToastAndGivesNothing) {
    setCredits(2);
    NoMoneyDialog* dialog = openShortage();
    ASSERT_TRUE(tapId(dialog->content, "btn_ad"));
    harness.advance(0.5);
    videoFailed();
    EXPECT_EQ(onScene<vantor::Toast>().size(), 1u);
    EXPECT_TRUE(onScene<CollectReward>().empty());
    // A close that arrives after the failure shows no dialog either.
    Java_com_quelvix_ad_AdProvider_onRewardAdClosed(nullptr, nullptr);
    // A long wait, so that a reward dialog opened with a delay would be caught as well.
    harness.advance(2.0);
    EXPECT_TRUE(onScene<CollectReward>().empty());
    EXPECT_EQ(CoinManager::shared()->getCount(), 2);
}

TEST_F(ShopDialogTest, VideoClosedBeforeItsRewardGivesNothing) {
    setCredits(2);
    NoMoneyDialog* dialog = openShortage();
    ASSERT_TRUE(tapId(dialog->content, "btn_ad"));
    Java_com_quelvix_ad_AdProvider_onRewardAdStarted(nullptr, nullptr);
    // The video started and closed with no reward callback in between, and a close alone must not
    // pay.
    Java_com_quelvix_ad_AdProvider_onRewardAdClosed(nullptr, nullptr);
    harness.advance(1.0);
    EXPECT_TRUE(onScene<CollectReward>().empty());
    EXPECT_EQ(CoinManager::shared()->getCount(), 2);
}

TEST_F(ShopDialogTest, SceneTornDownUnderShopAndShortageWithEnoughCreditsActsOnNeither) {
    setCredits(5);
    CoinHud* counter = placeCounter();
    // The counter, the layout and the dialog are all inspected after their scene is gone, so the
    // test holds its own reference to each.
    engine::RefPtr<CoinHud> keptCounter(counter);
    engine::RefPtr<engine::Node> keptLayout(layout);
    NoMoneyDialog* dialog = openShortage();
    engine::RefPtr<NoMoneyDialog> keptDialog(dialog);
    ASSERT_NE(shopFrom(dialog), nullptr);
    // With the dialogs open the counter is a direct child of the scene. The loop after the
    // teardown checks that it was not moved into the dying layout.
    ASSERT_EQ(counter->getParent(), scene);
    // 20 is above the limit of 10, so an ordinary closing of the shop would now dismiss the
    // shortage dialog too. The teardown must not set that off.
    setCredits(20);
    // The whole scene goes: the shop's exit runs while everything else is leaving too.
    harness.runScene();
    harness.advance(0.5);
    EXPECT_FALSE(dialog->isRunning());
    // The dialog left together with its scene; no dismissal of its own was begun on the way out.
    EXPECT_FALSE(dialog->isDismissing());
    for (engine::Node* child : layout->getChildren()) EXPECT_NE(child, counter);
    EXPECT_EQ(CoinManager::shared()->getCount(), 20);
}

}  // namespace
