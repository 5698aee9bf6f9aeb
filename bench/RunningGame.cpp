// The benchmarks' game-screen fixture.
#include "bench/RunningGame.h"

#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "framework/NodeHelpers.h"
#include "framework/StatefulScene.h"
#include "model/Puzzle.h"
#include "model/PuzzleStore.h"
#include "screens/game/GameScene.h"

namespace bench_support {

// Starts a new game, shows its screen through the shared director and lets the caller drive it
// frame by frame with stepFrames. Taps go straight to the director's dispatcher, and centreOf
// searches whichever scene is running, so it follows a change of screen. When the screen cannot be
// built, the constructor returns before any scene runs, with game already set.
RunningGame::RunningGame(Difficulty difficulty) : stage_("sudoku-bench-") {
    game = PuzzleStore::shared()->newGame(difficulty);
    screen = vantor::createScene<GameScene>(game.get(), false);
    if (!screen) return;
    engine::Director::shared().runWithScene(screen);
    // 120 frames of 1/60 s make two seconds of animation.
    stepFrames(120);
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
    // The puzzle must hold at least two zeros, as both entries are read without a size check.
    return {open[0], open[1]};
}

void RunningGame::stepFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine::Director::shared().stepFrame(1.0f / 60);
}

}  // namespace bench_support
