// The game screen's hot paths: a tap on a cell (selection and redraw), a tap on a digit (a note
// toggled, the redraw and the save of the game), one frame of the screen in play (visit and
// batching, without GL), and the screen built from its layout.
// Goals: each tap at most 1 ms of main-thread CPU; the frame at most 2 ms with at most 20 draw
// calls; the build at most 15 ms.
#include <benchmark/benchmark.h>
#include <GL/gl.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/ReleasePool.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/AsyncWriter.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/render/GLContext.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "framework/NodeHelpers.h"
#include "framework/StatefulScene.h"
#include "model/PuzzleStore.h"
#include "screens/game/GameScene.h"
#include "screens/game/Metrics.h"
#include "screens/screens.h"
#include "screens/shell/SkinManager.h"

namespace {

// A director at the phone's design size with the default theme, a fresh writable directory and
// a game screen of a new Easy game running, its enter animation over.
class RunningGame {
public:
    RunningGame() {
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
        game = PuzzleStore::shared()->newGame(kEasy);
        screen = vantor::createScene<GameScene>(game.get(), false);
        if (!screen) return;
        director.runWithScene(screen);
        for (int i = 0; i < 120; ++i) director.stepFrame(1.0f / 60);
    }
    ~RunningGame() {
        engine::AsyncWriter::shared().waitIdle();
        engine::MainThreadQueue::shared().drain();
        engine::Director::shared().reset();
        engine::ReleasePool::shared().drain();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    void tap(engine::Vec2 p) {
        auto* dispatcher = engine::Director::shared().getEventDispatcher();
        dispatcher->dispatchTouchBegan(0, p);
        dispatcher->dispatchTouchEnded(0, p);
    }
    engine::Vec2 centreOf(const std::string& id) {
        engine::Node* n = vantor::findChildById(screen, id);
        if (!n) return {};
        const engine::Size s = n->getContentSize();
        return n->convertToWorldSpace({s.width / 2, s.height / 2});
    }
    // The first two open cells of the board.
    std::pair<IVec2, IVec2> twoOpenCells() const {
        std::vector<IVec2> open;
        for (int i = 0; i < kCellCount && open.size() < 2; ++i)
            if (game->puzzle->numbers[i] == 0) open.push_back(cellAt(i));
        return {open[0], open[1]};
    }

    engine::RefPtr<GameState> game;
    GameScene* screen = nullptr;

private:
    std::filesystem::path dir_;
};

void BM_GameSceneCellTap(benchmark::State& state) {
    RunningGame run;
    if (!run.screen) return state.SkipWithError("no game screen");
    auto [a, b] = run.twoOpenCells();
    const engine::Vec2 pa = Metrics::shared()->getCellCenter(a), pb = Metrics::shared()->getCellCenter(b);
    bool flip = false;
    for (auto _ : state) {
        run.tap(flip ? pa : pb);
        flip = !flip;
    }
}
BENCHMARK(BM_GameSceneCellTap)->Unit(benchmark::kMicrosecond);

void BM_GameSceneDigitTap(benchmark::State& state) {
    RunningGame run;
    if (!run.screen) return state.SkipWithError("no game screen");
    auto [a, b] = run.twoOpenCells();
    (void)b;
    run.tap(Metrics::shared()->getCellCenter(a));
    run.screen->toggleNotes();
    const engine::Vec2 digit = run.centreOf("btn_number_5");
    for (auto _ : state) {
        run.tap(digit);  // the note goes on, then off: a redraw and a save each time
        engine::MainThreadQueue::shared().drain();
    }
    engine::AsyncWriter::shared().waitIdle();
}
BENCHMARK(BM_GameSceneDigitTap)->Unit(benchmark::kMicrosecond);

void BM_GameSceneFrameCpu(benchmark::State& state) {
    RunningGame run;
    if (!run.screen) return state.SkipWithError("no game screen");
    // A board in play: a selection with its highlights and a few notes.
    auto [a, b] = run.twoOpenCells();
    run.tap(Metrics::shared()->getCellCenter(a));
    run.screen->toggleNotes();
    for (int d : {1, 4, 7}) run.screen->fillCell(d);
    run.tap(Metrics::shared()->getCellCenter(b));
    engine::Renderer renderer(false);
    renderer.init();
    for (auto _ : state) {
        renderer.beginFrame(750, 1334, engine::Size(750, 1334));
        run.screen->visit(&renderer, engine::Transform::identity(), 0);
        renderer.endFrame();
    }
    state.counters["draw_calls"] = renderer.lastFrameDrawCalls();
    state.counters["triangles"] = renderer.lastFrameTriangles();
}
BENCHMARK(BM_GameSceneFrameCpu)->Unit(benchmark::kMillisecond);

// The same frame drawn on software GL, for the draw calls the batching really needs (textures
// only have their own identity with a GL context).
void BM_GameSceneFrameSoftwareGL(benchmark::State& state) {
    if (!engine::GLContext::sharedHeadless()) return state.SkipWithError("no GL");
    RunningGame run;
    if (!run.screen) return state.SkipWithError("no game screen");
    auto [a, b] = run.twoOpenCells();
    run.tap(Metrics::shared()->getCellCenter(a));
    run.screen->toggleNotes();
    for (int d : {1, 4, 7}) run.screen->fillCell(d);
    run.tap(Metrics::shared()->getCellCenter(b));
    engine::Renderer renderer(true);
    engine::RenderTarget target;
    if (!renderer.init() || !target.init(750, 1334)) return state.SkipWithError("no render target");
    target.bind();
    for (auto _ : state) {
        renderer.beginFrame(750, 1334, engine::Size(750, 1334));
        run.screen->visit(&renderer, engine::Transform::identity(), 0);
        renderer.endFrame();
        glFinish();
    }
    target.unbind();
    state.counters["draw_calls"] = renderer.lastFrameDrawCalls();
    state.counters["triangles"] = renderer.lastFrameTriangles();
}
BENCHMARK(BM_GameSceneFrameSoftwareGL)->Unit(benchmark::kMillisecond);

void BM_GameSceneBuild(benchmark::State& state) {
    RunningGame run;
    if (!run.screen) return state.SkipWithError("no game screen");
    for (auto _ : state) {
        GameScene* built = vantor::createScene<GameScene>(run.game.get(), false);
        benchmark::DoNotOptimize(built);
        state.PauseTiming();
        engine::ReleasePool::shared().drain();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GameSceneBuild)->Unit(benchmark::kMillisecond);

}  // namespace
