// Action timing against the frame step, every kind's end state, groups, repeats and eases.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "tests/support/SceneHarness.h"

using namespace engine;
using testing_support::SceneTest;

namespace {

// Runs actions on one node in a running scene and checks its state after a known number of frames.
// The harness advances time in steps of 1/60 second, so a duration of 0.2 means 12 frames. Tests
// either advance by a span of time and look at the node, or call framesUntilDone() to learn on
// which frame the last action ended. Expected values mostly come from that step. The two ease
// curve tests need no scene and call the curve function directly.
class ActionTest : public SceneTest {
protected:
    void SetUp() override {
        // The node has to be in the running scene, whose frames drive its actions.
        scene = harness.runScene();
        node = Node::create();
        scene->addChild(node);
    }
    // Steps frames until the node has no running action; returns how many it took (capped).
    int framesUntilDone(int cap = 10000) {
        int n = 0;
        // The cap ends the loop for an action that never finishes, so a fault shows as a wrong
        // count and not as a hang.
        while (node->getNumberOfRunningActions() > 0 && n < cap) {
            harness.stepFrame();
            ++n;
        }
        return n;
    }
    Scene* scene = nullptr;
    Node* node = nullptr;
};

TEST_F(ActionTest, IntervalEndsOnTheFrameItsDurationIsReached) {
    const struct {
        float duration;
        // Duration times 60, as in 0.35 * 60 = 21, except that a zero duration still needs one
        // frame to be carried out.
        int frames;
    } cases[] = {{0.2f, 12}, {0.25f, 15}, {1.0f, 60}, {1.0f / 60, 1}, {0, 1}, {0.35f, 21}};
    for (const auto& c : cases) {
        // Back to the start, since otherwise the end position would already hold from the previous
        // case.
        node->setPosition(0, 0);
        node->runAction(MoveTo::create(c.duration, {100, 0}));
        EXPECT_EQ(framesUntilDone(), c.frames) << c.duration;
        EXPECT_EQ(node->getPosition(), Vec2(100, 0));
    }
}

TEST_F(ActionTest, ActionStartedInsideAFrameCountsFromTheNextOne) {
    // The callback fires during the first frame and starts the fade there. That frame must not
    // count towards it: opacity is still 255 afterwards and the full 12 frames follow.
    node->scheduleOnce([this](float) { node->runAction(FadeOut::create(0.2f)); }, 0, "start");
    harness.stepFrame();
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_EQ(framesUntilDone(), 12);
    EXPECT_EQ(node->getOpacity(), 0);
}

TEST_F(ActionTest, EveryKindReachesItsEndState) {
    node->setContentSize({100, 100});
    // Hidden first, so that the Show part of the group has something to change.
    node->setVisible(false);
    node->runAction(Spawn::create({
        ScaleTo::create(0.3f, 2, 3),
        FadeTo::create(0.3f, 77),
        TintTo::create(0.3f, 10, 20, 30),
        RotateBy::create(0.3f, 90),
        ResizeTo::create(0.3f, {100, 118}),
        Show::create(),
        Sequence::create({MoveTo::create(0.1f, {10, 10}), MoveBy::create(0.1f, {5, -5}),
                          BezierTo::create(0.1f, {{50, 60}, {0, 100}, {100, 100}})}),
    }));
    // Show takes no time, so a single frame is enough for it while the timed parts are still
    // running.
    harness.stepFrame();
    EXPECT_TRUE(node->isVisible());
    harness.advance(0.3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(node->getScaleX(), 2);
    EXPECT_FLOAT_EQ(node->getScaleY(), 3);
    EXPECT_EQ(node->getOpacity(), 77);
    EXPECT_EQ(node->getColor(), Color3B(10, 20, 30));
    EXPECT_FLOAT_EQ(node->getRotation(), 90);
    EXPECT_EQ(node->getContentSize(), Size(100, 118));
    // The inner sequence goes to (10, 10), then by (5, -5) to (15, 5), and the curve ends at its
    // first point, (50, 60), regardless of where it began. Its three parts of 0.1 add up to the
    // 0.3 of the others.
    EXPECT_EQ(node->getPosition(), Vec2(50, 60));

    // Place and Hide take no time, so the fade still finishes within 0.1 seconds. It starts from
    // the opacity of 77 left by the first group.
    node->runAction(Sequence::create({Place::create({7, 8}), Hide::create(), FadeIn::create(0.1f)}));
    harness.advance(0.1);
    EXPECT_EQ(node->getPosition(), Vec2(7, 8));
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getOpacity(), 255);
}

TEST_F(ActionTest, BezierPassesThroughTheCurveMidpoint) {
    // The end point is given first and the two control points after it.
    node->runAction(BezierTo::create(1, {{100, 0}, {0, 100}, {100, 100}}));
    harness.advance(0.5);
    // B(1/2) = (P0 + 3 P1 + 3 P2 + P3) / 8.
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
    // From the origin, x = (0 + 3 * 0 + 3 * 100 + 100) / 8 = 50 and y = (0 + 3 * 100 + 3 * 100 +
    // 0) / 8 = 75.
    EXPECT_NEAR(node->getPositionY(), 75, 1e-3);
}

// Both moves run at once on the same node. Each must add its own share to the current position; if
// either wrote a position computed from its start, it would wipe out the other's progress.
TEST_F(ActionTest, MoveByAddsToOtherChangesOfThePosition) {
    node->runAction(MoveBy::create(0.5f, {100, 0}));
    node->runAction(MoveBy::create(0.5f, {0, 50}));
    harness.advance(0.5);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 50, 1e-3);
}

TEST_F(ActionTest, TrailingInstantRunsInTheFrameTheTotalIsReached) {
    // Minus one stands for a callback that was never called.
    int calledOnFrame = -1;
    node->runAction(Sequence::create({FadeOut::create(0.2f), CallFunc::create([&] { calledOnFrame = static_cast<int>(harness.frames()); })}));
    harness.advance(0.2);
    EXPECT_EQ(calledOnFrame, 11);  // the 12th frame, counted before its step ends
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// The first part ends after exactly 9 frames and the second 6 frames later, so the switch from one
// part to the next falls on a frame boundary and must neither skip the peak nor arrive late.
TEST_F(ActionTest, PopInReachesItsPeakAndRestAtTheRightTimes) {
    node->setScale(0);
    node->runAction(Sequence::create({ScaleTo::create(0.15f, 1.2f), ScaleTo::create(0.1f, 1.0f)}));
    harness.advance(0.15);
    EXPECT_NEAR(node->getScale(), 1.2f, 1e-4);
    harness.advance(0.1);
    EXPECT_FLOAT_EQ(node->getScale(), 1.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, SpawnLastsAsLongAsItsLongestPart) {
    auto* spawn = Spawn::create({FadeOut::create(0.1f), MoveTo::create(0.3f, {30, 0})});
    EXPECT_FLOAT_EQ(spawn->getDuration(), 0.3f);
    node->runAction(spawn);
    harness.advance(0.1);
    EXPECT_EQ(node->getOpacity(), 0);
    // A third of the 0.3 second move is done, so x is 10 of 30. The remaining 0.2 seconds take the
    // 12 frames counted below, although the fade has already ended.
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3);
    EXPECT_EQ(framesUntilDone(), 12);
}

TEST_F(ActionTest, GroupsLeaveOutNullPartsAndEmptyGroupsAreNull) {
    // A group with no usable part comes back as null, so code that builds one from optional parts
    // has to expect that.
    EXPECT_EQ(Sequence::create({nullptr, nullptr}), nullptr);
    EXPECT_EQ(Spawn::create({}), nullptr);
    auto* seq = Sequence::create({nullptr, DelayTime::create(0.5f), nullptr, DelayTime::create(0.25f)});
    ASSERT_NE(seq, nullptr);
    // The null parts add no time: 0.5 + 0.25.
    EXPECT_FLOAT_EQ(seq->getDuration(), 0.75f);
}

TEST_F(ActionTest, RepeatRunsExactlyNTimes) {
    int calls = 0;
    auto* once = Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++calls; })});
    node->runAction(Repeat::create(once, 3));
    // Three rounds of 0.1 seconds are 18 frames, with the callback run at the end of each round.
    EXPECT_EQ(framesUntilDone(), 18);
    EXPECT_EQ(calls, 3);

    // The largest count the game uses keeps steady timing.
    calls = 0;
    node->runAction(Repeat::create(Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] { ++calls; })}), 2147483647u));
    harness.advance(100);
    // One call every 0.5 seconds makes 200 in 100 seconds. With so large a count, time must not be
    // tracked as a fraction of the total duration, where a single frame would be lost in rounding.
    EXPECT_EQ(calls, 200);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, RepeatForeverCarriesTheFrameRemainderOver) {
    // One round trip takes 0.5 seconds, so 10 seconds are 20 full rounds. Time left over at the
    // end of a round must go into the next, or the node would drift away from 0.
    node->runAction(RepeatForever::create(Sequence::create({MoveBy::create(0.25f, {10, 0}), MoveBy::create(0.25f, {-10, 0})})));
    harness.advance(10);
    EXPECT_NEAR(node->getPositionX(), 0, 1e-3);
    harness.advance(0.25);
    // Half a round further on, the node is at the far end of its path.
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3);
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RemoveSelfCleansUpAndStopsTheRest) {
    // Keeps the node alive after its parent lets go of it, so the checks below can still read it.
    RefPtr<Node> hold(node);
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, "t");
    // The last callback fails the test if the sequence goes on after the node has removed itself.
    node->runAction(Sequence::create({DelayTime::create(0.1f), RemoveSelf::create(), CallFunc::create([] { FAIL(); })}));
    harness.advance(0.2);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // Removal also cancels the node's scheduled callbacks, not just its actions.
    EXPECT_FALSE(node->isScheduled("t"));
}

TEST_F(ActionTest, CallbackMayStopItsOwnActionAndFreeItsNode) {
    // The first callback stops the sequence it is running in, so the second must not be reached.
    node->runAction(Sequence::create({CallFunc::create([this] { node->stopAllActions(); }), CallFunc::create([] { FAIL(); })}));
    harness.stepFrame();
    Node* doomed = Node::create();
    scene->addChild(doomed);
    // The scene drops its children, this node among them, while the node's own action is still
    // being stepped. The action has to survive until its callback returns.
    doomed->runAction(CallFunc::create([&] { scene->removeAllChildren(); }));
    harness.stepFrame();
    // A second frame shows that nothing of the removed nodes is left to be stepped.
    harness.stepFrame();
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ActionTest, ActionsOfAPausedNodeWait) {
    node->runAction(MoveTo::create(0.2f, {10, 0}));
    node->pause();
    harness.advance(1);
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
    node->resume();
    // The second spent paused counts for nothing: all 12 frames are still needed.
    EXPECT_EQ(framesUntilDone(), 12);
}

TEST_F(ActionTest, TagsAndCounts) {
    auto* a = DelayTime::create(1);
    a->setTag(5);
    node->runAction(a);
    node->runAction(DelayTime::create(1));
    // The same pointer comes back, so the node runs the action it was given and not a copy.
    EXPECT_EQ(node->getActionByTag(5), a);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    // Only the tagged action stops; the untagged one keeps running.
    node->stopActionByTag(5);
    EXPECT_EQ(node->getActionByTag(5), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, TimeScaleSpeedsActionsUp) {
    Director::shared().setTimeScale(4);
    node->runAction(MoveTo::create(0.8f, {10, 0}));
    // At four times the speed 0.8 seconds pass in 0.2, which is 12 frames.
    EXPECT_EQ(framesUntilDone(), 12);
}

TEST_F(ActionTest, CloneIsIndependent) {
    auto* original = Sequence::create({MoveBy::create(0.1f, {10, 0}), FadeTo::create(0.1f, 0)});
    // Cloned before the original runs, and held here until the second node takes it.
    RefPtr<Action> copy(original->clone());
    node->runAction(original);
    Node* other = Node::create();
    scene->addChild(other);
    other->runAction(copy.get());
    harness.advance(0.2);
    // Both run at the same time on different nodes; if they shared a target or progress, one node
    // would fall short.
    EXPECT_EQ(node->getPosition(), Vec2(10, 0));
    EXPECT_EQ(other->getPosition(), Vec2(10, 0));
    EXPECT_EQ(other->getOpacity(), 0);
}

TEST(EaseCurves, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Walks the enum by value, so a curve is covered only if it stands between these two.
    for (int k = static_cast<int>(Ease::kIn); k <= static_cast<int>(Ease::kElasticInOut); ++k) {
        const auto kind = static_cast<Ease>(k);
        EXPECT_FLOAT_EQ(easeValue(kind, 0, 0.3f), 0) << k;
        EXPECT_NEAR(easeValue(kind, 1, 0.3f), 1, 1e-6) << k;
        // Just before the end the value must already be near 1, which catches a curve that only
        // jumps there through a special case for t = 1.
        EXPECT_NEAR(easeValue(kind, 0.9999f, 2), 1, 0.05) << k;
        // A parameter of zero must not lead to a division that gives infinity or NaN.
        EXPECT_TRUE(std::isfinite(easeValue(kind, 0.5f, 0))) << k;
    }
}

TEST(EaseCurves, KnownMidpoints) {
    const struct {
        Ease kind;
        float param, t, value;
    } cases[] = {
        {Ease::kIn, 2, 0.5f, 0.25f},       {Ease::kOut, 2, 0.25f, 0.5f},      {Ease::kInOut, 2, 0.25f, 0.125f},
        {Ease::kSineIn, 0, 0.5f, 1 - std::sqrt(0.5f)}, {Ease::kSineOut, 0, 0.5f, std::sqrt(0.5f)}, {Ease::kSineInOut, 0, 0.5f, 0.5f},
        {Ease::kQuadIn, 0, 0.5f, 0.25f},   {Ease::kQuadOut, 0, 0.5f, 0.75f},  {Ease::kCubicIn, 0, 0.5f, 0.125f},
        {Ease::kQuartInOut, 0, 0.25f, 0.03125f}, {Ease::kQuintOut, 0, 0.5f, 1 - 1.f / 32},
        {Ease::kExpoIn, 0, 0.5f, 1.f / 32}, {Ease::kExpoInOut, 0, 0.5f, 0.5f},
        {Ease::kCircIn, 0, 0.6f, 0.2f},    {Ease::kCircOut, 0, 0.4f, 0.8f},
        {Ease::kBounceOut, 0, 1 / 2.75f, 1}, {Ease::kBounceInOut, 0, 0.5f, 0.5f},
        {Ease::kElasticOut, 0.3f, 0.075f, 1},  // sin((t - p/4) * 2pi / p) = 0 at t = p/4
    };
    // The table lists the parameter before t, while the function takes t first. For example,
    // kInOut with rate 2 at 0.25 gives 0.5 * (2 * 0.25)^2 = 0.125, and kCircIn at 0.6 gives 1 -
    // sqrt(1 - 0.36) = 0.2.
    for (const auto& c : cases) EXPECT_NEAR(easeValue(c.kind, c.t, c.param), c.value, 1e-4) << static_cast<int>(c.kind);
    // Back overshoots below 0 on the way in and above 1 on the way out.
    EXPECT_LT(easeValue(Ease::kBackIn, 0.3f, 0), 0);
    EXPECT_GT(easeValue(Ease::kBackOut, 0.7f, 0), 1);
}

TEST_F(ActionTest, EasedActionEndsExactlyAndOvershootsOnTheWay) {
    float peak = 0;
    node->setScale(1);
    node->runAction(EaseAction::create(ScaleTo::create(0.5f, 2), Ease::kBackOut));
    // Samples the scale on each frame, as the overshoot is gone again by the time the action ends.
    node->schedule([&](float) { peak = std::max(peak, node->getScale()); }, "watch");
    EXPECT_EQ(framesUntilDone(), 30);
    // However far the curve went past the target, the last frame must land on it exactly.
    EXPECT_FLOAT_EQ(node->getScale(), 2);
    EXPECT_GT(peak, 2);
}

}  // namespace
