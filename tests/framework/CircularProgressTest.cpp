// The circular progress: the drawn ring's segments, the image track with its timer, and the
// order of options and progress.
#include "framework/CircularProgress.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/DrawNode.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "framework/NodeHelpers.h"
#include "tests/framework/FrameworkTestSupport.h"

using engine::Size;
using engine::Vec2;
using vantor::CircularProgress;
using vantor::make;

namespace {

// Tests both forms of the circular progress: a ring drawn from 50 segments, and a track image with
// a timer over it. ring() supplies the common options, and a test that wants the second form adds
// an image name. setOptions chooses the form and rebuilds the children, while setProgress updates
// what is there or is kept until the options arrive. The last test sets the same values through
// layout attributes.
class CircularProgressTest : public framework_tests::NodeTest {
protected:
    static CircularProgress::Options ring() {
        CircularProgress::Options o;
        o.innerRadius = 34;
        o.outterRadius = 39;
        o.trackColor = engine::Color4F(0.5f, 0.5f, 0.5f, 1);
        o.progressColor = engine::Color4F(0, 0, 1, 1);
        return o;
    }
};

TEST_F(CircularProgressTest, TheDrawnRingColoursWholeSegmentsFromTheTop) {
    CircularProgress* p = make<CircularProgress>(nullptr);
    p->setOptions(ring());
    EXPECT_EQ(p->getContentSize(), Size(78, 78));
    EXPECT_EQ(p->getAnchorPoint(), Vec2(0.5f, 0.5f));
    ASSERT_NE(p->getRing(), nullptr);
    // Part segments are dropped, not rounded: 0.99 of 50 is 49.5 and fills 49, and 0.01 gives 0.5
    // and fills none.
    struct Case { float progress; int filled; } cases[] = {{0, 0}, {0.5f, 25}, {1, 50}, {0.99f, 49}, {0.01f, 0}};
    for (const Case& c : cases) {
        // The ring is drawn afresh for every value. At 0.5 it holds (50 + 25) * 2 = 150 triangles,
        // with nothing left from the step before.
        p->setProgress(c.progress);
        EXPECT_EQ(p->filledSegments(), c.filled) << c.progress;
        // Every segment is one quadrilateral of two triangles: 50 for the track, then the filled ones.
        EXPECT_EQ(p->getRing()->triangleCount(), static_cast<size_t>((50 + c.filled) * 2)) << c.progress;
    }
    // Segment 0 is centred on the top, 5 points thick, and the next lies clockwise (to the right).
    auto s0 = p->segmentCorners(0);
    // Corners 0 and 3 lie on the outer edge and corner 1 on the inner one. X values that add up to
    // 78 are mirrored about the centre at 39, which places the segment at the top.
    EXPECT_NEAR(s0[0].x + s0[3].x, 78, 1e-3);
    EXPECT_NEAR(s0[0].y, s0[3].y, 1e-3);
    EXPECT_NEAR(s0[0].distance(Vec2(39, 39)) - s0[1].distance(Vec2(39, 39)), 5, 1e-3);
    auto s1 = p->segmentCorners(1);
    EXPECT_GT(s1[0].x, s0[0].x);
    // Neighbours share exactly the same corner, so no gap shows between them.
    EXPECT_EQ(s1[0], s0[3]);
}

TEST_F(CircularProgressTest, AnImageTrackUsesATimerOfTheSameImage) {
    addFrame("ring.png", 78, 78);
    CircularProgress* p = make<CircularProgress>(nullptr);
    p->setProgress(0.25f);  // only stored before the options
    CircularProgress::Options o = ring();
    o.trackImg = "ring.png";
    p->setOptions(o);
    ASSERT_NE(p->getTimer(), nullptr);
    ASSERT_NE(p->getTrackSprite(), nullptr);
    EXPECT_EQ(p->getRing(), nullptr);
    // Progress runs from 0 to 1 but the timer counts in percent, so 0.25 becomes 25.
    EXPECT_FLOAT_EQ(p->getTimer()->getPercentage(), 25);
    EXPECT_EQ(p->getTrackSprite()->getScale(), 1);
    EXPECT_EQ(p->getTrackSprite()->getPosition(), Vec2(39, 39));
    // Colour parts are cut down to whole bytes: 0.5 * 255 is 127.5 and gives 127.
    EXPECT_EQ(p->getTrackSprite()->getColor(), engine::Color3B(127, 127, 127));
    EXPECT_EQ(p->getTimer()->getSprite()->getColor(), engine::Color3B(0, 0, 255));
    o.outterRadius = 78;
    p->setOptions(o);
    // The image is scaled to the outer diameter: 156 / 78 = 2.
    EXPECT_EQ(p->getTrackSprite()->getScale(), 2);
}

TEST_F(CircularProgressTest, NewOptionsRemoveEverythingBuiltBefore) {
    CircularProgress* p = make<CircularProgress>(nullptr);
    p->setOptions(ring());
    // A child added from outside is removed as well, so anything placed on the progress must be
    // added again after new options.
    p->addChild(engine::Node::create());
    EXPECT_EQ(p->getChildrenCount(), 2u);
    p->setOptions(ring());
    EXPECT_EQ(p->getChildrenCount(), 1u);
}

TEST_F(CircularProgressTest, AFadingParentFadesTheTimersSprite) {
    addFrame("ring.png", 78, 78);
    engine::Node* parent = engine::Node::create();
    parent->setCascadeOpacityEnabled(true);
    CircularProgress* p = make<CircularProgress>(parent);
    // Opacity is passed on level by level, so the progress needs the switch as well as its parent.
    // The timer's sprite is checked apart from the track because it is reached through the timer.
    p->setCascadeOpacityEnabled(true);
    CircularProgress::Options o = ring();
    o.trackImg = "ring.png";
    p->setOptions(o);
    parent->setOpacity(100);
    EXPECT_EQ(p->getTrackSprite()->getDisplayedOpacity(), 100);
    EXPECT_EQ(p->getTimer()->getSprite()->getDisplayedOpacity(), 100);
}

TEST_F(CircularProgressTest, LayoutAttributes) {
    auto* p = dynamic_cast<CircularProgress*>(build(
        "<CircularProgress innerRadius=\"34\" outterRadius=\"39\" trackColor=\"#ff0000\" progress=\"0.5\"/>"));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getContentSize(), Size(78, 78));
    EXPECT_FLOAT_EQ(p->getProgress(), 0.5f);
    EXPECT_EQ(p->getOptions().trackColor, engine::Color4F(1, 0, 0, 1));
    // A colour missing from the layout becomes opaque white.
    EXPECT_EQ(p->getOptions().progressColor, engine::Color4F(1, 1, 1, 1));
}

}  // namespace
