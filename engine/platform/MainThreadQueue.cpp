// The main-thread queue.
#include "engine/platform/MainThreadQueue.h"

#include <atomic>
#include <thread>

namespace engine {
namespace {

// Functions posted from other threads gather in a locked vector until drain runs them, while a
// separate atomic thread id answers which thread is the main one. The id starts as whichever
// thread calls this first, hence the call during static construction.
std::atomic<std::thread::id>& mainThreadId() {
    static std::atomic<std::thread::id> id{std::this_thread::get_id()};
    return id;
}

// Static construction runs on the loading thread, before main().
[[maybe_unused]] const bool kMainThreadTakenAtLoad = (mainThreadId(), true);

}  // namespace

MainThreadQueue& MainThreadQueue::shared() {
    static MainThreadQueue queue;
    return queue;
}

void MainThreadQueue::post(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.push_back(std::move(fn));
}

size_t MainThreadQueue::drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Swapping the batch out lets the functions run unlocked, so one may call post without
        // deadlocking.
        batch.swap(pending_);
    }
    for (auto& fn : batch) fn();
    return batch.size();
}

bool MainThreadQueue::empty() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return pending_.empty();
}

bool MainThreadQueue::isMainThread() { return mainThreadId().load() == std::this_thread::get_id(); }

void MainThreadQueue::markMainThread() { mainThreadId().store(std::this_thread::get_id()); }

}  // namespace engine
