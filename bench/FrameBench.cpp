// One headless frame step of a busy scene: 2,000 nodes, 200 running actions and 50 timers.
// Goal: at most 0.5 ms per step, and no allocation once the scene is in its steady state.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "engine/engine.h"

namespace {

using namespace engine;

constexpr int kLeaves = 1979;

// The scene, 20 panels and 1,979 leaves under them (2,000 nodes); 200 leaves move, fade or turn
// forever; 50 of them tick a timer (half every frame, half every 0.25 s).
Scene* buildScene(int* ticks) {
    Scene* scene = Scene::create();
    int leaf = 0;
    for (int p = 0; p < 20; ++p) {
        Node* panel = Node::create();
        panel->setPosition(static_cast<float>(p * 30), 100);
        scene->addChild(panel, p % 3);
        for (int c = 0; c < 99 && leaf < kLeaves; ++c, ++leaf) {
            Node* n = Node::create();
            n->setContentSize({20, 20});
            n->setAnchorPoint({0.5f, 0.5f});
            n->setPosition(static_cast<float>(c % 10) * 25, static_cast<float>(c / 10) * 25);
            panel->addChild(n, c % 4);
            if (leaf % 9 == 0 && leaf / 9 < 200) {
                ActionInterval* body = nullptr;
                switch ((leaf / 9) % 3) {
                    case 0: body = Sequence::create({MoveBy::create(0.5f, {10, 0}), MoveBy::create(0.5f, {-10, 0})}); break;
                    case 1: body = Sequence::create({FadeTo::create(0.4f, 80), FadeTo::create(0.4f, 255)}); break;
                    default: body = EaseAction::create(RotateBy::create(1.0f, 360), Ease::kSineInOut); break;
                }
                n->runAction(RepeatForever::create(body));
            }
            if (leaf % 39 == 0 && leaf / 39 < 50) {
                n->schedule([ticks](float) { ++*ticks; }, (leaf / 39) % 2 == 0 ? 0.0f : 0.25f, "tick");
            }
        }
    }
    return scene;
}

void BM_FrameStep(benchmark::State& state) {
    auto& director = Director::shared();
    director.reset();
    director.setFrameSize({750, 1334});
    director.setDesignResolutionSize({750, 1334});
    int ticks = 0;
    director.runWithScene(buildScene(&ticks));
    for (int i = 0; i < 120; ++i) director.stepFrame(1.0f / 60);  // settle: pool drained, vectors grown

    const uint64_t before = bench_support::allocationCount();
    for (auto _ : state) director.stepFrame(1.0f / 60);
    const uint64_t allocs = bench_support::allocationCount() - before;

    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(state.iterations()));
    state.counters["actions"] = static_cast<double>(director.getActionManager()->getNumberOfRunningActions());
    state.counters["nodes"] = 1 + 20 + kLeaves;
    state.counters["timers"] = static_cast<double>(director.getScheduler()->timerCount());
    benchmark::DoNotOptimize(ticks);
    director.reset();
}
BENCHMARK(BM_FrameStep)->Unit(benchmark::kMicrosecond);

}  // namespace
