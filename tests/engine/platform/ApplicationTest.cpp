// The application instance the platform talks to, across a replaced delegate.
#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/Application.h"

namespace {

class PlainApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

TEST(Application, NewDelegateStaysTheInstanceWhenTheOldOneIsDestroyedAfterIt) {
    std::unique_ptr<PlainApp> owner(new PlainApp());
    EXPECT_EQ(engine::Application::getInstance(), owner.get());
    // The owning pointer makes the new delegate first and destroys the old one afterwards.
    PlainApp* second = new PlainApp();
    owner.reset(second);
    EXPECT_EQ(engine::Application::getInstance(), second);
    owner.reset();
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
}

TEST(Application, SurfaceAttributesAreKeptAsSet) {
    engine::GLContextAttrs attrs;
    attrs.depthBits = 16;
    engine::Application::setGLContextAttrs(attrs);
    EXPECT_EQ(engine::Application::getGLContextAttrs().depthBits, 16);
    engine::Application::setGLContextAttrs(engine::GLContextAttrs());
    EXPECT_EQ(engine::Application::getGLContextAttrs().stencilBits, 8);
}

}  // namespace
