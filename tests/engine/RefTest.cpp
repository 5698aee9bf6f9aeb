// Reference counting, the release pool and the two-phase factory.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "tests/support/TestEnv.h"

namespace {

// Checks object lifetime by counting live instances in a static counter that the constructor
// raises and the destructor lowers. Objects from createRef() belong to the release pool until it
// is drained, unless a RefPtr holds a reference of its own. The counter is shared by the tests, so
// each one sets it to 0 first.
struct Probe : engine::Ref {
    static int alive;
    bool ok = true;
    Probe() { ++alive; }
    ~Probe() override { --alive; }
    bool init(bool succeed) { return ok = succeed; }
};
int Probe::alive = 0;

TEST(RefFactory, SuccessGoesToThePoolAndFailureGivesNull) {
    Probe::alive = 0;
    Probe* made = engine::createRef<Probe>(true);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(engine::ReleasePool::shared().contains(made));
    EXPECT_EQ(engine::createRef<Probe>(false), nullptr);
    // Two objects were constructed; the one whose init failed is already destroyed, without
    // waiting for a drain.
    EXPECT_EQ(Probe::alive, 1);
    engine::ReleasePool::shared().drain();
    EXPECT_EQ(Probe::alive, 0);
}

TEST(RefPtrHolder, KeepsAnAutoreleasedObjectPastTheDrain) {
    Probe::alive = 0;
    engine::RefPtr<Probe> held = engine::createRef<Probe>(true);
    engine::ReleasePool::shared().drain();
    EXPECT_EQ(Probe::alive, 1);
    // The drain gave up the pool's reference, which leaves the holder's as the only one.
    EXPECT_EQ(held->getReferenceCount(), 1u);
    engine::RefPtr<Probe> copy = held;
    EXPECT_EQ(held->getReferenceCount(), 2u);
    held.reset();
    copy.reset();
    EXPECT_EQ(Probe::alive, 0);
}

// An object whose destructor autoreleases another.
struct Handing : engine::Ref {
    // The destructor runs during a drain, so this adds to the pool while it is being emptied.
    ~Handing() override { engine::createRef<Probe>(true); }
};

TEST(ReleasePoolDrain, ObjectsAutoreleasedWhileDrainingWaitForTheNextDrain) {
    Probe::alive = 0;
    engine::ReleasePool& pool = engine::ReleasePool::shared();
    // Starts from an empty pool, since the size checks below count everything in it.
    pool.drain();
    (new Handing())->autorelease();
    engine::createRef<Probe>(true);
    pool.drain();
    // The Probe made directly is gone; the one alive was made by Handing's destructor during the
    // drain.
    EXPECT_EQ(Probe::alive, 1);
    EXPECT_EQ(pool.size(), 1u);
    pool.drain();
    EXPECT_EQ(Probe::alive, 0);
    EXPECT_EQ(pool.size(), 0u);
    // The pool goes on working after a drain that kept its storage.
    for (int i = 0; i < 3; ++i) engine::createRef<Probe>(true);
    EXPECT_EQ(pool.size(), 3u);
    pool.drain();
    EXPECT_EQ(Probe::alive, 0);
}

}  // namespace
