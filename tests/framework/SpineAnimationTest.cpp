// Skeletal animation nodes: named plays, the random play's pauses and tracks, and layouts.
#include "framework/SpineAnimation.h"

#include <gtest/gtest.h>

#include <limits>

#include <cstdlib>
#include <fstream>

#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "framework/LiveSprite.h"
#include "framework/NodeHelpers.h"
#include "tests/framework/FrameworkTestSupport.h"

using vantor::SpineAnimation;

namespace {

// Writes a small skeleton to the writable folder for each test, so the plays run on known lengths
// of one and two seconds. The tests then advance the harness clock and look at what a track is
// playing.
class SpineAnimationTest : public framework_tests::NodeTest {
protected:
    void SetUp() override {
        // The path has no extension; the skeleton and atlas files both build on it.
        base = harness.writablePath() + "mascot";
        // Two animations of one second on one bone, and one of two seconds.
        std::ofstream(base + ".json") << R"({"bones":[{"name":"root"}],"slots":[],"animations":{
            "a":{"bones":{"root":{"rotate":[{"time":0,"angle":0},{"time":1,"angle":10}]}}},
            "b":{"bones":{"root":{"rotate":[{"time":0,"angle":0},{"time":1,"angle":20}]}}},
            "long":{"bones":{"root":{"rotate":[{"time":0,"angle":0},{"time":2,"angle":20}]}}}}})";
        std::ofstream(base + ".atlas") << "mascot.png\nsize: 1,1\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
        scene = harness.runScene();
    }
    SpineAnimation* staged() {
        // The node is added to the scene at once, since its animations and schedules move on only
        // with the scene's frames.
        SpineAnimation* s = vantor::make<SpineAnimation>(scene, base + ".json", base + ".atlas");
        EXPECT_NE(s, nullptr);
        return s;
    }
    // The animation track 0 plays, "" for none.
    static std::string playing(SpineAnimation* s, int track = 0) {
        const auto* e = s->skeleton->getCurrent(track);
        // A finished animation can stay on its track, so its time is compared with its duration. A
        // one-second play looked at after 1.05 s therefore counts as none.
        return e && e->trackTime < e->duration ? e->animationName : "";
    }
    std::string base;
    engine::Scene* scene = nullptr;
};

TEST_F(SpineAnimationTest, PausesFollowTheFormulaAndEqualBoundsGiveThatPause) {
    for (int r = 0; r < 40; ++r) {
        // The expected values fit the second bound plus r modulo the gap between the bounds: for 2
        // and 4 the gap is 2, which gives 4 or 5.
        int p = SpineAnimation::randomPause(2, 4, r);
        EXPECT_TRUE(p == 4 || p == 5) << r;
        EXPECT_EQ(SpineAnimation::randomPause(6, 7, r), 7);
        // Swapped bounds are allowed: for 7 and 3 the gap is 4, so the pause runs from 3 to 6.
        int q = SpineAnimation::randomPause(7, 3, r);
        EXPECT_TRUE(q >= 3 && q <= 6) << r;
        EXPECT_EQ(SpineAnimation::randomPause(3, 3, r), 3);
        EXPECT_EQ(SpineAnimation::randomPause(0, 0, r), 0);
        // Intervals from a layout are held to 0..kMaxInterval: no overflow, no endless pause.
        int wide = SpineAnimation::randomPause(std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), r);
        EXPECT_GE(wide, 0);
        EXPECT_LE(wide, 2 * SpineAnimation::kMaxInterval);
        // Both bounds are cut to the same maximum, so they count as equal and give exactly that
        // pause.
        EXPECT_EQ(SpineAnimation::randomPause(2000000000, 2000000000, r), SpineAnimation::kMaxInterval);
    }
}

TEST_F(SpineAnimationTest, RandomPlayWaitsBetweenPlaysOnItsOwnTrackOnly) {
    SpineAnimation* s = staged();
    ASSERT_NE(s, nullptr);
    // A fixed seed makes the choice between "a" and "b" the same on each run.
    std::srand(7);
    // The bounds 6 and 7 give a pause of 7 for any random number, so the times below are exact.
    s->randomAnimation(0, {"a", "b"}, 6, 7);
    std::string first = playing(s);
    EXPECT_TRUE(first == "a" || first == "b");
    harness.advance(1.05);
    EXPECT_EQ(playing(s), "");
    EXPECT_TRUE(s->isScheduled("random_play"));
    // The play ends at 1 s and the next is due at 8 s. The clock now reads 7.95 s, just before it;
    // the next step takes it to 8.15 s.
    harness.advance(6.9);
    EXPECT_EQ(playing(s), "");
    harness.advance(0.2);  // seven seconds after the completion
    EXPECT_NE(playing(s), "");
    // A completion on another track schedules nothing new.
    harness.advance(1.0);
    // The second play has ended by now and scheduled another one. Removing that leaves the
    // schedule empty, so anything found later would come from track 1.
    s->unschedule("random_play");
    s->setAnimation(1, "a", false);
    harness.advance(1.1);
    EXPECT_FALSE(s->isScheduled("random_play"));
}

TEST_F(SpineAnimationTest, NoNamesPlayNothing) {
    SpineAnimation* s = staged();
    // With nothing to choose from, track 0 gets no entry at all and a pause of 0 starts no loop.
    s->randomAnimation(0, {}, 0, 0);
    EXPECT_EQ(s->skeleton->getCurrent(0), nullptr);
}

TEST_F(SpineAnimationTest, LayoutsPlayTheirAnimationAndRandomChildren) {
    auto* s = dynamic_cast<SpineAnimation*>(build(
        "<Spine src=\"" + base + "\"><Animation name=\"long\" index=\"2\" repeat=\"false\"/>"
        "<Random index=\"0\" minInterval=\"2\" maxInterval=\"4\"><Item name=\"a\"/></Random></Spine>", scene));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getChildrenCount(), 1u);  // only the skeleton: the children make no nodes
    // The index attribute selects the track, so the two children play side by side on tracks 2 and
    // 0.
    ASSERT_NE(s->skeleton->getCurrent(2), nullptr);
    EXPECT_EQ(s->skeleton->getCurrent(2)->animationName, "long");
    EXPECT_FALSE(s->skeleton->getCurrent(2)->loop);
    // The list has a single item, so the random choice is certain.
    EXPECT_EQ(playing(s, 0), "a");
    // The spine node reads these child elements itself; passing them on to the node builder would
    // log a failure for each.
    EXPECT_FALSE(logs.contains("makeNode failed"));
    EXPECT_EQ(build("<Spine src=\"missing/skeleton\"/>"), nullptr);
}

TEST_F(SpineAnimationTest, LiveSpritesPreferTheImageFile) {
    addFrame("frame_only.png", 12, 8);
    // The sprite takes its size from the frame registered under this name, 12 by 8.
    LiveSprite* sprite = LiveSprite::createWithSpriteFrame(engine::SpriteFrameCache::shared().getSpriteFrameByName("frame_only.png"));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), engine::Size(12, 8));
    // A missing frame or texture gives null rather than an empty sprite.
    EXPECT_EQ(LiveSprite::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_EQ(LiveSprite::createWithTexture(nullptr), nullptr);
    addFrame("other.png", 20, 20);
    // Setting a frame by name also changes the size, from 12 by 8 to 20 by 20.
    sprite->setSpriteFrame(std::string("other.png"));
    EXPECT_EQ(sprite->getContentSize(), engine::Size(20, 20));
}

}  // namespace
