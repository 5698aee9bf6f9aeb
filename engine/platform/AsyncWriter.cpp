// The asynchronous file writer, running on the I/O task queue's thread.
#include "engine/platform/AsyncWriter.h"

#include <memory>

#include "engine/platform/FileUtils.h"
#include "engine/platform/IoTaskQueue.h"
#include "engine/platform/MainThreadQueue.h"

namespace engine {

AsyncWriter& AsyncWriter::shared() {
    static AsyncWriter writer;
    return writer;
}

void AsyncWriter::write(const std::string& fullPath, Data bytes, std::function<void(bool ok)> done) {
    // The bytes move into the task, so later changes by the caller never reach the file.
    auto payload = std::make_shared<Data>(std::move(bytes));
    IoTaskQueue::shared().post([fullPath, payload, done = std::move(done)]() mutable {
        const bool ok = FileUtils::shared().writeFileAtomic(fullPath, payload->getBytes(), payload->getSize());
        if (done) MainThreadQueue::shared().post([done = std::move(done), ok] { done(ok); });
    });
}

void AsyncWriter::waitIdle() { IoTaskQueue::shared().waitIdle(); }

}  // namespace engine
