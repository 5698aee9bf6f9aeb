// An SDL window with an OpenGL 2.1 context: a real window on the desktop, or a hidden one under
// SDL's offscreen video driver (Mesa's software GL) when running headless.
#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

class GLContext {
public:
    GLContext() = default;
    ~GLContext();
    GLContext(const GLContext&) = delete;
    GLContext& operator=(const GLContext&) = delete;

    // Opens the window (hidden when headless) of w x h pixels with RGBA 8888, depth 24 and stencil 8,
    // makes its context current and loads the GL entry points. Headless selects the offscreen video
    // driver, so no display is needed. False with a log line when any step fails.
    bool init(const std::string& title, int w, int h, bool headless, bool resizable = false);
    // Shows the back buffer.
    void swap();
    // Makes the context current on the calling thread. False (with a log line) when it cannot be.
    bool makeCurrent();
    // Leaves no context current on the calling thread, so that another thread can make it its own.
    void release();
    // The drawable size in pixels.
    void drawableSize(int& w, int& h) const;
    SDL_Window* window() const { return window_; }
    bool isHeadless() const { return headless_; }

    // One hidden context for the whole process (tests and tools share it); null when GL cannot start.
    static GLContext* sharedHeadless();

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool headless_ = false;
    bool ownsVideo_ = false;
};

}  // namespace engine
