// Entry-point lookup through SDL, which asks the context's own loader (GLX or EGL).
#include "engine/render/GLFunctions.h"

#include <SDL.h>

#include "engine/base/Log.h"

namespace engine::gl {

// Defines one null function pointer for each row of ENGINE_GL_FUNCTIONS and lets loadFunctions
// fill them from the current context, so calls through them must wait until it has run.
#define ENGINE_GL_DEFINE(type, name, sym) type name = nullptr;
ENGINE_GL_FUNCTIONS(ENGINE_GL_DEFINE)
#undef ENGINE_GL_DEFINE

bool loadFunctions() {
    // A missing symbol does not stop the lookups, so one run logs every absent name.
    bool ok = true;
#define ENGINE_GL_LOAD(type, name, sym)                                   \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress(#sym));           \
    if (!name) {                                                          \
        log("GL entry point missing: %s", #sym);                          \
        ok = false;                                                       \
    }
    ENGINE_GL_FUNCTIONS(ENGINE_GL_LOAD)
#undef ENGINE_GL_LOAD
    return ok;
}

}  // namespace engine::gl
