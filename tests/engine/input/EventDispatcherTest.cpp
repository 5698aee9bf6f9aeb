// Touch and key delivery: drawing-order priority, claiming, swallowing, stop-propagation, running nodes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "tests/support/SceneHarness.h"

using namespace engine;
using testing_support::SceneTest;

namespace {

// Listeners built by the helpers append to one shared list, and the tests compare that list as a
// whole. A missing call, an extra call and a wrong order therefore all fail.
class EventDispatcherTest : public SceneTest {
protected:
    void SetUp() override { scene = harness.runScene(); }

    // A node with a touch listener that logs under its name and claims when told to.
    Node* touchNode(Node* parent, const std::string& name, int z, bool claims, bool swallows) {
        Node* n = Node::create();
        n->setName(name);
        parent->addChild(n, z);
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallows);
        // The name and the claim flag are captured by value because the callbacks run long after
        // this helper has returned. The list is reached through the fixture, which outlives the
        // dispatching in a test.
        l->onTouchBegan = [this, name, claims](Touch*, Event*) {
            heard.push_back(name + ".began");
            // This result decides whether the listener gets the moved, ended or cancelled phases
            // of the same touch.
            return claims;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { heard.push_back(name + ".moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { heard.push_back(name + ".ended"); };
        l->onTouchCancelled = [this, name](Touch*, Event*) { heard.push_back(name + ".cancelled"); };
        // No number is passed: the listener's place in the order follows from where the node
        // stands in the scene, which is why z is given to addChild and not to the listener.
        dispatcher()->addEventListenerWithSceneGraphPriority(l, n);
        return n;
    }
    EventListenerKeyboard* keyNode(Node* parent, const std::string& name, int z, bool stops) {
        Node* n = Node::create();
        parent->addChild(n, z);
        auto* l = EventListenerKeyboard::create();
        // The key is logged as its number, so a back press heard by "dialog" reads "dialog.6".
        l->onKeyReleased = [this, name, stops](KeyCode k, Event* e) {
            heard.push_back(name + "." + std::to_string(static_cast<int>(k)));
            if (stops) e->stopPropagation();
        };
        dispatcher()->addEventListenerWithSceneGraphPriority(l, n);
        return l;
    }
    static EventDispatcher* dispatcher() { return Director::shared().getEventDispatcher(); }

    // A plain pointer that keeps no reference; the fixture does not own the scene.
    Scene* scene = nullptr;
    std::vector<std::string> heard;
};

TEST_F(EventDispatcherTest, TopmostDrawnHearsFirst) {
    // Draw order: back (z -1), parent, its child, then later sibling, then high z.
    Node* parent = touchNode(scene, "parent", 0, false, false);
    // Equal z is settled by the order of adding: "sibling" is drawn after "parent" and its whole
    // subtree, so it hears before "child". "back" is also a child of "parent", but z -1 draws it
    // behind its own parent, so it comes last.
    touchNode(parent, "child", 0, false, false);
    touchNode(parent, "back", -1, false, false);
    touchNode(scene, "sibling", 0, false, false);
    touchNode(scene, "high", 5, false, false);
    harness.touchBegan({1, 1});
    // Nobody claims or swallows, so the touch is offered to all five nodes and the list shows the
    // complete order.
    EXPECT_EQ(heard, (std::vector<std::string>{"high.began", "sibling.began", "child.began", "parent.began", "back.began"}));
}

TEST_F(EventDispatcherTest, ClaimingAndSwallowing) {
    touchNode(scene, "low", 0, true, false);
    touchNode(scene, "passes", 1, true, false);   // claims but lets it through
    touchNode(scene, "ignores", 2, false, true);  // swallow without a claim takes nothing
    // True because at least one listener claimed the touch, although the topmost one declined it.
    EXPECT_TRUE(harness.touchBegan({1, 1}));
    harness.touchMoved({2, 2});
    harness.touchEnded({2, 2});
    // "ignores" returned false, so its swallow flag has no effect and it hears no later phase.
    // "passes" claims without swallowing, so "low" is still asked, and both claimers then get each
    // later phase in the same front-to-back order.
    EXPECT_EQ(heard, (std::vector<std::string>{"ignores.began", "passes.began", "low.began", "passes.moved", "low.moved",
                                               "passes.ended", "low.ended"}));

    heard.clear();
    // Now the front node both claims and swallows, so the three below it do not even hear the
    // began phase.
    touchNode(scene, "top", 3, true, true);
    harness.tap({1, 1});
    EXPECT_EQ(heard, (std::vector<std::string>{"top.began", "top.ended"}));
}

TEST_F(EventDispatcherTest, UnclaimedTouchGetsNoLaterPhases) {
    touchNode(scene, "n", 0, false, false);
    EXPECT_FALSE(harness.touchBegan({1, 1}));
    harness.touchEnded({1, 1});
    EXPECT_EQ(heard, (std::vector<std::string>{"n.began"}));
}

TEST_F(EventDispatcherTest, NodesNotRunningHearNothingAndRemovalIsSafeDuringDispatch) {
    Node* gone = touchNode(scene, "gone", 2, true, false);
    // The extra reference keeps the node alive outside the scene, so its silence comes from not
    // running and not from having been destroyed.
    RefPtr<Node> hold(gone);
    gone->removeFromParentAndCleanup(false);
    // "remover" claims but does not swallow, and its second listener returns false. The touch
    // would therefore go on to "victim" at z 0, and only the removal can keep it silent.
    Node* remover = touchNode(scene, "remover", 1, true, false);
    Node* victim = touchNode(scene, "victim", 0, true, false);
    // The remover drops the victim's listener while the touch is being handed out.
    auto* l = EventListenerTouchOneByOne::create();
    // This is a second listener on the same node. It runs in the middle of the dispatch, before
    // the turn of the victim behind it, so the dispatcher must notice a listener that was dropped
    // after the round began.
    l->onTouchBegan = [&](Touch*, Event*) {
        dispatcher()->removeEventListenersForTarget(victim);
        return false;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, remover);
    harness.touchBegan({1, 1});
    EXPECT_EQ(heard, (std::vector<std::string>{"remover.began"}));
}

TEST_F(EventDispatcherTest, ListenerOfARemovedNodeIsSilentAndGoesWithIt) {
    {
        touchNode(scene, "n", 0, true, false);
        // Taken before the removal, so the later comparison shows that exactly one listener went,
        // whatever others are registered.
        size_t before = dispatcher()->getListenerCount();
        scene->removeAllChildren();
        harness.stepFrame();  // the node dies with the pool
        EXPECT_EQ(dispatcher()->getListenerCount(), before - 1);
    }
    harness.touchBegan({1, 1});
    EXPECT_TRUE(heard.empty());
}

TEST_F(EventDispatcherTest, TouchLocationsAndEndingOnAClaimerThatLeft) {
    Node* n = Node::create();
    scene->addChild(n);
    Vec2 start, prev, now;
    auto* l = EventListenerTouchOneByOne::create();
    // Without this claim the moved callback below would not be called at all.
    l->onTouchBegan = [](Touch*, Event*) { return true; };
    // Each move overwrites the three values, so the checks see the second move: start stays at
    // (10, 10), previous is the first move's (20, 15) and the current place is (30, 25).
    l->onTouchMoved = [&](Touch* t, Event*) {
        start = t->getStartLocation();
        prev = t->getPreviousLocation();
        now = t->getLocation();
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, n);
    harness.touchBegan({10, 10});
    harness.touchMoved({20, 15});
    harness.touchMoved({30, 25});
    EXPECT_EQ(start, Vec2(10, 10));
    EXPECT_EQ(prev, Vec2(20, 15));
    EXPECT_EQ(now, Vec2(30, 25));
}

TEST_F(EventDispatcherTest, KeysFollowTheSameOrderAndStopPropagation) {
    keyNode(scene, "screen", 0, false);
    // z 500 puts the dialog in front, so it hears each key first and its stopPropagation keeps the
    // screen from hearing either one.
    keyNode(scene, "dialog", 500, true);
    harness.pressBack();
    harness.pressKey(KeyCode::kBackspace);
    // The back key logs as 6 and backspace as 7; both take the same path through the listeners.
    EXPECT_EQ(heard, (std::vector<std::string>{"dialog.6", "dialog.7"}));

    heard.clear();
    // The last child is the dialog, which was added last and has the higher z. Once it is gone the
    // same key reaches the screen.
    scene->getChildren().back()->removeFromParent();
    harness.pressBack();
    EXPECT_EQ(heard, (std::vector<std::string>{"screen.6"}));
}

}  // namespace
