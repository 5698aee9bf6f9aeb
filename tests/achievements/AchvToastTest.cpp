// The announcement of arrived achievements: the toast over a game, the queue behind it, a row's
// tap opening the achievement dialog over the paused game, and the dialog itself.
#include "achievements/NewAchvToast.h"

#include <gtest/gtest.h>

#include "achievements/AchievementDialog.h"
#include "achievements/AchievementView.h"
#include "achievements/AchvToastItem.h"
#include "engine/render/Label.h"
#include "engine/ui/ListView.h"
#include "framework/AttributeValues.h"
#include "framework/NodeHelpers.h"
#include "framework/StatefulScene.h"
#include "framework/TableView.h"
#include "screens/game/GameScene.h"
#include "screens/game/GameWin.h"
#include "services/AdManager.h"
#include "tests/screens/shell/ShellTestSupport.h"

namespace {

class AchvToastTest : public shell_test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        NewAchvToast::resetForTesting();
    }
    void TearDown() override {
        NewAchvToast::resetForTesting();
        ShellTest::TearDown();
        // The catalogue's own tests in this program expect an empty frame cache.
        engine::SpriteFrameCache::shared().removeSpriteFramesFromFile("res/common.plist");
    }
    GameScene* openGame() {
        GameScene* game = vantor::createScene<GameScene>(PuzzleStore::shared()->newGame(kMedium), false);
        if (!game) return nullptr;
        harness.runScene(game);
        harness.advance(1.0);
        return game;
    }
    // Enters the right digit into the first open cell through the game screen.
    void enterRightDigit(GameScene* game) {
        GameState* state = game->getGame();
        for (int i = 0; i < 81; ++i) {
            IVec2 cell(i % 9, i / 9);
            if (state->puzzle->getNumber(cell) != 0 || state->cells[size_t(i)] != 0) continue;
            state->setSelectedCell(cell);
            game->fillNumber(cell, state->puzzle->getAnswer(cell));
            return;
        }
    }
    template <class T>
    std::vector<T*> onScene(engine::Node* scene) {
        std::vector<T*> found;
        for (engine::Node* child : scene->getChildren())
            if (auto* t = dynamic_cast<T*>(child)) found.push_back(t);
        return found;
    }
    AchvToastItem* row(NewAchvToast* toast, int i) {
        return toast ? dynamic_cast<AchvToastItem*>(toast->getList()->getItem(i)) : nullptr;
    }
    static bool paused(GameScene* game) { return game->getChildByName(GameScene::kPauseOverlayName) != nullptr; }
};

TEST_F(AchvToastTest, ArrivalDuringAGameDropsInAndASecondArrivalWaitsItsTurn) {
    GameScene* game = openGame();
    ASSERT_NE(game, nullptr);
    enterRightDigit(game);
    NewAchvToast* toast = NewAchvToast::getCurrent();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->getParent(), game);
    EXPECT_EQ(toast->getLocalZOrder(), NewAchvToast::kZOrder);
    ASSERT_EQ(toast->getList()->getItems().size(), 1u);
    EXPECT_EQ(row(toast, 0)->getItem().getType(), 0);
    EXPECT_EQ(row(toast, 0)->getDesc()->getString(), CareerAchvItem(0).getDesc());
    EXPECT_EQ(countEvent("Achievement_popup_show"), 1);
    EXPECT_EQ(toast->getContentSize(), engine::Size(734, 150));

    // It waits 0.5 s above its place, then drops 100 in 0.3 s while fading in.
    const float restY = vantor::getSafeAreaRect().getMaxY() - 20 - 75;
    harness.stepFrame();
    EXPECT_EQ(toast->getOpacity(), 0);
    EXPECT_NEAR(toast->getPositionY(), restY + 100, 0.01f);
    harness.advance(0.9);
    EXPECT_EQ(toast->getOpacity(), 255);
    EXPECT_NEAR(toast->getPositionY(), restY, 0.01f);
    EXPECT_NEAR(toast->getPositionX(), 375, 0.01f);

    // A second arrival while it shows: queued, not stacked.
    NewAchvToast::show({CareerAchvItem(1)});
    EXPECT_EQ(NewAchvToast::pendingCount(), 1u);
    EXPECT_EQ(onScene<NewAchvToast>(game).size(), 1u);

    // 3.5 s after it came the first leaves (0.3 s), and the waiting one follows.
    harness.advance(2.5);
    EXPECT_EQ(NewAchvToast::getCurrent(), toast);
    harness.advance(0.5);
    EXPECT_EQ(NewAchvToast::pendingCount(), 0u);
    NewAchvToast* second = NewAchvToast::getCurrent();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(row(second, 0)->getItem().getType(), 1);
    EXPECT_EQ(onScene<NewAchvToast>(game).size(), 1u);
    EXPECT_EQ(countEvent("Achievement_popup_show"), 2);
    harness.advance(4.0);
    EXPECT_EQ(NewAchvToast::getCurrent(), nullptr);
    EXPECT_TRUE(onScene<NewAchvToast>(game).empty());
    EXPECT_FALSE(paused(game));
}

TEST_F(AchvToastTest, ARowOpensTheDialogOverThePausedGameAndClosingItResumes) {
    GameScene* game = openGame();
    ASSERT_NE(game, nullptr);
    NewAchvToast::show({CareerAchvItem(0), CareerAchvItem(1)});
    harness.advance(0.9);
    NewAchvToast* toast = NewAchvToast::getCurrent();
    ASSERT_NE(toast, nullptr);
    const float elapsed = game->getGame()->elapsed;

    ASSERT_TRUE(tapNode(row(toast, 0)));
    EXPECT_EQ(countEvent("Achievement_popup_click"), 1);
    EXPECT_TRUE(toast->hasOpenedDialog());
    EXPECT_TRUE(paused(game));
    auto dialogs = onScene<AchievementDialog>(game);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]->getLocalZOrder(), 500);
    // The whole list, below the dialog's header.
    AchievementView* view = dialogs[0]->getView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getTable()->getLayout().total(), 45);
    EXPECT_EQ(view->getContentSize().height, dialogs[0]->content->getContentSize().height - 148);

    // The dialog opens once per toast (the other row lies under the dialog now).
    toast->showAchvDialog(CareerAchvItem(1));
    EXPECT_EQ(onScene<AchievementDialog>(game).size(), 1u);
    harness.advance(0.5);
    EXPECT_EQ(onScene<AchievementDialog>(game).size(), 1u);
    EXPECT_EQ(NewAchvToast::getCurrent(), nullptr);
    EXPECT_TRUE(onScene<NewAchvToast>(game).empty());
    // The clock stands while the list is open.
    harness.advance(2.0);
    EXPECT_EQ(game->getGame()->elapsed, elapsed);

    ASSERT_TRUE(tapNode(vantor::findChildById(dialogs[0], "btn_close")));
    harness.advance(0.5);
    EXPECT_TRUE(onScene<AchievementDialog>(game).empty());
    EXPECT_FALSE(paused(game));
    harness.advance(2.0);
    EXPECT_GT(game->getGame()->elapsed, elapsed);
}

TEST_F(AchvToastTest, AGamePausedBeforeTheTapStaysPausedAfterTheDialog) {
    GameScene* game = openGame();
    game->pauseGame();
    // Arriving after the pause, the toast lies above the pause overlay and its row takes the tap.
    NewAchvToast::show({CareerAchvItem(0)});
    harness.advance(0.9);
    NewAchvToast* toast = NewAchvToast::getCurrent();
    ASSERT_NE(toast, nullptr);
    ASSERT_TRUE(tapNode(row(toast, 0)));
    auto dialogs = onScene<AchievementDialog>(game);
    ASSERT_EQ(dialogs.size(), 1u);
    dialogs[0]->dismiss();
    harness.advance(0.5);
    EXPECT_TRUE(paused(game));
}

TEST_F(AchvToastTest, TheWinsAnnouncementLiesOverTheWonDialogAndTakesItsTap) {
    GameScene* game = openGame();
    ASSERT_NE(game, nullptr);
    // Every open cell through the game screen, as a player solves it.
    GameState* state = game->getGame();
    for (int i = 0; i < 81; ++i) {
        IVec2 cell(i % 9, i / 9);
        if (state->puzzle->getNumber(cell) != 0) continue;
        state->setSelectedCell(cell);
        game->fillNumber(cell, state->puzzle->getAnswer(cell));
    }
    ASSERT_TRUE(game->isWon());
    ASSERT_EQ(onScene<GameWin>(game).size(), 1u);
    // The first-step toasts of the play go first; then the win's own arrivals (the first medium
    // puzzle solved) come 1.6 s after the win, while the won dialog covers the board.
    NewAchvToast* toast = nullptr;
    for (int step = 0; step < 60 && !toast; ++step) {
        harness.advance(0.5);
        NewAchvToast* now = NewAchvToast::getCurrent();
        if (now && row(now, 0) && row(now, 0)->getItem().getType() >= 4) toast = now;
    }
    ASSERT_NE(toast, nullptr);
    harness.advance(0.9);
    EXPECT_EQ(toast->getOpacity(), 255);
    ASSERT_TRUE(tapNode(row(toast, 0)));
    EXPECT_EQ(countEvent("Achievement_popup_click"), 1);
    EXPECT_EQ(onScene<AchievementDialog>(game).size(), 1u);
}

TEST_F(AchvToastTest, ADialogOpenedAfterTheToastLiesOverIt) {
    GameScene* game = openGame();
    ASSERT_NE(game, nullptr);
    NewAchvToast::show({CareerAchvItem(0)});
    harness.advance(0.9);
    NewAchvToast* toast = NewAchvToast::getCurrent();
    ASSERT_NE(toast, nullptr);
    ASSERT_NE(vantor::show<AchievementDialog>(CareerAchvItem(1)), nullptr);
    harness.advance(0.5);
    tapNode(row(toast, 0));
    EXPECT_EQ(countEvent("Achievement_popup_click"), 0);
    EXPECT_FALSE(toast->hasOpenedDialog());
}

TEST_F(AchvToastTest, ArrivalsOutsideAGameShowOnTheRunningScene) {
    engine::Scene* scene = harness.runScene();
    NewAchvToast::show({});
    EXPECT_EQ(NewAchvToast::getCurrent(), nullptr);
    NewAchvToast::show({CareerAchvItem(11000)});
    NewAchvToast* toast = NewAchvToast::getCurrent();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->getParent(), scene);
    harness.advance(0.9);
    // A tap with no game opens the dialog all the same.
    ASSERT_TRUE(tapNode(row(toast, 0)));
    EXPECT_EQ(onScene<AchievementDialog>(scene).size(), 1u);
}

TEST_F(AchvToastTest, ToastOfFiveShowsThreeAndAHalfRows) {
    harness.runScene();
    std::vector<CareerAchvItem> items;
    for (int id : {0, 1, 2, 3, 4}) items.emplace_back(id);
    NewAchvToast* toast = vantor::create<NewAchvToast>(items);
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->getContentSize(), engine::Size(734, 375));
    EXPECT_EQ(toast->getList()->getContentSize(), engine::Size(720, 315));
    EXPECT_EQ(toast->getList()->getPosition(), engine::Vec2(7, 30));
    EXPECT_EQ(toast->getList()->getItems().size(), 5u);
    EXPECT_EQ(row(toast, 4)->getContentSize(), engine::Size(720, 90));
    // Three rows fit whole.
    NewAchvToast* three = vantor::create<NewAchvToast>(std::vector<CareerAchvItem>(items.begin(), items.begin() + 3));
    EXPECT_EQ(three->getContentSize(), engine::Size(734, 330));
}

TEST_F(AchvToastTest, MidnightRowIconsCarryOneMask) {
    SkinManager::shared()->load("midnight");
    Settings::set(Settings::kSkinName, std::string("midnight"));
    harness.runScene();
    NewAchvToast* toast = vantor::create<NewAchvToast>(std::vector<CareerAchvItem>{CareerAchvItem(1000)});
    ASSERT_NE(toast, nullptr);
    engine::Node* icon = row(toast, 0)->getIcon();
    ASSERT_NE(icon, nullptr);
    EXPECT_NE(vantor::findChildById(icon, "_mask"), nullptr);
    EXPECT_NEAR(icon->getContentSize().width * icon->getScaleX(), 78, 0.01f);
}

TEST_F(AchvToastTest, DialogHidesTheBannerWhileOpenAndClosesOnATouchOutside) {
    engine::Scene* scene = harness.runScene();
    AdManager::shared()->showBanner();
    AchievementDialog* dialog = vantor::show<AchievementDialog>(CareerAchvItem(0));
    ASSERT_NE(dialog, nullptr);
    harness.stepFrame();
    EXPECT_FALSE(AdManager::shared()->isBannerShowing());
    // The back key does not close it.
    harness.pressBack();
    harness.advance(0.5);
    EXPECT_EQ(onScene<AchievementDialog>(scene).size(), 1u);
    // Above the content: outside it.
    harness.tap(engine::Vec2(375, harness.kDesignSize.height - 20));
    harness.advance(0.5);
    EXPECT_TRUE(onScene<AchievementDialog>(scene).empty());
    EXPECT_TRUE(AdManager::shared()->isBannerShowing());
    AdManager::shared()->hideBanner();
}

}  // namespace
