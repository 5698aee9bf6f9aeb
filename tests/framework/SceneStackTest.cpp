// The scene stack and restorable states: push, pop and pop-to-root, restoring screens from states,
// and the lifetime of the objects a state keeps.
#include "framework/SceneStack.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/base/ReleasePool.h"
#include "engine/scene/Director.h"
#include "framework/SceneState.h"
#include "framework/StatefulScene.h"
#include "tests/support/SceneHarness.h"

namespace {

// A record a screen works on; counts the live instances.
class Record : public engine::Ref {
public:
    // Tests set this to 0 before making records, so the expected counts don't depend on earlier
    // tests.
    static int alive;
    Record() { ++alive; }
    ~Record() override { --alive; }
    int value = 0;
};
int Record::alive = 0;

// A screen that keeps a record and a page number, and can fail to open on request.
class ListScreen : public vantor::StatefulScene {
public:
    // Static because restore() and createScene() make the instance themselves; the fixture clears
    // it after each test.
    static bool failNext;
    bool init(vantor::SceneState* state) override {
        if (!StatefulScene::init(state)) return false;
        // The check comes before the state is read, so a failing screen never touches the saved
        // values.
        if (failNext) return false;
        if (state) {
            // The keys here must match the ones getState() writes. The page falls back to 0 when
            // the state has no "pageIndex".
            record = state->objects.get<Record>("state");
            page = state->values.value("pageIndex", 0);
        }
        return true;
    }
    vantor::SceneState* getState() override {
        auto* state = vantor::makeState<ListScreen>();
        // The state receives the same record, not a copy, so a restored screen works on the object
        // the old screen had. A screen without a record stores no entry.
        if (record) state->objects.insert("state", record.get());
        // A new state's values are null; assigning by key turns them into an object.
        state->values["pageIndex"] = page;
        return state;
    }
    // A counted reference of the screen's own, separate from the one the state holds.
    engine::RefPtr<Record> record;
    int page = 0;
};
bool ListScreen::failNext = false;

class SceneStackTest : public testing_support::SceneTest {
protected:
    // The stack lets go of its states while the harness still exists, and the flag is reset so the
    // next test starts with screens that open.
    void TearDown() override {
        stack.clear();
        ListScreen::failNext = false;
        SceneTest::TearDown();
    }
    // Plays the part of the end of a frame: objects held only by the release pool are destroyed
    // here.
    void drain() { engine::ReleasePool::shared().drain(); }
    vantor::SceneStack stack;
};

TEST_F(SceneStackTest, PopReturnsStatesInReverseOrderThenNull) {
    // The raw pointers stay valid for the comparisons because nothing drains the pool during the
    // test.
    auto* a = vantor::SceneState::create();
    auto* b = vantor::SceneState::create();
    stack.push(a);
    stack.push(b);
    EXPECT_EQ(stack.top(), b);
    EXPECT_EQ(stack.size(), 2u);
    EXPECT_EQ(stack.pop(), b);
    EXPECT_EQ(stack.pop(), a);
    EXPECT_EQ(stack.pop(), nullptr);
    EXPECT_EQ(stack.top(), nullptr);
}

TEST_F(SceneStackTest, PopToRootReturnsTheFirstPushedAndEmptiesTheStack) {
    // On an empty stack the call gives null, as pop() does.
    EXPECT_EQ(stack.popToRoot(), nullptr);
    auto* a = vantor::SceneState::create();
    stack.push(a);
    stack.push(vantor::SceneState::create());
    stack.push(vantor::SceneState::create());
    // The first state pushed comes back and the two above it are dropped, so a following pop()
    // finds nothing.
    EXPECT_EQ(stack.popToRoot(), a);
    EXPECT_TRUE(stack.empty());
    EXPECT_EQ(stack.pop(), nullptr);
}

TEST_F(SceneStackTest, StackHoldsOneReferenceAndAPoppedStateLivesToTheEndOfTheFrame) {
    auto* state = vantor::SceneState::create();
    stack.push(state);
    drain();  // only the stack holds it now
    // The pool's reference went with the drain, so the 1 left belongs to the stack. Reading top()
    // must not change it.
    EXPECT_EQ(state->getReferenceCount(), 1u);
    EXPECT_EQ(stack.top(), state);
    EXPECT_EQ(state->getReferenceCount(), 1u);
    ASSERT_EQ(stack.pop(), state);
    // Popping passes the stack's reference to the pool, which lets a caller use the state until
    // the frame ends without releasing it.
    EXPECT_TRUE(engine::ReleasePool::shared().contains(state));
    // The count goes from 1 to 2 here and back to 1 at the drain; the release at the end frees the
    // state.
    state->retain();  // a caller keeping it past the frame
    drain();
    EXPECT_EQ(state->getReferenceCount(), 1u);
    state->release();
}

TEST_F(SceneStackTest, NullStateIsRefused) {
    // Pushing null adds no entry, so a null from pop() can only mean an empty stack.
    stack.push(nullptr);
    EXPECT_TRUE(stack.empty());
    EXPECT_TRUE(logs.contains("null state"));
}

TEST_F(SceneStackTest, StateRestoredTwiceBuildsTwoIndependentScreens) {
    ListScreen screen;
    ASSERT_TRUE(screen.init(static_cast<vantor::SceneState*>(nullptr)));
    screen.page = 3;
    stack.push(screen.getState());

    vantor::SceneState* popped = stack.pop();
    ASSERT_NE(popped, nullptr);
    // One state can be restored repeatedly, and each call builds a new screen. Setting the first
    // screen's page to 9 must leave the second at 3.
    auto* first = dynamic_cast<ListScreen*>(popped->restore());
    auto* second = dynamic_cast<ListScreen*>(popped->restore());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->page, 3);
    EXPECT_EQ(second->page, 3);
    first->page = 9;
    EXPECT_EQ(second->page, 3);
}

TEST_F(SceneStackTest, RecordKeptByTheStateOutlivesTheScreen) {
    Record::alive = 0;
    {
        auto* screen = vantor::createScene<ListScreen>();
        ASSERT_NE(screen, nullptr);
        // adopt() takes over the reference that new created. Retaining once more would keep the
        // record alive for good, and the final count would be 1 instead of 0.
        screen->record = engine::RefPtr<Record>::adopt(new Record());
        screen->record->value = 42;
        stack.push(screen->getState());
        drain();  // the screen goes; the state stays on the stack
    }
    // The screen is gone, so the one live record is held by the state alone.
    EXPECT_EQ(Record::alive, 1);
    vantor::SceneState* state = stack.pop();
    ASSERT_NE(state, nullptr);
    auto* restored = dynamic_cast<ListScreen*>(state->restore());
    ASSERT_NE(restored, nullptr);
    ASSERT_NE(restored->record, nullptr);
    EXPECT_EQ(restored->record->value, 42);
    // The popped state and the restored screen are both held by the pool, so this drain frees them
    // and with them the last references to the record.
    drain();
    EXPECT_EQ(Record::alive, 0);
}

TEST_F(SceneStackTest, ReplacingAnObjectReleasesTheOldOne) {
    Record::alive = 0;
    auto* state = vantor::SceneState::create();
    state->objects.insert("state", engine::RefPtr<Record>::adopt(new Record()).get());
    EXPECT_EQ(Record::alive, 1);
    // Two records exist for a moment: the new one brings the count to 2, and replacing the entry
    // under the same key drops it to 1. The temporary pointer lives until the insert has finished.
    state->objects.insert("state", engine::RefPtr<Record>::adopt(new Record()).get());
    EXPECT_EQ(Record::alive, 1);
    // The state dies with the pool and releases the record it still holds.
    drain();
    EXPECT_EQ(Record::alive, 0);
}

TEST_F(SceneStackTest, FailedInitRestoresNothingAndEmptyFactoryThrows) {
    auto* state = vantor::makeState<ListScreen>();
    // Set after the state is made, so the failure happens when restore() opens the screen, not
    // while the state is built.
    ListScreen::failNext = true;
    EXPECT_EQ(state->restore(), nullptr);
    EXPECT_EQ(vantor::createScene<ListScreen>(), nullptr);

    auto* bare = vantor::SceneState::create();
    EXPECT_TRUE(bare->values.is_null());
    // A bare state has no factory, and calling an empty std::function throws instead of giving
    // null.
    EXPECT_THROW(bare->restore(), std::bad_function_call);
}

TEST_F(SceneStackTest, GoingBackRestoresTheScreenAndAnEmptyStackLeavesTheRunningSceneAlone) {
    auto* home = vantor::createScene<ListScreen>();
    home->page = 2;
    harness.runScene(home);
    // The state is taken before the plain scene replaces the home screen; going back builds a new
    // ListScreen from it.
    vantor::SceneStack::globalStack.push(home->getState());
    harness.runScene(engine::Scene::create());
    harness.stepFrame();

    // The director is called only once a scene has been built, so an empty stack or a failed
    // restore leaves the running scene in place.
    auto goBack = [] {
        vantor::SceneState* state = vantor::SceneStack::globalStack.pop();
        if (!state) return false;
        engine::Scene* scene = state->restore();
        if (!scene) return false;
        engine::Director::shared().replaceScene(scene);
        return true;
    };
    ASSERT_TRUE(goBack());
    // The replacement becomes the running scene when the next frame is stepped, not inside
    // goBack().
    harness.stepFrame();
    auto* shown = dynamic_cast<ListScreen*>(harness.runningScene());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->page, 2);
    engine::Scene* before = harness.runningScene();
    EXPECT_FALSE(goBack());
    harness.stepFrame();
    EXPECT_EQ(harness.runningScene(), before);
    // The global stack outlives the fixture, which clears only its own stack.
    vantor::SceneStack::globalStack.clear();
}

}  // namespace
