// Node lookup by id, creation under a parent, edge placement, parent moves and opacity cascade.
#include "framework/NodeHelpers.h"

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"
#include "tests/support/SceneHarness.h"

using engine::Node;
using engine::Size;
using engine::Vec2;
using namespace vantor;

namespace {

// Builds small node trees by hand and runs the node helpers on them: lookup by name, creation
// under a parent, edge placement, change of parent and opacity cascade. The trees come mostly from
// the helper named, which names a node and attaches it. Two node types of the test's own stand in
// for typed and failing nodes. Tests that need world positions or passing time work on a scene run
// by the harness.
class NodeHelpersTest : public testing_support::SceneTest {};

// A node type of its own, to test the type check of the lookup.
class Marked : public Node {
public:
    bool init() override { return Node::init(); }
    // make passes its extra arguments on to init, so make<Marked>(parent, 7) lands here and
    // make<Marked>(nullptr) in the overload above.
    bool init(int v) { value = v; return Node::init(); }
    int value = 0;
};

// A node whose init fails: make has to return null and leave the parent without a new child.
class Refusing : public Node {
public:
    bool init() { return false; }
};

// Returns the node it attached, so calls nest to build a chain; a null node means a plain one is
// created.
Node* named(Node* parent, const std::string& name, Node* node = nullptr) {
    if (!node) node = Node::create();
    node->setName(name);
    parent->addChild(node);
    return node;
}

TEST_F(NodeHelpersTest, FindsDepthFirstAndNeverTheRoot) {
    Node* root = Node::create();
    root->setName("x");
    Node* first = named(root, "a");
    // This "x" is three levels down, yet it is found before the direct child "x" added next,
    // because the subtree of "a" is searched to its end first. The root is also called "x" and
    // must not match.
    Node* deep = named(named(first, "b"), "x");
    named(root, "x");
    EXPECT_EQ(findChildById(root, "x"), deep);
    EXPECT_EQ(findChildById(root, "nothing"), nullptr);
    EXPECT_EQ(findChildById(nullptr, "x"), nullptr);
}

TEST_F(NodeHelpersTest, WrongTypedMatchEndsOnlyItsOwnChildList) {
    // Top level: the first match is a plain node, so the search ends with null.
    Node* root = Node::create();
    named(root, "btn");
    Node* later = named(root, "later");
    Marked* button = make<Marked>(nullptr);
    named(later, "btn", button);
    // The plain "btn" matches by name first. Its wrong type ends the search of this child list, so
    // the Marked node under "later" is not reached.
    EXPECT_EQ(findChildById<Marked>(root, "btn"), nullptr);

    // One level deeper: that subtree gives null, the next sibling's subtree is searched.
    Node* root2 = Node::create();
    named(named(root2, "group"), "btn");
    Node* next = named(root2, "next");
    Marked* button2 = make<Marked>(nullptr);
    named(next, "btn", button2);
    EXPECT_EQ(findChildById<Marked>(root2, "btn"), button2);
}

TEST_F(NodeHelpersTest, MakeAttachesAndAutoreleases) {
    Node* parent = Node::create();
    Marked* m = make<Marked>(parent, 7);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->value, 7);
    EXPECT_EQ(m->getParent(), parent);
    Marked* loose = make<Marked>(nullptr);
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->getParent(), nullptr);
    EXPECT_EQ(make<Refusing>(parent), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
}

TEST_F(NodeHelpersTest, AlignMeasuresFromTheParentOrTheVisibleSize) {
    Node* parent = Node::create();
    parent->setContentSize(Size(750, 400));
    Node* node = Node::create();
    node->setContentSize(Size(100, 40));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    parent->addChild(node);
    Align(node).rightMargin(20).topMargin(10);
    // x is 750 - 20 - 100 * 0.5 = 680, y is 400 - 10 - 40 * 0.5 = 370.
    EXPECT_EQ(node->getPosition(), Vec2(680, 370));
    node->setAnchorPoint(Vec2(1, 0.5f));
    Align(node).rightMargin(20);
    EXPECT_FLOAT_EQ(node->getPositionX(), 630);
    // A parent without width cannot be measured from, so the visible width of 750 takes its place:
    // 750 - 50 = 700.
    parent->setContentSize(Size(0, 400));
    Align(node).rightBottom(50, 5);
    EXPECT_EQ(node->getPosition(), Vec2(700, 5));
    parent->setContentSize(Size(300, 100));
    parent->setScale(2);
    // The parent's scale counts in: 300 x 100 at scale 2 gives 600 x 200.
    EXPECT_EQ(Align(node).getParentSize(), Size(600, 200));
}

TEST_F(NodeHelpersTest, ResetParentKeepsTheScreenPositionAndTheActions) {
    engine::Scene* scene = harness.runScene();
    Node* a = Node::create();
    a->setPosition(100, 200);
    scene->addChild(a);
    Node* b = Node::create();
    b->setPosition(300, 50);
    b->setScale(2);
    scene->addChild(b);
    Node* moving = Node::create();
    moving->setPosition(10, 20);
    a->addChild(moving);
    bool fired = false;
    // The pending callback is the witness that the move does not clean the node up; a cleanup
    // would drop it and fired would stay false.
    moving->scheduleOnce([&](float) { fired = true; }, 0.05f, "t");
    resetParent(moving, b);
    EXPECT_EQ(moving->getParent(), b);
    // Relative to b, x is (110 - 300) / 2 = -95 and y is (220 - 50) / 2 = 85.
    EXPECT_EQ(moving->getPosition(), Vec2(-95, 85));  // world (110, 220) seen from b
    harness.advance(0.1);
    EXPECT_TRUE(fired);

    Node* loose = Node::create();
    // A node that had no parent is simply attached.
    resetParent(loose, a);
    EXPECT_EQ(loose->getParent(), a);
}

TEST_F(NodeHelpersTest, ResetParentIntoAScrollViewCountsFromItsInnerContainer) {
    engine::Scene* scene = harness.runScene();
    auto* scroll = engine::ui::ScrollView::create();
    scroll->setContentSize(Size(300, 300));
    scroll->setInnerContainerSize(Size(300, 600));
    // The inner container is taller than the view, so positions inside it need not match those of
    // the scroll view itself. The node must still end at the same world point.
    scene->addChild(scroll);
    Node* moving = Node::create();
    moving->setPosition(50, 50);
    scene->addChild(moving);
    resetParent(moving, scroll);
    EXPECT_EQ(moving->getParent(), scroll->getInnerContainer());
    EXPECT_EQ(moving->convertToWorldSpace(Vec2()), Vec2(50, 50));
}

TEST_F(NodeHelpersTest, CascadeOpacityReachesEveryDescendant) {
    Node* root = Node::create();
    Node* child = named(root, "c");
    Node* grandchild = named(child, "g");
    enableCascadeOpacityRecursively(root);
    EXPECT_TRUE(root->isCascadeOpacityEnabled());
    EXPECT_TRUE(child->isCascadeOpacityEnabled());
    EXPECT_TRUE(grandchild->isCascadeOpacityEnabled());
}

}  // namespace
