// The game screen's hot paths: a tap on a cell (selection and redraw), a tap on a digit (a note
// toggled, the redraw and the save of the game), one frame of the screen in play (visit and
// batching, without GL), and the screen built from its layout.
// Goals: each tap at most 1 ms of main-thread CPU; the frame at most 2 ms with at most 20 draw
// calls; the build at most 15 ms.
#include <benchmark/benchmark.h>
#include <GL/gl.h>

#include "bench/RunningGame.h"
#include "engine/base/ReleasePool.h"
#include "engine/platform/AsyncWriter.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/render/GLContext.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "framework/StatefulScene.h"
#include "screens/game/GameScene.h"
#include "screens/game/Metrics.h"

namespace {

using bench_support::RunningGame;

// A board in play, as the frame benchmarks draw it: a selection with its highlights and a few notes.
void putBoardInPlay(RunningGame& run) {
    auto [a, b] = run.twoOpenCells();
    run.tap(Metrics::shared()->getCellCenter(a));
    run.screen->toggleNotes();
    for (int d : {1, 4, 7}) run.screen->fillCell(d);
    run.tap(Metrics::shared()->getCellCenter(b));
}

void BM_GameSceneCellTap(benchmark::State& state) {
    RunningGame run(kEasy);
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
    RunningGame run(kEasy);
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
    RunningGame run(kEasy);
    if (!run.screen) return state.SkipWithError("no game screen");
    putBoardInPlay(run);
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
    RunningGame run(kEasy);
    if (!run.screen) return state.SkipWithError("no game screen");
    putBoardInPlay(run);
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
    RunningGame run(kEasy);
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
