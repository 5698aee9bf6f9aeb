// The benchmarks' game-screen fixture.
#include "bench/RunningGame.h"

#include <unistd.h>

#include <vector>

#include "engine/base/ReleasePool.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/AsyncWriter.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "framework/NodeHelpers.h"
#include "framework/StatefulScene.h"
#include "model/Puzzle.h"
#include "model/PuzzleStore.h"
#include "screens/game/GameScene.h"
#include "screens/screens.h"
#include "screens/shell/SkinManager.h"

namespace bench_support {

RunningGame::RunningGame(Difficulty difficulty) {
    dir_ = std::filesystem::temp_directory_path() / ("sudoku-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    engine::FileUtils::shared().setWritablePath(dir_.string() + "/");
    auto& director = engine::Director::shared();
    director.reset();
    director.setFrameSize({750, 1334});
    director.setDesignResolutionSize({750, 1334});
    registerScreenHooks();
    SkinManager::shared()->load("default");
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("res/common.plist");
    PuzzleStore::shared()->reloadForTesting();
    game = PuzzleStore::shared()->newGame(difficulty);
    screen = vantor::createScene<GameScene>(game.get(), false);
    if (!screen) return;
    director.runWithScene(screen);
    stepFrames(120);
}

RunningGame::~RunningGame() {
    engine::AsyncWriter::shared().waitIdle();
    engine::MainThreadQueue::shared().drain();
    engine::Director::shared().reset();
    engine::ReleasePool::shared().drain();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

void RunningGame::tap(engine::Vec2 p) {
    auto* dispatcher = engine::Director::shared().getEventDispatcher();
    dispatcher->dispatchTouchBegan(0, p);
    dispatcher->dispatchTouchEnded(0, p);
}

engine::Vec2 RunningGame::centreOf(const std::string& id) const {
    engine::Node* n = vantor::findChildById(engine::Director::shared().getRunningScene(), id);
    if (!n) return {};
    const engine::Size s = n->getContentSize();
    return n->convertToWorldSpace({s.width / 2, s.height / 2});
}

std::pair<IVec2, IVec2> RunningGame::twoOpenCells() const {
    std::vector<IVec2> open;
    for (int i = 0; i < kCellCount && open.size() < 2; ++i)
        if (game->puzzle->numbers[i] == 0) open.push_back(cellAt(i));
    return {open[0], open[1]};
}

void RunningGame::stepFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine::Director::shared().stepFrame(1.0f / 60);
}

}  // namespace bench_support
