// The asynchronous writer and the I/O task queue: order, copies of the bytes, callbacks on the main thread.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/engine.h"
#include "tests/support/TestEnv.h"

namespace {

using engine::AsyncWriter;
using engine::FileUtils;
using engine::IoTaskQueue;
using engine::MainThreadQueue;

// Exercises an asynchronous file writer together with the I/O task queue behind it and the queue
// that brings callbacks back to the main thread. A write passes through two stages: the file work
// finishes off the calling thread, then its callback waits until somebody drains the main-thread
// queue. The tests therefore call waitIdle() first and drain() second, and look at the results
// after that. A hook that runs just before a write's rename slows chosen writes down, so that
// wrong ordering becomes visible. The queues and the hook are shared objects, so state left behind
// would reach the next test.
class AsyncWriterTest : public testing_support::EngineTest {
protected:
    void TearDown() override {
        // The order matters: a write still running may call the hook or queue a callback, so the
        // writer must be idle before the queue is drained and the hook is cleared.
        AsyncWriter::shared().waitIdle();
        MainThreadQueue::shared().drain();
        FileUtils::shared().setBeforeRenameHook({});
        EngineTest::TearDown();
    }
};

TEST_F(AsyncWriterTest, TwoWritesToOnePathLandInOrder) {
    std::string path = dir.file("drafts");
    // Slow the first write down, so a second one that overtook it would be seen.
    std::atomic<int> renames{0};
    FileUtils::shared().setBeforeRenameHook([&](const std::string&) {
        // fetch_add returns the old count, so the first write sleeps 30 ms and the second, which
        // gets 1, does not.
        if (renames.fetch_add(1) == 0) std::this_thread::sleep_for(std::chrono::milliseconds(30));
        return true;
    });
    // No lock is needed here, because the callbacks that fill this vector run inside drain() on
    // this thread.
    std::vector<std::string> completions;
    AsyncWriter::shared().write(path, engine::Data::fromString("first, and longer than the second"),
                                [&](bool ok) { completions.push_back(ok ? "first" : "first failed"); });
    AsyncWriter::shared().write(path, engine::Data::fromString("second"),
                                [&](bool ok) { completions.push_back(ok ? "second" : "second failed"); });
    AsyncWriter::shared().waitIdle();
    EXPECT_EQ(FileUtils::shared().getStringFromFile(path), "second");
    EXPECT_TRUE(completions.empty()) << "callbacks wait for the main thread";
    // The returned number is the count of callbacks run, one for each write.
    EXPECT_EQ(MainThreadQueue::shared().drain(), 2u);
    EXPECT_EQ(completions, (std::vector<std::string>{"first", "second"}));
}

TEST_F(AsyncWriterTest, CallbackRunsOnTheThreadThatDrains) {
    // A default-constructed id matches no running thread, so the final comparison also fails if
    // the callback never ran.
    std::thread::id ranOn;
    AsyncWriter::shared().write(dir.file("stats"), engine::Data::fromString("x"),
                                [&](bool) { ranOn = std::this_thread::get_id(); });
    AsyncWriter::shared().waitIdle();
    MainThreadQueue::shared().drain();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(AsyncWriterTest, FailedWriteReportsFalse) {
    // The optional keeps "callback never ran" apart from "callback reported false".
    std::optional<bool> result;
    AsyncWriter::shared().write(dir.file("missing-dir/stats"), engine::Data::fromString("x"),
                                [&](bool ok) { result = ok; });
    AsyncWriter::shared().waitIdle();
    MainThreadQueue::shared().drain();
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(*result);
}

TEST_F(AsyncWriterTest, WriteWithoutCallbackStillLands) {
    AsyncWriter::shared().write(dir.file("userBehavior"), engine::Data::fromString("{}"), nullptr);
    AsyncWriter::shared().waitIdle();
    EXPECT_EQ(MainThreadQueue::shared().drain(), 0u);
    EXPECT_EQ(FileUtils::shared().getStringFromFile(dir.file("userBehavior")), "{}");
}

TEST_F(AsyncWriterTest, WritesTheBytesAsTheyWereWhenQueued) {
    engine::Data bytes = engine::Data::fromString("before");
    engine::Data copy = bytes;
    AsyncWriter::shared().write(dir.file("f"), copy, nullptr);
    // The change may come before or after the queued write runs; the file must hold "before" in
    // both cases.
    copy.bytes().assign({'a', 'f', 't', 'e', 'r'});
    AsyncWriter::shared().waitIdle();
    EXPECT_EQ(FileUtils::shared().getStringFromFile(dir.file("f")), "before");
}

TEST_F(AsyncWriterTest, TaskPostedAfterAWriteSeesTheWrittenFile) {
    // A file move queued after a write must move the new contents.
    std::string from = dir.file("stats.dat");
    std::string to = dir.file("statsRep.dat");
    FileUtils::shared().setBeforeRenameHook([](const std::string&) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return true;
    });
    AsyncWriter::shared().write(from, engine::Data::fromString("records"), nullptr);
    bool moved = false;
    // The plain bool is written by the task and read only after waitIdle() returns.
    IoTaskQueue::shared().post([&] { moved = FileUtils::shared().renameFile(from, to); });
    IoTaskQueue::shared().waitIdle();
    EXPECT_TRUE(moved);
    EXPECT_EQ(FileUtils::shared().getStringFromFile(to), "records");
    EXPECT_FALSE(FileUtils::shared().isFileExist(from));
}

TEST(IoTaskQueueOrder, TasksRunInPostingOrderOffTheCallingThread) {
    std::vector<int> order;
    std::atomic<bool> offMain{true};
    const auto caller = std::this_thread::get_id();
    for (int i = 0; i < 100; ++i) {
        // i is captured by value because it changes with each turn of the loop; the other
        // variables are captured by reference and outlive the tasks thanks to waitIdle().
        IoTaskQueue::shared().post([&, i] {
            if (std::this_thread::get_id() == caller) offMain = false;
            order.push_back(i);
        });
    }
    IoTaskQueue::shared().waitIdle();
    // A fatal check, since the loop below indexes up to 99.
    ASSERT_EQ(order.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(order[i], i);
    EXPECT_TRUE(offMain);
}

TEST(IoTaskQueueOrder, ThrowingTaskIsLoggedAndTheQueueGoesOn) {
    testing_support::LogCapture logs;
    bool after = false;
    // An exception that escaped a thread's entry function would end the process through
    // std::terminate, so the queue has to catch it around the task.
    IoTaskQueue::shared().post([] { throw std::runtime_error("boom"); });
    IoTaskQueue::shared().post([&] { after = true; });
    IoTaskQueue::shared().waitIdle();
    EXPECT_TRUE(after);
    EXPECT_TRUE(logs.contains("boom"));
}

}  // namespace
