// The shell's way into the game screen.
#include "screens/shell/ShellGame.h"

#include "engine/scene/Director.h"
#include "framework/SceneReplace.h"
#include "framework/SceneStack.h"
#include "framework/StatefulScene.h"
#include "model/GameState.h"
#include "screens/game/GameChooser.h"
#include "screens/game/GameScene.h"

// Moves from a shell screen to the game screen, optionally leaving a record of the running scene
// on the global scene stack. A scene that is not stateful, or gives no record, pushes nothing.
void pushRunningSceneState() {
    auto* scene = dynamic_cast<vantor::StatefulScene*>(engine::Director::shared().getRunningScene());
    if (!scene) return;
    if (vantor::SceneState* state = scene->getState()) vantor::SceneStack::globalStack.push(state);
}

bool openGameScene(GameState* game, const std::string& transition, bool pushState) {
    // Checked before the push, so a null game leaves the scene stack untouched.
    if (!game) return false;
    if (pushState) pushRunningSceneState();
    return vantor::replaceSceneWithAnim<GameScene>(transition, game, false) != nullptr;
}

void saveRunningGame() {
    // Without a current game screen this does nothing.
    if (GameScene* screen = GameScene::getCurrent()) screen->saveState();
}

void openNewGameMenu() { vantor::show<GameChooser>(0.0f); }
