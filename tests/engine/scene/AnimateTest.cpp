// Frame animations: which frame shows when, loops, and a zero delay ending on the last frame.
#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"
#include "tests/support/SceneHarness.h"

using namespace engine;
using testing_support::SceneTest;

namespace {

// Remembers every frame it is told to show.
struct FrameWatcher : Node {
    // Plain pointers are enough here, because the fixture's frames vector holds the references and
    // the tests only compare addresses.
    std::vector<Ref*> shown;
    void showAnimationFrame(Ref* frame) override { shown.push_back(frame); }
};

class AnimateTest : public SceneTest {
protected:
    void SetUp() override {
        scene = harness.runScene();
        watcher = createRef<FrameWatcher>();
        scene->addChild(watcher);
        const uint8_t pixel[4] = {255, 255, 255, 255};
        texture = RefPtr<Texture2D>::adopt(new Texture2D());
        ASSERT_TRUE(texture->init(pixel, 1, 1));
        for (int i = 0; i < 3; ++i) {
            frames.push_back(RefPtr<SpriteFrame>::adopt(new SpriteFrame()));
            // A fatal failure in SetUp makes the test framework skip the test body, so the tests
            // can take three usable frames for granted.
            ASSERT_TRUE(frames.back()->init(texture.get()));
        }
    }
    std::vector<SpriteFrame*> raw() const {
        std::vector<SpriteFrame*> out;
        for (const auto& f : frames) out.push_back(f.get());
        return out;
    }
    Scene* scene = nullptr;
    FrameWatcher* watcher = nullptr;
    RefPtr<Texture2D> texture;
    std::vector<RefPtr<SpriteFrame>> frames;
};

TEST_F(AnimateTest, FramesShowInTurnForTheirDelay) {
    watcher->runAction(Animate::create(Animation::create(raw(), 0.1f)));
    // Three frames of 0.1 s fill the 0.3 s exactly, so this one advance must both show the last
    // frame and retire the action.
    harness.advance(0.3);
    ASSERT_EQ(watcher->shown.size(), 3u);
    EXPECT_EQ(watcher->shown[0], frames[0].get());
    EXPECT_EQ(watcher->shown[2], frames[2].get());
    EXPECT_EQ(watcher->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, LoopsPlayTheFramesAgain) {
    auto* animation = Animation::create(raw(), 0.1f, 2);
    // 3 frames x 0.1 s x 2 loops gives 0.6 s.
    EXPECT_FLOAT_EQ(Animate::create(animation)->getDuration(), 0.6f);
    watcher->runAction(Animate::create(animation));
    harness.advance(0.6);
    ASSERT_EQ(watcher->shown.size(), 6u);
    // Entries 0 to 2 are the first pass and 3 to 5 the second, so entry 3 is frame 0 again and
    // entry 5 is frame 2.
    EXPECT_EQ(watcher->shown[3], frames[0].get());
    EXPECT_EQ(watcher->shown[5], frames[2].get());
}

TEST_F(AnimateTest, ZeroDelayEndsAtOnceOnTheLastFrame) {
    watcher->runAction(Animate::create(Animation::create(raw(), 0)));
    harness.stepFrame();
    // Frames 0 and 1 are skipped rather than shown briefly: a single step reports only the final
    // frame and the action is gone.
    ASSERT_EQ(watcher->shown.size(), 1u);
    EXPECT_EQ(watcher->shown[0], frames[2].get());
    EXPECT_EQ(watcher->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, EmptyAnimationIsHarmless) {
    watcher->runAction(Animate::create(Animation::create()));
    harness.stepFrame();
    EXPECT_TRUE(watcher->shown.empty());
    // Without an animation there is no action at all, so a caller gets null back instead of an
    // Animate that does nothing.
    EXPECT_EQ(Animate::create(nullptr), nullptr);
}

}  // namespace
