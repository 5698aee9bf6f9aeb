// The checked way back through the scene stack.
#include "screens/game/WayBack.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "framework/SceneReplace.h"
#include "framework/SceneStack.h"
#include "framework/SceneState.h"
#include "framework/TransitionCustom.h"
#include "model/PuzzleStore.h"
#include "model/Settings.h"
#include "screens/game/GameScene.h"
#include "screens/shell/HomeScene.h"

bool popSceneOrHome(const std::string& transition) {
    engine::Scene* scene = nullptr;
    if (vantor::SceneState* state = vantor::SceneStack::globalStack.pop()) {
        if (state->factory) scene = state->restore();
    }
    if (scene) {
        if (auto* t = vantor::TransitionCustom::create(scene, transition)) engine::Director::shared().replaceScene(t);
        else engine::Director::shared().replaceScene(scene);
        return true;
    }
    engine::log("scene stack: nothing to go back to, opening the home screen");
    if (vantor::replaceSceneWithAnim<HomeScene>(transition)) return true;
    const int level = std::clamp(Settings::getInt(Settings::kUsetCurrentLevel, 0), 0, 3);
    GameState* game = PuzzleStore::shared()->newGame(static_cast<Difficulty>(level));
    return vantor::replaceSceneWithAnim<GameScene>(transition, game, false) != nullptr;
}
