// The design resolution, the frame step order and handing the screen from scene to scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "tests/support/SceneHarness.h"

using namespace engine;
using testing_support::SceneHarness;
using testing_support::SceneTest;

namespace {

// Journals its lifecycle hooks. Each override writes its entry before calling the base class, so
// the entry comes ahead of anything the base hook sets off in turn. The base call must stay, since
// it does the real work of the hook.
class JournalScene : public Scene {
public:
    static JournalScene* create(std::vector<std::string>* journal, std::string name) {
        auto* s = createRef<JournalScene>();
        s->journal_ = journal;
        s->setName(std::move(name));
        return s;
    }
    void onEnter() override { log("enter"); Scene::onEnter(); }
    void onEnterTransitionDidFinish() override { log("entered"); Scene::onEnterTransitionDidFinish(); }
    void onExitTransitionDidStart() override { log("leaving"); Scene::onExitTransitionDidStart(); }
    void onExit() override { log("exit"); Scene::onExit(); }
    void cleanup() override { log("cleanup"); Scene::cleanup(); }

private:
    void log(const char* what) { journal_->push_back(getName() + "." + what); }
    // Not owned. It must outlive the scene, because the leaving hooks still write to it when the
    // scene is taken down.
    std::vector<std::string>* journal_ = nullptr;
};

// One screen and the fit expected for it. The scale is the smaller of the width and height ratios,
// and the viewport is the scaled design area centred in the frame, in pixels.
struct FitCase {
    Size frame, design;
    float scale;
    Rect viewport;
};

TEST(DirectorFit, DesignAreaScalesUniformlyToFitInsideTheFrame) {
    // For 1080x1920 the ratios are 1080/750 = 1.44 and 1920/1334 = 1.439, so height limits and the
    // spare width is split left and right. For 1080x2400 the height ratio is 1.799, so width
    // limits at 1.44 and the bars go above and below. For 1500x1334 the ratios are 2 and 1, which
    // leaves (1500 - 750) / 2 = 375 on either side.
    const FitCase cases[] = {
        {{750, 1334}, {750, 1334}, 1, {0, 0, 750, 1334}},
        {{1080, 1920}, {750, 1334}, 1920.f / 1334, {(1080 - 750 * 1920.f / 1334) / 2, 0, 750 * 1920.f / 1334, 1920}},
        {{1080, 2400}, {750, 1334}, 1.44f, {0, (2400 - 1334 * 1.44f) / 2, 1080, 1334 * 1.44f}},
        {{1080, 2340}, {750, 1625}, 1.44f, {0, 0, 1080, 2340}},
        {{1500, 1334}, {750, 1334}, 1, {375, 0, 750, 1334}},  // pillar-boxed
    };
    for (const FitCase& c : cases) {
        // The harness takes the design size first and the frame second, the reverse of the order
        // in FitCase.
        SceneHarness h(c.design, c.frame);
        auto& d = Director::shared();
        EXPECT_FLOAT_EQ(d.getScaleX(), c.scale);
        EXPECT_FLOAT_EQ(d.getScaleY(), c.scale);
        EXPECT_EQ(d.getVisibleSize(), c.design);
        // The bars lie outside the design area, so the visible area is the whole design size and
        // starts at zero even when the viewport is offset.
        EXPECT_EQ(d.getVisibleOrigin(), Vec2(0, 0));
        Rect vp = d.getViewportInPixels();
        EXPECT_NEAR(vp.origin.x, c.viewport.origin.x, 1e-3);
        EXPECT_NEAR(vp.origin.y, c.viewport.origin.y, 1e-3);
        EXPECT_NEAR(vp.size.width, c.viewport.size.width, 1e-2);
        EXPECT_NEAR(vp.size.height, c.viewport.size.height, 1e-2);
        // The window's top-left pixel of the design area is the design point (0, height).
        Vec2 topLeft = d.convertToGL(vp.origin);
        // Window pixels count downwards from the top and design points upwards from the bottom, so
        // the conversion has to remove the bar offset, divide by the scale and flip y.
        EXPECT_NEAR(topLeft.x, 0, 1e-3);
        EXPECT_NEAR(topLeft.y, c.design.height, 1e-2);
    }
}

class DirectorTest : public SceneTest {
protected:
    std::vector<std::string> journal;  // outlives the scenes, which leave in TearDown
};

TEST_F(DirectorTest, RunningSceneIsNullBeforeTheFirst) {
    EXPECT_EQ(Director::shared().getRunningScene(), nullptr);
    harness.stepFrame();  // stepping with no scene is harmless
    Scene* s = harness.runScene();
    EXPECT_EQ(Director::shared().getRunningScene(), s);
    EXPECT_TRUE(s->isRunning());
}

TEST_F(DirectorTest, ReplaceRunsTheHooksInOrderAtTheNextFrame) {
    harness.runScene(JournalScene::create(&journal, "a"));
    // Drops what a logged while entering, so that the journal holds only the handover.
    journal.clear();
    auto* b = JournalScene::create(&journal, "b");
    Director::shared().replaceScene(b);
    // replaceScene only records the request; the swap itself waits for the frame step.
    EXPECT_NE(Director::shared().getRunningScene(), b);
    harness.stepFrame();
    EXPECT_EQ(Director::shared().getRunningScene(), b);
    // The old scene is fully gone, cleanup included, before the new one enters, so b's enter hook
    // never overlaps with a live a.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.leaving", "a.exit", "a.cleanup", "b.enter", "b.entered"}));
}

TEST_F(DirectorTest, FrameOrderIsQueueThenTimersThenActionsThenSwapThenPool) {
    std::vector<std::string> order;
    Scene* scene = harness.runScene();
    Node* node = Node::create();
    scene->addChild(node);
    node->schedule([&](float) { order.push_back("timer"); }, "t");
    // Posted after the timer was scheduled, yet it runs first: the order comes from the frame step
    // and not from the order of these calls.
    MainThreadQueue::shared().post([&] { order.push_back("queue"); });
    harness.stepFrame();
    EXPECT_EQ(order, (std::vector<std::string>{"queue", "timer"}));

    // An object autoreleased during the frame lives to its end.
    Node* temp = Node::create();
    // Nothing but the pool keeps this node. After the next step the pointer serves only as an
    // address to look up.
    EXPECT_TRUE(ReleasePool::shared().contains(temp));
    harness.stepFrame();
    EXPECT_FALSE(ReleasePool::shared().contains(temp));
}

TEST_F(DirectorTest, StoppedAnimationTicksNothing) {
    Scene* scene = harness.runScene();
    int ticks = 0;
    scene->schedule([&](float) { ++ticks; }, "t");
    Director::shared().stopAnimation();
    harness.advance(0.5);
    EXPECT_EQ(ticks, 0);
    Director::shared().startAnimation();
    // One tick and not 31: the 30 frames spent stopped are not made up for afterwards.
    harness.stepFrame();
    EXPECT_EQ(ticks, 1);
}

TEST_F(DirectorTest, TransitionRunsBothScenesAndHandsOverAtFinish) {
    RefPtr<JournalScene> a(JournalScene::create(&journal, "a"));  // looked at after it is gone
    harness.runScene(a.get());
    journal.clear();
    auto* b = JournalScene::create(&journal, "b");
    TransitionScene* t = TransitionScene::create(0.2f, b);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->isInSceneOnTop());
    // Finish from a timer after 0.2 s, as an animation's last step would.
    t->scheduleOnce([t](float) { t->finish(); }, 0.2f, "finish");
    Director::shared().replaceScene(t);
    harness.stepFrame();
    EXPECT_EQ(Director::shared().getRunningScene(), t);
    EXPECT_EQ(t->getInScene(), b);
    EXPECT_EQ(t->getOutScene(), a.get());
    // Only half of each scene's hooks have run: a has been told it is leaving but has not exited,
    // and b has entered but has not been told that the transition is over. Both run in the
    // meantime.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.leaving", "b.enter"}));
    EXPECT_TRUE(a->isRunning() && b->isRunning());

    journal.clear();
    harness.advance(0.2);  // fires on the 12th frame of the transition, handing over in that frame
    EXPECT_EQ(Director::shared().getRunningScene(), b);
    // The other halves follow at finish. The outgoing scene exits and is cleaned up first, and
    // only then does b learn that it has the screen to itself.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.exit", "a.cleanup", "b.entered"}));
    EXPECT_FALSE(a->isRunning());
    EXPECT_TRUE(b->isRunning());
}

TEST_F(DirectorTest, PushAndPopKeepTheSceneBelow) {
    auto* a = JournalScene::create(&journal, "a");
    harness.runScene(a);
    int ticks = 0;
    // The counter shows which frames a really ran in. The push takes effect late in its frame,
    // after the timers, so a still ticks once there; in the frame of the pop it is still covered
    // while the timers run.
    a->schedule([&](float) { ++ticks; }, "t");
    auto* b = JournalScene::create(&journal, "b");
    Director::shared().pushScene(b);
    harness.stepFrame();
    EXPECT_EQ(Director::shared().getSceneCount(), 2u);
    EXPECT_EQ(Director::shared().getRunningScene(), b);
    Director::shared().popScene();
    harness.stepFrame();
    EXPECT_EQ(Director::shared().getRunningScene(), a);
    EXPECT_TRUE(a->isScheduled("t"));  // not cleaned up while below
    EXPECT_EQ(ticks, 1);               // paused while covered

    Director::shared().popScene();  // nothing below: stays
    harness.stepFrame();
    EXPECT_EQ(Director::shared().getRunningScene(), a);
}

// A transition that draws the outgoing scene on top, as a fade-out script may ask.
class OutOnTop : public TransitionScene {
protected:
    // The hook has run by the time creation returns, so the choice can be read before the
    // transition is on screen.
    void sceneOrder() override { setInSceneOnTop(false); }
};

TEST_F(DirectorTest, SceneOrderDecidesWhichSceneIsDrawnOnTop) {
    std::vector<std::string> drawn;
    // Logs its name in place of drawing, so the order of the entries is the painting order.
    struct Drawn : Scene {
        std::vector<std::string>* out = nullptr;
        void draw(Renderer*, const Transform&, uint32_t) override { out->push_back(getName()); }
    };
    auto make = [&](const char* name) {
        auto* s = createRef<Drawn>();
        s->out = &drawn;
        s->setName(name);
        return s;
    };
    harness.runScene(make("a"));
    Scene* b = make("b");
    auto* t = createRef<OutOnTop>(0.5f, b);
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->isInSceneOnTop());
    Director::shared().replaceScene(t);
    harness.stepFrame();
    // There is no entry for a on its own before these two, so the step swaps first and then draws
    // once, already through the transition.
    EXPECT_EQ(drawn, (std::vector<std::string>{"b", "a"}));  // later drawn is on top

    // A transition replaced by another is the new one's outgoing scene, still drawing both of its own.
    drawn.clear();
    Director::shared().replaceScene(TransitionScene::create(0.5f, make("c")));
    harness.stepFrame();
    // The new transition keeps the default order with its incoming scene on top, so c comes last.
    // The nested one still puts a above b, as its own order demands.
    EXPECT_EQ(drawn, (std::vector<std::string>{"b", "a", "c"}));
}

TEST_F(DirectorTest, TransitionReplacedBeforeItFinishesTakesBothScenesAlong) {
    RefPtr<JournalScene> a(JournalScene::create(&journal, "a"));
    RefPtr<JournalScene> b(JournalScene::create(&journal, "b"));
    harness.runScene(a.get());
    Director::shared().replaceScene(TransitionScene::create(1, b.get()));
    // A single frame of the one-second transition passes, which leaves it far from finished when c
    // replaces it.
    harness.stepFrame();
    journal.clear();
    auto* c = JournalScene::create(&journal, "c");
    Director::shared().replaceScene(c);
    harness.stepFrame();
    EXPECT_EQ(Director::shared().getRunningScene(), c);
    EXPECT_FALSE(a->isRunning());
    EXPECT_FALSE(b->isRunning());
    // a.leaving is absent because it was logged when the transition began, before the journal was
    // cleared. b gets its leaving hooks although it was never told that it had fully entered, and
    // both scenes are out before c enters.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.exit", "a.cleanup", "b.leaving", "b.exit", "c.enter", "c.entered"}));
}

TEST_F(DirectorTest, TransitionWithoutIncomingSceneFails) {
    // Creation fails with null and a log line, so callers must check the result before handing it
    // to the director.
    EXPECT_EQ(TransitionScene::create(0.3f, nullptr), nullptr);
    EXPECT_TRUE(logs.contains("no incoming scene"));
}

TEST_F(DirectorTest, RequestedEndDropsTheScenesAtTheCloseOfTheFrame) {
    RefPtr<JournalScene> a(JournalScene::create(&journal, "a"));
    harness.runScene(a.get());
    journal.clear();
    // Asked from inside a handler: the scene is still there until the frame step closes.
    Director::shared().requestEnd();
    // The request on its own changes nothing that a handler could notice; the scene and the flag
    // both change during the next step.
    EXPECT_FALSE(Director::shared().hasEnded());
    EXPECT_EQ(Director::shared().getRunningScene(), a.get());
    harness.stepFrame();
    EXPECT_TRUE(Director::shared().hasEnded());
    EXPECT_EQ(Director::shared().getRunningScene(), nullptr);
    // Only the first three entries are compared, so the size is asserted first to keep the
    // iterator range valid.
    ASSERT_GE(journal.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(journal.begin(), journal.begin() + 3),
              (std::vector<std::string>{"a.leaving", "a.exit", "a.cleanup"}));
    // The director is shared by the whole process, so the ended state would otherwise carry over
    // past this test.
    Director::shared().reset();
    EXPECT_FALSE(Director::shared().hasEnded());
}

}  // namespace
