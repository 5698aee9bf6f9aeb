// Starting a registered screen on a fresh director, for the renderer and the frame benchmark.
#include "tools/screens/ScreenRun.h"

#include "engine/base/ReleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tools/screens/ScreenRegistry.h"

namespace screens_tool {

void resetDirector() {
    auto& director = engine::Director::shared();
    director.reset();
    // Drained after the reset, so autoreleased objects the dropped scenes still held are let go
    // before the next screen is built.
    engine::ReleasePool::shared().drain();
    director.setFrameSize(engine::Size(kScreenWidth, kScreenHeight));
    director.setDesignResolutionSize(engine::Size(kScreenWidth, kScreenHeight));
}

engine::Scene* buildAndSettle(const ScreenEntry& entry) {
    engine::Scene* scene = entry.build ? entry.build() : nullptr;
    if (!scene) return nullptr;
    auto& director = engine::Director::shared();
    // Builders that open a dialog have already run their scene, and it must not be started twice.
    if (director.getRunningScene() != scene) director.runWithScene(scene);
    settle(entry.settleSeconds);
    // Asked for again because a scene may put another in its place while it settles.
    return director.getRunningScene();
}

}  // namespace screens_tool
