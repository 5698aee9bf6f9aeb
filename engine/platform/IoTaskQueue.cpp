// The ordered input/output task queue.
#include "engine/platform/IoTaskQueue.h"

#include <exception>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MainThreadQueue.h"

namespace engine {

IoTaskQueue& IoTaskQueue::shared() {
    static IoTaskQueue queue;
    return queue;
}

IoTaskQueue::IoTaskQueue() {
    // Tasks use these singletons; making them first means they are destroyed after this queue
    // has run its last task at exit.
    FileUtils::shared();
    MainThreadQueue::shared();
    worker_ = std::thread([this] { run(); });
}

IoTaskQueue::~IoTaskQueue() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void IoTaskQueue::post(std::function<void()> fn) {
    if (!fn) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        tasks_.push_back(std::move(fn));
    }
    wake_.notify_one();
}

void IoTaskQueue::waitIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return tasks_.empty() && !busy_; });
}

void IoTaskQueue::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
        if (tasks_.empty()) break;  // stopping, and nothing left to do
        std::function<void()> task = std::move(tasks_.front());
        tasks_.pop_front();
        busy_ = true;
        lock.unlock();
        try {
            task();
        } catch (const std::exception& e) {
            log("I/O task failed: %s", e.what());
        } catch (...) {
            log("I/O task failed");
        }
        lock.lock();
        busy_ = false;
        if (tasks_.empty()) idle_.notify_all();
    }
}

}  // namespace engine
