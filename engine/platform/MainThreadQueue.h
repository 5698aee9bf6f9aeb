// Work handed to the main thread from other threads (HTTP replies, write completions, Java callbacks);
// the frame loop drains it once per frame.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    // The one queue of the process.
    static MainThreadQueue& shared();
    // Queues fn to run on the main thread at the next drain; safe from any thread.
    void post(std::function<void()> fn);
    // Runs everything queued so far, in order (main thread only). Work posted while draining waits
    // for the next drain. Returns how many functions ran.
    size_t drain();
    // Whether anything is waiting.
    bool empty() const;

    // Whether the caller runs on the main thread: the thread that loaded the program, unless a
    // host moved it with markMainThread.
    static bool isMainThread();
    // Makes the calling thread the main thread, for a host whose frame loop runs on another thread.
    static void markMainThread();

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace engine
