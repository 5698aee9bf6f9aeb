// The benchmarks' stage: folder, director, theme and store, and their clearing away.
#include "bench/BenchStage.h"

#include <unistd.h>

#include "engine/platform/AsyncWriter.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/render/SpriteFrameCache.h"
#include "model/PuzzleStore.h"
#include "screens/ScreenHooks.h"
#include "screens/shell/SkinManager.h"
#include "tools/screens/ScreenRun.h"

namespace bench_support {

// Resets shared singletons for one benchmark and clears up after it; stages with the same prefix
// in one process share a folder, so one must end before the next begins.
BenchStage::BenchStage(const std::string& prefix) {
    dir_ = std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    engine::FileUtils::shared().setWritablePath(dir_.string() + "/");
    screens_tool::resetDirector();
    registerScreenHooks();
    SkinManager::shared()->load("default");
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("res/common.plist");
    PuzzleStore::shared()->reloadForTesting();
}

BenchStage::~BenchStage() {
    // Pending saves finish and queued main-thread work runs while the scenes and folder still
    // exist.
    engine::AsyncWriter::shared().waitIdle();
    engine::MainThreadQueue::shared().drain();
    screens_tool::resetDirector();
    // With an error code a failed removal does not throw, which in a destructor would end the
    // program.
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

}  // namespace bench_support
