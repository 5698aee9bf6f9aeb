// The first-use scene.
#include "screens/shell/FirstUseScene.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/Ease.h"
#include "engine/scene/ActionIntervals.h"
#include "framework/FlatButton.h"
#include "framework/NodeHelpers.h"
#include "framework/SceneReplace.h"
#include "framework/SceneStack.h"
#include "framework/SceneState.h"
#include "model/GameState.h"
#include "model/PuzzleStore.h"
#include "services/Stats.h"
#include "screens/game/GameScene.h"
#include "screens/shell/HomeScene.h"
#include "screens/shell/SkinManager.h"

// Asks for the player's skill and turns the answer into a first game. The buttons built here share
// one path, choose, which stores the level, puts the home record on the scene stack and replaces
// this scene by the tutorial game.
bool FirstUseScene::init(vantor::SceneState* state) {
    if (!vantor::StatefulScene::init(state)) return false;
    makeNodeWithSkin(this, "layout/first_use_scene.xml");
    if (engine::Node* mascot = vantor::findChildById(this, "spine_sudoku"))
        mascot->runAction(engine::EaseAction::create(engine::MoveTo::create(0.9f, engine::Vec2(0, 410)), engine::Ease::kQuartInOut));
    const struct {
        const char* id;
        UserSkillLevel level;
        const char* event;
    } buttons[] = {{"btn_beginner", kSkillBeginner, "Start_beginner_click"},
                   {"btn_ok", kSkillMedium, "Start_ok_click"},
                   {"btn_pro", kSkillPro, "Start_pro_click"}};
    // The table is gone once init returns, so the callbacks copy the level and the event pointer;
    // the pointer stays valid because it refers to a string literal.
    for (const auto& b : buttons)
        if (auto* button = vantor::findChildById<vantor::FlatButton>(this, b.id))
            button->setCallBack([this, level = b.level, event = b.event] { choose(level, event); });
    return true;
}

vantor::SceneState* FirstUseScene::getState() { return vantor::makeState<HomeScene>(); }

void FirstUseScene::choose(UserSkillLevel level, const char* event) {
    Settings::setUserSkillLevel(level);
    engine::RefPtr<GameState> game(PuzzleStore::shared()->newTutorialGame());
    // The record pushed is the home screen's, from getState, and it goes on the stack before the
    // game scene replaces this one.
    if (vantor::SceneState* state = getState()) vantor::SceneStack::globalStack.push(state);
    vantor::replaceSceneWithAnim<GameScene>("trans/game_enter", game.get(), false);
    Stats::onEvent(event);
}
