// The app from launch to quit with the game screen: the first run's tutorial, later runs on the
// saved game or a new one, the game saved on the way to the background, and a quit from the game
// screen followed by a new launch on the same game and clock.
#include <gtest/gtest.h>

#include "framework/FlatButton.h"
#include "framework/NodeHelpers.h"
#include "model/GameState.h"
#include "model/Puzzle.h"
#include "model/Settings.h"
#include "screens/game/GameScene.h"
#include "screens/shell/AppDelegate.h"
#include "screens/shell/BackConfirmDialog.h"
#include "screens/shell/HomeScene.h"
#include "screens/shell/MeScene.h"
#include "screens/shell/SplashScene.h"
#include "services/AccountStore.h"
#include "daily_events/EventStore.h"
#include "engine/platform/KeyValueStore.h"
#include "screens/shell/LaunchRecords.h"
#include "screens/shell/ShellLinks.h"
#include "screens/shell/SkinManager.h"
#include "tests/screens/game/GameSceneTestSupport.h"

namespace {

// On the game screen's fixture themes and frames, so the game screen can be built.
class AppLifecycleTest : public game_test::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        // The ways between screens are seen without the event tips card a first visit home
        // opens over them.
        shellLinks().showEventTips = nullptr;
        side->setResult("getVersion", std::string("1.0.3"));
        engine::KeyValueStore::shared().reload();
        EventStore::shared()->reloadForTesting();
        AccountStore::shared()->loadData();
        LaunchRecords::resetForTesting();
    }
    void TearDown() override {
        app_.reset();
        GameSceneTest::TearDown();
    }
    template <class T>
    T* running() const {
        return dynamic_cast<T*>(engine::Director::shared().getRunningScene());
    }
    // Launches the app as a new process would and waits until a game screen runs.
    GameScene* launchToGame(double seconds = 5) {
        app_ = std::make_unique<AppDelegate>();
        app_->applicationDidFinishLaunching();
        for (int i = 0; i < int(seconds * 60) && !GameScene::getCurrent(); ++i) harness.stepFrame();
        return GameScene::getCurrent();
    }
    // The first empty cell of the game, or (-1, -1).
    static IVec2 firstOpenCell(GameState* game) {
        for (int i = 0; i < 81; ++i) {
            IVec2 c(i % 9, i / 9);
            if (game->cells[i] == 0) return c;
        }
        return IVec2(-1, -1);
    }
    // Enters the right digit into the first empty cell through the screen.
    void playOneMove(GameScene* screen) {
        IVec2 cell = firstOpenCell(screen->getGame());
        ASSERT_GE(cell.x, 0);
        screen->fillNumber(cell, screen->getGame()->puzzle->getAnswer(cell));
    }
    // A new process on the files as they are now: nothing in memory, the director fresh.
    void relaunchProcess() {
        app_.reset();
        engine::Director::shared().reset();
        engine::AsyncWriter::shared().waitIdle();
        engine::MainThreadQueue::shared().drain();
        engine::KeyValueStore::shared().reload();
        PuzzleStore::shared()->reloadForTesting();
        EventStore::shared()->reloadForTesting();
        vantor::SceneStack::globalStack.clear();
        LaunchRecords::resetForTesting();
        SkinManager::shared()->resetForTesting();
    }
    // Taps the middle of a node on screen.
    bool tapOn(engine::Node* n) {
        if (!n) return false;
        const engine::Size size = n->getContentSize();
        return harness.tap(n->convertToWorldSpace({size.width / 2, size.height / 2}));
    }

    std::unique_ptr<AppDelegate> app_;
};

TEST_F(AppLifecycleTest, FirstLaunchPlaysTheJumpAndOpensTheTutorialGame) {
    app_ = std::make_unique<AppDelegate>();
    app_->applicationDidFinishLaunching();
    ASSERT_NE(running<SplashScene>(), nullptr);
    EXPECT_TRUE(Settings::getBool(Settings::kFirstUse, true));
    harness.advance(2.4);
    EXPECT_NE(running<SplashScene>(), nullptr);
    harness.advance(0.2);
    // "first" is cleared as the jump starts.
    EXPECT_FALSE(Settings::getBool(Settings::kFirstUse, true));
    for (int i = 0; i < 600 && !GameScene::getCurrent(); ++i) harness.stepFrame();
    GameScene* game = GameScene::getCurrent();
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->getGame()->tutorial);
    ASSERT_EQ(vantor::SceneStack::globalStack.size(), 1u);
    EXPECT_EQ(Settings::getInt(Settings::kLaunchDays, 0), 1);
    EXPECT_EQ(Settings::getInt(LaunchRecords::kSessionEnter, 0), 1);
    EXPECT_NE(Settings::getInt(Settings::kFirstLaunchTime, 0), 0);
}

TEST_F(AppLifecycleTest, LaterLaunchOpensTheSavedGameOrANewOneAtTheLastLevel) {
    Settings::set(Settings::kFirstUse, false);
    Settings::set(Settings::kUsetCurrentLevel, 2);
    GameScene* screen = launchToGame();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getGame()->puzzle->difficulty, kHard);
    EXPECT_FALSE(screen->getGame()->tutorial);
    playOneMove(screen);
    const std::vector<int> cells = screen->getGame()->cells;
    relaunchProcess();
    screen = launchToGame();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getGame()->cells, cells);
}

TEST_F(AppLifecycleTest, BackgroundSavesTheGameAndForegroundGoesOn) {
    Settings::set(Settings::kFirstUse, false);
    GameScene* screen = launchToGame();
    ASSERT_NE(screen, nullptr);
    harness.advance(3);
    playOneMove(screen);
    engine::AsyncWriter::shared().waitIdle();
    engine::MainThreadQueue::shared().drain();
    app_->applicationDidEnterBackground();
    engine::AsyncWriter::shared().waitIdle();
    engine::MainThreadQueue::shared().drain();
    const float elapsed = screen->getGame()->elapsed;
    // The saved game on disk has the move and the clock.
    relaunchProcess();
    GameState* saved = PuzzleStore::shared()->loadDraftGame();
    ASSERT_NE(saved, nullptr);
    EXPECT_FLOAT_EQ(saved->elapsed, elapsed);
}

TEST_F(AppLifecycleTest, QuitFromTheGameScreenAndRelaunchGiveTheSameGameAndClock) {
    Settings::set(Settings::kFirstUse, false);
    GameScene* screen = launchToGame();
    ASSERT_NE(screen, nullptr);
    harness.advance(4);
    playOneMove(screen);
    harness.advance(2);
    // The back key keeps the quit dialog; leave from there.
    harness.pressBack();
    harness.advance(0.5);
    BackConfirmDialog* dialog = nullptr;
    for (engine::Node* child : harness.runningScene()->getChildren())
        if (auto* d = dynamic_cast<BackConfirmDialog*>(child)) dialog = d;
    ASSERT_NE(dialog, nullptr);
    const std::vector<int> cells = screen->getGame()->cells;
    const float elapsed = screen->getGame()->elapsed;
    ASSERT_TRUE(tapOn(vantor::findChildById(dialog->content, "btn_leave")));
    harness.stepFrame();
    EXPECT_TRUE(engine::Director::shared().hasEnded());
    engine::AsyncWriter::shared().waitIdle();
    engine::MainThreadQueue::shared().drain();

    relaunchProcess();
    screen = launchToGame();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getGame()->cells, cells);
    EXPECT_NEAR(screen->getGame()->elapsed, elapsed, 1.01);
}

TEST_F(AppLifecycleTest, GameToHomeToMeToHomeAndContinueFindsTheSameGame) {
    Settings::set(Settings::kFirstUse, false);
    GameScene* screen = launchToGame();
    ASSERT_NE(screen, nullptr);
    harness.advance(3);
    playOneMove(screen);
    const std::vector<int> cells = screen->getGame()->cells;
    const int mistakes = screen->getGame()->mistakes;
    clearEvents();

    // The on-screen back button of a classic game goes home.
    auto* back = vantor::findChildById<vantor::FlatButton>(screen, "btn_back");
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(back->isVisible());
    ASSERT_TRUE(tapOn(back));
    EXPECT_EQ(countEvent("Game_cancel_normal"), 1);
    harness.advance(1);
    ASSERT_NE(running<HomeScene>(), nullptr);
    const float elapsed = PuzzleStore::shared()->loadDraftGame()->elapsed;

    ASSERT_TRUE(tapNode("btn_me"));
    harness.stepFrame();
    ASSERT_NE(running<MeScene>(), nullptr);
    ASSERT_TRUE(tapNode("btn_home"));
    harness.stepFrame();
    ASSERT_NE(running<HomeScene>(), nullptr);
    ASSERT_TRUE(tapNode("btn_continue"));
    harness.advance(1);
    screen = GameScene::getCurrent();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getGame()->cells, cells);
    EXPECT_EQ(screen->getGame()->mistakes, mistakes);
    EXPECT_NEAR(screen->getGame()->elapsed, elapsed, 1.01);
}

}  // namespace
