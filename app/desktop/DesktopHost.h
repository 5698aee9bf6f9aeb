// The desktop host's window and frame loop: a phone-shaped window (or a hidden one for a
// headless screenshot), the director drawing into it, the mouse as single touches, Escape and
// Backspace as the back keys, minimising as the app going to the background, closing as quit.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/render/GLContext.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"

struct SDL_Thread;

namespace desktop {

struct HostOptions {
    int frameWidth = 750, frameHeight = 1334;  // the phone's frame in pixels
    std::string screenshotPath;                 // non-empty: run headless and write the last frame here
    int frames = 180;                           // frames to run for a screenshot
    bool headless = false;
    bool help = false;                          // -h or --help: print the usage and stop
};

// Reads --screenshot FILE, --frames N, --frame WxH and -h/--help. Numbers must be whole decimal
// numbers in range, and the screenshot's folder must exist and take a new file; false with a
// message for anything else.
bool parseHostOptions(int argc, char** argv, HostOptions& out, std::string& error);
// The usage text of the host: its options, where it keeps its files and the environment it reads.
std::string hostUsage();

class DesktopHost {
public:
    explicit DesktopHost(HostOptions options);
    ~DesktopHost();

    // Opens the window and the renderer and gives the director its frame size: beginStart() and
    // finishStart() in one.
    bool start();
    // Gives the director its frame size and starts opening the window and the renderer. Headless,
    // the opening runs on a helper thread, so the caller can go on with work that needs no GL (the
    // game's launch) until finishStart(). False when the opening has already failed.
    bool beginStart();
    // Waits for the opening, makes the GL context current on the calling thread and hands the
    // renderer to the director. False when the window or the renderer could not be made.
    bool finishStart();
    // Called when the window is minimised and restored.
    void setBackgroundHooks(std::function<void()> background, std::function<void()> foreground);
    // Called when the window is closed, before the loop ends.
    void setQuitHook(std::function<void()> quit) { quit_ = std::move(quit); }
    // Called after every frame the loop has stepped and drawn.
    void setFrameDrawnHook(std::function<void()> drawn) { frameDrawn_ = std::move(drawn); }
    // Runs frames until the window closes or the game ends the director's loop (or, for a
    // screenshot, the frame count is reached and the PNG is written), or until SIGINT or SIGTERM
    // arrives (see QuitSignals.h): then it stops within a frame, writes no picture and returns
    // 128 + the signal. Returns the process exit code.
    int run();

    // Whether the host runs without a visible window (asked for, or no display could be opened).
    bool isHeadless() const { return options_.headless; }
    // The window's scale from frame pixels to screen pixels.
    float windowScale() const { return windowScale_; }

private:
    bool openGL(int windowWidth, int windowHeight);
    void pumpEvents(bool& quit);
    void beginDraw();
    void endDraw();

    HostOptions options_;
    std::unique_ptr<engine::GLContext> context_;
    std::unique_ptr<engine::Renderer> renderer_;
    std::unique_ptr<engine::RenderTarget> target_;
    SDL_Thread* opening_ = nullptr;
    int openingWidth_ = 0, openingHeight_ = 0;
    bool opened_ = false;
    float windowScale_ = 1;
    bool mouseDown_ = false;
    bool minimised_ = false;
    std::function<void()> background_, foreground_, quit_, frameDrawn_;
};

}  // namespace desktop
