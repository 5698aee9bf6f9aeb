// A frame of each screen and dialog, built as tools/screens builds it and settled past its enter
// animation: the visit and batching without GL (the CPU figure), and the draw calls of the same
// frame on software GL, where textures have their own identities.
// Goal for every screen: at most 2 ms of CPU and at most 20 draw calls a frame.
#include "bench/EveryScreenBench.h"

#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchStage.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLFunctions.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "framework/Strings.h"
#include "tools/screens/ScreenRegistry.h"
#include "tools/screens/ScreenRun.h"

namespace bench_support {
namespace {

constexpr int kWidth = int(screens_tool::kScreenWidth), kHeight = int(screens_tool::kScreenHeight);

// The draw calls of one frame of the scene on software GL; -1 without GL.
int drawCallsOnGL(engine::Scene* scene) {
    if (!engine::GLContext::sharedHeadless()) return -1;
    engine::Renderer renderer(true);
    engine::RenderTarget target;
    if (!renderer.init() || !target.init(kWidth, kHeight)) return -1;
    target.bind();
    renderer.beginFrame(kWidth, kHeight, engine::Size(kWidth, kHeight));
    scene->visit(&renderer, engine::Transform::identity(), 0);
    renderer.endFrame();
    glFinish();
    target.unbind();
    return renderer.lastFrameDrawCalls();
}

void BM_ScreenFrame(benchmark::State& state, const screens_tool::ScreenEntry& entry) {
    BenchStage stage("sudoku-bench-screens-");
    vantor::loadStrings();

    engine::Scene* scene = screens_tool::buildAndSettle(entry);
    if (!scene) return state.SkipWithError("the screen cannot be built");

    engine::Renderer renderer(false);
    renderer.init();
    for (auto _ : state) {
        renderer.beginFrame(kWidth, kHeight, engine::Size(kWidth, kHeight));
        scene->visit(&renderer, engine::Transform::identity(), 0);
        renderer.endFrame();
    }
    state.counters["draw_calls"] = drawCallsOnGL(scene);
}

}  // namespace

void registerEveryScreenBenchmark() {
    for (const screens_tool::ScreenEntry& entry : screens_tool::registeredScreens())
        benchmark::RegisterBenchmark(("BM_ScreenFrame/" + entry.name).c_str(), BM_ScreenFrame, entry)
            ->Unit(benchmark::kMillisecond);
}

}  // namespace bench_support
