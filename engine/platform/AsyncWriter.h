// Whole-file writes off the main thread: each write takes its own copy of the bytes, writes to one
// path land in submission order, and the completion callback runs on the main thread.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Data.h"

namespace engine {

class AsyncWriter {
public:
    // The one writer of the process.
    static AsyncWriter& shared();
    // Queues an atomic write of bytes to fullPath on the I/O thread; done(ok) is posted to the
    // main-thread queue when it has finished (done may be empty).
    void write(const std::string& fullPath, Data bytes, std::function<void(bool ok)> done);
    // Blocks until every write queued so far has finished; the callbacks then wait in the
    // main-thread queue.
    void waitIdle();

private:
    AsyncWriter() = default;
};

}  // namespace engine
