// Node geometry, child order, opacity and colour cascade, removal and lifecycle hooks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "tests/support/SceneHarness.h"

using namespace engine;
using testing_support::SceneTest;

namespace {

// Compares with a tolerance, since points that pass through a rotation pick up rounding errors
// from sine and cosine.
void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// Records its lifecycle hooks into a shared journal.
class HookNode : public Node {
public:
    // The journal is borrowed and must outlive the node, whose exit hooks still write to it.
    static HookNode* create(std::vector<std::string>* journal, std::string name) {
        auto* n = createRef<HookNode>();
        n->journal_ = journal;
        n->setName(std::move(name));
        return n;
    }
    // The entry is written before the base call, which passes the hook on to the children. That is
    // why a parent's entry comes ahead of its child's.
    void onEnter() override { journal_->push_back(getName() + ".enter"); Node::onEnter(); }
    void onEnterTransitionDidFinish() override { journal_->push_back(getName() + ".entered"); Node::onEnterTransitionDidFinish(); }
    void onExitTransitionDidStart() override { journal_->push_back(getName() + ".leaving"); Node::onExitTransitionDidStart(); }
    void onExit() override { journal_->push_back(getName() + ".exit"); Node::onExit(); }

private:
    std::vector<std::string>* journal_ = nullptr;
};

class NodeTest : public SceneTest {
protected:
    std::vector<std::string> journal;  // outlives the scenes, which leave in TearDown
};

TEST_F(NodeTest, DefaultAnchorsAndIgnoreAnchor) {
    Node* node = Node::create();
    EXPECT_EQ(node->getAnchorPoint(), Vec2(0, 0));
    EXPECT_FALSE(node->isIgnoreAnchorPointForPosition());
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    // The casts give the braced list one element type; a Scene* and a Layer* side by side would
    // not deduce.
    for (Node* n : {static_cast<Node*>(scene), static_cast<Node*>(layer)}) {
        EXPECT_TRUE(n->isIgnoreAnchorPointForPosition());
        EXPECT_EQ(n->getContentSize(), Size(750, 1334));
        // Its position places the bottom-left corner whatever the anchor.
        n->setPosition(10, 20);
        EXPECT_EQ(n->getBoundingBox(), Rect(10, 20, 750, 1334));
    }
}

TEST_F(NodeTest, BoundingBoxAndConversionsUnderScaleAndRotation) {
    Node* parent = Node::create();
    parent->setPosition(100, 200);
    parent->setScale(2);
    Node* child = Node::create();
    child->setContentSize({40, 20});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10, 10);
    parent->addChild(child);

    // The box is in parent space, so the parent's position and scale play no part: 10 - 0.5 x 40 =
    // -10 and 10 - 0.5 x 20 = 0.
    EXPECT_EQ(child->getBoundingBox(), Rect(-10, 0, 40, 20));
    // The anchor (centre) sits at the position in parent space, which is scaled by 2 in the world.
    expectNear(child->convertToWorldSpace({20, 10}), {120, 220});
    // The AR variants measure from the anchor instead of the bottom-left corner, so (0, 0) here is
    // the same point as (20, 10) above.
    expectNear(child->convertToWorldSpaceAR({0, 0}), {120, 220});
    expectNear(child->convertToNodeSpace({120, 220}), {20, 10});
    expectNear(child->convertToNodeSpaceAR({120, 220}), {0, 0});

    // 90 degrees clockwise turns the local +x axis to world -y.
    child->setRotation(90);
    expectNear(child->convertToWorldSpaceAR({10, 0}), {120, 200});
    // Local +y turns to world +x, and the parent's scale doubles the length: 120 + 10 x 2 = 140.
    expectNear(child->convertToWorldSpaceAR({0, 10}), {140, 220});
    expectNear(child->convertToNodeSpaceAR({140, 220}), {0, 10});
    // A quarter turn swaps the sides of the upright box, from 40x20 to 20x40.
    Rect box = child->getBoundingBox();
    EXPECT_NEAR(box.size.width, 20, 1e-3f);
    EXPECT_NEAR(box.size.height, 40, 1e-3f);

    child->setRotation(0);
    child->setScale(0.5f, 3);
    // The sides become 40 x 0.5 = 20 and 20 x 3 = 60. The anchor stays at (10, 10), so the corner
    // is 10 - 0.5 x 20 = 0 and 10 - 0.5 x 60 = -20.
    EXPECT_EQ(child->getBoundingBox(), Rect(0, -20, 20, 60));
}

TEST_F(NodeTest, ZOrderSortsOnDrawAndKeepsInsertionOrderAmongEqualZ) {
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    parent->addChild(a, 1);
    parent->addChild(b, 0);
    parent->addChild(c, -1);
    parent->addChild(d, 1);
    // Until the next draw the list is in insertion order.
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{a, b, c, d}));
    // Adding a child only leaves the list unsorted; the sort is put off until a visit, or until
    // sortAllChildren is called.
    parent->visit(nullptr, Transform::identity(), 0);
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{c, b, a, d}));
    a->setLocalZOrder(1);  // unchanged z keeps its place
    b->setLocalZOrder(1);  // b now ties with a and d but came in between them
    parent->sortAllChildren();
    // Ties follow the order of adding, which a change of z does not renew. Were b treated as a
    // newcomer it would land behind d, and were its old place in the list kept it would stay ahead
    // of a.
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{c, a, b, d}));
}

TEST_F(NodeTest, DrawOrderIsNegativeChildrenThenSelfThenTheRest) {
    std::vector<std::string> drawn;
    // Logs its name instead of drawing, so the list shows the painting order.
    struct Drawn : Node {
        std::vector<std::string>* out = nullptr;
        void draw(Renderer*, const Transform&, uint32_t) override { out->push_back(getName()); }
    };
    auto make = [&](const char* name) {
        auto* n = createRef<Drawn>();
        n->out = &drawn;
        n->setName(name);
        return n;
    };
    Node* root = make("root");
    root->addChild(make("front"), 2);
    root->addChild(make("back"), -1);
    Node* mid = make("mid");
    root->addChild(mid, 0);
    mid->addChild(make("midChild"));
    Node* hidden = make("hidden");
    hidden->setVisible(false);
    root->addChild(hidden, 3);
    // The renderer can be null because this draw override ignores it.
    root->visit(nullptr, Transform::identity(), 0);
    // The node itself comes between its negative children and the rest, so a child at z 0 is
    // painted over its parent. A child's whole subtree is finished before the next sibling starts,
    // which puts midChild ahead of front. A hidden node is left out whatever its z.
    EXPECT_EQ(drawn, (std::vector<std::string>{"back", "root", "mid", "midChild", "front"}));
}

TEST_F(NodeTest, OpacityAndColourCascade) {
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);

    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 255);  // no cascade by default

    // Switching the cascade on applies the opacity already set, without another call to
    // setOpacity.
    parent->setCascadeOpacityEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255);  // child does not cascade
    child->setCascadeOpacityEnabled(true);
    child->setOpacity(128);
    // The shown value is the node's own times the parent's shown value over 255: 128 x 128 / 255 =
    // 64. The grandchild's own 255 then leaves 64 unchanged.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);
    // The cascade changes only the displayed value; the node's own setting stays as it was given.
    EXPECT_EQ(child->getOpacity(), 128);

    // A child added later picks up the shown opacity; removed, it shows its own again.
    Node* late = Node::create();
    late->setOpacity(255);
    parent->addChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 128);
    parent->removeChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 255);

    parent->setCascadeColorEnabled(true);
    parent->setColor({255, 128, 0});
    child->setColor({128, 255, 255});
    // Colours multiply per channel: 255 x 128 / 255 = 128 for red, 128 x 255 / 255 = 128 for
    // green, and blue stays 0 because the parent's is 0.
    EXPECT_EQ(child->getDisplayedColor(), Color3B(128, 128, 0));
    EXPECT_EQ(child->getColor(), Color3B(128, 255, 255));
}

TEST_F(NodeTest, OpacityHookSeesEveryChangeOfTheShownValue) {
    struct Watch : Node {
        std::vector<int> seen;
        void updateDisplayedOpacity(uint8_t parentOpacity) override {
            // The base call must come first, since it works out the displayed value that is
            // recorded next.
            Node::updateDisplayedOpacity(parentOpacity);
            seen.push_back(getDisplayedOpacity());
        }
    };
    Node* parent = Node::create();
    parent->setCascadeOpacityEnabled(true);
    auto* w = createRef<Watch>();
    parent->addChild(w);
    parent->setOpacity(100);
    w->setOpacity(51);
    // Adding the node reports 255 under a fully opaque parent, the parent's change reports 100,
    // and the node's own 51 gives 51 x 100 / 255 = 20. Setting a node's own opacity goes through
    // the same hook as a change from above.
    EXPECT_EQ(w->seen, (std::vector<int>{255, 100, 20}));
}

TEST_F(NodeTest, FindByTagAndName) {
    Node* root = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* deep = Node::create();
    // The third argument picks the overload: a number is stored as the tag and a string as the
    // name.
    root->addChild(a, 0, 7);
    root->addChild(b, 0, "b");
    a->addChild(deep, 0, "target");
    b->addChild(Node::create(), 0, "target");
    EXPECT_EQ(root->getChildByTag(7), a);
    EXPECT_EQ(root->getChildByTag(8), nullptr);
    EXPECT_EQ(root->getChildByName("b"), b);
    // getChildByName looks at direct children only, and both nodes with this name are one level
    // further down.
    EXPECT_EQ(root->getChildByName("target"), nullptr);
    // Two nodes match. The one under a wins because a comes before b in the list.
    EXPECT_EQ(root->findDescendantByName("target"), deep);  // depth first, child-list order
    EXPECT_EQ(a->getParent(), root);
}

TEST_F(NodeTest, AddingAChildThatHasAParentIsRefused) {
    Node* p1 = Node::create();
    Node* p2 = Node::create();
    Node* child = Node::create();
    p1->addChild(child);
    p2->addChild(child);
    // A refused add changes neither parent, so to move a node it must first be removed from the
    // old one.
    EXPECT_EQ(child->getParent(), p1);
    EXPECT_EQ(p2->getChildrenCount(), 0u);
    EXPECT_TRUE(logs.contains("already has a parent"));
}

TEST_F(NodeTest, RemovalWithoutCleanupKeepsActionsAndTimers) {
    Scene* scene = harness.runScene();
    Node* kept = Node::create();
    Node* cleaned = Node::create();
    scene->addChild(kept);
    scene->addChild(cleaned);
    int keptTicks = 0, cleanedTicks = 0;
    kept->schedule([&](float) { ++keptTicks; }, "tick");
    cleaned->schedule([&](float) { ++cleanedTicks; }, "tick");
    harness.stepFrame();
    EXPECT_EQ(keptTicks, 1);

    // The scene's references go away with the removal, so these keep both nodes alive for the
    // checks and for adding one of them again.
    RefPtr<Node> holdKept(kept), holdCleaned(cleaned);
    kept->removeFromParentAndCleanup(false);
    // Without an argument the removal also cleans up, which drops the timers for good instead of
    // pausing them.
    cleaned->removeFromParent();
    EXPECT_FALSE(kept->isRunning());
    EXPECT_TRUE(kept->isScheduled("tick"));
    EXPECT_FALSE(cleaned->isScheduled("tick"));
    harness.stepFrame();
    EXPECT_EQ(keptTicks, 1);  // paused while out of the scene

    scene->addChild(kept);
    harness.stepFrame();
    EXPECT_EQ(keptTicks, 2);  // resumed on re-entry
    EXPECT_EQ(cleanedTicks, 1);
}

TEST_F(NodeTest, HooksRunOnAddAndRemoveAndTheExitCallback) {
    Scene* scene = harness.runScene();
    HookNode* parent = HookNode::create(&journal, "p");
    HookNode* child = HookNode::create(&journal, "c");
    parent->addChild(child);
    // Hooks run only once the tree is part of a running scene, so joining the two nodes beforehand
    // logs nothing.
    EXPECT_TRUE(journal.empty());  // not running yet

    int exits = 0;
    parent->setOnExitCallback([&] { ++exits; });
    scene->addChild(parent);
    EXPECT_TRUE(parent->isRunning() && child->isRunning());
    // Each hook goes through the whole subtree, parent first, before the next one starts. In p's
    // entered hook the child has therefore already had its enter.
    EXPECT_EQ(journal, (std::vector<std::string>{"p.enter", "c.enter", "p.entered", "c.entered"}));

    journal.clear();
    scene->removeChild(parent);
    EXPECT_EQ(journal, (std::vector<std::string>{"p.leaving", "c.leaving", "p.exit", "c.exit"}));
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(child->isRunning());
}

TEST_F(NodeTest, ExitHookThatMovesASiblingAwayRemovesOnlyTheLeavingChild) {
    Scene* scene = harness.runScene();
    Node* first = Node::create();
    Node* holder = Node::create();
    Node* lifted = Node::create();
    Node* leaving = Node::create();
    Node* last = Node::create();
    for (Node* n : {first, holder, lifted, leaving, last}) scene->addChild(n);
    // Leaving puts the lifted node back into its holder, as a closing dialog does.
    leaving->setOnExitCallback([=] {
        // Taking the node out drops the scene's reference, which may be the last one, so this one
        // bridges the gap until the holder has it.
        RefPtr<Node> keep(lifted);
        lifted->removeFromParentAndCleanup(false);
        holder->addChild(lifted);
    });
    RefPtr<Node> keepLeaving(leaving);
    // The exit callback shortens the list in the middle of this removal: leaving moves from index
    // 3 to 2. An index taken before the hooks ran would now point at last and remove the wrong
    // node.
    leaving->removeFromParent();
    EXPECT_EQ(scene->getChildren(), (std::vector<Node*>{first, holder, last}));
    EXPECT_EQ(lifted->getParent(), holder);
    EXPECT_EQ(leaving->getParent(), nullptr);
}

TEST_F(NodeTest, RemoveAllChildren) {
    Scene* scene = harness.runScene();
    int ticks = 0;
    for (int i = 0; i < 3; ++i) {
        Node* n = Node::create();
        n->schedule([&](float) { ++ticks; }, "t");
        scene->addChild(n);
    }
    scene->removeAllChildren();
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    harness.stepFrame();
    EXPECT_EQ(ticks, 0);
    // A count of zero shows that the timers were dropped along with their nodes and not merely
    // paused.
    EXPECT_EQ(Director::shared().getScheduler()->timerCount(), 0u);
}

TEST_F(NodeTest, DestroyedNodeLeavesNoTimersBehind) {
    {
        Node* n = Node::create();
        // An interval timer and the per-frame update are both set, so the count covers the two
        // ways of scheduling. The node has no parent, so only the pool keeps it alive.
        n->schedule([](float) {}, 1, "t");
        n->scheduleUpdate();
    }
    harness.stepFrame();  // the pool drains and the node dies
    EXPECT_EQ(Director::shared().getScheduler()->timerCount(), 0u);
}

}  // namespace
