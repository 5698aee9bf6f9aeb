// Scripted scene changes: reading "Transition" files, the drawing order, handing over at the
// script's "finish", and handing over anyway when the script is missing or never finishes.
#include "framework/TransitionCustom.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "tests/support/SceneHarness.h"

namespace {

class TransitionCustomTest : public testing_support::SceneTest {
protected:
    // Writes a script under the writable directory and returns its name without ".xml".
    std::string script(const std::string& name, const std::string& xml) {
        const std::string base = harness.writablePath() + name;
        std::ofstream(base + ".xml") << xml;
        return base;
    }
    // Runs a scene, then replaces it with the transition; returns the frames until `in` runs.
    int playUntilRunning(engine::TransitionScene* transition, engine::Scene* in, int limit = 240) {
        engine::RefPtr<engine::TransitionScene> t = transition;  // outlives the frame that runs `out`
        harness.runScene(out.get());
        harness.stepFrame();
        engine::Director::shared().replaceScene(t.get());
        for (int i = 1; i <= limit; ++i) {
            harness.stepFrame();
            if (harness.runningScene() == in) return i;
        }
        return -1;
    }
    engine::RefPtr<engine::Scene> out = engine::Scene::create();
    engine::RefPtr<engine::Scene> in = engine::Scene::create();
};

TEST_F(TransitionCustomTest, ScriptFinishingAfterAFadeHandsOverThen) {
    auto name = script("fade", "<Transition><SceneIn pos=\"0,0\" opacity=\"0\"><Action><Sequence>"
                               "<FadeIn duration=\"0.2\"/><CallFunc func=\"finish\"/></Sequence></Action></SceneIn>"
                               "<SceneOut><Action><FadeOut duration=\"0.2\"/></Action></SceneOut></Transition>");
    auto* t = vantor::TransitionCustom::create(in.get(), name);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getDuration(), 0);
    EXPECT_EQ(t->sceneIn["type"], "ActionSet");
    EXPECT_EQ(t->sceneOut["type"], "ActionSet");
    const int frames = playUntilRunning(t, in.get());
    // 0.2 s is 12 frames after the transition enters (one frame), and the swap takes one more.
    EXPECT_GE(frames, 13);
    EXPECT_LE(frames, 15);
    EXPECT_EQ(in->getPosition(), engine::Vec2(0, 0));  // the script's start state undid the offset
    EXPECT_EQ(in->getOpacity(), 255);
    EXPECT_FALSE(logs.contains("handing over"));
}

TEST_F(TransitionCustomTest, DrawingOrderFollowsTheScriptFlag) {
    struct Case {
        const char* attribute;
        bool onTop;
    };
    const Case cases[] = {{"", true}, {" isInSceneOnTop=\"false\"", false}, {" isInSceneOnTop=\"TRUE\"", false},
                          {" isInSceneOnTop=\"True\"", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attribute);
        auto name = script("order", std::string("<Transition") + c.attribute + "><SceneIn/></Transition>");
        auto* t = vantor::TransitionCustom::create(in.get(), name);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->inSceneOnTop, c.onTop);
        EXPECT_EQ(t->isInSceneOnTop(), c.onTop);
    }
    EXPECT_FALSE(vantor::TransitionCustom::create(in.get(), "a", "b", false)->isInSceneOnTop());
    EXPECT_EQ(vantor::TransitionCustom::create(nullptr, script("order", "<Transition/>")), nullptr);
}

TEST_F(TransitionCustomTest, ScriptThatCannotRunHandsOverAtOnceWithALogLine) {
    const std::string broken = script("broken", "<Transition><SceneIn>");
    const std::string wrongRoot = script("wrong", "<ActionSet><Action><FadeIn duration=\"1\"/></Action></ActionSet>");
    for (const std::string& name : {std::string("trans/missing"), broken, wrongRoot}) {
        SCOPED_TRACE(name);
        logs.clear();
        engine::Director::shared().reset();
        in = engine::Scene::create();
        out = engine::Scene::create();
        auto* t = vantor::TransitionCustom::create(in.get(), name);
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->sceneIn.is_null());
        const int frames = playUntilRunning(t, in.get());
        EXPECT_GE(frames, 1);
        EXPECT_LE(frames, 2);
        EXPECT_TRUE(logs.contains("handing over at once"));
        // Not left one screen to the left, where the transition put it: a blank screen.
        EXPECT_EQ(in->getPosition(), engine::Vec2(0, 0));
    }
}

TEST_F(TransitionCustomTest, EveryHandOverLeavesTheIncomingSceneWhereAPlainReplaceWould) {
    struct Case {
        const char* what;
        const char* xml;
    };
    // Scripts that never bring the scene back themselves: no starting position, an action on a
    // node that does not exist, no "finish" call, and an outgoing script only.
    const Case cases[] = {
        {"no start position", "<Transition><SceneIn><Action><Sequence><Delay duration=\"0.1\"/>"
                              "<CallFunc func=\"finish\"/></Sequence></Action></SceneIn></Transition>"},
        {"finish never reached", "<Transition><SceneIn><Action nodeId=\"ghost\"><Sequence><FadeIn duration=\"0.1\"/>"
                                 "<CallFunc func=\"finish\"/></Sequence></Action></SceneIn></Transition>"},
        {"no finish call", "<Transition><SceneIn><Action><FadeIn duration=\"0.1\"/></Action></SceneIn></Transition>"},
        {"outgoing only", "<Transition><SceneOut><Action><FadeOut duration=\"0.1\"/></Action></SceneOut></Transition>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Director::shared().reset();
        in = engine::Scene::create();
        in->setPosition(0, 0);
        out = engine::Scene::create();
        auto* t = vantor::TransitionCustom::create(in.get(), script("handover", c.xml));
        ASSERT_NE(t, nullptr);
        ASSERT_GT(playUntilRunning(t, in.get()), 0);
        EXPECT_EQ(in->getPosition(), engine::Vec2(0, 0));
        // And it stays there on the frames after.
        harness.stepFrame();
        EXPECT_EQ(in->getPosition(), engine::Vec2(0, 0));
    }
    // The action-file form too, with files that do not exist.
    engine::Director::shared().reset();
    in = engine::Scene::create();
    out = engine::Scene::create();
    auto* t = vantor::TransitionCustom::create(in.get(), "trans/none_in", "trans/none_out", true);
    ASSERT_GT(playUntilRunning(t, in.get()), 0);
    EXPECT_EQ(in->getPosition(), engine::Vec2(0, 0));
}

TEST_F(TransitionCustomTest, ScriptWithoutFinishHandsOverAfterItsLongestAction) {
    // The outgoing set's "finish" builds nothing: only the incoming script may end the change.
    auto name = script("nofinish", "<Transition><SceneIn pos=\"0,0\"><Action><MoveBy duration=\"0.3\" offset=\"0,10\"/>"
                                   "</Action></SceneIn><SceneOut><Action><Sequence><FadeOut duration=\"0.5\"/>"
                                   "<CallFunc func=\"finish\"/></Sequence></Action></SceneOut></Transition>");
    auto* t = vantor::TransitionCustom::create(in.get(), name);
    ASSERT_NE(t, nullptr);
    const int frames = playUntilRunning(t, in.get());
    // 0.5 s (30 frames) plus one frame of grace, after the entering frame; then the swap.
    EXPECT_GE(frames, 31);
    EXPECT_LE(frames, 34);
    EXPECT_TRUE(logs.contains("has no finish call; handing over"));
}

TEST_F(TransitionCustomTest, FinishThatIsNeverReachedStillHandsOver) {
    auto name = script("ghost", "<Transition><SceneIn pos=\"0,0\"><Action nodeId=\"ghost\"><Sequence>"
                                "<FadeIn duration=\"0.2\"/><CallFunc func=\"finish\"/></Sequence></Action>"
                                "</SceneIn></Transition>");
    auto* t = vantor::TransitionCustom::create(in.get(), name);
    const int frames = playUntilRunning(t, in.get());
    EXPECT_GE(frames, 13);
    EXPECT_LE(frames, 16);
    EXPECT_TRUE(logs.contains("did not reach its finish call; handing over"));
}

TEST_F(TransitionCustomTest, AnAbsurdlyLongScriptHandsOverWithinTheBound) {
    // A 1,917 s fade whose finish call never comes held the screen for 32 minutes.
    auto name = script("long", "<Transition><SceneIn pos=\"0,0\"><Action nodeId=\"ghost\"><Sequence>"
                               "<FadeIn duration=\"1917\"/><CallFunc func=\"finish\"/></Sequence></Action>"
                               "</SceneIn></Transition>");
    auto* t = vantor::TransitionCustom::create(in.get(), name);
    ASSERT_NE(t, nullptr);
    const int bound = int(vantor::TransitionCustom::kMaxHandoverSeconds * 60);
    const int frames = playUntilRunning(t, in.get(), bound + 10);
    EXPECT_GE(frames, bound);
    EXPECT_LE(frames, bound + 4);
    EXPECT_TRUE(logs.contains("runs for 1917 s"));
    EXPECT_TRUE(logs.contains("did not reach its finish call; handing over"));
}

TEST_F(TransitionCustomTest, ActionOnAMissingNodeDoesNotHoldUpTheFinish) {
    auto name = script("stuck", "<Transition><SceneIn pos=\"0,0\"><Action><Sequence><MoveBy duration=\"0.2\" offset=\"0,1\"/>"
                                "<CallFunc func=\"elsewhere\"/><Delay duration=\"0.1\"/><CallFunc func=\"finish\"/>"
                                "</Sequence></Action><Action nodeId=\"ghost\"><FadeIn duration=\"2\"/></Action>"
                                "</SceneIn></Transition>");
    // The sequence does reach its finish at 0.3 s; the action on a node that does not exist adds
    // length to the safety net only.
    auto* t = vantor::TransitionCustom::create(in.get(), name);
    const int frames = playUntilRunning(t, in.get());
    EXPECT_GE(frames, 19);
    EXPECT_LE(frames, 21);
    EXPECT_FALSE(logs.contains("handing over"));
}

TEST_F(TransitionCustomTest, ActionFilesRunOnBothScenes) {
    auto inFile = script("in_anim", "<Action pos=\"0,0\"><Sequence><Delay duration=\"0.1\"/><CallFunc func=\"finish\"/>"
                                    "</Sequence></Action>");
    auto outFile = script("out_anim", "<Action><MoveBy duration=\"0.1\" offset=\"0,-40\"/></Action>");
    auto* t = vantor::TransitionCustom::create(in.get(), inFile, outFile, true);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->inFile, inFile);
    EXPECT_EQ(t->outFile, outFile);
    const int frames = playUntilRunning(t, in.get());
    EXPECT_GE(frames, 7);
    EXPECT_LE(frames, 9);
    EXPECT_EQ(in->getPosition(), engine::Vec2(0, 0));
    EXPECT_LT(out->getPositionY(), -30);
    EXPECT_FALSE(logs.contains("handing over"));
}

}  // namespace
