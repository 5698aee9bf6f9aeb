// A headless director for tests: a chosen frame and design size, fixed frame steps, touch and key
// injection, the test clock, a recording sound device and a temporary writable directory.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/Clock.h"
#include "engine/base/Types.h"
#include "engine/input/Event.h"
#include "tests/support/TestEnv.h"

namespace engine {
class RecordingAudioBackend;
class Scene;
}

namespace testing_support {

class SceneHarness {
public:
    // The phone portrait most layouts are drawn for.
    static constexpr engine::Size kDesignSize{750, 1334};
    // A tall phone: design width 750, height over 1500.
    static constexpr engine::Size kTallDesignSize{750, 1624};
    static constexpr float kFrameDt = 1.0f / 60;

    // Resets the director to a fresh state with the frame equal to the design size.
    explicit SceneHarness(engine::Size design = kDesignSize, engine::Size frame = {0, 0});
    // Drops every scene, timer, action and listener.
    ~SceneHarness();
    SceneHarness(const SceneHarness&) = delete;
    SceneHarness& operator=(const SceneHarness&) = delete;

    // Runs a fresh empty scene (or the given one) at once and returns it.
    engine::Scene* runScene(engine::Scene* scene = nullptr);
    engine::Scene* runningScene() const;

    // One frame of dt seconds; the test clock moves with it.
    void stepFrame(float dt = kFrameDt);
    // Steps whole frames of 1/60 s until seconds have passed (rounded to the nearest frame).
    void advance(double seconds);
    // Frames stepped by this harness.
    uint64_t frames() const { return frames_; }

    // Touches in design points.
    bool touchBegan(engine::Vec2 p, int id = 0);
    void touchMoved(engine::Vec2 p, int id = 0);
    void touchEnded(engine::Vec2 p, int id = 0);
    void touchCancelled(engine::Vec2 p, int id = 0);
    // Began and ended at p; returns whether the touch was claimed.
    bool tap(engine::Vec2 p, int id = 0);
    // Key down and up.
    void keyPressed(engine::KeyCode key);
    void keyReleased(engine::KeyCode key);
    void pressKey(engine::KeyCode key) {
        keyPressed(key);
        keyReleased(key);
    }
    void pressBack() { pressKey(engine::KeyCode::kBack); }

    engine::TestClock& clock() { return clock_; }
    // The silent sound device installed for the harness's life.
    engine::RecordingAudioBackend& audio() { return *audio_; }
    const std::string& writablePath() const { return dir_.path(); }

private:
    TempWritableDir dir_;
    engine::TestClock clock_;
    uint64_t frames_ = 0;
    engine::RecordingAudioBackend* audio_ = nullptr;
};

// A fixture with a harness at the default design size and a log capture.
class SceneTest : public ::testing::Test {
protected:
    void TearDown() override;
    LogCapture logs;
    SceneHarness harness;
};

}  // namespace testing_support
