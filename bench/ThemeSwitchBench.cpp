// A theme switch as the theme chooser makes it on the game screen: SkinManager::changeSkin (the
// theme file, its sheets swapped in the frame cache, the setting flushed), then the game screen
// built again for the same game in the new theme and its transition started, and the first frame
// of that transition.
// Goal: at most 50 ms.
#include <benchmark/benchmark.h>

#include "bench/RunningGame.h"
#include "engine/base/ReleasePool.h"
#include "engine/platform/AsyncWriter.h"
#include "engine/platform/MainThreadQueue.h"
#include "screens/game/GameScene.h"
#include "screens/shell/SkinManager.h"

namespace {

using bench_support::RunningGame;

void BM_ThemeSwitchWithGameScreenRebuild(benchmark::State& state) {
    RunningGame run(kMedium);
    if (!run.screen) return state.SkipWithError("no game screen");
    // Both themes once, so their sheets are decoded before timing starts, as after a first switch.
    SkinManager::shared()->changeSkin("midnight");
    SkinManager::shared()->changeSkin("default");
    bool dark = false;
    for (auto _ : state) {
        dark = !dark;
        SkinManager::shared()->changeSkin(dark ? "midnight" : "default");
        GameScene::getCurrent()->restartBySkin();
        RunningGame::stepFrames(1);
        state.PauseTiming();
        // The transition runs out and the old screen goes.
        RunningGame::stepFrames(90);
        engine::AsyncWriter::shared().waitIdle();
        engine::MainThreadQueue::shared().drain();
        engine::ReleasePool::shared().drain();
        if (!GameScene::getCurrent()) return state.SkipWithError("the rebuilt game screen is not running");
        state.ResumeTiming();
    }
    SkinManager::shared()->changeSkin("default");
}
BENCHMARK(BM_ThemeSwitchWithGameScreenRebuild)->Unit(benchmark::kMillisecond);

}  // namespace
