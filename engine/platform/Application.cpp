// The application instance and the surface attributes.
#include "engine/platform/Application.h"

#include "engine/platform/BigBuffers.h"

namespace engine {

namespace {
Application* instance = nullptr;
GLContextAttrs contextAttrs;
}  // namespace

Application::Application() {
    instance = this;
    // Set before the launch decodes its sprite sheets.
    returnBigBuffersWhenFreed();
}

Application::~Application() {
    if (instance == this) instance = nullptr;
}

Application* Application::getInstance() { return instance; }

void Application::setGLContextAttrs(const GLContextAttrs& attrs) { contextAttrs = attrs; }

GLContextAttrs Application::getGLContextAttrs() { return contextAttrs; }

}  // namespace engine
