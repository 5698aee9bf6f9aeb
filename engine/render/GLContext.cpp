// Window and context creation through SDL.
#include "engine/render/GLContext.h"

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/render/GLFunctions.h"

namespace engine {

// Holds an SDL window and its GL context from init until destruction, where the context goes
// before the window it was made with, and the video subsystem last and only if init started it.
// Whatever a failed init already created is cleaned up there too. init leaves the context current
// on the calling thread; to move it, call release on that thread before makeCurrent on the other.
GLContext::~GLContext() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool GLContext::init(const std::string& title, int w, int h, bool headless, bool resizable) {
    headless_ = headless;
    // The driver hint is read when the video subsystem starts, so it has to be set first. If video
    // is already running, its driver stays as it is and the destructor leaves the subsystem alone.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            log("cannot start SDL video: %s", SDL_GetError());
            return false;
        }
        ownsVideo_ = true;
    }
    // SDL applies these attributes when it creates the window and context, so they must all be set
    // before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (resizable) flags |= SDL_WINDOW_RESIZABLE;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
        log("cannot open a GL window: %s", SDL_GetError());
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        log("cannot create a GL context: %s", SDL_GetError());
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    // The swap interval belongs to the current context, and the entry points are looked up in it,
    // so both steps follow SDL_GL_MakeCurrent.
    if (!headless) SDL_GL_SetSwapInterval(1);
    return gl::loadFunctions();
}

bool GLContext::makeCurrent() {
    if (!window_ || !context_) return false;
    if (SDL_GL_MakeCurrent(window_, context_) != 0) {
        log("cannot make the GL context current: %s", SDL_GetError());
        return false;
    }
    return true;
}

void GLContext::release() {
    if (window_) SDL_GL_MakeCurrent(window_, nullptr);
}

void GLContext::swap() {
    if (window_) SDL_GL_SwapWindow(window_);
}

void GLContext::drawableSize(int& w, int& h) const {
    w = h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
}

GLContext* GLContext::sharedHeadless() {
    // Kept until the process ends: closing it at exit would unload the GL driver while other
    // static objects may still hold textures.
    static GLContext* ctx = [] {
        auto* c = new GLContext();
        if (c->init("sudoku", 64, 64, true)) return c;
        // A failed start is remembered as null in the static, so later calls return null without
        // trying again.
        delete c;
        return static_cast<GLContext*>(nullptr);
    }();
    return ctx;
}

}  // namespace engine
