// The toast's size, place and life, and the touch-swallowing layer.
#include "framework/Toast.h"

#include <gtest/gtest.h>

#include "engine/render/Label.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "framework/NodeHelpers.h"
#include "framework/ShallowTouches.h"
#include "tests/framework/FrameworkTestSupport.h"

using engine::Node;
using engine::Size;
using engine::Vec2;
using namespace vantor;

namespace {

// Follows a toast on a running scene from its first transparent frame to its removal, then checks
// a layer that swallows input. The tests find the toast among the scene's children after
// Toast::show and move time forward through the harness. The background frame and the running
// scene must both be there before show is called, or no toast appears.
class ToastTest : public framework_tests::NodeTest {
protected:
    // Returns the first toast in child order, or null when there is none.
    Toast* lastToast(engine::Scene* scene) {
        for (Node* child : scene->getChildren()) {
            if (auto* t = dynamic_cast<Toast*>(child)) return t;
        }
        return nullptr;
    }
};

TEST_F(ToastTest, AShortTextGetsMarginsAndLivesOnePointFourSeconds) {
    addFrame("toast_bg.png", 40, 40);
    engine::Scene* scene = harness.runScene();
    Toast::show("Saved");
    Toast* toast = lastToast(scene);
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->getLocalZOrder(), 1000);
    auto* bg = dynamic_cast<engine::Scale9Sprite*>(toast->getChildren()[0]);
    ASSERT_NE(bg, nullptr);
    auto* label = dynamic_cast<engine::Label*>(bg->getChildren()[0]);
    ASSERT_NE(label, nullptr);
    const Size l = label->getContentSize();
    // Measured from the label itself, so the check does not depend on font metrics: 60 points on
    // each side, 20 above and below.
    EXPECT_EQ(bg->getContentSize(), Size(l.width + 120, l.height + 40));
    EXPECT_EQ(bg->getPosition(), Vec2(375, 333.5f));
    EXPECT_EQ(label->getPosition(), Vec2((l.width + 120) / 2, (l.height + 40) / 2));
    EXPECT_EQ(toast->getOpacity(), 0);
    harness.advance(0.2);
    EXPECT_EQ(toast->getOpacity(), 255);
    // This makes 1.3 s, with the toast still there; the next 0.15 s reaches 1.45 s, past its life.
    harness.advance(1.1);
    EXPECT_NE(lastToast(scene), nullptr);
    harness.advance(0.15);
    EXPECT_EQ(lastToast(scene), nullptr);
}

TEST_F(ToastTest, ALongTextWrapsAt400) {
    addFrame("toast_bg.png", 40, 40);
    engine::Scene* scene = harness.runScene();
    Toast::show("This message is much too long to fit on one line of four hundred points");
    Toast* toast = lastToast(scene);
    ASSERT_NE(toast, nullptr);
    auto* bg = dynamic_cast<engine::Scale9Sprite*>(toast->getChildren()[0]);
    auto* label = dynamic_cast<engine::Label*>(bg->getChildren()[0]);
    // The height of 0 lets the label grow with its lines while the width stays 400, hence a
    // background of 400 + 120 = 520.
    EXPECT_EQ(label->getDimensions(), Size(400, 0));
    EXPECT_GT(label->getStringNumLines(), 1);
    EXPECT_EQ(bg->getContentSize().height, label->getContentSize().height + 40);
    EXPECT_EQ(bg->getContentSize().width, 520);
}

TEST_F(ToastTest, NothingWithoutTheFrameOrAScene) {
    // With no scene to inspect, this call only has to return normally.
    Toast::show("no scene");
    engine::Scene* scene = harness.runScene();
    Toast::show("no frame");
    EXPECT_EQ(lastToast(scene), nullptr);
}

using Counter = framework_tests::CountingTouches;

TEST_F(ToastTest, ABlockerTakesEveryTouchAndTheBackKeyUnlessCleared) {
    engine::Scene* scene = harness.runScene();
    // Added before the blocker, so it lies below and sees only what the blocker lets through.
    Counter* below = make<Counter>(scene);
    ShallowTouches* blocker = make<ShallowTouches>(scene);
    int taps = 0;
    blocker->tapCallback = [&] { ++taps; };
    harness.stepFrame();
    harness.tap(Vec2(1, 1));
    harness.pressBack();
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(below->touches, 0);
    EXPECT_EQ(below->keys, 0);
    // This frees the back key alone: the key count below rises to 1, while the next tap is still
    // swallowed and counted by the blocker.
    blocker->swallowBackKey = false;
    harness.pressBack();
    harness.tap(Vec2(700, 1300));
    EXPECT_EQ(below->keys, 1);
    EXPECT_EQ(below->touches, 0);
    EXPECT_EQ(taps, 2);
    blocker->removeFromParent();
    // The same point now reaches the counter, so the earlier zero came from the blocker and not
    // from a counter that was not listening.
    harness.tap(Vec2(1, 1));
    EXPECT_EQ(below->touches, 1);
}

}  // namespace
