// The benchmarks' game-screen fixture: on the benchmarks' stage (a headless director, the default
// theme, a fresh writable folder), a game screen of a new game running with its enter animation over.
#pragma once

#include <string>
#include <utility>

#include "bench/BenchStage.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "model/Difficulty.h"
#include "model/GameState.h"
#include "model/IVec2.h"

class GameScene;

namespace bench_support {

class RunningGame {
public:
    // Sets everything up and runs a new game of the difficulty; screen is null when it cannot be built.
    explicit RunningGame(Difficulty difficulty);
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

    // A touch down and up at a point of the screen.
    void tap(engine::Vec2 point);
    // The middle of the node with that id on the screen, in world points ((0, 0) when there is none).
    engine::Vec2 centreOf(const std::string& id) const;
    // The first two open cells of the board.
    std::pair<IVec2, IVec2> twoOpenCells() const;
    // Runs the director for frames at 60 per second.
    static void stepFrames(int frames);

    engine::RefPtr<GameState> game;
    GameScene* screen = nullptr;

private:
    // Last, so it is cleared away first: the director drops the screen before the game goes.
    BenchStage stage_;
};

}  // namespace bench_support
