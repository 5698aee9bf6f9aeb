// The headless test director.
#include "tests/support/SceneHarness.h"

#include <cmath>

#include "engine/engine.h"

namespace testing_support {

namespace {
// 1 January 2026, 12:00 UTC: a fixed, unremarkable moment.
constexpr int64_t kStartMillis = 1767268800000;
}  // namespace

// Starts from a reset director, so nothing set up by an earlier test carries over. A frame without
// a positive width, like the default, means the frame takes the design size.
SceneHarness::SceneHarness(engine::Size design, engine::Size frame) : clock_(kStartMillis) {
    auto& director = engine::Director::shared();
    director.reset();
    director.setFrameSize(frame.width > 0 ? frame : design);
    director.setDesignResolutionSize(design);
    auto audio = std::make_unique<engine::RecordingAudioBackend>();
    // The plain pointer is taken before ownership moves to the audio engine; audio() is valid
    // until the destructor replaces the backend.
    audio_ = audio.get();
    engine::AudioEngine::setBackend(std::move(audio));
}

// The pool is drained after the reset has let go of the scenes. The clock and the writable
// directory are members, so they outlive this body and scene exit code can still use them.
SceneHarness::~SceneHarness() {
    engine::AudioEngine::setBackend(nullptr);
    engine::Director::shared().reset();
    engine::ReleasePool::shared().drain();
}

engine::Scene* SceneHarness::runScene(engine::Scene* scene) {
    if (!scene) scene = engine::Scene::create();
    engine::Director::shared().runWithScene(scene);
    return engine::Director::shared().getRunningScene();
}

engine::Scene* SceneHarness::runningScene() const { return engine::Director::shared().getRunningScene(); }

// The clock moves first, so code run by the director during the frame reads the time at the
// frame's end.
void SceneHarness::stepFrame(float dt) {
    clock_.advanceSeconds(dt);
    engine::Director::shared().stepFrame(dt);
    ++frames_;
}

void SceneHarness::advance(double seconds) {
    // 0.5 s gives 30 frames, 0.01 s rounds up to one, and 0.005 s rounds down to none.
    const long n = std::lround(seconds / kFrameDt);
    for (long i = 0; i < n; ++i) stepFrame(kFrameDt);
}

bool SceneHarness::touchBegan(engine::Vec2 p, int id) {
    return engine::Director::shared().getEventDispatcher()->dispatchTouchBegan(id, p);
}
void SceneHarness::touchMoved(engine::Vec2 p, int id) {
    engine::Director::shared().getEventDispatcher()->dispatchTouchMoved(id, p);
}
void SceneHarness::touchEnded(engine::Vec2 p, int id) {
    engine::Director::shared().getEventDispatcher()->dispatchTouchEnded(id, p);
}
void SceneHarness::touchCancelled(engine::Vec2 p, int id) {
    engine::Director::shared().getEventDispatcher()->dispatchTouchCancelled(id, p);
}

// The end is sent even when nothing claimed the beginning; the result is that of the beginning.
bool SceneHarness::tap(engine::Vec2 p, int id) {
    const bool claimed = touchBegan(p, id);
    touchEnded(p, id);
    return claimed;
}

void SceneHarness::keyPressed(engine::KeyCode key) { engine::Director::shared().getEventDispatcher()->dispatchKey(key, true); }
void SceneHarness::keyReleased(engine::KeyCode key) { engine::Director::shared().getEventDispatcher()->dispatchKey(key, false); }

// Scenes leave while the test's own locals are still alive, so their hooks may touch them.
void SceneTest::TearDown() {
    // This runs before the fixture's members are destroyed, so the harness and the log capture
    // still exist while scenes leave. The harness's destructor then resets the director again.
    engine::Director::shared().reset();
    engine::ReleasePool::shared().drain();
}

}  // namespace testing_support
