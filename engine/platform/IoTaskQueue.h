// The ordered input/output task queue: work run one task at a time, in posting order, on one worker
// thread. The asynchronous writer uses the same thread, so a task posted after a write runs after it.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

class IoTaskQueue {
public:
    // The one queue of the process; its worker starts on first use.
    static IoTaskQueue& shared();
    // Queues fn to run on the worker thread after everything queued before it; safe from any thread.
    void post(std::function<void()> fn);
    // Blocks until every task queued so far (and any they queue) has finished.
    void waitIdle();

    // Runs what is still queued, then stops the worker.
    ~IoTaskQueue();
    IoTaskQueue(const IoTaskQueue&) = delete;
    IoTaskQueue& operator=(const IoTaskQueue&) = delete;

private:
    IoTaskQueue();
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> tasks_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace engine
