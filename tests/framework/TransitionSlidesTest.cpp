// The push-in and pop-out slides: where both scenes go, and when the incoming one takes over.
#include "framework/TransitionSlides.h"

#include <gtest/gtest.h>

#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "tests/support/SceneHarness.h"

namespace {

class TransitionSlidesTest : public testing_support::SceneTest {
protected:
    // Frames stepped until the incoming scene runs (at most limit).
    int framesUntilRunning(engine::Scene* scene, int limit = 120) {
        for (int i = 1; i <= limit; ++i) {
            harness.stepFrame();
            if (harness.runningScene() == scene) return i;
        }
        return -1;
    }
};

TEST_F(TransitionSlidesTest, SlidesMoveBothScenesOneWidthAndHandOverAfterTheDuration) {
    struct Case {
        bool push;
        float start, end;  // of the incoming scene; the outgoing one moves the same way
    };
    for (const Case& c : {Case{true, 750, 0}, Case{false, -750, 0}}) {
        SCOPED_TRACE(c.push ? "push-in" : "pop-out");
        engine::RefPtr<engine::Scene> out = harness.runScene();  // kept past the hand-over
        harness.stepFrame();
        engine::RefPtr<engine::Scene> in = engine::Scene::create();
        // Held here: the director lets go of the transition at the hand-over.
        engine::RefPtr<engine::TransitionScene> t(
            c.push ? static_cast<engine::TransitionScene*>(vantor::TransitionPushIn::create(0.3f, in.get()))
                   : vantor::TransitionPopOut::create(0.3f, in.get()));
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->isInSceneOnTop());
        engine::Director::shared().replaceScene(t.get());
        harness.stepFrame();  // the transition enters
        EXPECT_FLOAT_EQ(in->getPositionX(), c.start);
        harness.advance(0.15);
        EXPECT_NEAR(in->getPositionX(), c.start / 2, 1);
        EXPECT_NEAR(out->getPositionX(), -c.start / 2, 1);
        EXPECT_FALSE(t->isFinished());
        const int frames = framesUntilRunning(in.get());
        ASSERT_GT(frames, 0);
        // 0.3 s is 18 frames from entry; 9 were stepped already; the swap takes one more frame.
        EXPECT_LE(frames, 11);
        EXPECT_GE(frames, 9);
        EXPECT_NEAR(in->getPositionX(), c.end, 0.01);
        EXPECT_TRUE(t->isFinished());
        engine::Director::shared().reset();
    }
}

TEST_F(TransitionSlidesTest, NoSceneGivesNoTransition) {
    EXPECT_EQ(vantor::TransitionPushIn::create(0.3f, nullptr), nullptr);
    EXPECT_EQ(vantor::TransitionPopOut::create(0.3f, nullptr), nullptr);
}

}  // namespace
