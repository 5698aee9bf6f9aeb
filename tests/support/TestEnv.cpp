// Test fixture support.
#include "tests/support/TestEnv.h"

#include <cstdlib>
#include <filesystem>

#include "engine/engine.h"

namespace testing_support {

// Redirects the engine's log and writable path for the life of an object and undoes it on
// destruction. The log sink holds a pointer to the capture, so it must be removed before the
// capture goes; captures do not nest, as the destructor installs an empty sink.
LogCapture::LogCapture() {
    engine::setLogSink([this](const std::string& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() { engine::setLogSink({}); }

bool LogCapture::contains(const std::string& text) const {
    for (const auto& l : lines_)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

TempWritableDir::TempWritableDir() {
    previous_ = engine::FileUtils::shared().getWritablePath();
    std::string pattern = (std::filesystem::temp_directory_path() / "sudoku-test-XXXXXX").string();
    // mkdtemp writes the unique name into pattern itself.
    char* made = ::mkdtemp(pattern.data());
    path_ = std::string(made ? made : pattern.c_str()) + "/";
    engine::FileUtils::shared().setWritablePath(path_);
}

TempWritableDir::~TempWritableDir() {
    engine::FileUtils::shared().setWritablePath(previous_);
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void EngineTest::TearDown() { engine::ReleasePool::shared().drain(); }

std::string puzzleDataPath(const std::string& name) { return std::string(SUDOKU_PUZZLE_DIR) + "/" + name; }

}  // namespace testing_support
