// Layouts built from XML text: kinds and their attributes, failures, sizes, alignment with the
// safe area, the banner and tall screens, rows and columns, clips and the "Single" kind.
#include "framework/NodeMaker.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/render/ClippingNode.h"
#include "engine/render/DrawNode.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "framework/NodeHelpers.h"
#include "tests/framework/FrameworkTestSupport.h"

using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {

// Runs layout text through the reader and the node maker and checks the nodes that come out. A
// description picks a kind, its children are built beneath it, and the shared attributes such as
// size, alignment, scale and order are applied; an element that fails is logged and left out while
// its siblings go on. Expected positions follow from the visible size of 750 x 1334, from the
// nearest ancestor with a size, or from the slots of a row or column. Banner height, safe area and
// ads flag come from the fixture, so a test sets them before it builds.
class NodeMakerTest : public framework_tests::NodeTest {};

TEST_F(NodeMakerTest, UnknownKindsAndTextAreLoggedAsCompactJsonAndSkipped) {
    Node* root = build("<Container><Nope id=\"x\" a=\"1\"/><Container id=\"ok\"/><Container>hi</Container></Container>");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(logs.contains("makeNode failed: {\"a\":\"1\",\"id\":\"x\",\"type\":\"Nope\"}"));
    EXPECT_TRUE(logs.contains("makeNode failed: {\"text\":\"hi\",\"type\":\"Text\"}"));
    // "Nope" is skipped without taking the root down. The third Container stays although its text
    // child failed, which leaves two children with "ok" first.
    ASSERT_EQ(root->getChildrenCount(), 2u);
    EXPECT_EQ(root->getChildren()[0]->getName(), "ok");
    // When the root element itself fails there is nothing to return.
    EXPECT_EQ(build("<Nope/>"), nullptr);
}

TEST_F(NodeMakerTest, NegativeSizesTakeTheVisibleSize) {
    // A value of -1 takes the full visible length and a percentage a share of it: 50% of 750 is
    // 375. A missing height counts as 0.
    struct Case { const char* size; Size expected; } cases[] = {
        {"-1,-1", {750, 1334}}, {"100%,-1", {750, 1334}}, {"50%,10", {375, 10}}, {"20", {20, 0}},
    };
    for (const Case& c : cases) {
        Node* n = build(std::string("<Container size=\"") + c.size + "\"/>");
        EXPECT_EQ(n->getContentSize(), c.expected) << c.size;
    }
}

TEST_F(NodeMakerTest, TheTenAlignmentsInTheVisibleArea) {
    // With a 100 x 100 node anchored at its middle, the edges lie at 50, at 750 - 50 = 700 and at
    // 1334 - 50 = 1284, the centre at 375, 667. Offsets point inwards from right and top edges:
    // rightTop with 20,30 gives 700 - 20 = 680 and 1284 - 30 = 1254. An unknown name acts like the
    // centre, and an explicit position beats the alignment.
    struct Case { const char* attrs; Vec2 expected; } cases[] = {
        {"align=\"none\"", {375, 667}},
        {"", {375, 667}},
        {"align=\"leftBottom\"", {50, 50}},
        {"align=\"left\"", {50, 667}},
        {"align=\"leftTop\"", {50, 1284}},
        {"align=\"bottom\"", {375, 50}},
        {"align=\"center\"", {375, 667}},
        {"align=\"top\"", {375, 1284}},
        {"align=\"rightBottom\"", {700, 50}},
        {"align=\"right\"", {700, 667}},
        {"align=\"rightTop\"", {700, 1284}},
        {"align=\"rightTop\" offset=\"20,30\"", {680, 1254}},
        {"align=\"leftBottom\" offset=\"20,30\"", {70, 80}},
        {"align=\"left\" offset=\"20,30\"", {70, 697}},
        {"align=\"bogus\"", {375, 667}},
        {"align=\"rightTop\" position=\"10,20\"", {10, 20}},
    };
    for (const Case& c : cases) {
        Node* n = build(std::string("<Container size=\"100,100\" anchor=\"0.5,0.5\" ") + c.attrs + "/>");
        EXPECT_EQ(n->getPosition(), c.expected) << c.attrs;
    }
    // Without size, "none" leaves the node where it was made.
    EXPECT_EQ(build("<Container/>")->getPosition(), Vec2());
}

TEST_F(NodeMakerTest, SafeBottomKeepsClearOfTheBannerUnlessNoAd) {
    setBanner(100);
    // The fixture's view scale is 1, so the banner takes 100 units off the bottom: 50 + 100 = 150.
    // Centred, the node sits in the middle of what remains, (100 + 1334) / 2 = 717. With "noAd"
    // the banner is left out and y is 50 again.
    struct Case { const char* attrs; Vec2 expected; } cases[] = {
        {"align=\"leftBottom\"", {50, 50}},
        {"align=\"leftBottom\" safeBottom=\"\"", {50, 150}},
        {"align=\"leftBottom\" safeBottom=\"true\"", {50, 150}},
        {"align=\"leftBottom\" safeBottom=\"noAd\"", {50, 50}},
        {"align=\"center\" safeBottom=\"\"", {375, 717}},
        {"align=\"left\" safeBottom=\"\"", {50, 667}},        // the middle kinds ignore insets
        {"align=\"top\" safeTop=\"\"", {375, 1284}},          // the banner is never on top
        {"align=\"rightTop\" safeTop=\"\" safeBottom=\"\"", {700, 1284}},
    };
    for (const Case& c : cases) {
        Node* n = build(std::string("<Container size=\"100,100\" anchor=\"0.5,0.5\" ") + c.attrs + "/>");
        EXPECT_EQ(n->getPosition(), c.expected) << c.attrs;
    }
}

TEST_F(NodeMakerTest, AlignmentUsesTheNearestSizedAncestorAndTheNodesScale) {
    Node* root = build(
        "<Container size=\"300,200\"><Container><Container id=\"n\" size=\"50,20\" scale=\"2\" "
        "anchor=\"0,0\" align=\"rightTop\"/></Container></Container>");
    // The middle Container has no size, so the outer 300 x 200 is measured. At scale 2 the node
    // covers 100 x 40, and with its anchor at the lower left corner it lands at 300 - 100 = 200
    // and 200 - 40 = 160.
    EXPECT_EQ(vantor::findChildById(root, "n")->getPosition(), Vec2(200, 160));
}

class TallScreenTest : public framework_tests::NodeTest {
protected:
    // The design size has to reach the harness in the base constructor, before a node is built.
    TallScreenTest() : NodeTest(testing_support::SceneHarness::kTallDesignSize) {}
};

TEST_F(TallScreenTest, OffsetXReplacesOffsetAbove1500) {
    Node* n = build("<Container size=\"100,100\" anchor=\"0.5,0.5\" align=\"leftBottom\" offset=\"10,10\" offsetX=\"0,40\"/>");
    // offsetX replaces offset as a whole and is not added to it: 50 + 0 and 50 + 40. Without
    // offsetX the plain offset still counts on a tall screen, giving 60, 60 below.
    EXPECT_EQ(n->getPosition(), Vec2(50, 90));
    Node* plain = build("<Container size=\"100,100\" anchor=\"0.5,0.5\" align=\"leftBottom\" offset=\"10,10\"/>");
    EXPECT_EQ(plain->getPosition(), Vec2(60, 60));
}

class Exactly1500Test : public framework_tests::NodeTest {
protected:
    // Sits right on the limit, to hold the comparison to strictly greater.
    Exactly1500Test() : NodeTest(Size(750, 1500)) {}
};

TEST_F(Exactly1500Test, OffsetXIsNotUsedAtExactly1500) {
    Node* n = build("<Container size=\"100,100\" anchor=\"0.5,0.5\" align=\"leftBottom\" offset=\"10,10\" offsetX=\"0,40\"/>");
    // The ordinary offset applies here: 50 + 10 in both directions.
    EXPECT_EQ(n->getPosition(), Vec2(60, 60));
}

TEST_F(NodeMakerTest, RowsAndColumnsWithoutSizePackInWholeNumbers) {
    Node* row = build(
        "<Row marginBetween=\"10\"><Container size=\"100,50\" anchor=\"0.5,0.5\"/>"
        "<Container size=\"100,50\" anchor=\"0.5,0.5\"/></Row>");
    // Width is 100 + 10 + 100 = 210 and height is that of the tallest child. The second child
    // starts at 110, so its middle is at 160.
    EXPECT_EQ(row->getContentSize(), Size(210, 50));
    EXPECT_EQ(row->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(row->getChildren()[0]->getPosition(), Vec2(50, 25));
    EXPECT_EQ(row->getChildren()[1]->getPosition(), Vec2(160, 25));

    Node* col = build(
        "<Column marginBetween=\"5\"><Container size=\"30,30\" anchor=\"0.5,0.5\"/>"
        "<Container size=\"20,40\" anchor=\"0.5,0.5\" offset=\"3,4\"/></Column>");
    // Width is the widest child, height 30 + 5 + 40 = 75. Columns fill from the top: the first
    // middle is at 75 - 15 = 60, the second at 75 - 30 - 5 - 20 = 20. The offset 3,4 is added
    // after packing and gives 18, 24.
    EXPECT_EQ(col->getContentSize(), Size(30, 75));
    EXPECT_EQ(col->getChildren()[0]->getPosition(), Vec2(15, 60));
    EXPECT_EQ(col->getChildren()[1]->getPosition(), Vec2(18, 24));

    Node* cut = build("<Row><Container size=\"10,50.7\"/><Container size=\"10,20\"/></Row>");
    // The fraction of 50.7 is cut off, not rounded up.
    EXPECT_EQ(cut->getContentSize().height, 50);
    EXPECT_EQ(build("<Row/>")->getContentSize(), Size());
}

TEST_F(NodeMakerTest, HugeChildSizesInRowsAndColumnsAreHeldToTheIntRange) {
    // Sizes no int can hold were cast to int when packing; now they are held to its range.
    const int most = std::numeric_limits<int>::max();
    Node* row = build("<Row><Rect size=\"1e30\"/></Row>");
    ASSERT_NE(row, nullptr);
    // The largest int has no exact float form and rounds up to 2147483648, so the expected value
    // goes through the same conversion.
    EXPECT_EQ(row->getContentSize().width, float(most));
    // 1e300 does not fit a float either, so the limit must also hold for a value beyond that
    // range.
    Node* tall = build("<Row><Rect size=\"1,1e30\"/><Rect size=\"1,1e300\"/></Row>");
    ASSERT_NE(tall, nullptr);
    EXPECT_EQ(tall->getContentSize().height, float(most));
    // The margin itself is beyond the int range here, and the second child has a huge negative
    // width; the wider first child still decides the result.
    Node* col = build("<Column marginBetween=\"99999999999\"><Rect size=\"1e38,1e38\"/><Rect size=\"-1e38,5\"/></Column>");
    ASSERT_NE(col, nullptr);
    EXPECT_EQ(col->getContentSize().width, float(most));
}

TEST_F(NodeMakerTest, NestingIsBounded) {
    // Each level of a layout takes stack to build: 12,000 levels overflowed it.
    auto nested = [](int depth) {
        // Gives a single chain: as many opening tags as depth, then as many closing ones.
        std::string xml;
        for (int i = 0; i < depth; ++i) xml += "<Container>";
        for (int i = 0; i < depth; ++i) xml += "</Container>";
        return xml;
    };
    EXPECT_EQ(build(nested(12000)), nullptr);  // refused by the reader
    EXPECT_TRUE(logs.contains("nest deeper"));
    // Drops the reader's message, so that the check further down can be met by the builder's own
    // line alone.
    logs.clear();
    // Within the reader's bound, the builder leaves out what lies below its own.
    Node* root = build(nested(vantor::NodeMaker::kMaxDepth + 20));
    ASSERT_NE(root, nullptr);
    // The root counts as level 1, and a chain has one child per level, so following the first
    // child measures the full depth.
    int depth = 1;
    for (Node* n = root; n->getChildrenCount() > 0; n = n->getChildren()[0]) ++depth;
    EXPECT_EQ(depth, vantor::NodeMaker::kMaxDepth);
    EXPECT_TRUE(logs.contains("makeNode: elements nest deeper than"));
    // The same bound holds for a description made in code.
    nlohmann::json d = {{"type", "Container"}};
    // Each turn wraps a copy of the tree so far as the single child of a new Container, ending at
    // 501 levels. This path does not pass the reader, so the builder has to stop by itself.
    for (int i = 0; i < 500; ++i) d = {{"type", "Container"}, {"children", nlohmann::json::array({d})}};
    EXPECT_NE(vantor::makeNodeWithJson(nullptr, d), nullptr);
}

TEST_F(NodeMakerTest, RowsAndColumnsWithSizeShareOutSlots) {
    Node* row = build(
        "<Row size=\"300,60\"><Container/><Container/><Container/></Row>");
    EXPECT_EQ(row->getContentSize(), Size(300, 60));
    // A fixed size is divided evenly: 300 / 3 = 100 per slot, with the children at the slot
    // middles 50, 150 and 250. The childrens' own sizes play no part.
    EXPECT_EQ(row->getChildren()[0]->getPosition(), Vec2(50, 30));
    EXPECT_EQ(row->getChildren()[1]->getPosition(), Vec2(150, 30));
    EXPECT_EQ(row->getChildren()[2]->getPosition(), Vec2(250, 30));
    Node* col = build("<Column size=\"60,300\"><Container/><Container offset=\"1,2\"/></Column>");
    // Two slots of 150, the first on top: 300 - 75 = 225. The second middle is 75, and its offset
    // of 1,2 moves it to 31, 77.
    EXPECT_EQ(col->getChildren()[0]->getPosition(), Vec2(30, 225));
    EXPECT_EQ(col->getChildren()[1]->getPosition(), Vec2(31, 77));
}

TEST_F(NodeMakerTest, CommonAttributes) {
    Node* n = build(
        "<Container id=\"a_b\" z=\"3\" scale=\"2\" scaleX=\"5\" opacity=\"128\" anchor=\"1,0\" color=\"#102030\" "
        "rotate=\"45\"/>");
    EXPECT_EQ(n->getName(), "a_b");
    EXPECT_EQ(n->getLocalZOrder(), 3);
    EXPECT_EQ(n->getScaleX(), 2);  // "scale" wins over "scaleX"
    EXPECT_EQ(n->getScaleY(), 2);
    EXPECT_EQ(n->getOpacity(), 128);
    EXPECT_EQ(n->getAnchorPoint(), Vec2(1, 0));
    EXPECT_EQ(n->getColor(), engine::Color3B(0x10, 0x20, 0x30));
    EXPECT_EQ(n->getRotation(), 45);
    // Cascading is on when the attribute is absent; the second node below has to ask for it to be
    // off.
    EXPECT_TRUE(n->isCascadeOpacityEnabled());
    Node* axes = build("<Container scaleX=\"3\" scaleY=\"4\" cascadeOpacity=\"false\"/>");
    EXPECT_EQ(axes->getScaleX(), 3);
    EXPECT_EQ(axes->getScaleY(), 4);
    EXPECT_FALSE(axes->isCascadeOpacityEnabled());
    // A z-order given in code is reset when the attribute is absent.
    EXPECT_EQ(build("<Container/>")->getLocalZOrder(), 0);
}

TEST_F(NodeMakerTest, BackgroundSpriteSitsBehindAndAMissingOneStopsTheCommonAttributes) {
    addFrame("bg.png", 40, 40);
    Node* root = build(
        "<Container size=\"200,100\"><Container id=\"c\" background=\"bg.png\" scale=\"2\"/></Container>");
    Node* c = vantor::findChildById(root, "c");
    ASSERT_EQ(c->getChildrenCount(), 1u);
    // A strongly negative order keeps the background behind children of order 0.
    EXPECT_EQ(c->getChildren()[0]->getLocalZOrder(), -100);
    // The Container has no size of its own, so the sprite is centred in the nearest sized
    // ancestor: half of 200 x 100.
    EXPECT_EQ(c->getChildren()[0]->getPosition(), Vec2(100, 50));
    EXPECT_EQ(c->getScale(), 2);
    Node* missing = build("<Container id=\"m\" background=\"none.png\" scale=\"2\" z=\"4\"/>");
    EXPECT_EQ(missing->getName(), "m");
    EXPECT_EQ(missing->getLocalZOrder(), 4);
    // Name and order are applied before the background and are kept. Scale comes after it, so the
    // missing frame leaves it at 1.
    EXPECT_EQ(missing->getScale(), 1);
}

TEST_F(NodeMakerTest, SpritesNineSlicesAndShapes) {
    addFrame("icon.png", 30, 20);
    auto* sprite = dynamic_cast<engine::Sprite*>(build("<Sprite src=\"icon.png\"/>"));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(30, 20));
    EXPECT_EQ(build("<Sprite src=\"missing.png\"/>"), nullptr);
    // Nine-slices are frame-only.
    auto* nine = dynamic_cast<engine::Scale9Sprite*>(build("<Scale9 src=\"icon.png\" rect=\"1,1,2,2\" size=\"90,60\"/>"));
    ASSERT_NE(nine, nullptr);
    // The size attribute stretches the slice past the 30 x 20 of its frame.
    EXPECT_EQ(nine->getContentSize(), Size(90, 60));
    EXPECT_EQ(build("<Scale9 src=\"missing.png\"/>"), nullptr);

    EXPECT_NE(dynamic_cast<engine::DrawNode*>(build("<Line from=\"0,0\" to=\"10,10\" color=\"#f00\"/>")), nullptr);
    auto* rect = dynamic_cast<engine::LayerColor*>(build("<Rect color=\"#80102030\" size=\"20,30\"/>"));
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->getContentSize(), Size(20, 30));
    auto* full = dynamic_cast<engine::LayerColor*>(build("<Color color=\"#000\"/>"));
    ASSERT_NE(full, nullptr);
    // Without a size, Color fills the visible area.
    EXPECT_EQ(full->getContentSize(), Size(750, 1334));
    auto* gradient = dynamic_cast<engine::LayerGradient*>(build("<Gradient start=\"#fff\" end=\"#000\"/>"));
    ASSERT_NE(gradient, nullptr);
    // The default direction points straight down, from the start colour at the top to the end
    // colour at the bottom.
    EXPECT_EQ(gradient->getVector(), Vec2(0, -1));
    EXPECT_EQ(gradient->getStartColor(), engine::Color4B(255, 255, 255, 255));
    auto* turned = dynamic_cast<engine::LayerGradient*>(build("<Gradient vec=\"1,0\"/>"));
    EXPECT_EQ(turned->getVector(), Vec2(1, 0));
}

TEST_F(NodeMakerTest, LabelsReadTheirAttributes) {
    auto* plain = dynamic_cast<engine::Label*>(build("<Label text=\"Hello\"/>"));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getString(), "Hello");
    EXPECT_EQ(plain->getTTFConfig().fontSize, 24);
    EXPECT_EQ(plain->getTTFConfig().fontFilePath, "fonts/WorkSans-Regular.ttf");
    auto* named = dynamic_cast<engine::Label*>(build("<Label text=\"x\" font=\"WorkSans-Light\" bold=\"true\" textSize=\"30\"/>"));
    ASSERT_NE(named, nullptr);
    // A named font wins over "bold": the face stays Light. Bold on its own selects Medium, as
    // checked next.
    EXPECT_EQ(named->getTTFConfig().fontFilePath, "fonts/WorkSans-Light.ttf");
    EXPECT_EQ(named->getTTFConfig().fontSize, 30);
    auto* bold = dynamic_cast<engine::Label*>(build("<Label text=\"x\" bold=\"true\"/>"));
    EXPECT_EQ(bold->getTTFConfig().fontFilePath, "fonts/WorkSans-Medium.ttf");
    auto* light = dynamic_cast<engine::Label*>(build("<Label text=\"x\" light=\"true\"/>"));
    EXPECT_EQ(light->getTTFConfig().fontFilePath, "fonts/WorkSans-Light.ttf");
    auto* styled = dynamic_cast<engine::Label*>(build(
        "<Label text=\"x\" width=\"200\" textColor=\"#ff0000\" textAlign=\"right\" outlineColor=\"#000\"/>"));
    ASSERT_NE(styled, nullptr);
    // Width sets where lines wrap; a height of 0 leaves the label free to grow downwards with its
    // text.
    EXPECT_EQ(styled->getDimensions(), Size(200, 0));
    EXPECT_EQ(styled->getTextColor(), engine::Color4B(255, 0, 0, 255));
    EXPECT_EQ(styled->getHorizontalAlignment(), engine::TextHAlignment::RIGHT);
    // An outline colour alone is enough to get an outline, with a size of 1.
    EXPECT_EQ(styled->getOutlineSize(), 1);
    EXPECT_EQ(build("<Label text=\"x\" font=\"NoSuchFont\"/>"), nullptr);
    // "font" sorts first among the keys, so the start of the logged description can be matched
    // without the rest.
    EXPECT_TRUE(logs.contains("makeNode failed: {\"font\":\"NoSuchFont\""));
}

TEST_F(NodeMakerTest, ClipsPlaceTheirStencil) {
    addFrame("mask.png", 40, 40);
    auto* atOrigin = dynamic_cast<engine::ClippingNode*>(build("<Clip stencil=\"mask.png\" pos=\"5,6\" inverted=\"true\"/>"));
    ASSERT_NE(atOrigin, nullptr);
    // With "pos" and no "position", the stencil goes exactly where "pos" says.
    EXPECT_EQ(atOrigin->getStencil()->getPosition(), Vec2(5, 6));
    EXPECT_TRUE(atOrigin->isInverted());
    EXPECT_FLOAT_EQ(atOrigin->getAlphaThreshold(), 0.5f);
    EXPECT_TRUE(atOrigin->isCascadeOpacityEnabled());
    auto* placed = dynamic_cast<engine::ClippingNode*>(
        build("<Clip stencil=\"mask.png\" position=\"100,100\" offset=\"3,4\"><Container id=\"inside\"/></Clip>"));
    ASSERT_NE(placed, nullptr);
    // Here the stencil lies at the middle of the visible area plus the offset: 375 + 3 and 667 +
    // 4.
    EXPECT_EQ(placed->getStencil()->getPosition(), Vec2(378, 671));
    EXPECT_NE(vantor::findChildById(placed, "inside"), nullptr);
    EXPECT_NE(build("<Clip/>"), nullptr);  // a clip is never reported as failed
}

TEST_F(NodeMakerTest, SingleMovesTheRunningScenesNodeOrBecomesAContainer) {
    // Single looks for a node of the same name in the running scene, so a scene has to run before
    // the layout is built.
    engine::Scene* scene = harness.runScene();
    Node* holder = Node::create();
    holder->setPosition(100, 100);
    scene->addChild(holder);
    Node* hud = Node::create();
    hud->setName("hud");
    hud->setPosition(10, 10);
    holder->addChild(hud);
    Node* root = build("<Container><Container position=\"50,50\"><Single id=\"hud\" z=\"9\"/></Container></Container>");
    Node* moved = vantor::findChildById(root, "hud");
    // The same object comes back, not a copy, so it has left its old holder for the new layout.
    EXPECT_EQ(moved, hud);
    // It keeps its place on screen as it was when moved: children are built before their parent
    // is placed, so the new parent still stood at the origin then.
    EXPECT_EQ(hud->getPosition(), Vec2(110, 110));
    EXPECT_EQ(hud->getLocalZOrder(), 0);           // nothing of the description applied
    // No node in the scene is named "other", so a new Container is made, and this time the
    // attributes do apply.
    Node* fresh = build("<Container><Single id=\"other\" z=\"9\"/></Container>");
    Node* made = vantor::findChildById(fresh, "other");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getLocalZOrder(), 9);
}

}  // namespace
