// A frame of the Me screen while its achievement list scrolls between its top and its bottom:
// 40 points a frame (a quick flick: a row comes in every few frames) and 700 points a frame (the
// worst case: every frame recycles and binds two or three rows).
// Goal: at most 2 ms of CPU per frame (scheduler, actions, the rows' binding, visit and
// batching) with at most 20 draw calls.
#include <benchmark/benchmark.h>
#include <GL/gl.h>

#include <algorithm>
#include <functional>
#include <string>

#include "achievements/AchievementView.h"
#include "achievements/AchvHelper.h"
#include "bench/BenchStage.h"
#include "engine/render/GLContext.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "framework/StatefulScene.h"
#include "framework/TableView.h"
#include "model/PuzzleStore.h"
#include "model/StatData.h"
#include "screens/shell/MeScene.h"

namespace {

// The Me screen on its achievement page, with some achievements reached, one claimed and some
// waiting, in a fresh writable directory.
class RunningMe {
public:
    RunningMe() : stage_("sudoku-achv-bench-") {
        auto& director = engine::Director::shared();
        AchvHelper::shared()->reloadForTesting();
        PuzzleStore::shared()->getStats(kEasy)->won = 14;
        PuzzleStore::shared()->getStats(kMedium)->won = 6;
        for (int i = 0; i < 12; ++i) PuzzleStore::shared()->addHintUsedCount();
        AchvHelper::shared()->claimAchviement(CareerAchvItem(1000));
        AchievementView::setGuideShown(true);
        me = vantor::createScene<MeScene>();
        if (!me) return;
        view = dynamic_cast<AchievementView*>(me->getPage(0));
        director.runWithScene(me);
        for (int i = 0; i < 60; ++i) director.stepFrame(1.0f / 60);
    }
    // Moves the list one step on, turning at either end.
    void scroll(float step) {
        vantor::TableView* table = view->getTable();
        const float top = table->getContentSize().height - table->getLayout().contentHeight();
        y_ += down_ ? step : -step;
        if (y_ >= 0) y_ = 0, down_ = false;
        if (y_ <= top) y_ = top, down_ = true;
        table->jumpToPosition(engine::Vec2(0, y_));
    }
    void frames(benchmark::State& state, engine::Renderer& renderer, const std::function<void()>& begin) {
        auto& director = engine::Director::shared();
        director.setRenderer(&renderer);
        director.setFrameHooks(begin, [&] { renderer.endFrame(); });
        y_ = view->getTable()->getContentSize().height - view->getTable()->getLayout().contentHeight();
        // Rows that came into view and were bound (counted inside the loop, so the time is a
        // little on the high side).
        int64_t entered = 0;
        int lowest = -1;
        for (auto _ : state) {
            scroll(static_cast<float>(state.range(0)));
            director.stepFrame(1.0f / 60);
            int first = 1 << 30;
            for (const auto& shown : view->getTable()->getVisibleCells()) first = std::min(first, shown.first);
            if (first != lowest) ++entered, lowest = first;
        }
        state.counters["rows_entered_per_frame"] =
            benchmark::Counter(static_cast<double>(entered) / static_cast<double>(state.iterations()));
        state.counters["draw_calls"] = renderer.lastFrameDrawCalls();
        state.counters["triangles"] = renderer.lastFrameTriangles();
        director.setFrameHooks(nullptr, nullptr);
        director.setRenderer(nullptr);
    }

    MeScene* me = nullptr;
    AchievementView* view = nullptr;

private:
    bench_support::BenchStage stage_;
    float y_ = 0;
    bool down_ = true;
};

void BM_AchievementListScrollFrameCpu(benchmark::State& state) {
    RunningMe run;
    if (!run.view) return state.SkipWithError("no achievement page");
    engine::Renderer renderer(false);
    renderer.init();
    run.frames(state, renderer, [&] { renderer.beginFrame(750, 1334, engine::Size(750, 1334)); });
}
BENCHMARK(BM_AchievementListScrollFrameCpu)->Arg(40)->Arg(700)->Unit(benchmark::kMillisecond);

// The same frames drawn on software GL, for the draw calls the batching really needs.
void BM_AchievementListScrollFrameSoftwareGL(benchmark::State& state) {
    if (!engine::GLContext::sharedHeadless()) return state.SkipWithError("no GL");
    RunningMe run;
    if (!run.view) return state.SkipWithError("no achievement page");
    engine::Renderer renderer(true);
    engine::RenderTarget target;
    if (!renderer.init() || !target.init(750, 1334)) return state.SkipWithError("no render target");
    run.frames(state, renderer, [&] {
        target.bind();
        renderer.beginFrame(750, 1334, engine::Size(750, 1334));
    });
    glFinish();
    target.unbind();
}
BENCHMARK(BM_AchievementListScrollFrameSoftwareGL)->Arg(40)->Arg(700)->Unit(benchmark::kMillisecond);

}  // namespace
