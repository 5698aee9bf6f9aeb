// Window set-up, input mapping and the 60 frames-per-second loop.
#include "app/desktop/DesktopHost.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/ui/TextInput.h"

namespace desktop {

bool parseHostOptions(int argc, char** argv, HostOptions& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& v) {
            if (i + 1 >= argc) return false;
            v = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--screenshot" && value(v)) {
            out.screenshotPath = v;
            out.headless = true;
        } else if (a == "--frames" && value(v)) {
            out.frames = std::atoi(v.c_str());
            if (out.frames < 1) {
                error = "--frames needs a positive number";
                return false;
            }
        } else if (a == "--frame" && value(v)) {
            int w = 0, h = 0;
            if (std::sscanf(v.c_str(), "%dx%d", &w, &h) != 2 || w < 100 || h < 100 || w > 8000 || h > 8000) {
                error = "--frame needs WIDTHxHEIGHT, e.g. 750x1334";
                return false;
            }
            out.frameWidth = w;
            out.frameHeight = h;
        } else {
            error = "unknown argument: " + a + " (use --screenshot FILE, --frames N, --frame WxH)";
            return false;
        }
    }
    return true;
}

DesktopHost::DesktopHost(HostOptions options) : options_(std::move(options)) {}

DesktopHost::~DesktopHost() {
    engine::Director::shared().setRenderer(nullptr);
    engine::Director::shared().setFrameHooks({}, {});
}

bool DesktopHost::start() {
    int winW = options_.frameWidth, winH = options_.frameHeight;
    if (!options_.headless) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            engine::log("no display (%s); running headless", SDL_GetError());
            options_.headless = true;
        } else {
            // Scale the phone's frame down until it fits the screen's usable area.
            SDL_Rect usable;
            if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
                windowScale_ = std::min({1.0f, 0.95f * float(usable.h) / float(winH), 0.95f * float(usable.w) / float(winW)});
                winW = int(float(winW) * windowScale_);
                winH = int(float(winH) * windowScale_);
            }
        }
    }
    context_ = std::make_unique<engine::GLContext>();
    if (!context_->init("sudoku", winW, winH, options_.headless)) return false;
    renderer_ = std::make_unique<engine::Renderer>(true);
    if (!renderer_->init()) return false;
    if (options_.headless) {
        target_ = std::make_unique<engine::RenderTarget>();
        if (!target_->init(options_.frameWidth, options_.frameHeight)) return false;
    }
    auto& director = engine::Director::shared();
    director.setFrameSize(engine::Size(float(options_.frameWidth), float(options_.frameHeight)));
    director.setDesignResolutionSize(engine::Size(float(options_.frameWidth), float(options_.frameHeight)));
    director.setAnimationInterval(1.0 / 60);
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
    float kx = float(pw) / float(options_.frameWidth), ky = float(ph) / float(options_.frameHeight);
    engine::Rect pixels(vp.origin.x * kx, vp.origin.y * ky, vp.size.width * kx, vp.size.height * ky);
    renderer_->beginFrame(pw, ph, director.getDesignResolutionSize(), engine::Color4F(0, 0, 0, 1), pixels);
}

void DesktopHost::endDraw() {
    renderer_->endFrame();
    if (target_) return;
    context_->swap();
}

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
            if (engine::TextInput::active() && down) {
                if (k == SDLK_BACKSPACE) { engine::TextInput::deleteBackward(); break; }
                if (k == SDLK_RETURN || k == SDLK_KP_ENTER) { engine::TextInput::submit(); break; }
            }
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
}

int DesktopHost::run() {
    auto& director = engine::Director::shared();
    const float dt = 1.0f / 60;
    if (options_.headless) {
        // Fixed steps, as fast as the software rasteriser allows; the last frame is the picture.
        for (int i = 0; i < options_.frames; ++i) {
            bool quit = false;
            pumpEvents(quit);
            director.stepFrame(dt);
        }
        if (options_.screenshotPath.empty()) return 0;
        if (!target_->readImage().saveToPNG(options_.screenshotPath)) return 1;
        engine::log("screenshot written to %s", options_.screenshotPath.c_str());
        return 0;
    }
    Uint64 freq = SDL_GetPerformanceFrequency(), last = SDL_GetPerformanceCounter();
    bool quit = false;
    while (!quit) {
        pumpEvents(quit);
        if (quit) break;
        Uint64 now = SDL_GetPerformanceCounter();
        float elapsed = float(double(now - last) / double(freq));
        last = now;
        director.stepFrame(std::min(elapsed, 0.1f));
        // Sleep off what is left of the 1/60 s when vsync did not already wait.
        float spent = float(double(SDL_GetPerformanceCounter() - now) / double(freq));
        if (spent < dt) SDL_Delay(Uint32((dt - spent) * 1000));
    }
    director.end();
    return 0;
}

}  // namespace desktop
