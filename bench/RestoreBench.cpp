// A later launch's restore of the game in progress, after the splash: from the frame in which the
// splash leaves (the saved game read, the game screen built, its fade begun) to the first frame
// that draws the game screen: without GL (the visit and batching, as the screens' frame figures)
// and on software GL. The splash's own 2.5 s and the 0.5 s fade are fixed
// times of the design; this is what the restore adds to them.
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/base/ReleasePool.h"
#include "engine/platform/AssetDir.h"
#include "engine/platform/AsyncWriter.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLFunctions.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionScene.h"
#include "model/GameState.h"
#include "model/PuzzleStore.h"
#include "model/Settings.h"
#include "screens/ScreenHooks.h"
#include "screens/game/GameScene.h"
#include "screens/shell/AppDelegate.h"
#include "screens/shell/SkinManager.h"
#include "screens/shell/SplashScene.h"

namespace {

constexpr int kWidth = 750, kHeight = 1334;
constexpr float kFrame = 1.0f / 60;

double cpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Whether the running scene is the transition into the game screen.
bool fadingIntoTheGame() {
    auto* transition = dynamic_cast<engine::TransitionScene*>(engine::Director::shared().getRunningScene());
    return transition && dynamic_cast<GameScene*>(transition->getInScene());
}

// Each run launches the app on files that hold a Medium game in progress and a finished first
// use, lets the splash run its course untimed, and times the frames from the splash's exit to
// the second frame of the fade (the first one in which the game screen is seen; the fade's first
// frame draws it fully transparent). Counters: "exit_frame_ms" the splash's exit frame alone,
// "cpu_ms" this thread's processor time over the timed frames, "process_cpu_ms" the whole
// process's (software GL draws on threads of its own and the saves run on the writer's), "to_fade_end_ms" every frame until
// the game screen runs alone, drawn back to back (the fade itself lasts 0.5 s on a device).
// Argument gl: 1 draws on software GL, 0 visits and batches without it.
void BM_RestoreAfterSplash(benchmark::State& state) {
    const bool gl = state.range(0) != 0;
    if (gl && !engine::GLContext::sharedHeadless()) return state.SkipWithError("no GL");
    const auto dir = std::filesystem::temp_directory_path() / ("sudoku-bench-restore-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    engine::FileUtils::shared().setWritablePath(dir.string() + "/");
    engine::FileUtils::shared().addSearchPath(engine::findAssetDir());
    engine::KeyValueStore::shared().reload();
    registerScreenHooks();
    // The saved game and settings the launches find.
    PuzzleStore::shared()->reloadForTesting();
    Settings::set(Settings::kFirstUse, false);
    GameState* game = PuzzleStore::shared()->newGame(kMedium);
    if (!game) return state.SkipWithError("no Medium game");
    game->elapsed = 75;
    PuzzleStore::shared()->saveGame(game);
    engine::AsyncWriter::shared().waitIdle();
    engine::MainThreadQueue::shared().drain();

    engine::Renderer renderer(gl);
    engine::RenderTarget target;
    if (!renderer.init() || (gl && !target.init(kWidth, kHeight))) return state.SkipWithError("no render target");
    auto& director = engine::Director::shared();
    double exitFrames = 0, cpu = 0, processCpu = 0, toFadeEnd = 0;
    int runs = 0;
    for (auto _ : state) {
        director.reset();
        engine::ReleasePool::shared().drain();
        SkinManager::shared()->resetForTesting();
        engine::SpriteFrameCache::shared().removeSpriteFramesFromFile("res/common.plist");
        PuzzleStore::shared()->reloadForTesting();
        director.setFrameSize(engine::Size(kWidth, kHeight));
        director.setRenderer(&renderer);
        director.setFrameHooks(
            [&] {
                if (gl) target.bind();
                renderer.beginFrame(kWidth, kHeight, director.getDesignResolutionSize());
            },
            [&] {
                renderer.endFrame();
                if (gl) glFinish();
            });
        AppDelegate app;
        app.applicationDidFinishLaunching();
        // The splash, untimed, up to the frame in which it leaves.
        int frames = 0;
        struct Timed {
            double seconds = 0, cpu = 0, processCpu = 0;
        };
        auto stepTimed = [&] {
            Timed t;
            const double cpuStart = cpuSeconds(CLOCK_THREAD_CPUTIME_ID), processStart = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
            const auto start = std::chrono::steady_clock::now();
            director.stepFrame(kFrame);
            t.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            t.cpu = cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - cpuStart;
            t.processCpu = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processStart;
            return t;
        };
        Timed exit;
        while (dynamic_cast<SplashScene*>(director.getRunningScene()) && frames < 600) {
            exit = stepTimed();
            ++frames;
        }
        if (!fadingIntoTheGame()) {
            state.SkipWithError("the splash did not fade into the game screen");
            break;
        }
        const Timed second = stepTimed();
        state.SetIterationTime(exit.seconds + second.seconds);
        exitFrames += exit.seconds;
        cpu += exit.cpu + second.cpu;
        processCpu += exit.processCpu + second.processCpu;
        double fade = exit.seconds + second.seconds;
        while (fadingIntoTheGame() && frames < 1200) {
            fade += stepTimed().seconds;
            ++frames;
        }
        if (!GameScene::getCurrent() || GameScene::getCurrent()->getGame()->elapsed < 75) {
            state.SkipWithError("the game screen did not restore the saved game");
            break;
        }
        toFadeEnd += fade;
        ++runs;
        engine::AsyncWriter::shared().waitIdle();
        engine::MainThreadQueue::shared().drain();
    }
    if (runs > 0) {
        state.counters["exit_frame_ms"] = 1000 * exitFrames / runs;
        state.counters["cpu_ms"] = 1000 * cpu / runs;
        state.counters["process_cpu_ms"] = 1000 * processCpu / runs;
        state.counters["to_fade_end_ms"] = 1000 * toFadeEnd / runs;
    }
    director.reset();
    engine::ReleasePool::shared().drain();
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}
BENCHMARK(BM_RestoreAfterSplash)->ArgName("gl")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

}  // namespace
