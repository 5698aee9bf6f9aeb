// The application base the platform hands control to: launch, background and foreground hooks,
// the drawing surface's attributes, and the one instance the platform talks to.
#pragma once

namespace engine {

// Bits of the drawing surface asked for before the view exists.
struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
    int multisamplingCount = 0;
};

class Application {
public:
    // The new object becomes the platform's instance, in place of any earlier one; big buffers
    // go back to the system when freed from now on (returnBigBuffersWhenFreed).
    Application();
    // Stops being the instance, but only while it still is one: destroying an old delegate after
    // a new one was made leaves the new one in place.
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The app has started: build what the game needs and run the first scene. True to go on.
    virtual bool applicationDidFinishLaunching() = 0;
    // The app went to the background.
    virtual void applicationDidEnterBackground() = 0;
    // The app came back to the foreground.
    virtual void applicationWillEnterForeground() = 0;
    // Sets the drawing surface's attributes before the view is created.
    virtual void initGLContextAttrs() {}

    // The instance the platform calls, or null.
    static Application* getInstance();

    // The surface attributes the view is created with.
    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();
};

}  // namespace engine
