// A full-screen question for the first launch: the player's skill, one button per level; the
// answer is stored and the tutorial game starts.
#pragma once

#include "framework/StatefulScene.h"
#include "model/Settings.h"

class FirstUseScene : public vantor::StatefulScene {
public:
    using vantor::StatefulScene::init;
    // Builds the layout, moves the mascot into place and wires the three buttons.
    bool init(vantor::SceneState* state) override;
    // The home screen's record: going back from the tutorial game leads home, not here.
    vantor::SceneState* getState() override;

private:
    // Stores level, opens the tutorial game over this scene's record and sends event.
    void choose(UserSkillLevel level, const char* event);
};
