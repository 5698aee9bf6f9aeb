// The settings dialog's help button as players reach it, from the home screen's and the game
// screen's settings buttons: it opens the tutorial game, and going back leads to the home screen.
#include <gtest/gtest.h>

#include "framework/NodeHelpers.h"
#include "framework/SceneStack.h"
#include "model/GameState.h"
#include "screens/game/GameScene.h"
#include "screens/shell/HomeScene.h"
#include "screens/shell/SettingDialog.h"
#include "tests/screens/shell/ShellTestSupport.h"

namespace {

class SettingHelpTest : public shell_test::ShellTest {
protected:
    // The settings dialog on the running scene, or null.
    SettingDialog* openSettings() {
        for (engine::Node* child : harness.runningScene()->getChildren())
            if (auto* dialog = dynamic_cast<SettingDialog*>(child)) return dialog;
        return nullptr;
    }
    // Taps help in the open settings dialog and lets the transition into the game finish.
    GameScene* tapHelp() {
        SettingDialog* dialog = openSettings();
        if (!dialog || !tapNode(vantor::findChildById(dialog->content, "btn_help"))) return nullptr;
        harness.advance(1.5);
        return GameScene::getCurrent();
    }
};

TEST_F(SettingHelpTest, HelpFromTheHomeScreenOpensTheTutorialGameAndBackLeadsHome) {
    harness.runScene(vantor::createScene<HomeScene>());
    harness.advance(0.5);
    ASSERT_TRUE(tapNode(vantor::findChildById(harness.runningScene(), "btn_setting")));
    harness.advance(0.5);
    ASSERT_NE(openSettings(), nullptr);

    GameScene* tutorial = tapHelp();
    ASSERT_NE(tutorial, nullptr);
    ASSERT_NE(tutorial->getGame(), nullptr);
    EXPECT_TRUE(tutorial->getGame()->tutorial);
    EXPECT_TRUE(tutorial->getGame()->isNew());
    EXPECT_EQ(countEvent("Tutorial_click"), 1);
    // The home screen's record waits under the game for the way back.
    ASSERT_EQ(vantor::SceneStack::globalStack.size(), 1u);
    engine::Scene* back = vantor::SceneStack::globalStack.top()->restore();
    EXPECT_NE(dynamic_cast<HomeScene*>(back), nullptr);
}

TEST_F(SettingHelpTest, HelpFromTheGameScreenReplacesTheGameByTheTutorial) {
    engine::RefPtr<GameState> game(PuzzleStore::shared()->newGame(kHard));
    ASSERT_NE(game.get(), nullptr);
    harness.runScene(vantor::createScene<GameScene>(game.get(), false));
    harness.advance(1.0);
    GameScene* screen = GameScene::getCurrent();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(tapNode(vantor::findChildById(screen, "btn_set")));
    harness.advance(0.5);
    ASSERT_NE(openSettings(), nullptr);

    GameScene* tutorial = tapHelp();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_NE(tutorial, screen);
    ASSERT_NE(tutorial->getGame(), nullptr);
    EXPECT_NE(tutorial->getGame(), game.get());
    EXPECT_TRUE(tutorial->getGame()->tutorial);
    EXPECT_EQ(countEvent("Tutorial_click"), 1);
    // The game screen leaves no record of itself: the tutorial's way back is the home screen.
    EXPECT_TRUE(vantor::SceneStack::globalStack.empty());
}

}  // namespace
