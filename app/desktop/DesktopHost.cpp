// Window set-up, input mapping and the 60 frames-per-second loop.
#include "app/desktop/DesktopHost.h"

#include <SDL.h>
#include <unistd.h>

#include <GL/gl.h>

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "app/desktop/QuitSignals.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/ui/TextInput.h"

namespace desktop {

namespace {

// A whole decimal number within [low, high]; no sign, spaces or trailing characters.
bool parseWhole(std::string_view text, int low, int high, int& out) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars accepts a leading minus, so that is refused by hand; it takes no plus sign or
    // spaces. Text such as 12x stops before the end and an overflowing number sets ec, so both
    // fail. The empty test comes first because front() on an empty view is undefined. out is
    // written only on success.
    if (text.empty() || text.front() == '-' || ec != std::errc() || end != text.data() + text.size()) return false;
    if (value < low || value > high) return false;
    out = value;
    return true;
}

// Whether a new file can be written at path: not a folder, in a folder that exists and is writable.
bool checkOutputFile(const std::string& path, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        error = "--screenshot " + path + " is a folder";
        return false;
    }
    // A bare name like shot.png has no parent path, so the current folder is tested.
    fs::path dir = fs::path(path).parent_path();
    if (dir.empty()) dir = ".";
    if (!fs::is_directory(dir, ec)) {
        error = "--screenshot: the folder " + dir.string() + " does not exist";
        return false;
    }
    // An existing file must be writable itself; for a new one the folder's permission is enough.
    if (::access(dir.c_str(), W_OK) != 0 || (fs::exists(path, ec) && ::access(path.c_str(), W_OK) != 0)) {
        error = "--screenshot: " + path + " cannot be written";
        return false;
    }
    return true;
}

constexpr int kMaxFrames = 1000000;
constexpr int kMinSide = 100, kMaxSide = 8000;

}  // namespace

// Walks the arguments left to right, taking each option with the value after it. Help ends the
// walk with true and leaves the rest unread. On false, error holds the message and out may already
// carry the options parsed before the bad one.
bool parseHostOptions(int argc, char** argv, HostOptions& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "-h" || a == "--help") {
            out.help = true;
            return true;
        }
        if (a != "--screenshot" && a != "--frames" && a != "--frame") {
            error = "unknown argument: " + a + " (see --help)";
            return false;
        }
        if (i + 1 >= argc) {
            error = a + " needs a value (see --help)";
            return false;
        }
        std::string v = argv[++i];
        if (a == "--screenshot") {
            if (v.empty() || !checkOutputFile(v, error)) {
                if (v.empty()) error = "--screenshot needs a file name";
                return false;
            }
            out.screenshotPath = v;
            // The picture is read from the offscreen target, which is created only when headless.
            out.headless = true;
        } else if (a == "--frames") {
            if (!parseWhole(v, 1, kMaxFrames, out.frames)) {
                error = "--frames needs a whole number from 1 to " + std::to_string(kMaxFrames) + ", not " + v;
                return false;
            }
        } else {
            size_t x = v.find('x');
            int w = 0, h = 0;
            // For 750x1334 the x is at 3, giving 750 and 1334. A second x lands in the height text
            // and is refused. w and h are local so that a bad height leaves the frame size
            // untouched.
            if (x == std::string::npos || !parseWhole(std::string_view(v).substr(0, x), kMinSide, kMaxSide, w) ||
                !parseWhole(std::string_view(v).substr(x + 1), kMinSide, kMaxSide, h)) {
                error = "--frame needs WIDTHxHEIGHT, each from " + std::to_string(kMinSide) + " to " +
                        std::to_string(kMaxSide) + " (e.g. 750x1334), not " + v;
                return false;
            }
            out.frameWidth = w;
            out.frameHeight = h;
        }
    }
    return true;
}

// The limits are typed into the text, so a change to kMaxFrames, kMinSide or kMaxSide has to be
// repeated here.
std::string hostUsage() {
    return "usage: sudoku [--screenshot FILE] [--frames N] [--frame WxH]\n"
           "  --screenshot FILE  run headless and write the last frame to FILE as PNG\n"
           "  --frames N         frames to run before the screenshot (default 180, at most 1000000)\n"
           "  --frame WxH        the phone's frame in pixels (default 750x1334, each side 100 to 8000)\n"
           "  -h, --help         print this and stop\n"
           "Without a display (DISPLAY and WAYLAND_DISPLAY unset) it runs headless. SIGINT or SIGTERM\n"
           "stops it within a frame. The game keeps its files in $XDG_DATA_HOME/sudoku, or\n"
           "~/.local/share/sudoku when XDG_DATA_HOME is not set. Environment: SUDOKU_ASSET_DIR (the\n"
           "assets folder), SUDOKU_ACCOUNT_SERVER and SUDOKU_CAMPAIGN_SERVER (server addresses),\n"
           "SUDOKU_FIRST_FRAME_FD and SUDOKU_GAME_FRAME_FD (a file descriptor that gets one byte when\n"
           "the first frame, or the game screen's first frame, is drawn: for start-up benchmarks).\n";
}

DesktopHost::DesktopHost(HostOptions options) : options_(std::move(options)) {}

DesktopHost::~DesktopHost() {
    // The helper thread works on this object, so it must end before the members go; this matters
    // when finishStart never ran.
    if (opening_) SDL_WaitThread(opening_, nullptr);
    // The director would otherwise keep a pointer to renderer_ and hooks that capture this.
    engine::Director::shared().setRenderer(nullptr);
    engine::Director::shared().setFrameHooks({}, {});
}

bool DesktopHost::start() { return beginStart() && finishStart(); }

// Chooses window or headless, sets the director's sizes and starts opening GL. With a helper
// thread running, true means no more than that the work has begun; finishStart gives the result
// and must follow before a frame is drawn.
bool DesktopHost::beginStart() {
    int winW = options_.frameWidth, winH = options_.frameHeight;
    if (!options_.headless) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            engine::log("no display (%s); running headless", SDL_GetError());
            options_.headless = true;
        } else {
            // Scale the phone's frame down until it fits the screen's usable area.
            SDL_Rect usable;
            if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
                // Capped at 1, so the window is not enlarged. A 750x1334 frame on a usable area of
                // 1920x1040 gives the smallest of 1, 0.74 and 2.43, so the window is about 555 by
                // 988.
                windowScale_ = std::min({1.0f, 0.95f * float(usable.h) / float(winH), 0.95f * float(usable.w) / float(winW)});
                winW = int(float(winW) * windowScale_);
                winH = int(float(winH) * windowScale_);
            }
        }
    }
    auto& director = engine::Director::shared();
    // Both sizes are the phone's frame, not the shrunken window, so the layout does not depend on
    // the screen.
    director.setFrameSize(engine::Size(float(options_.frameWidth), float(options_.frameHeight)));
    director.setDesignResolutionSize(engine::Size(float(options_.frameWidth), float(options_.frameHeight)));
    director.setAnimationInterval(1.0 / 60);
    if (!options_.headless) {
        // A window stays with the main thread, where its events are read.
        opened_ = openGL(winW, winH);
        return opened_;
    }
    // Loading the GL driver is most of a headless start (and Mesa moves the calling thread across
    // every core to learn the processor's caches, which waits for each core on a busy machine).
    // The offscreen driver has no tie to a thread, so a helper opens it while the caller goes on.
    // An SDL thread, so that SDL frees what it keeps per thread when the helper ends.
    openingWidth_ = winW;
    openingHeight_ = winH;
    // The thread function gets a single pointer, so the size travels in members set before it
    // starts.
    opening_ = SDL_CreateThread(
        [](void* self) -> int {
            auto* host = static_cast<DesktopHost*>(self);
            host->opened_ = host->openGL(host->openingWidth_, host->openingHeight_);
            // A GL context can be current on one thread at a time; the helper lets go so that
            // finishStart can take it.
            if (host->context_) host->context_->release();
            return 0;
        },
        "gl-open", this);
    // Without a thread GL is opened here and the context stays with the caller, which is why
    // finishStart skips makeCurrent when opening_ is null.
    if (!opening_) opened_ = openGL(winW, winH);
    return true;
}

// Opens in order of dependency: the renderer and the target need the context first. target_ is
// made only when headless, and its presence is what beginDraw and endDraw test.
bool DesktopHost::openGL(int winW, int winH) {
    context_ = std::make_unique<engine::GLContext>();
    if (!context_->init("sudoku", winW, winH, options_.headless)) return false;
    renderer_ = std::make_unique<engine::Renderer>(true);
    if (!renderer_->init()) return false;
    if (options_.headless) {
        target_ = std::make_unique<engine::RenderTarget>();
        if (!target_->init(options_.frameWidth, options_.frameHeight)) return false;
    }
    return true;
}

bool DesktopHost::finishStart() {
    if (opening_) {
        // The wait also makes the helper's writes to opened_, context_ and renderer_ visible here,
        // so opened_ must not be read before it.
        SDL_WaitThread(opening_, nullptr);
        opening_ = nullptr;
        if (opened_ && !context_->makeCurrent()) opened_ = false;
    }
    if (!opened_) return false;
    auto& director = engine::Director::shared();
    director.setRenderer(renderer_.get());
    director.setFrameHooks([this] { beginDraw(); }, [this] { endDraw(); });
    if (!options_.headless) SDL_StartTextInput();
    return true;
}

void DesktopHost::setBackgroundHooks(std::function<void()> background, std::function<void()> foreground) {
    background_ = std::move(background);
    foreground_ = std::move(foreground);
}

void DesktopHost::beginDraw() {
    auto& director = engine::Director::shared();
    int pw = options_.frameWidth, ph = options_.frameHeight;
    if (target_) {
        target_->bind();
    } else {
        context_->drawableSize(pw, ph);
    }
    // The design area in framebuffer pixels: the director's letterboxed viewport, scaled from
    // frame pixels to what the framebuffer really has.
    engine::Rect vp = director.getViewportInPixels();
    // A frame 750 wide shown in a framebuffer 555 wide gives kx = 0.74; headless, both factors are
    // 1.
    float kx = float(pw) / float(options_.frameWidth), ky = float(ph) / float(options_.frameHeight);
    engine::Rect pixels(vp.origin.x * kx, vp.origin.y * ky, vp.size.width * kx, vp.size.height * ky);
    renderer_->beginFrame(pw, ph, director.getDesignResolutionSize(), engine::Color4F(0, 0, 0, 1), pixels);
}

void DesktopHost::endDraw() {
    renderer_->endFrame();
    // There is nothing to swap offscreen; the image stays in target_ for run() to read.
    if (target_) return;
    context_->swap();
}

// Empties SDL's queue, turning the left mouse button into touch 0 and keys into text edits or key
// events. It sets quit but does not clear it, so the caller passes false in.
void DesktopHost::pumpEvents(bool& quit) {
    auto& director = engine::Director::shared();
    auto* dispatcher = director.getEventDispatcher();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            quit = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION: {
            int x = e.type == SDL_MOUSEMOTION ? e.motion.x : e.button.x;
            int y = e.type == SDL_MOUSEMOTION ? e.motion.y : e.button.y;
            // Window points to frame pixels, then to design points.
            engine::Vec2 p = director.convertToGL(engine::Vec2(float(x) / windowScale_, float(y) / windowScale_));
            // mouseDown_ keeps touches paired: a move or release without a recorded press is
            // ignored, as are the other buttons.
            if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT && !mouseDown_) {
                mouseDown_ = true;
                dispatcher->dispatchTouchBegan(0, p);
            } else if (e.type == SDL_MOUSEMOTION && mouseDown_) {
                dispatcher->dispatchTouchMoved(0, p);
            } else if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                mouseDown_ = false;
                dispatcher->dispatchTouchEnded(0, p);
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            bool down = e.type == SDL_KEYDOWN;
            SDL_Keycode k = e.key.keysym.sym;
            // Text input comes before the repeat filter below, so a held Backspace goes on
            // deleting.
            if (engine::TextInput::active() && down) {
                if (k == SDLK_BACKSPACE) { engine::TextInput::deleteBackward(); break; }
                if (k == SDLK_RETURN || k == SDLK_KP_ENTER) { engine::TextInput::submit(); break; }
            }
            // The release of Backspace is swallowed too, so the game gets no key-up without its
            // key-down.
            if (engine::TextInput::active() && k == SDLK_BACKSPACE) break;
            if (e.key.repeat) break;
            if (k == SDLK_ESCAPE) dispatcher->dispatchKey(engine::KeyCode::kBack, down);
            else if (k == SDLK_BACKSPACE || k == SDLK_AC_BACK) dispatcher->dispatchKey(engine::KeyCode::kBackspace, down);
            else if (k == SDLK_RETURN) dispatcher->dispatchKey(engine::KeyCode::kEnter, down);
            break;
        }
        case SDL_TEXTINPUT:
            engine::TextInput::insert(e.text.text);
            break;
        case SDL_WINDOWEVENT:
            // minimised_ pairs the hooks: a repeated minimise is ignored, and the SHOWN event of a
            // fresh window does not call foreground_.
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !minimised_) {
                minimised_ = true;
                if (background_) background_();
            } else if ((e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) &&
                       minimised_) {
                minimised_ = false;
                if (foreground_) foreground_();
            } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                quit = true;
            }
            break;
        default:
            break;
        }
    }
    if (quitSignal() != 0) quit = true;
}

namespace {

// Tells a waiting benchmark that the first frame is drawn: one byte on the file descriptor named
// by SUDOKU_FIRST_FRAME_FD, once.
void signalFirstFrame() {
    static bool done = false;
    if (done) return;
    done = true;
    const char* fd = std::getenv("SUDOKU_FIRST_FRAME_FD");
    if (!fd || !*fd) return;
    // Waits until GL has finished drawing, so the byte is not sent early.
    glFinish();
    const char byte = 1;
    if (::write(std::atoi(fd), &byte, 1) != 1) engine::log("first-frame signal not written");
}

}  // namespace

// Each frame pumps events, steps the director, which draws through the hooks, and then signals.
// The quit hook runs when pumpEvents asks to quit, not when the director ends by itself.
int DesktopHost::run() {
    auto& director = engine::Director::shared();
    const float dt = 1.0f / 60;
    if (options_.headless) {
        // Fixed steps, as fast as the software rasteriser allows; the last frame is the picture.
        for (int i = 0; i < options_.frames && !director.hasEnded(); ++i) {
            bool quit = false;
            pumpEvents(quit);
            if (quit) {
                if (quit_) quit_();
                engine::log("stopped after %d frames; no screenshot written", i);
                // 128 plus the signal number is the shell's convention: 130 for SIGINT, 143 for
                // SIGTERM. A quit without a signal gives 1, as the run was cut short.
                return quitSignal() != 0 ? 128 + quitSignal() : 1;
            }
            director.stepFrame(dt);
            signalFirstFrame();
            if (frameDrawn_) frameDrawn_();
        }
        if (options_.screenshotPath.empty()) return 0;
        if (!target_->readImage().saveToPNG(options_.screenshotPath)) return 1;
        engine::log("screenshot written to %s", options_.screenshotPath.c_str());
        return 0;
    }
    Uint64 freq = SDL_GetPerformanceFrequency(), last = SDL_GetPerformanceCounter();
    bool quit = false;
    while (!quit && !director.hasEnded()) {
        pumpEvents(quit);
        if (quit) {
            if (quit_) quit_();
            break;
        }
        Uint64 now = SDL_GetPerformanceCounter();
        float elapsed = float(double(now - last) / double(freq));
        last = now;
        // After a stall of, say, 2 s, time moves on by 0.1 s, so animations do not leap ahead.
        director.stepFrame(std::min(elapsed, 0.1f));
        signalFirstFrame();
        if (frameDrawn_) frameDrawn_();
        // Sleep off what is left of the 1/60 s when vsync did not already wait.
        float spent = float(double(SDL_GetPerformanceCounter() - now) / double(freq));
        // With 4 ms spent, 12.67 ms are left and the cast makes it a wait of 12.
        if (spent < dt) SDL_Delay(Uint32((dt - spent) * 1000));
    }
    director.end();
    return quitSignal() != 0 ? 128 + quitSignal() : 0;
}

}  // namespace desktop
