// The game screen's way to the home screen: the on-screen back button of a classic, event or
// tutorial game saves, reports the cancel and goes home; the back key keeps the quit dialog.
#include <gtest/gtest.h>

#include "screens/game/GameGuide.h"
#include "screens/shell/BackConfirmDialog.h"
#include "screens/shell/HomeScene.h"
#include "tests/screens/game/GameSceneTestSupport.h"

namespace {

class GameSceneWayHome : public game_test::GameSceneTest {
protected:
    bool quitDialogShown() const {
        for (engine::Node* child : engine::Director::shared().getRunningScene()->getChildren())
            if (dynamic_cast<BackConfirmDialog*>(child)) return true;
        return false;
    }
};

TEST_F(GameSceneWayHome, BackButtonOfAClassicEventOrTutorialGameSavesAndGoesHome) {
    struct Case {
        const char* name;
        int event;
        bool tutorial;
    };
    const Case cases[] = {{"classic", 0, false}, {"event", 2, false}, {"tutorial", 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::RefPtr<GameState> game(c.tutorial ? PuzzleStore::shared()->newTutorialGame() : newGame(kMedium));
        game->event = c.event;
        GameScene* screen = open(game.get());
        ASSERT_NE(screen, nullptr);
        settle();
        // The tutorial game shows its controls once its overlay is done.
        if (c.tutorial) {
            ASSERT_NE(screen->getGuide(), nullptr);
            screen->getGuide()->finish();
            settle(0.5);
        }
        IVec2 cell = openCells(game.get()).front();
        enter(cell, game->puzzle->getAnswer(cell));
        clearEvents();
        ASSERT_TRUE(tapNode("btn_back"));
        ASSERT_FALSE(events().empty());
        EXPECT_EQ(events().front(), "Game_cancel_normal");
        EXPECT_EQ(paramsOf("Game_cancel_normal")["d"], c.tutorial ? "Easy" : "Medium");
        settle(1.0);
        EXPECT_NE(dynamic_cast<HomeScene*>(engine::Director::shared().getRunningScene()), nullptr);
        EXPECT_FALSE(quitDialogShown());
        // The game was saved as the game in progress of its kind.
        if (c.event == 0) {
            GameState* saved = PuzzleStore::shared()->loadDraftGame();
            ASSERT_NE(saved, nullptr);
            EXPECT_EQ(saved->cells, game->cells);
        }
    }
}

TEST_F(GameSceneWayHome, BackKeyOfAClassicGameStillOpensTheQuitDialog) {
    engine::RefPtr<GameState> game(newGame(kEasy));
    GameScene* screen = open(game.get());
    settle();
    clearEvents();
    harness.pressBack();
    settle(0.5);
    EXPECT_EQ(current(), screen);
    EXPECT_TRUE(quitDialogShown());
    EXPECT_EQ(events(), std::vector<std::string>{"Game_cancel_normal"});
}

}  // namespace
