// The hint walkthrough on a running game screen: opening it (the hint search, the mask layer and
// the dialog with its first page drawn on the board) and one page turn (the dialog's next text
// and the board redrawn for it).
// Goals: opening at most 5 ms of main-thread CPU; a page turn at most 1 ms.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/base/ReleasePool.h"
#include "engine/platform/AsyncWriter.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "framework/StatefulScene.h"
#include "model/PuzzleStore.h"
#include "model/SmartHint.h"
#include "model/SmartHintFinder.h"
#include "screens/game/CellSprite.h"
#include "screens/game/GameScene.h"
#include "screens/game/SmartHintDialog.h"
#include "screens/game/SmartHintRenderer.h"
#include "screens/screens.h"
#include "screens/shell/SkinManager.h"

namespace {

// A director at the phone's design size with the default theme, a fresh writable directory and
// a game screen of a new Expert game running, its enter animation over.
class RunningGame {
public:
    RunningGame() {
        dir_ = std::filesystem::temp_directory_path() / ("sudoku-hint-bench-" + std::to_string(::getpid()));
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
        game = PuzzleStore::shared()->newGame(kExpert);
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
    // The walkthrough's dialog and layer, when one is open.
    SmartHintDialog* dialog() const {
        for (engine::Node* child : screen->getChildren())
            if (auto* d = dynamic_cast<SmartHintDialog*>(child)) return d;
        return nullptr;
    }
    SmartHintRenderer* layer() const {
        for (engine::Node* child : screen->getContent()->getChildren())
            if (auto* r = dynamic_cast<SmartHintRenderer*>(child)) return r;
        return nullptr;
    }
    // Takes an open walkthrough away without committing it.
    void close() {
        if (SmartHintDialog* d = dialog()) d->removeFromParent();
        if (SmartHintRenderer* r = layer()) {
            if (r->getBorder()) r->getBorder()->removeFromParent();
            r->removeFromParent();
        }
        for (CellSprite* cell : screen->getCells()) cell->setHighlightStyle(CellSprite::kHighlightNone);
        screen->setHintShowing(false);
        engine::ReleasePool::shared().drain();
    }

    engine::RefPtr<GameState> game;
    GameScene* screen = nullptr;

private:
    std::filesystem::path dir_;
};

void BM_HintWalkthroughOpen(benchmark::State& state) {
    RunningGame run;
    if (!run.screen) return state.SkipWithError("no game screen");
    for (auto _ : state) {
        SmartHint* hint = SmartHintFinder(run.game.get()).findHint();
        if (!hint || !hint->apply(run.screen)) return state.SkipWithError("no walkthrough started");
        state.PauseTiming();
        run.close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HintWalkthroughOpen)->Unit(benchmark::kMillisecond);

void BM_HintWalkthroughPageTurn(benchmark::State& state) {
    RunningGame run;
    if (!run.screen) return state.SkipWithError("no game screen");
    SmartHint* hint = SmartHintFinder(run.game.get()).findHint();
    if (!hint || !hint->apply(run.screen) || !run.dialog()) return state.SkipWithError("no walkthrough started");
    SmartHintDialog* dialog = run.dialog();
    bool back = false;
    for (auto _ : state) {
        if (back) dialog->showPrev();
        else dialog->showNext();
        back = !back;
    }
    run.close();
}
BENCHMARK(BM_HintWalkthroughPageTurn)->Unit(benchmark::kMicrosecond);

}  // namespace
