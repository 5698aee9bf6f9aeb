// A frame of each screen and dialog, built as tools/screens builds it and settled past its enter
// animation: the visit and batching without GL (the CPU figure), and the draw calls of the same
// frame on software GL, where textures have their own identities.
// Goal for every screen: at most 2 ms of CPU and at most 20 draw calls a frame.
#include "bench/EveryScreenBench.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/platform/AsyncWriter.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLFunctions.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "framework/Strings.h"
#include "model/PuzzleStore.h"
#include "screens/ScreenHooks.h"
#include "screens/shell/SkinManager.h"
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
    const auto dir = std::filesystem::temp_directory_path() / ("sudoku-bench-screens-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    engine::FileUtils::shared().setWritablePath(dir.string() + "/");
    PuzzleStore::shared()->reloadForTesting();
    screens_tool::resetDirector();
    registerScreenHooks();
    vantor::loadStrings();
    SkinManager::shared()->load("default");
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("res/common.plist");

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

    engine::AsyncWriter::shared().waitIdle();
    engine::MainThreadQueue::shared().drain();
    screens_tool::resetDirector();
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

}  // namespace

void registerEveryScreenBenchmark() {
    for (const screens_tool::ScreenEntry& entry : screens_tool::registeredScreens())
        benchmark::RegisterBenchmark(("BM_ScreenFrame/" + entry.name).c_str(), BM_ScreenFrame, entry)
            ->Unit(benchmark::kMillisecond);
}

}  // namespace bench_support
