// Tests the desktop host: its command line, a headless run that draws a scene for a number of
// frames and writes the last one as a PNG, and a run stopped by SIGTERM.
#include "app/desktop/DesktopHost.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

#include "app/desktop/QuitSignals.h"
#include "engine/render/GLContext.h"
#include "engine/render/Image.h"
#include "engine/render/LayerColor.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/SceneHarness.h"

// Mesa keeps driver allocations until the process ends; they are not this program's leaks.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libLLVM\nleak:swrast_dri\nleak:libgallium\nleak:libGLX_mesa\nleak:libEGL_mesa\nleak:dri\n";
}

namespace {

// One command line and what reading it should give. The args leave out the program name, which the
// loop adds. When ok is false the other fields are never compared, so their zeros are only
// fillers.
struct ArgsCase {
    std::vector<const char*> args;
    bool ok;
    int frames, width, height;
    const char* screenshot;
};

// Each row goes through the parser with a fresh HostOptions, so the values a row does not set show
// the defaults: 180 frames at 750 by 1334. Several rows sit on a limit: a width of 99 is refused
// while 100 by 2340 style sizes such as 1080x2340 pass, and 8000x8000 and 1000000 frames are still
// accepted.
TEST(DesktopHostOptions, ReadsScreenshotFramesAndFrameSizeAndRefusesTheRest) {
    const ArgsCase cases[] = {
        {{}, true, 180, 750, 1334, ""},
        {{"--screenshot", "/tmp/a.png", "--frames", "5"}, true, 5, 750, 1334, "/tmp/a.png"},
        {{"--frame", "1080x2340"}, true, 180, 1080, 2340, ""},
        {{"--frames", "0"}, false, 0, 0, 0, ""},
        {{"--frame", "wide"}, false, 0, 0, 0, ""},
        {{"--screenshot"}, false, 0, 0, 0, ""},
        {{"--fullscreen"}, false, 0, 0, 0, ""},
        // Numbers are read whole and in range.
        {{"--frames", "3abc"}, false, 0, 0, 0, ""},
        {{"--frames", "99999999999"}, false, 0, 0, 0, ""},
        {{"--frames", "-5"}, false, 0, 0, 0, ""},
        {{"--frames", " 5"}, false, 0, 0, 0, ""},
        {{"--frames", "1000000"}, true, 1000000, 750, 1334, ""},
        {{"--frame", "100x100junk"}, false, 0, 0, 0, ""},
        {{"--frame", "100x"}, false, 0, 0, 0, ""},
        {{"--frame", "99x100"}, false, 0, 0, 0, ""},
        {{"--frame", "8000x8000"}, true, 180, 8000, 8000, ""},
        // A missing value, and a screenshot that could not be written, are refused up front.
        {{"--frames"}, false, 0, 0, 0, ""},
        {{"--screenshot", "/nonexistent-folder/a.png"}, false, 0, 0, 0, ""},
        {{"--screenshot", "/tmp"}, false, 0, 0, 0, ""},
        {{"--screenshot", ""}, false, 0, 0, 0, ""},
    };
    for (const auto& c : cases) {
        // Lays the arguments out as main receives them, program name first. The casts only fit the
        // char** parameter: the strings are literals, so the parser may read but not write them.
        // There is no closing null pointer here, so the count is the only end mark.
        std::vector<char*> argv{const_cast<char*>("sudoku")};
        for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
        desktop::HostOptions o;
        std::string error;
        bool ok = desktop::parseHostOptions(int(argv.size()), argv.data(), o, error);
        // The first argument labels a failure. The row without arguments needs the check, since
        // args[0] on an empty vector is undefined.
        EXPECT_EQ(ok, c.ok) << (c.args.empty() ? "" : c.args[0]);
        if (!ok) {
            // A refusal has to come with a message; the options are not looked at after one.
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(o.frames, c.frames);
        EXPECT_EQ(o.frameWidth, c.width);
        EXPECT_EQ(o.frameHeight, c.height);
        EXPECT_EQ(o.screenshotPath, c.screenshot);
        // No row passes a switch for headless: it has to follow from a screenshot path being
        // given.
        EXPECT_EQ(o.headless, !o.screenshotPath.empty());
    }
}

// Messages are matched by a fragment, so the words around it can change without breaking the test,
// while the argument at fault or the reason has to stay in the text.
TEST(DesktopHostOptions, MessagesNameTheFaultAndHelpStopsReading) {
    struct Case {
        std::vector<const char*> args;
        const char* message;
    };
    const Case cases[] = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frame"}, "--frame needs a value"},
        {{"--frames", "3abc"}, "whole number"},
        {{"--thread", "4"}, "unknown argument: --thread"},
        {{"--screenshot", "/nonexistent-folder/a.png"}, "does not exist"},
    };
    for (const auto& c : cases) {
        std::vector<char*> argv{const_cast<char*>("sudoku")};
        for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
        desktop::HostOptions o;
        std::string error;
        EXPECT_FALSE(desktop::parseHostOptions(int(argv.size()), argv.data(), o, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    // An unknown argument such as --fullscreen is refused in the table above, so success with
    // --bogus after the help flag shows that reading stopped at the flag.
    for (const char* flag : {"-h", "--help"}) {
        std::vector<char*> argv{const_cast<char*>("sudoku"), const_cast<char*>(flag), const_cast<char*>("--bogus")};
        desktop::HostOptions o;
        std::string error;
        EXPECT_TRUE(desktop::parseHostOptions(3, argv.data(), o, error)) << flag;
        EXPECT_TRUE(o.help) << flag;
    }
    EXPECT_NE(desktop::hostUsage().find("--screenshot FILE"), std::string::npos);
}

// The run blocks this thread, so a second thread sends the signal. The test then checks the exit
// code, the recorded signal and that no picture was written.
TEST(DesktopHostRun, SigtermStopsAHeadlessRunWithoutAPicture) {
    if (!engine::GLContext::sharedHeadless()) GTEST_SKIP() << "no GL on this machine";
    testing_support::SceneHarness harness;
    // Must come before the signal is sent: the default action of SIGTERM would end the whole test
    // process.
    desktop::installQuitSignals();
    desktop::HostOptions o;
    o.frameWidth = 200;
    o.frameHeight = 300;
    o.frames = 1000000;  // far more than the test waits for: only the signal ends this run
    o.headless = true;
    o.screenshotPath = harness.writablePath() + "never.png";
    int code = -1;
    {
        // The inner block destroys the host before the checks below it.
        desktop::DesktopHost host(o);
        ASSERT_TRUE(host.start());
        engine::Director::shared().runWithScene(engine::Scene::create());
        // Started before run(), which does not return until the signal has come. The 100 ms leave
        // the loop time to get going. The signal goes to the process, not to one thread, so the
        // handler may run on either thread.
        std::thread sender([] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            ::kill(::getpid(), SIGTERM);
        });
        code = host.run();
        // A std::thread that is destroyed while still joinable terminates the program, so the join
        // has to come before the block ends.
        sender.join();
    }
    // The shell's convention for a process ended by a signal: SIGTERM is 15 on Linux, so the code
    // is 143.
    EXPECT_EQ(code, 128 + SIGTERM);
    EXPECT_EQ(desktop::quitSignal(), SIGTERM);
    EXPECT_FALSE(std::filesystem::exists(o.screenshotPath));
    // The recorded signal outlives the host, as the check above shows, so it is cleared for later
    // tests in this process, after it has been read.
    desktop::clearQuitSignal();
}

TEST(DesktopHostRun, HeadlessRunWritesTheLastFrameAsPng) {
    // The shared context keeps the video system up after the host's own window closes.
    if (!engine::GLContext::sharedHeadless()) GTEST_SKIP() << "no GL on this machine";
    testing_support::SceneHarness harness;
    desktop::HostOptions o;
    o.frameWidth = 200;
    o.frameHeight = 300;
    // The run ends by itself after three frames, with exit code 0 and the picture written.
    o.frames = 3;
    o.headless = true;
    o.screenshotPath = harness.writablePath() + "shot.png";
    {
        desktop::DesktopHost host(o);
        ASSERT_TRUE(host.start());
        auto* scene = engine::Scene::create();
        // The bottom half red, the top half blue, in design points equal to frame pixels.
        scene->addChild(engine::LayerColor::create(engine::Color4B(255, 0, 0, 255), 200, 150));
        auto* top = engine::LayerColor::create(engine::Color4B(0, 0, 255, 255), 200, 150);
        // Scene positions count up from the bottom, so this layer covers y 150 to 300, the upper
        // half of the 300 high frame.
        top->setPosition(0, 150);
        scene->addChild(top);
        engine::Director::shared().runWithScene(scene);
        EXPECT_EQ(host.run(), 0);
    }
    engine::Image img;
    // Stops here if the file is missing or unreadable, as the size and pixel checks need a decoded
    // picture.
    ASSERT_TRUE(img.initWithImageFile(o.screenshotPath));
    EXPECT_EQ(img.width(), 200);
    EXPECT_EQ(img.height(), 300);
    // Pixels are packed as red, green, blue, alpha from the highest byte: 0x0000FFFF is opaque
    // blue and 0xFF0000FF opaque red. Row 10 lies in the upper half and row 290 in the lower, so a
    // picture written upside down would swap the two and fail.
    EXPECT_EQ(img.pixelAt(100, 10), 0x0000FFFFu);  // PNG rows run from the top
    EXPECT_EQ(img.pixelAt(100, 290), 0xFF0000FFu);
}

}  // namespace
