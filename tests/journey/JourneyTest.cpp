// One player's journey through the whole game on the real app delegate and the game's assets:
// every step is a tap on what is on screen or the back key, and every stop checks what the player
// sees and what the game kept on disk.
#include "tests/journey/JourneyPlayer.h"

#include "model/CoinManager.h"
#include "model/GameState.h"
#include "model/Puzzle.h"
#include "model/PuzzleStore.h"
#include "model/Settings.h"
#include "screens/game/GameScene.h"
#include "screens/shell/HomeScene.h"
#include "screens/shell/MeScene.h"
#include "screens/shell/SkinManager.h"
#include "screens/shell/SplashScene.h"

namespace journey {
namespace {

TEST_F(JourneyTest, FromTheFirstLaunchThroughEveryScreenToASecondLaunch) {
    // First launch: the splash, then the tutorial game.
    launch();
    ASSERT_NE(waitFor<SplashScene>(0.1), nullptr);
    ASSERT_NE(waitFor<GameScene>(6), nullptr);
    ASSERT_TRUE(game()->getGame()->tutorial);
    harness.advance(1);

    // The on-screen back of the tutorial game goes home.
    tap("btn_back");
    ASSERT_NE(waitFor<HomeScene>(2), nullptr);

    // A new Medium game from home's new-game menu.
    tap("btn_new");
    harness.advance(1);
    tap("btn_medium");
    ASSERT_NE(waitFor<GameScene>(3), nullptr);
    harness.advance(1);
    EXPECT_EQ(game()->getGame()->puzzle->difficulty, kMedium);
    EXPECT_EQ(textOf("label_mistake"), "Mistakes: 0/3");

    // A hint walkthrough applied: the hinted cell is filled.
    const int creditsBefore = CoinManager::shared()->getCount();
    const int openBefore = 81 - game()->getGame()->getFillCount();
    tap("btn_hint");
    harness.advance(1);
    ASSERT_TRUE(game()->isHintShowing());
    // Next on every page; the last page's button applies the hint.
    for (int page = 0; page < 10 && game()->isHintShowing(); ++page) {
        tap("btn_next");
        harness.advance(0.6);
    }
    EXPECT_FALSE(game()->isHintShowing());
    EXPECT_EQ(CoinManager::shared()->getCount(), creditsBefore - 1);
    EXPECT_LT(81 - game()->getGame()->getFillCount(), openBefore);

    // Settings from the game screen: sound off.
    tap("btn_set");
    harness.advance(1);
    tap("btn_sound");
    harness.advance(0.5);
    EXPECT_FALSE(Settings::getBool(Settings::kSoundOn, true));
    tap("btn_close");
    harness.advance(1);

    // The theme chooser: midnight; the game screen is rebuilt on the same game.
    const std::vector<int> cells = game()->getGame()->cells;
    tap("btn_theme");
    harness.advance(1);
    tap("midnight");
    harness.advance(1);
    EXPECT_EQ(SkinManager::shared()->getSkinName(), "midnight");
    ASSERT_NE(waitFor<GameScene>(2), nullptr);
    EXPECT_EQ(game()->getGame()->cells, cells);

    // Quit from the back key's dialog, and launch again: the same screen, game and theme.
    const float elapsed = game()->getGame()->elapsed;
    harness.pressBack();
    harness.advance(0.5);
    tap("btn_leave");
    harness.stepFrame();
    EXPECT_TRUE(engine::Director::shared().hasEnded());
    relaunch();
    ASSERT_NE(waitFor<GameScene>(6), nullptr);
    EXPECT_EQ(game()->getGame()->cells, cells);
    EXPECT_NEAR(game()->getGame()->elapsed, elapsed, 1.01);
    EXPECT_EQ(SkinManager::shared()->getSkinName(), "midnight");
    EXPECT_FALSE(Settings::getBool(Settings::kSoundOn, true));
}

}  // namespace
}  // namespace journey
