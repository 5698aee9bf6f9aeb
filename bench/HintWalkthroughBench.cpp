// The hint walkthrough on a running game screen: opening it (the hint search, the mask layer and
// the dialog with its first page drawn on the board) and one page turn (the dialog's next text
// and the board redrawn for it).
// Goals: opening at most 5 ms of main-thread CPU; a page turn at most 1 ms.
#include <benchmark/benchmark.h>

#include "bench/RunningGame.h"
#include "engine/base/ReleasePool.h"
#include "engine/render/Scale9Sprite.h"
#include "model/SmartHint.h"
#include "model/SmartHintFinder.h"
#include "screens/game/CellSprite.h"
#include "screens/game/GameScene.h"
#include "screens/game/SmartHintDialog.h"
#include "screens/game/SmartHintRenderer.h"

namespace {

using bench_support::RunningGame;

// The walkthrough's dialog and layer on the screen, when one is open.
SmartHintDialog* dialogOf(const RunningGame& run) {
    for (engine::Node* child : run.screen->getChildren())
        if (auto* d = dynamic_cast<SmartHintDialog*>(child)) return d;
    return nullptr;
}
SmartHintRenderer* layerOf(const RunningGame& run) {
    for (engine::Node* child : run.screen->getContent()->getChildren())
        if (auto* r = dynamic_cast<SmartHintRenderer*>(child)) return r;
    return nullptr;
}
// Takes an open walkthrough away without committing it.
void closeWalkthrough(RunningGame& run) {
    if (SmartHintDialog* d = dialogOf(run)) d->removeFromParent();
    if (SmartHintRenderer* r = layerOf(run)) {
        if (r->getBorder()) r->getBorder()->removeFromParent();
        r->removeFromParent();
    }
    for (CellSprite* cell : run.screen->getCells()) cell->setHighlightStyle(CellSprite::kHighlightNone);
    run.screen->setHintShowing(false);
    engine::ReleasePool::shared().drain();
}

void BM_HintWalkthroughOpen(benchmark::State& state) {
    RunningGame run(kExpert);
    if (!run.screen) return state.SkipWithError("no game screen");
    for (auto _ : state) {
        SmartHint* hint = SmartHintFinder(run.game.get()).findHint();
        if (!hint || !hint->apply(run.screen)) return state.SkipWithError("no walkthrough started");
        state.PauseTiming();
        closeWalkthrough(run);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HintWalkthroughOpen)->Unit(benchmark::kMillisecond);

void BM_HintWalkthroughPageTurn(benchmark::State& state) {
    RunningGame run(kExpert);
    if (!run.screen) return state.SkipWithError("no game screen");
    SmartHint* hint = SmartHintFinder(run.game.get()).findHint();
    if (!hint || !hint->apply(run.screen) || !dialogOf(run)) return state.SkipWithError("no walkthrough started");
    SmartHintDialog* dialog = dialogOf(run);
    bool back = false;
    for (auto _ : state) {
        if (back) dialog->showPrev();
        else dialog->showNext();
        back = !back;
    }
    closeWalkthrough(run);
}
BENCHMARK(BM_HintWalkthroughPageTurn)->Unit(benchmark::kMicrosecond);

}  // namespace
