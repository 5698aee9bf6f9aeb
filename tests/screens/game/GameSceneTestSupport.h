// Shared by the game screen tests: a headless game screen on a fresh store, taps on cells and on
// nodes by id, and readers of what the screen shows, said and saved.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "achievements/AchvHelper.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/platform/AsyncWriter.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "framework/FlatButton.h"
#include "framework/NodeHelpers.h"
#include "framework/SceneStack.h"
#include "model/CoinManager.h"
#include "model/MsgPack.h"
#include "model/PuzzleStore.h"
#include "screens/game/CellSprite.h"
#include "screens/game/GameScene.h"
#include "screens/game/Metrics.h"
#include "services/AdManager.h"
#include "services/UserBehaviorStore.h"
#include "tests/support/RecordingJavaSide.h"
#include "tests/screens/ScreensTestSupport.h"
#include "tests/support/SceneHarness.h"

namespace game_test {

using nlohmann::json;

// The fixture themes of the screen tests, with a sheet of the frames the game screen's and the
// new-game menu's layouts name, so no node of them is missing.
class GameSceneTest : public screens_tests::ThemeTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new classic game of the difficulty from the shipped level files.
    static GameState* newGame(Difficulty d = kEasy) { return PuzzleStore::shared()->newGame(d); }
    // Builds a screen for the game, runs it and lets its first frame pass.
    GameScene* open(GameState* game);
    // The running scene as a game screen (null when it is none).
    GameScene* current() const { return dynamic_cast<GameScene*>(engine::Director::shared().getRunningScene()); }
    // Lets a scene transition finish.
    void settle(double seconds = 1.0) { harness.advance(seconds); }

    // A tap in the middle of a board cell.
    void tapCell(IVec2 cell);
    // A tap in the middle of the node with that id under the running scene; false when there is none.
    bool tapNode(const std::string& id);
    engine::Node* node(const std::string& id) const;
    template <class T>
    T* nodeAs(const std::string& id) const { return dynamic_cast<T*>(node(id)); }
    std::string text(const std::string& id) const;
    // Enters digit at cell through a tap on the cell and one on the pad.
    void enter(IVec2 cell, int digit);

    // The cells of the board that were empty at the start.
    static std::vector<IVec2> openCells(GameState* game);
    // An open cell and a digit that is wrong there and clashes with no given of its units.
    static bool wrongDigitWithoutClash(GameState* game, IVec2& cell, int& digit);

    // Analytics event names in order, and the parameters of the last event of a name.
    std::vector<std::string> events();
    json paramsOf(const std::string& name);
    // How many times the event of that name was reported.
    int countEvent(const std::string& name);
    void clearEvents() { side->clear(); }
    // Sound files played since the last clear.
    std::vector<std::string> sounds();
    void clearSounds() { harness.audio().plays.clear(); }
    int vibrations() { return static_cast<int>(side->callsTo("vibrate").size()); }
    // The recorder's actions of the open session, as [action, params] pairs.
    std::vector<std::pair<int, json>> actions() const;
    // The "drafts" file as written.
    json draftsFile();

    // The frames of the two layouts.
    static std::vector<screens_tests::FixtureFrame> layoutFrames();
};

}  // namespace game_test
