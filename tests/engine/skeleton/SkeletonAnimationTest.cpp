// Skeleton files, tracks, completions after the animation's duration, mixing, and the pose.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "tests/support/SceneHarness.h"

using namespace engine;
using testing_support::SceneTest;

namespace {

// The tests write a small skeleton and its atlas to disk, build a SkeletonAnimation from them on a
// running scene and step frames to watch the pose and the completions. The fixture's listener
// turns a completion into one string of track, animation and frame number, so order and timing are
// checked in a single comparison. The expected numbers come from the key times below: jump lasts 1
// s, blink 0.25 s and turn 0.5 s, at 60 frames a second.
const char* kSkeleton = R"({
  "skeleton": {"spine": "3.8"},
  "bones": [{"name": "root"}, {"name": "head", "parent": "root", "y": 100}],
  "slots": [{"name": "face", "bone": "head", "attachment": "smile"}],
  "skins": [{"name": "default", "attachments": {"face": {
      "smile": {"width": 40, "height": 20}, "blink": {"path": "smile", "width": 40, "height": 10}}}}],
  "animations": {
    "jump": {"bones": {"head": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.5, "x": 0, "y": 50},
                                               {"time": 1.0, "x": 0, "y": 0}]}}},
    "blink": {"slots": {"face": {"attachment": [{"time": 0, "name": "blink"}, {"time": 0.25, "name": "smile"}]}}},
    "turn": {"bones": {"root": {"rotate": [{"angle": 0}, {"time": 0.5, "angle": 90}]}}}
  }
})";

// The blink attachment has the path smile, so the one region here serves both attachments. SetUp
// writes no mascot.png and still expects a skeleton, so a page image that is absent must not make
// creation fail.
const char* kAtlas = R"(
mascot.png
size: 64,64
format: RGBA8888
filter: Linear,Linear
repeat: none
smile
  rotate: false
  xy: 2, 2
  size: 40, 20
  orig: 40, 20
  offset: 0, 0
  index: -1
)";

class SkeletonTest : public SceneTest {
protected:
    void SetUp() override {
        json = harness.writablePath() + "mascot.json";
        atlas = harness.writablePath() + "mascot.atlas";
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before createWithFiles opens it.
        std::ofstream(json) << kSkeleton;
        std::ofstream(atlas) << kAtlas;
        scene = harness.runScene();
        skeleton = SkeletonAnimation::createWithFiles(json, atlas);
        // A fatal failure in SetUp makes googletest skip the test body, so the tests use the
        // pointer without checking it again.
        ASSERT_NE(skeleton, nullptr);
        scene->addChild(skeleton);
        skeleton->setCompleteListener([this](const SkeletonAnimation::TrackEntry& e) {
            // Track 1 finishing jump while frames() reads 59 gives "1:jump@59".
            completions.push_back(std::to_string(e.trackIndex) + ":" + e.animationName + "@" + std::to_string(harness.frames()));
        });
    }
    std::string json, atlas;
    // Plain pointers that own nothing: the skeleton lives as a child of the running scene.
    Scene* scene = nullptr;
    SkeletonAnimation* skeleton = nullptr;
    std::vector<std::string> completions;
};

TEST_F(SkeletonTest, FilesAreRead) {
    const SkeletonData& d = skeleton->getData();
    ASSERT_EQ(d.bones.size(), 2u);
    // Parents are held as indexes into the bone list, and root is bone 0.
    EXPECT_EQ(d.bones[1].parent, 0);
    ASSERT_NE(d.findAnimation("jump"), nullptr);
    // The file states no durations; they follow from the latest key, 1.0 for jump and 0.25 for
    // blink.
    EXPECT_FLOAT_EQ(d.findAnimation("jump")->duration, 1.0f);
    EXPECT_FLOAT_EQ(d.findAnimation("blink")->duration, 0.25f);
    const SkeletonAtlasRegion* region = d.findRegion("smile");
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(region->rect, Rect(2, 2, 40, 20));
    EXPECT_EQ(d.pages.at(0), harness.writablePath() + "mascot.png");
}

// The atlas pages are decoded as the skeleton is made, so the frame that first shows it only
// uploads them.
TEST_F(SkeletonTest, AtlasPagesAreDecodedWhenTheSkeletonIsMade) {
    Image page(64, 64);
    // One opaque pixel at the corner of the smile region, which the alpha check at the end finds
    // again.
    page.setPixel(2, 2, 0, 0, 255, 255);
    ASSERT_TRUE(page.saveToPNG(harness.writablePath() + "mascot.png"));
    // A second skeleton is needed because the fixture's own was made before the image existed.
    SkeletonAnimation* made = SkeletonAnimation::createWithFiles(json, atlas);
    ASSERT_NE(made, nullptr);
    Texture2D* texture = TextureCache::shared().getTextureForKey(made->getData().pages.at(0));
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->isResolved());
    EXPECT_EQ(texture->alphaAt(2, 2), 255);
}

TEST_F(SkeletonTest, MissingOrDamagedFilesGiveNull) {
    EXPECT_EQ(SkeletonAnimation::createWithFiles(harness.writablePath() + "nope.json", atlas), nullptr);
    const std::string bad = harness.writablePath() + "bad.json";
    std::ofstream(bad) << "{ not json";
    EXPECT_EQ(SkeletonAnimation::createWithFiles(bad, atlas), nullptr);
    EXPECT_TRUE(logs.contains("skeleton"));
}

TEST_F(SkeletonTest, NonLoopingAnimationCompletesOnceAfterItsDuration) {
    ASSERT_TRUE(skeleton->setAnimation(1, "jump", false));
    // One second is 60 steps of 1/60, so 59 of them must leave jump unfinished.
    harness.advance(59.0 / 60);
    EXPECT_TRUE(completions.empty());
    harness.stepFrame();
    // Two further seconds would show a second completion if the track started over.
    harness.advance(2);
    EXPECT_EQ(completions, (std::vector<std::string>{"1:jump@59"}));
}

TEST_F(SkeletonTest, LoopingAnimationCompletesEveryLoopAndSparseTracksRunTogether) {
    skeleton->setAnimation(1000, "blink", true);
    skeleton->setAnimation(1, "jump", false);
    harness.advance(1);
    // Blink lasts 15 frames, so its loops end at 14, 29, 44 and 59. On frame 59 both tracks finish
    // and track 1 is reported before track 1000, although it was started later.
    EXPECT_EQ(completions, (std::vector<std::string>{"1000:blink@14", "1000:blink@29", "1000:blink@44", "1:jump@59",
                                                      "1000:blink@59"}));
}

TEST_F(SkeletonTest, ListenerMayStartTheNextAnimation) {
    skeleton->setCompleteListener([this](const SkeletonAnimation::TrackEntry& e) {
        completions.push_back(e.animationName);
        // The track being reported is replaced from inside its own callback, so the player must
        // cope with its tracks changing while it reports.
        if (e.animationName == "blink") skeleton->setAnimation(e.trackIndex, "jump", false);
    });
    skeleton->setAnimation(0, "blink", false);
    // Blink and jump take 0.25 + 1.0 = 1.25 s, which fits into 1.5 s.
    harness.advance(1.5);
    EXPECT_EQ(completions, (std::vector<std::string>{"blink", "jump"}));
    // A null listener turns reporting off: blink finishes again below, but the list stays at two.
    skeleton->setCompleteListener(nullptr);
    skeleton->setAnimation(0, "blink", false);
    harness.advance(1);
    EXPECT_EQ(completions.size(), 2u);
}

TEST_F(SkeletonTest, UnknownAnimationChangesNothing) {
    skeleton->setAnimation(0, "jump", true);
    EXPECT_FALSE(skeleton->setAnimation(0, "", false));
    EXPECT_TRUE(logs.contains("no animation"));
    ASSERT_NE(skeleton->getCurrent(0), nullptr);
    EXPECT_EQ(skeleton->getCurrent(0)->animationName, "jump");
}

TEST_F(SkeletonTest, PoseFollowsTheTimelines) {
    EXPECT_EQ(skeleton->getBonePosition("head"), Vec2(0, 100));
    skeleton->setAnimation(0, "jump", false);
    harness.advance(0.5);
    // The translate key is an offset from the setup pose: 100 + 50 at jump's middle key.
    EXPECT_NEAR(skeleton->getBonePosition("head").y, 150, 1e-3);
    skeleton->setAnimation(1, "turn", false);
    // Jump reaches its last key here, with offset 0, while turn reaches 90 degrees, so the head is
    // 100 from the root again.
    harness.advance(0.5);
    // The root turned 90 degrees counter-clockwise carries the head to the left.
    EXPECT_NEAR(skeleton->getBonePosition("head").x, -100, 1e-2);
    skeleton->setAnimation(2, "blink", false);
    // One frame is enough to apply the key at time 0.
    harness.stepFrame();
    EXPECT_EQ(skeleton->getSlotAttachment("face"), "blink");
    harness.advance(0.25);
    EXPECT_EQ(skeleton->getSlotAttachment("face"), "smile");
}

TEST_F(SkeletonTest, MixBlendsFromThePreviousAnimation) {
    skeleton->setMix("jump", "turn", 0.4f);
    EXPECT_FLOAT_EQ(skeleton->getMix("jump", "turn"), 0.4f);
    // A mix belongs to one direction only; the way back keeps the default of 0.
    EXPECT_FLOAT_EQ(skeleton->getMix("turn", "jump"), 0);
    skeleton->setAnimation(0, "jump", true);
    harness.advance(0.5);
    // Jump is replaced at its highest point, so the old pose differs clearly from the new one
    // during the mix.
    skeleton->setAnimation(0, "turn", false);
    EXPECT_TRUE(skeleton->isMixing(0));
    harness.advance(0.2);
    EXPECT_TRUE(skeleton->isMixing(0));
    const float midway = skeleton->getBonePosition("head").y;
    EXPECT_GT(midway, 0);  // not yet all turned
    harness.advance(0.2);
    EXPECT_FALSE(skeleton->isMixing(0));
}

TEST_F(SkeletonTest, TimeScaleAndLeavingTheStage) {
    Director::shared().setTimeScale(2);
    skeleton->setAnimation(0, "jump", false);
    // At scale 2, half a second counts as the whole second that jump needs.
    harness.advance(0.5);
    EXPECT_EQ(completions.size(), 1u);
    Director::shared().setTimeScale(1);
    // Removal drops the scene's hold on the node, so this reference keeps it alive for the calls
    // below.
    RefPtr<Node> hold(skeleton);
    skeleton->removeFromParentAndCleanup(false);
    skeleton->setAnimation(0, "jump", false);
    // Twice jump's length at normal speed, so a track that still ran off stage would add a
    // completion.
    harness.advance(2);
    EXPECT_EQ(completions.size(), 1u);  // paused off stage
}

}  // namespace
