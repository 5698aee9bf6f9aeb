// The shared fuzz environment.
#include "fuzz/support/FuzzEnv.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/engine.h"
#include "engine/platform/AssetDir.h"

namespace fuzz {
namespace {

// Gives the harnesses a process-wide engine setup and helpers that work inside one temporary
// directory. The directory's name lives in a single static string that setUp fills and the file
// helpers prefix to their names. setUp therefore has to run before them: until then the string is
// empty and names would resolve against the current directory.
std::string& dirStorage() {
    static std::string dir;
    return dir;
}

}  // namespace

void setUp() {
    // The fuzzer calls a harness many times in one process, so later calls return at once and keep
    // the same directory.
    static bool done = false;
    if (done) return;
    done = true;
    engine::setLogSink([](const std::string&) {});
    std::string pattern = (std::filesystem::temp_directory_path() / "sudoku-fuzz-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so it needs a mutable buffer, and it
    // returns null on failure.
    char* made = ::mkdtemp(pattern.data());
    dirStorage() = std::string(made ? made : pattern.c_str()) + "/";
    auto& files = engine::FileUtils::shared();
    files.setWritablePath(dirStorage());
    files.setSearchPaths({dirStorage(), engine::findAssetDir() + "/"});
    auto& director = engine::Director::shared();
    director.reset();
    director.setFrameSize({750, 1334});
    director.setDesignResolutionSize({750, 1334});
    engine::AudioEngine::setBackend(std::make_unique<engine::RecordingAudioBackend>());
    // The directory goes when the process ends normally (a crash keeps it for a look).
    std::atexit([] {
        // The string was constructed before this handler was registered, so it is destroyed after
        // the handler has run and is still valid here.
        std::error_code ec;
        std::filesystem::remove_all(dirStorage(), ec);
    });
}

const std::string& writableDir() { return dirStorage(); }

void writeFile(const std::string& name, const uint8_t* data, size_t size) {
    const std::string path = dirStorage() + name;
    std::error_code ec;
    // Makes the subfolder for names such as "levels/expert.dat"; an error lands in ec and does not
    // throw.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    engine::FileUtils::shared().writeFileAtomic(path, data, size);
}

void writeFile(const std::string& name, const std::string& text) {
    writeFile(name, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

void removeFile(const std::string& name) {
    std::error_code ec;
    std::filesystem::remove(dirStorage() + name, ec);
    std::filesystem::remove(dirStorage() + name + ".bad", ec);
}

void settle() {
    // The pool is drained last so that objects autoreleased by the jobs just run are freed too.
    engine::AsyncWriter::shared().waitIdle();
    engine::MainThreadQueue::shared().drain();
    engine::ReleasePool::shared().drain();
}

void stepFrames(int n) {
    for (int i = 0; i < n; ++i) engine::Director::shared().stepFrame(1.0f / 60);
}

std::pair<std::string, std::string> splitParts(const std::string& text) {
    const std::string mark = "\n----\n";
    // The mark includes both line breaks: "a\n----\nb" gives "a" and "b", while a text that starts
    // with "----" is not split there.
    size_t at = text.find(mark);
    if (at == std::string::npos) return {text, std::string()};
    return {text.substr(0, at), text.substr(at + mark.size())};
}

}  // namespace fuzz
