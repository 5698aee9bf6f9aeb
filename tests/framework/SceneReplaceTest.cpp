// Putting a new screen in place of the running one, and a screen's layout content.
#include "framework/SceneReplace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/FileUtils.h"
#include "framework/SceneStack.h"
#include "tests/support/SceneHarness.h"

namespace {

// A plain stateful screen whose opening can be made to fail. The replace templates create the
// screen themselves, so a test can't reach the instance beforehand and steers it through the
// static flag.
class Screen : public vantor::StatefulScene {
public:
    static bool fail;
    bool init(vantor::SceneState* state) override {
        // The base init runs first even when failure is wanted, so the screen fails after its base
        // part is already set up.
        return StatefulScene::init(state) && !fail;
    }
    vantor::SceneState* getState() override { return vantor::makeState<Screen>(); }
};
bool Screen::fail = false;

// A screen that takes an argument of its own.
class Titled : public vantor::StatefulScene {
public:
    using StatefulScene::init;
    // This overload would hide the base init that takes a state, so the using declaration keeps
    // both callable.
    bool init(int number) {
        value = number;
        return StatefulScene::init(nullptr);
    }
    vantor::SceneState* getState() override { return vantor::makeState<Titled>(); }
    int value = 0;
};

class SceneReplaceTest : public testing_support::SceneTest {
protected:
    // A scene must already be running, and one frame must have passed, before there is anything to
    // replace.
    void SetUp() override {
        harness.runScene();
        harness.stepFrame();
    }
    void TearDown() override {
        // The flag is static and would otherwise make screens in later tests fail too.
        Screen::fail = false;
        SceneTest::TearDown();
    }
    // Frames until a scene of type T runs, or -1.
    template <class T>
    int framesUntil(int limit = 60) {
        for (int i = 1; i <= limit; ++i) {
            harness.stepFrame();
            // While a transition runs, the running scene is not a T, so the count covers the whole
            // animation. A result of 1 means the screen was there after the first frame.
            if (dynamic_cast<T*>(harness.runningScene())) return i;
        }
        return -1;
    }
};

TEST_F(SceneReplaceTest, EachTemplateShowsTheNewScreenAndLeavesTheStackAlone) {
    ASSERT_NE(vantor::replaceSceneWithoutAnim<Screen>(), nullptr);
    EXPECT_EQ(framesUntil<Screen>(), 1);

    // The 7 is forwarded to init(int), which stores it before the scene is shown.
    auto* titled = vantor::replaceSceneWithoutAnim<Titled>(7);
    ASSERT_NE(titled, nullptr);
    EXPECT_EQ(titled->value, 7);
    EXPECT_EQ(framesUntil<Titled>(), 1);

    ASSERT_NE(vantor::replaceScene<Screen>(), nullptr);
    const int slide = framesUntil<Screen>();
    // At 60 frames a second 0.3 s is 18 frames; the upper bound leaves three more for the
    // handover.
    EXPECT_GE(slide, 18);  // behind the 0.3 s push-in
    EXPECT_LE(slide, 21);

    ASSERT_NE(vantor::replaceSceneWithAnim<Titled>("trans/none_such", 3), nullptr);
    EXPECT_LE(framesUntil<Titled>(), 2);  // a missing script hands over at once
    EXPECT_TRUE(vantor::SceneStack::globalStack.empty());
}

TEST_F(SceneReplaceTest, FailedInitReplacesNothing) {
    engine::Scene* before = harness.runningScene();
    Screen::fail = true;
    EXPECT_EQ(vantor::replaceSceneWithoutAnim<Screen>(), nullptr);
    EXPECT_EQ(vantor::replaceScene<Screen>(), nullptr);
    EXPECT_EQ(vantor::replaceSceneWithAnim<Screen>("trans/fade_in"), nullptr);
    // Half a second is longer than the 0.3 s push-in, so a transition started by mistake would
    // have finished and changed the running scene.
    harness.advance(0.5);
    EXPECT_EQ(harness.runningScene(), before);
}

TEST_F(SceneReplaceTest, ContentIsBuiltFromTheNamedLayout) {
    const std::string root = harness.writablePath();
    std::filesystem::create_directories(root + "layout");
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before the layout is read.
    std::ofstream(root + "layout/views_probe.xml") << "<Container id=\"probe_root\"/>";
    auto& files = engine::FileUtils::shared();
    // The file utilities are shared by the whole process, so the search paths are saved here and
    // put back once the content is built.
    const auto saved = files.getSearchPaths();
    files.addSearchPath(root, true);
    auto* screen = vantor::createScene<Screen>();
    ASSERT_NE(screen, nullptr);
    // The name carries neither folder nor extension: "views_probe" leads to layout/views_probe.xml
    // under the added path.
    screen->setContent("views_probe");
    files.setSearchPaths(saved);
    ASSERT_EQ(screen->getChildrenCount(), 1u);
    EXPECT_EQ(screen->getChildren()[0]->getName(), "probe_root");
}

}  // namespace
