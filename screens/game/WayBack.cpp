// The checked way back through the scene stack.
#include "screens/game/WayBack.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "framework/SceneReplace.h"
#include "framework/SceneStack.h"
#include "framework/SceneState.h"
#include "framework/TransitionCustom.h"
#include "framework/TransitionSlides.h"
#include "model/PuzzleStore.h"
#include "model/Settings.h"
#include "screens/game/GameScene.h"
#include "screens/shell/HomeScene.h"

namespace {

// Three cases end in null and so in the fallback: no record, a record without a factory, and a
// restore that yields no scene.
engine::Scene* restoreState(vantor::SceneState* state) {
    return state && state->factory ? state->restore() : nullptr;
}

// The home screen, or a new classic game when even that cannot be built.
engine::Scene* openFallback(const std::string& transition) {
    engine::log("scene stack: nothing to go back to, opening the home screen");
    if (engine::Scene* home = vantor::replaceSceneWithAnim<HomeScene>(transition)) return home;
    // The stored number is clamped before the cast, which would accept any integer: 7 becomes 3,
    // -1 becomes 0, and a missing setting gives 0.
    const int level = std::clamp(Settings::getInt(Settings::kUsetCurrentLevel, 0), 0, 3);
    GameState* game = PuzzleStore::shared()->newGame(static_cast<Difficulty>(level));
    return vantor::replaceSceneWithAnim<GameScene>(transition, game, false);
}

}  // namespace

// One record is tried. If it cannot be restored, the fallback opens rather than the next record
// down. A transition that cannot be made costs only the animation: the scene is then shown
// directly.
engine::Scene* popSceneOrHomeScene(const std::string& transition) {
    if (engine::Scene* scene = restoreState(vantor::SceneStack::globalStack.pop())) {
        if (auto* t = vantor::TransitionCustom::create(scene, transition)) engine::Director::shared().replaceScene(t);
        else engine::Director::shared().replaceScene(scene);
        // The restored scene itself, not the transition that wraps it.
        return scene;
    }
    return openFallback(transition);
}

bool popSceneOrHome(const std::string& transition) { return popSceneOrHomeScene(transition) != nullptr; }

bool popToRootOrHome() {
    if (engine::Scene* scene = restoreState(vantor::SceneStack::globalStack.popToRoot())) {
        if (auto* t = vantor::TransitionPopOut::create(0.3f, scene)) engine::Director::shared().replaceScene(t);
        else engine::Director::shared().replaceScene(scene);
        return true;
    }
    // The pointer converts to bool, so this is false only when neither the home screen nor a new
    // game could be opened. The fallback fades in instead of using the pop-out slide.
    return openFallback("trans/fade_in");
}
