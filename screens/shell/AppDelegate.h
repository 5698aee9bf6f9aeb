// The application delegate: the launch sequence, the trips to the background and back, and the
// quit sequence of the quit dialog and the closed window.
#pragma once

#include "engine/base/Types.h"
#include "engine/platform/Application.h"
#include "engine/platform/Jni.h"

class AppDelegate : public engine::Application {
public:
    AppDelegate() = default;
    ~AppDelegate() override;

    // Strings, analytics, the design resolution, the launch records, sign-in and upload, the
    // theme and the common sheet, the version gate, the sounds, then the splash scene. Always true.
    bool applicationDidFinishLaunching() override;
    // Stops drawing and sound, closes the session and saves the running game.
    void applicationDidEnterBackground() override;
    // Starts drawing and sound again and opens a new session.
    void applicationWillEnterForeground() override;
    // RGBA 8888, depth 24, stencil 8, no multisampling.
    void initGLContextAttrs() override;

    // The quit sequence: closes the session, closes the recorded play session, saves the game in
    // progress and ends the engine's main loop at the close of the frame.
    static void quitApp();
    // The design size for a frame: 750 wide on a narrow frame, else 1334 high, always with the
    // frame's aspect ratio.
    static engine::Size designSizeFor(const engine::Size& frame);
};

// The native initialisation entry point: logs one line under the tag "main" and makes a new
// delegate, destroying the one made before. Returns the new delegate (owned by the process).
AppDelegate* appNativeInit(JNIEnv* env);
