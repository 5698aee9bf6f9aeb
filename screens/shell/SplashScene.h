// The first scene: the mascot and the title for 2.5 s, then the game screen (the first run: the
// mascot's jump into the tutorial game).
#pragma once

#include "framework/StatefulScene.h"

namespace vantor {
class SpineAnimation;
}

class SplashScene : public vantor::StatefulScene {
public:
    ~SplashScene() override;

    using vantor::StatefulScene::init;
    // Builds "layout/splash_scene.xml" and schedules "goHome" 2.5 s later; the state is not read.
    bool init(vantor::SceneState* state) override;
    // An empty record: restoring it shows the splash again.
    vantor::SceneState* getState() override;
    // The first-run jump: the titles fade, the mascot jumps and flies off to the upper left, and
    // the tutorial game opens when the jump animation completes.
    void showGuide();

    // The mascot, or null when the layout has none.
    vantor::SpineAnimation* getMascot() const { return sudoku_; }

private:
    void goHome();
    void onMascotAnimationComplete(const std::string& name);

    vantor::SpineAnimation* sudoku_ = nullptr;
    bool tutorialOpened_ = false;
};
