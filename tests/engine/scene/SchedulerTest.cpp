// Keyed timers: intervals, delays, once, re-scheduling a key, pausing with the node, time scale.
#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"
#include "tests/support/SceneHarness.h"

using namespace engine;
using testing_support::SceneTest;

namespace {

class SchedulerTest : public SceneTest {
protected:
    // The node sits in a running scene from the start, which its timers need in order to tick at
    // all.
    void SetUp() override {
        scene = harness.runScene();
        node = Node::create();
        scene->addChild(node);
    }
    Scene* scene = nullptr;
    Node* node = nullptr;
};

TEST_F(SchedulerTest, EveryFrameAndIntervalTimers) {
    int frames = 0, seconds = 0;
    float lastDt = 0;
    node->schedule([&](float dt) { ++frames; lastDt = dt; }, "frame");
    node->schedule([&](float) { ++seconds; }, 1.0f, "second");
    // One frame short of a second, which is 59 steps of 1/60 s.
    harness.advance(1.0 - 1.0 / 60);
    EXPECT_EQ(frames, 59);
    EXPECT_EQ(seconds, 0);
    harness.stepFrame();
    EXPECT_EQ(seconds, 1);  // on frame 60 exactly
    EXPECT_FLOAT_EQ(lastDt, 1.0f / 60);
    harness.advance(2);
    // Two more seconds bring exactly two more calls, so the interval neither drifts nor loses a
    // frame to rounding.
    EXPECT_EQ(seconds, 3);
}

TEST_F(SchedulerTest, OnceAfterADelayAndZeroDelayMeansNextFrame) {
    std::vector<uint64_t> firedAt;
    node->scheduleOnce([&](float) { firedAt.push_back(harness.frames()); }, 0, "next");
    node->scheduleOnce([&](float) { firedAt.push_back(harness.frames()); }, 2.5f, "later");
    harness.stepFrame();
    ASSERT_EQ(firedAt.size(), 1u);
    harness.advance(3);
    ASSERT_EQ(firedAt.size(), 2u);
    // 2.5 s x 60 is frame 150.
    EXPECT_EQ(firedAt[1], 149u);  // frame 150, counted before the step finishes
    EXPECT_FALSE(node->isScheduled("later"));
}

TEST_F(SchedulerTest, SchedulingAnExistingKeyUpdatesIt) {
    int a = 0, b = 0;
    node->schedule([&](float) { ++a; }, 1.0f, "k");
    harness.advance(0.5);
    node->schedule([&](float) { ++b; }, 1.0f, "k");  // restarts the interval with the new callback
    EXPECT_EQ(Director::shared().getScheduler()->timerCount(), 1u);
    // This is 1.25 s after the first schedule but only 0.75 s after the second. Had the old
    // interval carried on, it would have fired by now.
    harness.advance(0.75);
    EXPECT_EQ(a + b, 0);
    harness.advance(0.25);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}

TEST_F(SchedulerTest, ACallbackMayRescheduleOrUnscheduleItself) {
    int runs = 0;
    // A named std::function lets the callback pass itself on. It is captured by reference, so it
    // has to stay in scope while its timer can still fire.
    std::function<void(float)> again = [&](float) {
        ++runs;
        // The key is scheduled again while its own one-shot call is still running. Ending the old
        // timer must not take the new one with it.
        if (runs < 3) node->scheduleOnce(again, 0, "again");
    };
    node->scheduleOnce(again, 0, "again");
    harness.advance(0.1);
    EXPECT_EQ(runs, 3);
    EXPECT_FALSE(node->isScheduled("again"));

    int ticks = 0;
    node->schedule([&](float) { if (++ticks == 2) node->unschedule("self"); }, "self");
    // Six frames pass, but the timer removes itself during the second call and gets no third.
    harness.advance(0.1);
    EXPECT_EQ(ticks, 2);
}

TEST_F(SchedulerTest, UnscheduleOneKeyOrAll) {
    int a = 0, b = 0, u = 0;
    struct Updating : Node {
        int* count = nullptr;
        void update(float) override { ++*count; }
    };
    auto* up = createRef<Updating>();
    up->count = &u;
    scene->addChild(up);
    up->scheduleUpdate();
    node->schedule([&](float) { ++a; }, "a");
    node->schedule([&](float) { ++b; }, "b");
    harness.stepFrame();
    node->unschedule("a");
    harness.stepFrame();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    // This clears the timers of node alone; the other node's per-frame update has to be stopped
    // separately.
    node->unscheduleAllCallbacks();
    up->unscheduleUpdate();
    harness.stepFrame();
    EXPECT_EQ(b, 2);
    // Two of the three frames ran before the update was stopped.
    EXPECT_EQ(u, 2);
}

TEST_F(SchedulerTest, PauseAndResumeWithTheNode) {
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, "t");
    node->pause();
    harness.advance(0.5);
    EXPECT_EQ(ticks, 0);
    node->resume();
    harness.stepFrame();
    EXPECT_EQ(ticks, 1);

    // A timer added to a node that is not in the running scene waits for it to enter.
    RefPtr<Node> outside(Node::create());
    int outsideTicks = 0;
    outside->schedule([&](float) { ++outsideTicks; }, "t");
    harness.stepFrame();
    EXPECT_EQ(outsideTicks, 0);
    scene->addChild(outside.get());
    harness.stepFrame();
    EXPECT_EQ(outsideTicks, 1);
}

TEST_F(SchedulerTest, TimeScaleMultipliesTheStep) {
    int seconds = 0;
    node->schedule([&](float) { ++seconds; }, 1.0f, "s");
    Director::shared().setTimeScale(4);
    harness.advance(1);
    // Each of the 60 frames counts as 4/60 s, so four seconds pass for the timers and the
    // one-second interval fires four times.
    EXPECT_EQ(seconds, 4);
    Director::shared().setTimeScale(0);
    // At scale 0 the frames go on, but each adds no time, so the interval never fills.
    harness.advance(1);
    EXPECT_EQ(seconds, 4);
}

TEST_F(SchedulerTest, RepeatCountAndAnIntervalLongerThanTheStepCatchesUp) {
    auto* scheduler = Director::shared().getScheduler();
    int runs = 0;
    // The arguments after the node are interval, repeat count, delay and paused. A repeat count of
    // 2 means two calls after the first, so three in all, due by 0.3 s and well inside the
    // one-second step.
    scheduler->schedule([&](float) { ++runs; }, node, 0.1f, 2, 0, false, "three");
    harness.stepFrame(1.0f);  // one long frame covers all three
    EXPECT_EQ(runs, 3);
    // The timer removes itself after its last repeat, so its key is free again.
    EXPECT_FALSE(scheduler->isScheduled("three", node));
}

}  // namespace
