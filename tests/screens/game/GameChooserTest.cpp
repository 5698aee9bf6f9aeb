// The new-game menu: its panel geometry, the callback codes of each way out, new games and the
// stored level, the restart, and the banner it hides and gives back.
#include "screens/game/GameChooser.h"

#include "daily_events/DailyScene.h"
#include "model/Settings.h"
#include "tests/screens/game/GameSceneTestSupport.h"

namespace game_test {
namespace {

// Fixture for the menu tests. Menus opened through openMenu() append their callback codes to
// codes; a menu the game screen opens itself through btn_new leaves codes untouched. The callback
// captures this, so it must not run after the fixture is gone.
class GameChooserTest : public GameSceneTest {
protected:
    // Opens the menu on the running scene, recording its callback codes.
    GameChooser* openMenu() {
        // The menu can be null, so callers assert on the result before using it. The 0.3 s lets it
        // finish opening before a test measures or taps it.
        GameChooser* menu = vantor::show<GameChooser>(0.0f);
        if (menu) menu->setCallback([this](int code) { codes.push_back(code); });
        harness.advance(0.3);
        return menu;
    }
    std::vector<int> codes;
};

TEST_F(GameChooserTest, SixButtonsAreStackedOnAPanelAtTheBottom) {
    harness.runScene();
    GameChooser* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_FLOAT_EQ(menu->content->getContentSize().height, 722);
    EXPECT_FLOAT_EQ(menu->content->getPositionY(), 361);
    // Centres from top to bottom, 102 apart: 597 - 102 = 495, down to 87. The loop indexes this
    // array by kButtonCount, so a button added to the menu needs an entry here too. The panel's
    // centre at 361 is half its height of 722, which puts its lower edge at 0.
    const float ys[] = {597, 495, 393, 291, 189, 87};
    for (int i = 0; i < GameChooser::kButtonCount; ++i) {
        engine::Node* button = vantor::findChildById(menu->content, GameChooser::kButtonIds[i]);
        ASSERT_NE(button, nullptr) << GameChooser::kButtonIds[i];
        EXPECT_TRUE(button->isVisible());
        EXPECT_FLOAT_EQ(button->getPositionY(), ys[i]) << GameChooser::kButtonIds[i];
    }
    // 102 of 255 is 40 % opacity.
    EXPECT_EQ(menu->getOpacity(), 102);
}

TEST_F(GameChooserTest, ChoosingExpertOpensANewGameStoresTheLevelAndReportsOneThenZero) {
    harness.runScene();
    ASSERT_NE(openMenu(), nullptr);
    ASSERT_TRUE(tapNode("btn_expert"));
    // The whole vector is compared, so the order counts and a repeated code would fail as well.
    EXPECT_EQ(codes, (std::vector<int>{1, 0}));
    // The default of 0 differs from the expected 3, so a level that was never stored fails here.
    EXPECT_EQ(Settings::getInt(Settings::kUsetCurrentLevel, 0), 3);
    settle(1.0);
    ASSERT_NE(current(), nullptr);
    EXPECT_EQ(current()->getGame()->puzzle->difficulty, kExpert);
    EXPECT_TRUE(current()->getGame()->isNew());
}

TEST_F(GameChooserTest, ChoosingHardEndsTheRecordingOfTheUnfinishedGameButKeepsItsRecord) {
    engine::RefPtr<GameState> game = newGame(kEasy);
    open(game.get());
    settle();
    // One correct digit gives the store an unfinished classic game, which the next assertion
    // confirms before the menu is used.
    const IVec2 c = openCells(game.get()).front();
    enter(c, game->puzzle->getAnswer(c));
    ASSERT_NE(PuzzleStore::shared()->loadDraftGame(), nullptr);
    ASSERT_TRUE(tapNode("btn_new"));
    harness.advance(0.3);
    ASSERT_TRUE(tapNode("btn_hard"));
    // The old session ended (the new screen opened its own for the Hard game).
    ASSERT_NE(UserBehaviorStore::shared()->getPack(), nullptr);
    EXPECT_EQ(UserBehaviorStore::shared()->getPack()->state.puzzle->difficulty, kHard);
    // Compared by pointer: the Easy game itself must still be the classic draft, although the
    // recording has moved on to Hard.
    EXPECT_EQ(PuzzleStore::shared()->getDraftGames().classic.get(), game.get());
}

TEST_F(GameChooserTest, ATouchOutsideClosesWithOneAndGivesTheBannerBack) {
    harness.runScene();
    AdManager::shared()->showBanner();
    engine::RefPtr<GameChooser> menu(openMenu());  // kept to look at after it leaves
    ASSERT_NE(menu.get(), nullptr);
    EXPECT_FALSE(AdManager::shared()->isBannerShowing());
    // The panel reaches up to 361 + 361 = 722, so y = 1250 is well outside it.
    harness.tap({375, 1250});  // above the panel
    harness.advance(0.3);
    EXPECT_EQ(codes, std::vector<int>{1});
    EXPECT_TRUE(AdManager::shared()->isBannerShowing());
    EXPECT_EQ(menu->getParent(), nullptr);
}

TEST_F(GameChooserTest, TheBackKeyClosesAndAHiddenBannerStaysHidden) {
    harness.runScene();
    // Hidden before the menu opens, so closing must restore the earlier state and not simply show
    // the banner.
    AdManager::shared()->hideBanner();
    ASSERT_NE(openMenu(), nullptr);
    harness.pressBack();
    harness.advance(0.3);
    EXPECT_EQ(codes, std::vector<int>{1});
    EXPECT_FALSE(AdManager::shared()->isBannerShowing());
}

TEST_F(GameChooserTest, DailyFromAnUnfinishedGameEndsItsRecordingAndRecordsTheScreen) {
    engine::RefPtr<GameState> game = newGame(kEasy);
    open(game.get());
    settle();
    ASSERT_TRUE(tapNode("btn_new"));
    harness.advance(0.3);
    ASSERT_NE(UserBehaviorStore::shared()->getPack(), nullptr);
    ASSERT_TRUE(tapNode("btn_daily"));
    EXPECT_EQ(codes, std::vector<int>{});  // the menu was opened by the button, without a callback
    settle(1.0);
    // The calendar opens; the classic game's screen is recorded below it and its session closed.
    ASSERT_EQ(vantor::SceneStack::globalStack.size(), 1u);
    EXPECT_EQ(vantor::SceneStack::globalStack.top()->objects.get<GameState>("state"), game.get());
    EXPECT_NE(dynamic_cast<DailyScene*>(engine::Director::shared().getRunningScene()), nullptr);
    // Unlike the choice of Hard, no new game follows here, so no recording is open afterwards.
    EXPECT_EQ(UserBehaviorStore::shared()->getPack(), nullptr);
}

TEST_F(GameChooserTest, RestartWithoutAGameScreenOnlyCloses) {
    engine::Scene* home = harness.runScene();
    ASSERT_NE(openMenu(), nullptr);
    ASSERT_TRUE(tapNode("btn_restart"));
    harness.advance(0.3);
    EXPECT_EQ(codes, std::vector<int>{1});
    // With a plain scene running there is no game to restart, so the same scene must stay.
    EXPECT_EQ(engine::Director::shared().getRunningScene(), home);
}

TEST_F(GameChooserTest, RestartOnTheGameScreenRestartsItsGame) {
    engine::RefPtr<GameState> game = newGame(kMedium);
    GameScene* screen = open(game.get());
    settle();
    const IVec2 c = openCells(game.get()).front();
    enter(c, game->puzzle->getAnswer(c));
    ASSERT_NE(openMenu(), nullptr);
    // Cleared after the menu is open, so the first event seen below comes from the restart tap.
    clearEvents();
    ASSERT_TRUE(tapNode("btn_restart"));
    EXPECT_EQ(events().front(), "Game_fail_normal");
    settle(1.0);
    ASSERT_NE(current(), nullptr);
    EXPECT_NE(current(), screen);
    // The digit entered above must be gone: the new screen holds a game without progress.
    EXPECT_TRUE(current()->getGame()->isNew());
}

}  // namespace
}  // namespace game_test
