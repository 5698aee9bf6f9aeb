// The splash scene.
#include "screens/shell/SplashScene.h"

#include "engine/scene/ActionGroups.h"
#include "engine/scene/ActionIntervals.h"
#include "engine/scene/Director.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "framework/NodeHelpers.h"
#include "framework/SpineAnimation.h"
#include "model/PuzzleStore.h"
#include "model/Settings.h"
#include "screens/shell/ShellGame.h"
#include "screens/shell/ShellTheme.h"
#include "services/AdManager.h"

namespace {
// Shows the splash layout, waits 2.5 s on a timer, then hands over to a game screen through
// goHome. While the first-use setting is true, which is also its default, goHome calls showGuide,
// and the tutorial opens from the skeleton's completion listener. Otherwise the draft game is
// resumed, or a new one is started at the stored level. tutorialOpened_ keeps a second completion
// from opening the tutorial again.
constexpr const char* kLoadingAnimation = "initial_01_loading";
constexpr const char* kJumpAnimation = "initial_03_jump";
}  // namespace

// The listener set in showGuide captures this, so it is detached before the scene's memory goes.
SplashScene::~SplashScene() {
    if (sudoku_ && sudoku_->skeleton) sudoku_->skeleton->setCompleteListener(nullptr);
}

bool SplashScene::init(vantor::SceneState* state) {
    if (!vantor::StatefulScene::init(state)) return false;
    buildShellLayout(this, "layout/splash_scene.xml");
    sudoku_ = vantor::findChildById<vantor::SpineAnimation>(this, "anim_sudoku");
    scheduleOnce([this](float) { goHome(); }, 2.5f, "goHome");
    AdManager::shared()->hideBanner();
    return true;
}

vantor::SceneState* SplashScene::getState() { return vantor::makeState<SplashScene>(); }

void SplashScene::goHome() {
    if (Settings::getBool(Settings::kFirstUse, true)) {
        showGuide();
        return;
    }
    PuzzleStore* store = PuzzleStore::shared();
    GameState* game = store->loadDraftGame();
    if (!game) game = store->newGame(static_cast<Difficulty>(Settings::getInt(Settings::kUsetCurrentLevel, 0)));
    openGameScene(game, "trans/splash_to_home", true);
}

void SplashScene::showGuide() {
    for (const char* id : {"subtitle", "label_sudoku"})
        if (engine::Node* title = vantor::findChildById(this, id)) title->runAction(engine::FadeOut::create(0.3f));
    if (sudoku_) {
        if (engine::SkeletonAnimation* skeleton = sudoku_->skeleton) {
            skeleton->setMix(kLoadingAnimation, kJumpAnimation, 0.1f);
            skeleton->setAnimation(1, kJumpAnimation, false);
            skeleton->setCompleteListener(
                [this](const engine::SkeletonAnimation::TrackEntry& entry) { onMascotAnimationComplete(entry.animationName); });
        }
        // Off the screen to the upper left along a curve that rises first.
        float h = engine::Director::shared().getVisibleSize().height;
        engine::Vec2 p = sudoku_->getPosition();
        engine::BezierConfig curve;
        curve.endPosition = engine::Vec2(-458, h / 2 - 340 + 798);
        // The control points lie 1/7 and 2/3 of the way to x = -458, and each y is computed from
        // the x just set, so x must come first. From p.x = 542 the first is x ≈ 399, y ≈ p.y +
        // 507, and the second x ≈ -125, y ≈ p.y + 50.
        curve.controlPoint1.x = p.x + (-458 - p.x) / 7;
        curve.controlPoint1.y = p.y + 250 + 0.6427882f * curve.controlPoint1.x;
        curve.controlPoint2.x = p.x + (-458 - p.x) / 1.5f;
        curve.controlPoint2.y = p.y + 130 + 0.6427882f * curve.controlPoint2.x;
        // The flight starts 0.43 s into the jump and ends at 1.23 s; the tutorial waits for the
        // jump animation, not for this action.
        sudoku_->runAction(engine::Sequence::create({engine::DelayTime::create(0.43f), engine::BezierTo::create(0.8f, curve)}));
    }
    // Without a skeleton no jump can complete; the tutorial must not wait for one.
    bool canComplete = sudoku_ && sudoku_->skeleton;
    // Cleared as the jump starts: a player who closes the app mid-flight gets a game next time.
    Settings::set(Settings::kFirstUse, false);
    if (!canComplete) onMascotAnimationComplete(kJumpAnimation);
}

void SplashScene::onMascotAnimationComplete(const std::string& name) {
    // The listener belongs to the whole skeleton, so completions of other animations arrive here
    // too and are dropped by name.
    if (name != kJumpAnimation || tutorialOpened_) return;
    tutorialOpened_ = true;
    openGameScene(PuzzleStore::shared()->newTutorialGame(), "trans/game_enter", true);
}
