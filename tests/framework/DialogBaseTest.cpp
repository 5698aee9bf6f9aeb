// The dialog base: enter and exit timings, z-orders, touches outside, the back key, the blocker
// while closing, and dialogs shown during a transition.
#include "framework/DialogBase.h"

#include <gtest/gtest.h>

#include "engine/input/EventDispatcher.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "framework/FlatButton.h"
#include "framework/NodeHelpers.h"
#include "framework/ShallowTouches.h"
#include "tests/framework/FrameworkTestSupport.h"

using engine::Node;
using engine::Size;
using engine::Vec2;
using namespace vantor;

namespace {

// A dialog with a 200 x 200 content centred on the screen and a button inside it.
class TestDialog : public DialogBase {
public:
    using DialogBase::init;
    // The flags are stored before the base init runs, so makeContent finds them whenever the base
    // calls it. Declaring this overload would hide the base ones, which is why the
    // using-declaration stands above.
    bool init(float delay, bool outside, bool back) {
        outside_ = outside;
        back_ = back;
        return DialogBase::init(delay);
    }
    // The content spans 275 to 475 across and 567 to 767 up on the 750 x 1334 screen. A tap at
    // (375, 667) therefore lands on the button, and one at (10, 10) falls outside the content.
    void makeContent() override {
        content = Node::create();
        content->setContentSize(Size(200, 200));
        content->setAnchorPoint(Vec2(0.5f, 0.5f));
        content->setPosition(375, 667);
        dismissOnTouchOutside = outside_;
        dismissOnBack = back_;
        button = make<FlatButton>(content);
        button->setContentSize(Size(100, 100));
        button->setPosition(100, 100);
        // Counting clicks lets a test tell a tap that reached the button from one that was
        // swallowed on the way.
        button->setCallBack([this] { ++clicks; });
    }
    FlatButton* button = nullptr;
    int clicks = 0;
    bool outside_ = false, back_ = false;
};

using Below = framework_tests::CountingTouches;

class DialogBaseTest : public framework_tests::NodeTest {
protected:
    // Puts a counting node on the scene before any dialog is shown. Whatever a dialog lets through
    // shows up in its counters, and it stays as the scene's only child once the dialog has gone.
    void SetUp() override {
        scene = harness.runScene();
        below = make<Below>(scene);
        harness.stepFrame();
    }
    engine::Scene* scene = nullptr;
    Below* below = nullptr;
};

TEST_F(DialogBaseTest, EnterAnimationWaitsThenPopsToOnePointTwoAndSettles) {
    TestDialog* d = show<TestDialog>(0.3f, false, false);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->getParent(), scene);
    EXPECT_EQ(d->getLocalZOrder(), 500);
    EXPECT_EQ(d->getContentSize(), Size(750, 1334));
    // The whole delay has passed but the animation has only reached its start, so the dialog is
    // still invisible.
    harness.advance(0.3);
    EXPECT_NEAR(d->content->getScale(), 0, 1e-3);
    EXPECT_EQ(d->getOpacity(), 0);
    harness.advance(0.15);
    EXPECT_NEAR(d->content->getScale(), 1.2f, 1e-4);
    EXPECT_EQ(d->getOpacity(), 102);
    harness.advance(0.1);
    EXPECT_NEAR(d->content->getScale(), 1.0f, 1e-4);
}

// With both flags off the dialog stays open, yet it still swallows the input: neither counter of
// the node below moves.
TEST_F(DialogBaseTest, TouchesOutsideAndTheBackKeyDoNothingUnlessAsked) {
    TestDialog* d = show<TestDialog>(0.f, false, false);
    harness.advance(0.3);
    harness.tap(Vec2(10, 10));
    harness.pressBack();
    EXPECT_EQ(d->getParent(), scene);
    EXPECT_FALSE(d->isDismissing());
    EXPECT_EQ(below->touches, 0);  // nothing below the dialog heard the touch
    EXPECT_EQ(below->keys, 0);     // nor the back key
}

TEST_F(DialogBaseTest, TouchOutsideClosesAfterTheExitAnimation) {
    TestDialog* d = show<TestDialog>(0.f, true, false);
    harness.advance(0.3);
    harness.tap(Vec2(375, 667));  // inside the content: stays
    EXPECT_FALSE(d->isDismissing());
    harness.tap(Vec2(10, 10));
    // The flag is set as soon as the tap is handled, while the dialog itself stays on the scene
    // until the exit animation ends.
    EXPECT_TRUE(d->isDismissing());
    harness.advance(0.2);
    // Checked through the scene, because the dialog has been removed by now and its pointer must
    // not be used.
    EXPECT_EQ(scene->getChildrenCount(), 1u);  // only the screen below is left
}

TEST_F(DialogBaseTest, BackKeyClosesWhenAskedAndNeverReachesBelow) {
    TestDialog* d = show<TestDialog>(0.f, false, true);
    harness.advance(0.3);
    harness.keyPressed(engine::KeyCode::kBackspace);
    harness.keyReleased(engine::KeyCode::kBackspace);
    EXPECT_TRUE(d->isDismissing());
    EXPECT_EQ(below->keys, 0);
}

// The first tap proves that the button works, so the unchanged count after dismiss shows that the
// exit blocks it and not a badly placed tap.
TEST_F(DialogBaseTest, NothingReactsDuringTheExitAndASecondDismissIsIgnored) {
    TestDialog* d = show<TestDialog>(0.f, false, false);
    harness.advance(0.3);
    harness.tap(Vec2(375, 667));
    EXPECT_EQ(d->clicks, 1);
    d->dismiss();
    d->dismiss();
    // A second dismiss that was not ignored could add another blocker, so direct children are
    // counted. Its z-order of 1000 puts it above the dialog's other children.
    int blockers = 0;
    for (Node* child : d->getChildren()) {
        if (dynamic_cast<ShallowTouches*>(child)) {
            ++blockers;
            EXPECT_EQ(child->getLocalZOrder(), 1000);
        }
    }
    EXPECT_EQ(blockers, 1);
    harness.stepFrame();
    harness.tap(Vec2(375, 667));
    EXPECT_EQ(d->clicks, 1);
    EXPECT_EQ(below->touches, 0);
    harness.advance(0.2);
    EXPECT_EQ(scene->getChildrenCount(), 1u);  // the dialog is gone
}

// Dismissing alone reports nothing; a code arrives only through notifyCallback, which may be
// called with no callback set and still works once the exit has begun.
TEST_F(DialogBaseTest, CallbackIsCalledOnlyWhenNotified) {
    TestDialog* d = show<TestDialog>(0.f, false, false);
    d->notifyCallback(3);  // no callback yet
    std::vector<int> codes;
    d->setCallback([&](int code) { codes.push_back(code); });
    d->dismiss();
    EXPECT_TRUE(codes.empty());
    d->notifyCallback(2);
    EXPECT_EQ(codes, (std::vector<int>{2}));
}

TEST_F(DialogBaseTest, BackgroundAndCloseButton) {
    // The frames are registered first, as the background and the close button are made from them.
    addFrame("dialog/bg.png", 80, 80);
    addFrame("ic_close_white.png", 30, 30);
    TestDialog* d = show<TestDialog>(0.f, false, false);
    engine::Scale9Sprite* bg = d->createBg(Size(600, 400));
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->getContentSize(), Size(600, 400));
    EXPECT_EQ(bg->getPosition(), Vec2(375, 667));
    // The enter animation starts the content at scale 0. At scale 1 a distance inside the content
    // equals the same distance on the screen.
    d->content->setScale(1);
    FlatButton* close = d->createCloseBtn();
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->getParent(), d->content);
    // The button sits 48 in from the content's top right corner, 200 - 48 = 152 on both axes. It
    // goes by the content, not by the 600 x 400 background.
    EXPECT_EQ(close->getPosition(), Vec2(152, 152));
    EXPECT_EQ(close->getIcon()->getColor(), engine::Color3B(0, 0, 0));
    harness.advance(0.3);
    // The point is turned into screen coordinates, (275 + 152, 567 + 152) = (427, 719). The tap
    // closes the dialog although touches outside and the back key are both switched off.
    harness.tap(d->content->convertToWorldSpace(Vec2(152, 152)));
    EXPECT_TRUE(d->isDismissing());
}

TEST_F(DialogBaseTest, ADialogShownDuringATransitionGoesToTheIncomingScene) {
    engine::Scene* next = engine::Scene::create();
    engine::TransitionScene* transition = engine::TransitionScene::create(0.5f, next);
    engine::Director::shared().replaceScene(transition);
    // The replacement takes effect with this frame. The transition lasts half a second, so it is
    // still the running scene when the dialog is shown.
    harness.stepFrame();
    ASSERT_EQ(engine::Director::shared().getRunningScene(), transition);
    TestDialog* d = show<TestDialog>(0.f, false, false);
    ASSERT_NE(d, nullptr);
    // The dialog must hang on the incoming scene, since the transition goes away when it ends.
    EXPECT_EQ(d->getParent(), next);
}

// Uses a plain test with its own harness, because the fixture's SetUp would start a scene.
TEST(DialogBaseWithoutScene, ShowGivesNullWithoutARunningScene) {
    testing_support::SceneHarness harness;
    EXPECT_EQ(show<TestDialog>(0.f, false, false), nullptr);
}

}  // namespace
