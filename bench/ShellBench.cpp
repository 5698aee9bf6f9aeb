// The app shell's start: the launch sequence up to the first frame drawn on software GL (in this
// process, and as a whole process of the desktop host), a later launch up to the restored game
// screen, and building the home screen.
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/base/ReleasePool.h"
#include "engine/platform/AssetDir.h"
#include "engine/platform/AsyncWriter.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLContext.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "framework/StatefulScene.h"
#include "framework/Strings.h"
#include "screens/ScreenHooks.h"
#include "screens/shell/AppDelegate.h"
#include "screens/shell/HomeScene.h"
#include "screens/shell/SkinManager.h"

namespace {

// A scratch writable folder and the game's assets, for the life of the object.
class GameFolders {
public:
    GameFolders() {
        dir_ = (std::filesystem::temp_directory_path() / "sudoku-shell-bench-XXXXXX").string();
        if (!::mkdtemp(dir_.data())) dir_ = std::filesystem::temp_directory_path().string();
        engine::FileUtils::shared().setWritablePath(dir_ + "/");
        engine::FileUtils::shared().addSearchPath(engine::findAssetDir());
    }
    ~GameFolders() {
        engine::AsyncWriter::shared().waitIdle();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

private:
    std::string dir_;
};

// From a fresh director and theme to the splash drawn once: the whole launch sequence (strings,
// records, sign-in, theme and sheets, sounds, the splash's layout) and one frame on software GL.
void BM_LaunchToFirstFrame(benchmark::State& state) {
    if (!engine::GLContext::sharedHeadless()) {
        state.SkipWithError("no GL");
        return;
    }
    GameFolders folders;
    registerScreenHooks();
    engine::Renderer renderer(true);
    engine::RenderTarget target;
    if (!renderer.init() || !target.init(750, 1334)) {
        state.SkipWithError("no render target");
        return;
    }
    auto& director = engine::Director::shared();
    for (auto _ : state) {
        state.PauseTiming();
        director.reset();
        SkinManager::shared()->resetForTesting();
        engine::SpriteFrameCache::shared().removeSpriteFramesFromFile("res/common.plist");
        state.ResumeTiming();
        director.setFrameSize(engine::Size(750, 1334));
        director.setRenderer(&renderer);
        director.setFrameHooks([&] { target.bind(); renderer.beginFrame(750, 1334, director.getDesignResolutionSize()); },
                               [&] { renderer.endFrame(); });
        AppDelegate app;
        app.applicationDidFinishLaunching();
        director.stepFrame(1.0f / 60);
        glFinish();
    }
    director.reset();
}
BENCHMARK(BM_LaunchToFirstFrame)->Unit(benchmark::kMillisecond);

// Starts the desktop host headless on the data folder home and waits for the byte it writes on
// the pipe named by signalVariable; then stops it, with SIGKILL, or with SIGTERM (a quit that saves
// the game) when quit is set. Returns the seconds from fork to the byte, or a negative number when
// no byte came; adds the processor time the host used (all its threads) to cpuSeconds.
double runHostUntil(const std::string& home, const char* signalVariable, bool quit, double& cpuSeconds) {
    const std::string host = SUDOKU_HOST_BINARY;
    int fds[2];
    if (pipe(fds) != 0) return -1;
    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        setenv("XDG_DATA_HOME", home.c_str(), 1);
        setenv(signalVariable, std::to_string(fds[1]).c_str(), 1);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        int devnull = open("/dev/null", O_WRONLY);
        if (devnull >= 0) {
            dup2(devnull, 1);
            dup2(devnull, 2);
        }
        execl(host.c_str(), host.c_str(), "--frames", "100000", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    char byte = 0;
    bool signalled = read(fds[0], &byte, 1) == 1;
    auto end = std::chrono::steady_clock::now();
    close(fds[0]);
    kill(pid, quit ? SIGTERM : SIGKILL);
    struct rusage usage {};
    wait4(pid, nullptr, 0, &usage);
    cpuSeconds += usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    return signalled ? std::chrono::duration<double>(end - start).count() : -1;
}

// The desktop host as a process, from fork and exec to the first frame drawn headless (the host
// signals it on a pipe); the process is then stopped.
void BM_ProcessStartToFirstFrame(benchmark::State& state) {
    const std::string home = (std::filesystem::temp_directory_path() / "sudoku-bench-home").string();
    std::filesystem::create_directories(home);
    // The processor time the host used (all its threads, up to the moment it is stopped), which
    // unlike the wall time does not grow when other work shares the machine.
    double cpuSeconds = 0;
    int runs = 0;
    for (auto _ : state) {
        double seconds = runHostUntil(home, "SUDOKU_FIRST_FRAME_FD", false, cpuSeconds);
        ++runs;
        if (seconds < 0) {
            state.SkipWithError("the host drew no frame");
            break;
        }
        state.SetIterationTime(seconds);
    }
    if (runs > 0) state.counters["cpu_ms"] = 1000 * cpuSeconds / runs;
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
}
BENCHMARK(BM_ProcessStartToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

// A later launch of the host as a process, from fork and exec to the first frame of the restored
// game screen, headless: the splash's 2.5 s pass in fixed steps of 1/60 s as fast as they draw.
// Before the timed runs, a first launch plays the first-run jump into the tutorial and a second
// opens a game and quits (saving it), so every timed launch restores that game.
void BM_SecondLaunchToGameScreen(benchmark::State& state) {
    const std::string home = (std::filesystem::temp_directory_path() / "sudoku-bench-second-home").string();
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
    std::filesystem::create_directories(home);
    double cpuSeconds = 0;
    for (int i = 0; i < 2; ++i)
        if (runHostUntil(home, "SUDOKU_GAME_FRAME_FD", true, cpuSeconds) < 0) {
            state.SkipWithError("the host opened no game screen");
            return;
        }
    cpuSeconds = 0;
    int runs = 0;
    for (auto _ : state) {
        double seconds = runHostUntil(home, "SUDOKU_GAME_FRAME_FD", false, cpuSeconds);
        ++runs;
        if (seconds < 0) {
            state.SkipWithError("the host opened no game screen");
            break;
        }
        state.SetIterationTime(seconds);
    }
    if (runs > 0) state.counters["cpu_ms"] = 1000 * cpuSeconds / runs;
    std::filesystem::remove_all(home, ec);
}
BENCHMARK(BM_SecondLaunchToGameScreen)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// Building the home screen from its layout with the theme loaded: cards, buttons, tab bar.
void BM_HomeSceneBuild(benchmark::State& state) {
    GameFolders folders;
    engine::Director::shared().reset();
    registerScreenHooks();
    vantor::loadStrings();
    SkinManager::shared()->resetForTesting();
    SkinManager::shared()->load();
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("res/common.plist");
    for (auto _ : state) {
        HomeScene* home = vantor::createScene<HomeScene>();
        benchmark::DoNotOptimize(home);
        state.PauseTiming();
        engine::ReleasePool::shared().drain();
        state.ResumeTiming();
    }
    engine::Director::shared().reset();
}
BENCHMARK(BM_HomeSceneBuild)->Unit(benchmark::kMillisecond);

}  // namespace
