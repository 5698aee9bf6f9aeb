// The new-game menu's panel, its buttons and its slide animations.
#include "screens/game/GameChooser.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/ActionGroups.h"
#include "engine/scene/ActionInstants.h"
#include "engine/scene/ActionIntervals.h"
#include "framework/FlatButton.h"
#include "framework/NodeHelpers.h"
#include "framework/NodeMaker.h"
#include "framework/SceneReplace.h"
#include "model/GameState.h"
#include "model/PuzzleStore.h"
#include "model/Settings.h"
#include "screens/game/GameScene.h"
#include "screens/shell/ShellGame.h"
#include "screens/shell/ShellLinks.h"
#include "screens/shell/SkinManager.h"
#include "services/AdManager.h"
#include "services/UserBehaviorStore.h"

// Builds the panel in a fixed order: content must exist before the buttons are looked up and
// before fixLayout() and the animations, which use it without a null check.
void GameChooser::makeContent() {
    content = vantor::makeNodeWithXml(nullptr, "layout/game_chooser.xml", SkinManager::shared()->getSkin()->json);
    if (!content) {
        // Without its layout the menu is an empty panel that any touch or the back key closes.
        engine::log("game chooser: layout/game_chooser.xml cannot be built");
        content = engine::Node::create();
    }
    dismissOnTouchOutside = true;
    dismissOnBack = true;
    // The position in kButtonIds decides the action: 0 is the daily calendar, 5 the restart, and 1
    // to 4 become Difficulty 0 to 3, so "btn_hard" at 3 starts Difficulty 2. Reordering the ids or
    // the Difficulty values breaks this pairing.
    for (int i = 0; i < kButtonCount; ++i) {
        auto* button = vantor::findChildById<vantor::FlatButton>(content, kButtonIds[i]);
        if (!button) continue;
        if (i == 0) button->setCallBack([this] { onDaily(); });
        else if (i == kButtonCount - 1) button->setCallBack([this] { onRestart(); });
        else button->setCallBack([this, i] { startGame(static_cast<Difficulty>(i - 1)); });
    }
    fixLayout();
    // Read before hideBanner(), as afterwards the answer would no longer tell whether to bring the
    // banner back in showExitAnimation().
    bannerWasShowing_ = AdManager::shared()->isBannerShowing();
    AdManager::shared()->hideBanner();
}

// Hides the children first and shows the six buttons again one by one. The panel is 110 + 102 * 6
// = 722 high and is placed at half of that, 361, rounded down so that it sits on a whole unit.
void GameChooser::fixLayout() {
    for (engine::Node* child : content->getChildren()) child->setVisible(false);
    const float height = 110 + 102 * kButtonCount;
    content->setContentSize({getContentSize().width, height});
    content->setPositionY(std::floor(height / 2));
    for (int i = 0; i < kButtonCount; ++i) {
        auto* button = vantor::findChildById(content, kButtonIds[i]);
        if (!button) continue;
        button->setVisible(true);
        // Stacks upwards from the last button: "btn_restart" at 87, then 102 more for each one
        // above it, up to "btn_daily" at 597.
        button->setPositionY(static_cast<float>((kButtonCount - 1 - i) * 102 + 87));
    }
}

// Works relative to the place fixLayout() chose: the panel is pushed down by its own height and
// moved back by the same amount, here from 361 to -361 and up again. The dim ends at opacity 102
// of 255, which is 40 percent.
void GameChooser::showEnterAnimation(float delay) {
    const float height = content->getContentSize().height;
    content->setPositionY(content->getPositionY() - height);
    content->runAction(engine::Sequence::create(
        {engine::DelayTime::create(delay), engine::MoveBy::create(0.15f, {0, height})}));
    setOpacity(0);
    runAction(engine::Sequence::create({engine::DelayTime::create(delay), engine::FadeTo::create(0.15f, 102)}));
}

void GameChooser::showExitAnimation() {
    // Reported on each close through this animation; startGame() reports its 0 in addition.
    notifyCallback(1);
    // Closed without a new game: the banner comes back when it was showing before.
    if (!leaving_ && bannerWasShowing_) AdManager::shared()->showBanner();
    content->runAction(engine::MoveBy::create(0.15f, {0, -content->getContentSize().height}));
    runAction(engine::Sequence::create({engine::FadeOut::create(0.15f), engine::RemoveSelf::create(true)}));
}

void GameChooser::startGame(Difficulty difficulty) { startGame(PuzzleStore::shared()->newGame(difficulty)); }

// A null game or a menu already closing is ignored, so a second tap during the exit animation
// cannot start another game. leaving_ is set before dismiss(), because showExitAnimation() reads
// it to decide about the banner.
void GameChooser::startGame(GameState* game) {
    if (!game || isDismissing()) return;
    // Keeps the game alive until the last line has read its puzzle, whatever the callback and the
    // scene change release in between.
    engine::RefPtr<GameState> keep(game);
    leaving_ = true;
    dismiss();
    notifyCallback(0);
    if (PuzzleStore::shared()->loadDraftGame()) UserBehaviorStore::shared()->endSudoku();
    vantor::replaceSceneWithAnim<GameScene>("trans/game_enter", game, false);
    // The difficulty is stored as its enum number, so reordering Difficulty would change what
    // saved values mean.
    Settings::set(Settings::kUsetCurrentLevel, static_cast<int>(game->puzzle->difficulty));
}

void GameChooser::onDaily() {
    if (isDismissing()) return;
    leaving_ = true;
    dismiss();
    GameScene* screen = GameScene::getCurrent();
    if (screen && !screen->getGame()->isDone()) UserBehaviorStore::shared()->endSudoku();
    // The calendar's own way in expects the caller to record the screen it leaves; without a
    // calendar, today's challenge opens in the game screen, which records it itself.
    if (shellLinks().openDailyCalendar) pushRunningSceneState();
    openDailyCalendar("trans/fade_in");
}

// Without a game screen this just closes the menu: leaving_ stays false and a banner that was
// showing returns. With one, the screen is looked up before the menu closes and restarted after
// it.
void GameChooser::onRestart() {
    if (isDismissing()) return;
    GameScene* screen = GameScene::getCurrent();
    if (screen) leaving_ = true;
    dismiss();
    if (screen) screen->restart();
}
