// The loading overlay: one at a time on the running scene, taking touches, faded out on dismiss.
#include "framework/LoadingLayer.h"

#include <gtest/gtest.h>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/NodeHelpers.h"
#include "framework/ShallowTouches.h"
#include "tests/framework/FrameworkTestSupport.h"

namespace {

// Shows and dismisses the loading overlay on a running scene and watches what still reaches the
// screen below. A show adds one tagged child to the scene, repeated shows leave that child alone,
// and a dismiss fades it before removing it. While it is up, touches and the back key stop at it.
// Time passes just through the harness, so the fades have to be advanced by hand.
class LoadingLayerTest : public framework_tests::NodeTest {};

// Counts the touches that reach the screen.
class Screen : public vantor::ShallowTouches {
public:
    // The count is taken before the base class decides about the touch, so a swallowed touch is
    // counted as well.
    bool onTouchBegan(engine::Touch* t, engine::Event* e) override {
        ++touches;
        return ShallowTouches::onTouchBegan(t, e);
    }
    int touches = 0;
};

TEST_F(LoadingLayerTest, RepeatedShowsGiveOneOverlayThatDismissFadesAway) {
    LoadingLayer::dismiss();  // nothing to dismiss, no scene
    // With no scene running, this show must leave nothing behind; the child count below would
    // reveal a leftover overlay.
    LoadingLayer::show();
    engine::Scene* scene = harness.runScene();
    Screen* screen = vantor::make<Screen>(scene);
    LoadingLayer::show();
    LoadingLayer::show();
    // The two children are the screen and a single overlay, despite two shows.
    EXPECT_EQ(scene->getChildrenCount(), 2u);
    engine::Node* overlay = scene->getChildByTag(999);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getLocalZOrder(), 1001);
    EXPECT_NE(dynamic_cast<LoadingLayer*>(overlay), nullptr);
    // The dimming fades in from nothing to alpha 102 over 0.2 s.
    EXPECT_EQ(overlay->getOpacity(), 0);
    harness.advance(0.2);
    EXPECT_EQ(overlay->getOpacity(), 102);
    harness.tap(engine::Vec2(10, 10));
    EXPECT_EQ(screen->touches, 0);
    LoadingLayer::dismiss();
    // Cascading has to be on during the fade, so that the overlay's children fade together with
    // it.
    EXPECT_TRUE(overlay->isCascadeOpacityEnabled());
    harness.advance(0.2);
    EXPECT_EQ(scene->getChildByTag(999), nullptr);
    harness.tap(engine::Vec2(10, 10));
    EXPECT_EQ(screen->touches, 1);
    LoadingLayer::dismiss();  // none left: nothing happens
    EXPECT_EQ(scene->getChildByTag(999), nullptr);
}

TEST_F(LoadingLayerTest, BackKeyDoesNotReachTheScreenWhileTheOverlayIsUp) {
    engine::Scene* scene = harness.runScene();
    engine::Node* screen = engine::Node::create();
    scene->addChild(screen);
    int backs = 0;
    auto* listener = engine::EventListenerKeyboard::create();
    listener->onKeyReleased = [&](engine::KeyCode, engine::Event*) { ++backs; };
    // Scene-graph priority ties the listener to the screen node, so the overlay drawn above it
    // gets the key first.
    engine::Director::shared().getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, screen);
    harness.stepFrame();
    LoadingLayer::show();
    harness.stepFrame();
    harness.pressBack();
    EXPECT_EQ(backs, 0);
    static_cast<LoadingLayer*>(scene->getChildByTag(999))->dismissSelf();
    // A little longer than the 0.2 s fade, so the removal has happened too.
    harness.advance(0.25);
    EXPECT_EQ(scene->getChildByTag(999), nullptr);
    harness.pressBack();
    EXPECT_EQ(backs, 1);
}

}  // namespace
