// Action descriptions: kinds, eases, repeats, start states, action sets and the built-in builders.
#include "framework/Actions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "engine/scene/ActionGroups.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Ease.h"
#include "engine/scene/Scene.h"
#include "framework/NodeHelpers.h"
#include "tests/framework/FrameworkTestSupport.h"

using engine::Node;
using engine::Vec2;
using nlohmann::json;
using namespace vantor;

namespace {

// The tests describe actions as XML or JSON, let the framework build them, run them on nodes of a
// live scene and read the nodes after a known time. XML is first turned into JSON, so both forms
// go through the same builder. The helpers put a fresh node on one shared scene, which lets
// several actions run side by side under the same clock. A null action stands for a description
// that could not be built.
class ActionsTest : public framework_tests::NodeTest {
protected:
    // A node on the running scene, so its actions run.
    Node* staged() {
        // The scene is started on first use and then kept, so nodes staged later join the earlier
        // ones instead of replacing their scene.
        if (!scene_) scene_ = harness.runScene();
        Node* n = Node::create();
        scene_->addChild(n);
        return n;
    }
    // Runs an action element, written as XML, on a fresh staged node.
    Node* run(const std::string& xml, const ActionCallbacks& callbacks = {}) {
        Node* n = staged();
        runAction(n, xmlTextToJson(xml, nullptr), callbacks);
        return n;
    }
    // Stays null until staged() first needs it.
    engine::Scene* scene_ = nullptr;
};

TEST_F(ActionsTest, RepeatCountsAsTheyAreWritten) {
    // Each round moves 10 in 0.1 s. Counts of 0 and -2 play once like a missing count, while -1
    // repeats without end and so reaches 10 rounds, or 100, in the second that is run.
    struct Case { const char* repeat; float x; } cases[] = {
        {"", 10}, {"repeat=\"1\"", 10}, {"repeat=\"3\"", 30}, {"repeat=\"-2\"", 10}, {"repeat=\"0\"", 10},
        {"repeat=\"-1\"", 100},
    };
    std::vector<Node*> nodes;
    for (const Case& c : cases) {
        nodes.push_back(run(std::string("<MoveBy duration=\"0.1\" offset=\"10,0\" ") + c.repeat + "/>"));
    }
    harness.advance(1.0);
    for (size_t i = 0; i < nodes.size(); ++i) {
        EXPECT_NEAR(nodes[i]->getPositionX(), cases[i].x, 1e-3) << cases[i].repeat;
    }
    EXPECT_EQ(nodes.back()->getNumberOfRunningActions(), 1u);  // -1 goes on
    // The node with three repeats has finished and let go of its action.
    EXPECT_EQ(nodes[2]->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, EasesTakeTheirRateAndUnknownNamesLeaveTheActionLinear) {
    Node* rate = run("<MoveBy duration=\"0.2\" offset=\"100,0\" ease=\"easeIn\"/>");
    Node* given = run("<MoveBy duration=\"0.2\" offset=\"100,0\" ease=\"easeIn\" rate=\"2\"/>");
    // Names are matched with their case, so this one is not known and the movement stays linear.
    Node* unknown = run("<MoveBy duration=\"0.2\" offset=\"100,0\" ease=\"EaseIn\"/>");
    Node* bounce = run("<MoveBy duration=\"0.2\" offset=\"100,0\" ease=\"easeOutBounce\" repeat=\"2\"/>");
    harness.advance(0.1);
    // With no rate given, the exponent is 0.3: half the time gives 0.5 to the power 0.3, about 81
    // of 100.
    EXPECT_NEAR(rate->getPositionX(), 100 * std::pow(0.5, 0.3), 0.5);
    // The given rate is the exponent: 0.5 squared is a quarter of the way.
    EXPECT_NEAR(given->getPositionX(), 25, 0.5);
    EXPECT_NEAR(unknown->getPositionX(), 50, 0.5);
    harness.advance(0.1);
    EXPECT_NEAR(rate->getPositionX(), 100, 1e-3);  // every ease ends on its end value
    harness.advance(0.2);
    // 0.4 s have passed, two rounds of 0.2 s, so the ease is applied inside each repeat and both
    // add their full 100.
    EXPECT_NEAR(bounce->getPositionX(), 200, 1e-3);
}

TEST_F(ActionsTest, EveryEaseNameEndsOnTheEndValue) {
    const char* names[] = {"easeIn", "easeOut", "easeInOut", "easeInSine", "easeOutSine", "easeInOutSine",
                           "easeInQuad", "easeOutQuad", "easeInOutQuad", "easeInCubic", "easeOutCubic",
                           "easeInOutCubic", "easeInQuart", "easeOutQuart", "easeInOutQuart", "easeInQuint",
                           "easeOutQuint", "easeInOutQuint", "easeInExpo", "easeOutExpo", "easeInOutExpo",
                           "easeInCirc", "easeOutCirc", "easeInOutCirc", "easeInBack", "easeOutBack",
                           "easeInOutBack", "easeInBounce", "easeOutBounce", "easeInOutBounce", "easeInElastic",
                           "easeOutElastic", "easeInOutElastic"};
    std::vector<Node*> nodes;
    for (const char* name : names) {
        // The numbers are given as strings, the form in which XML attributes arrive.
        json e = {{"type", "MoveTo"}, {"duration", "0.2"}, {"pos", "40,0"}, {"ease", name}};
        engine::FiniteTimeAction* a = makeAction(e, {});
        ASSERT_NE(a, nullptr) << name;
        // An unknown name would still give a working linear action, so the type is checked to
        // prove that the name was recognised.
        EXPECT_NE(dynamic_cast<engine::EaseAction*>(a), nullptr) << name;
        Node* n = staged();
        n->runAction(a);
        nodes.push_back(n);
    }
    harness.advance(0.2);
    for (size_t i = 0; i < nodes.size(); ++i) EXPECT_NEAR(nodes[i]->getPositionX(), 40, 1e-3) << names[i];
}

TEST_F(ActionsTest, ScaleNeedsAValueOrAnAxis) {
    // With neither a value nor an axis there is nothing to scale to, so no action is made.
    EXPECT_EQ(makeAction(json{{"type", "Scale"}, {"duration", "1"}}, {}), nullptr);
    Node* xOnly = run("<Scale duration=\"0.1\" x=\"2\"/>");
    Node* value = run("<Scale duration=\"0.1\" value=\"3\" x=\"2\"/>");
    // The empty Scale can't be built; the sequence leaves it out and still runs its move.
    Node* inSequence = run("<Sequence><Scale/><MoveBy duration=\"0.1\" offset=\"5,0\"/></Sequence>");
    harness.advance(0.2);
    EXPECT_EQ(xOnly->getScaleX(), 2);
    // An axis that is not named keeps the scale it had.
    EXPECT_EQ(xOnly->getScaleY(), 1);
    // The value stands in for the axis that is not given, so y becomes 3 although x asks for 2.
    EXPECT_EQ(value->getScaleY(), 3);
    EXPECT_NEAR(inSequence->getPositionX(), 5, 1e-3);
}

TEST_F(ActionsTest, FadesTintsMovesAndRotations) {
    Node* fadeTo = run("<FadeTo duration=\"0.1\" opacity=\"100\"/>");
    Node* fadeOut = run("<FadeOut duration=\"0.1\"/>");
    Node* tint = run("<TintTo duration=\"0.1\" color=\"#80102030\"/>");
    Node* moveTo = run("<MoveTo duration=\"0.1\" pos=\"50%,10\"/>");
    Node* rotate = run("<RotateBy duration=\"0.1\" angle=\"90\"/>");
    Node* place = run("<Place pos=\"7,8\" repeat=\"3\" ease=\"easeIn\"/>");
    harness.advance(0.1);
    EXPECT_EQ(fadeTo->getOpacity(), 100);
    EXPECT_EQ(fadeOut->getOpacity(), 0);
    // Of the eight digits the first pair is not part of the colour; the tint uses the last three
    // pairs.
    EXPECT_EQ(tint->getColor(), engine::Color3B(0x10, 0x20, 0x30));
    // The percentage is resolved against a width of 750, while the plain 10 is taken as it is.
    EXPECT_EQ(moveTo->getPosition(), Vec2(375, 10));
    EXPECT_NEAR(rotate->getRotation(), 90, 1e-3);
    EXPECT_EQ(place->getPosition(), Vec2(7, 8));
    // Instants are never eased or repeated.
    EXPECT_TRUE(makeAction(json{{"type", "Place"}, {"repeat", "3"}, {"ease", "easeIn"}}, {})->isInstant());
    EXPECT_EQ(makeAction(json{{"type", "Unknown"}}, {}), nullptr);
    EXPECT_EQ(makeAction(json{{"duration", "1"}}, {}), nullptr);
    // A sequence without any child is refused like an unknown or missing type.
    EXPECT_EQ(makeAction(json{{"type", "Sequence"}}, {}), nullptr);
}

TEST_F(ActionsTest, CallFuncsRunWhenReachedAndMissingOnesAreLeftOut) {
    int calls = 0;
    // The callback captures the local counter by reference, so it must not run after the test has
    // returned.
    ActionCallbacks callbacks{{"hit", [&] { ++calls; }}};
    // The first function has no callback and is dropped, and the steps after it still run in
    // order.
    Node* n = run(
        "<Sequence><CallFunc func=\"missing\"/><Delay duration=\"0.1\"/><CallFunc func=\"hit\"/>"
        "<RemoveSelf/></Sequence>",
        callbacks);
    // RemoveSelf takes the node off the scene, which may hold the last reference; without this the
    // parent check below could read a freed node.
    n->retain();
    harness.advance(0.05);
    EXPECT_EQ(calls, 0);
    // Now 0.15 s in, past the delay of 0.1 s, so the callback and the removal have both happened.
    harness.advance(0.1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(n->getParent(), nullptr);
    n->release();
    // On its own, a call without a callback leaves nothing to run, so the result is null.
    EXPECT_EQ(makeAction(json{{"type", "CallFunc"}, {"func", "missing"}}, callbacks), nullptr);
}

TEST_F(ActionsTest, AnimateWithoutDelayEndsAtOnceOnItsLastFrame) {
    addFrame("spin_1.png");
    addFrame("spin_2.png");
    auto* quick = dynamic_cast<engine::Animate*>(makeAction(json{{"type", "Animate"}, {"src", "spin_%d.png"}, {"start", "1"}, {"end", "3"}}, {}));
    ASSERT_NE(quick, nullptr);
    EXPECT_EQ(quick->getAnimation()->getFrames().size(), 2u);  // the missing third is skipped
    // With no delay the frames take no time, so the whole animation lasts 0.
    EXPECT_EQ(quick->getDuration(), 0);
    auto* looped = dynamic_cast<engine::Animate*>(makeAction(
        json{{"type", "Animate"}, {"src", "spin_%d.png"}, {"start", "1"}, {"end", "2"}, {"delay", "0.1"}, {"loops", "3"}}, {}));
    ASSERT_NE(looped, nullptr);
    // 2 frames x 0.1 s x 3 loops.
    EXPECT_NEAR(looped->getDuration(), 0.6, 1e-5);
    // A range that runs backwards gives an animation without frames and not a null one, as the
    // call on the result requires.
    EXPECT_EQ(createAnimation("spin_%d.png", 3, 1, 0.1f)->getFrames().size(), 0u);
}

TEST_F(ActionsTest, AnimateFrameRangesAreBounded) {
    addFrame("spin_1.png");
    // The highest name an int can form, so a range that really gets to the end finds a frame
    // there.
    addFrame("spin_2147483647.png");
    // An end at the largest int once overflowed the frame counter and never ended; a range of a
    // hundred million froze the game for seconds. At most kMaxAnimationFrames names are tried.
    struct Case {
        const char* start;
        const char* end;
        size_t frames;
    };
    // Ranges from 1 find frame 1 and give up long before the last. The range of 8 names is short
    // enough to reach the largest int and finds the frame there. The one from the smallest int
    // stops before it comes to either frame.
    const Case cases[] = {
        {"1", "2147483647", 1u},
        {"1", "100000000", 1u},
        {"2147483640", "2147483647", 1u},  // counts up to the largest int and stops
        {"-2147483648", "2147483647", 0u},
        {"1", "99999999999999", 1u},  // past the int range: held to it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + ".." + c.end);
        // Cleared for each case, so the check after the loop sees only what the last range logged.
        logs.clear();
        auto* a = dynamic_cast<engine::Animate*>(
            makeAction(json{{"type", "Animate"}, {"src", "spin_%d.png"}, {"start", c.start}, {"end", c.end}}, {}));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->getAnimation()->getFrames().size(), c.frames);
    }
    EXPECT_TRUE(logs.contains("too many"));
}

TEST_F(ActionsTest, OutOfRangeOpacitiesAreHeldTo0To255) {
    struct Case {
        const char* opacity;
        int expected;
    };
    // Values beyond the range go to the nearer end, 300 to 255 for example, and a value that is
    // not a number becomes 0.
    const Case cases[] = {{"1e30", 255}, {"-1e30", 0}, {"1e300", 255}, {"300", 255}, {"nan", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opacity);
        Node* n = staged();
        // The start state of an action root sets the opacity at once, so no frame is needed before
        // it is read.
        runActionWithJson(n, json{{"type", "Action"}, {"opacity", c.opacity}}, {});
        EXPECT_EQ(n->getOpacity(), c.expected);
        // For the fade, only that an action can be built from the same text is checked.
        auto* fade = makeAction(json{{"type", "FadeTo"}, {"duration", "0"}, {"opacity", c.opacity}}, {});
        ASSERT_NE(fade, nullptr);
    }
}

TEST_F(ActionsTest, ActionRootsApplyTheirStartStateFirst) {
    Node* n = staged();
    Node* child = Node::create();
    n->addChild(child);
    runActionWithJson(n, xmlTextToJson(
        "<Action scale=\"2\" scaleX=\"3\" pos=\"10,20\" opacity=\"12.9\" cascadeOpacity=\"true\">"
        "<MoveBy duration=\"0.1\" offset=\"5,0\"/></Action>", nullptr), {});
    // The general scale sets both axes and scaleX then replaces one of them, whatever the order in
    // the text, which leaves 3 and 2.
    EXPECT_EQ(n->getScaleX(), 3);
    EXPECT_EQ(n->getScaleY(), 2);
    // The fraction is cut off, not rounded: 12.9 gives 12.
    EXPECT_EQ(n->getOpacity(), 12);
    // The setting reaches the child too, so that it fades along with its parent.
    EXPECT_TRUE(child->isCascadeOpacityEnabled());
    harness.advance(0.1);
    // The start position is in place before the move begins: 10 + 5 = 15.
    EXPECT_NEAR(n->getPositionX(), 15, 1e-3);
    EXPECT_EQ(n->getPositionY(), 20);
}

TEST_F(ActionsTest, ActionSetsRunOnNamedDescendantsAndStopAtAChildWithoutAction) {
    Node* n = staged();
    Node* a = Node::create();
    a->setName("a");
    n->addChild(a);
    Node* b = Node::create();
    b->setName("b");
    // A grandchild of the node the set runs on, so finding it takes a search below the direct
    // children.
    a->addChild(b);
    Node* c = Node::create();
    c->setName("c");
    n->addChild(c);
    // The children are handled in order. An unknown name is passed over, a child without a nodeId
    // acts on the node itself, and the child for c, which has no action inside, ends the walk.
    runActionWithJson(n, xmlTextToJson(
        "<ActionSet opacity=\"200\">"
        "<Action nodeId=\"nobody\"><MoveBy duration=\"0.1\" offset=\"1,0\"/></Action>"
        "<Action nodeId=\"b\" pos=\"3,3\"><MoveBy duration=\"0.1\" offset=\"10,0\"/></Action>"
        "<Action><MoveBy duration=\"0.1\" offset=\"0,5\"/></Action>"
        "<Action nodeId=\"c\" scale=\"4\"/>"
        "<Action nodeId=\"a\"><MoveBy duration=\"0.1\" offset=\"9,9\"/></Action>"
        "</ActionSet>", nullptr), {});
    harness.advance(0.1);
    EXPECT_EQ(n->getOpacity(), 200);
    // Start position 3 plus the move of 10.
    EXPECT_NEAR(b->getPositionX(), 13, 1e-3);
    EXPECT_NEAR(n->getPositionY(), 5, 1e-3);
    EXPECT_EQ(c->getScale(), 4);          // its start state is applied before the stop
    EXPECT_EQ(a->getPosition(), Vec2());  // nothing after the child without an action
}

TEST_F(ActionsTest, FilesAreReadByNameWithParameters) {
    std::string base = harness.writablePath() + "anim_test";
    std::ofstream(base + ".xml") << "<Action pos=\"${start}\"><MoveBy duration=\"0.1\" offset=\"10,0\"/></Action>";
    Node* n = staged();
    // The name is given without its ending. The parameter replaces ${start} in the text, so the
    // node begins at 100,100.
    runActionWithXml(n, base, json{{"start", "100,100"}});
    harness.advance(0.1);
    EXPECT_NEAR(n->getPositionX(), 110, 1e-3);
    EXPECT_EQ(n->getPositionY(), 100);
    std::ofstream(base + "_seq.xml") << "<Sequence><Delay duration=\"0.1\"/><FadeOut duration=\"0.1\"/></Sequence>";
    engine::FiniteTimeAction* seq = createActionWithXml(base + "_seq", {});
    ASSERT_NE(seq, nullptr);
    // The steps of a sequence add up: 0.1 + 0.1.
    EXPECT_NEAR(seq->getDuration(), 0.2, 1e-6);
    runActionWithXml(n, "anim/missing", ActionCallbacks());  // nothing happens
    // A null node is accepted and ignored, so callers may pass on a lookup that found nothing.
    runActionWithJson(nullptr, json{{"type", "Action"}}, {});
}

TEST_F(ActionsTest, LayoutActionChildrenRunOnTheirNode) {
    engine::Scene* scene = harness.runScene();
    Node* n = build("<Container><Action opacity=\"0\"><FadeIn duration=\"0.2\"/></Action></Container>", scene);
    ASSERT_NE(n, nullptr);
    // The start state is already applied when the layout has been built, before a frame is shown.
    EXPECT_EQ(n->getOpacity(), 0);
    harness.advance(0.2);
    EXPECT_EQ(n->getOpacity(), 255);
}

TEST_F(ActionsTest, FlutterAndShakeGoThereAndBackAgainAndAgain) {
    Node* f = staged();
    // The time given is for one way: 0.1 s out and 0.1 s back make a full round of 0.2 s.
    f->runAction(flutterAction(0.1f, Vec2(10, 0)));
    Node* s = staged();
    s->runAction(shakeAction(0.1f, 15));
    harness.advance(0.1);
    EXPECT_NEAR(f->getPositionX(), 10, 1e-3);
    EXPECT_NEAR(s->getRotation(), 15, 1e-3);
    harness.advance(0.1);
    EXPECT_NEAR(f->getPositionX(), 0, 1e-3);
    EXPECT_NEAR(s->getRotation(), 0, 1e-3);
    harness.advance(1.0);
    // 1.2 s are six full rounds and the action is still there, so it ends only when something
    // stops it.
    EXPECT_EQ(f->getNumberOfRunningActions(), 1u);
}

}  // namespace
