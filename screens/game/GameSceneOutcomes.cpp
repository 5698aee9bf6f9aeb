// The game screen's hint button, the end of a game (won or failed), and the places where it
// hands over to the dialogs of other screens.
#include <algorithm>
#include <cstdlib>

#include "achievements/AchvHelper.h"
#include "engine/render/Label.h"
#include "framework/FlatButton.h"
#include "framework/FontHooks.h"
#include "framework/DialogBase.h"
#include "framework/Labels.h"
#include "framework/NodeHelpers.h"
#include "model/PuzzleStore.h"
#include "model/SmartHint.h"
#include "model/SmartHintFinder.h"
#include "screens/game/CellSprite.h"
#include "screens/game/GameFail.h"
#include "screens/game/GameFreeHintDialog.h"
#include "screens/game/GameScene.h"
#include "screens/game/GameWin.h"
#include "screens/shell/ChooseThemeDialog.h"
#include "screens/shell/RateUs.h"
#include "screens/game/WayBack.h"
#include "screens/shell/BackConfirmDialog.h"
#include "screens/shell/ShellLinks.h"
#include "services/AdManager.h"
#include "services/Sounds.h"
#include "services/Stats.h"
#include "services/UserBehaviorStore.h"

void GameScene::onCoinChanged() { updateHintBtn(); }

void GameScene::updateHintBtn() {
    if (!hintBtn_) return;
    auto* label = vantor::findChildById<engine::Label>(hintBtn_, "label_hint_time");
    auto* icon = vantor::findChildById(hintBtn_, "icon_hint_time");
    const int count = CoinManager::shared()->getCount();
    if (icon) icon->setVisible(count < 1);
    if (!label) return;
    label->setVisible(count >= 1);
    if (count >= 1) label->setString(std::to_string(count));
    vantor::setFontSize(label, count < 1 ? 18 : 22);
}

void GameScene::onHintClick() {
    if (hintShowing_) return;
    engine::RefPtr<SmartHint> hint(SmartHintFinder(game_.get()).findHint());  // from the release pool
    if (!hint) return;
    if (CoinManager::shared()->getCount() < 1) {
        AdManager::shared()->show(kAdUnitHint);
        UserBehaviorStore::shared()->onAction(UserBehavior::kHint, {{"Ad", true}});
        return;
    }
    // The credit is spent only once the walkthrough runs: a hint that cannot be shown costs
    // nothing and leaves the selection and the flags as they were.
    const IVec2 selected = game_->getSelectedCell();
    game_->setSelectedCell(IVec2(-9, -9));
    updateCells();
    hintShowing_ = true;
    if (!hint->apply(this)) {
        hintShowing_ = false;
        game_->setSelectedCell(selected);
        updateCells();
        return;
    }
    CoinManager::shared()->use(1);
    game_->hintPv += 1;
    UserBehaviorStore::shared()->onAction(UserBehavior::kHint, {{"Ad", false},
                                                                {"pos", hint->target},
                                                                {"fillNotes", hint->type == SmartHint::kFillAllNotes},
                                                                {"number", hint->number}});
}

void GameScene::showGameWin() {
    won_ = true;
    vantor::show<GameWin>();
    // A game already counted as lost (the failed dialog's "New Game", then played on) is not
    // counted or reported as won as well.
    if (!game_->failureRecorded) {
        PuzzleStore::shared()->saveWon(game_.get());
        Stats::onEvent("Game_finish_" + kindSuffix(), flowParams());
    }
    unscheduleAllCallbacks();
    Sounds::playEffect(Sounds::kEffectWin, false);
    scheduleOnce([](float) { AchvHelper::shared()->showNewAchvIfAny(); }, 1.6f, "showAchv");
    const IVec2 s = game_->getSelectedCell();
    float longest = 0;
    for (int i = 0; i < kCellCount; ++i) {
        const IVec2 c = cellAt(i);
        const float delay = 0.05f * (std::abs(c.x - s.x) + std::abs(c.y - s.y));
        cells_[i]->showFillAnimation(delay);
        longest = std::max(longest, delay);
    }
    scheduleOnce([](float) {
        AdManager::shared()->hideBanner();
        if (RateUs::isReady()) vantor::show<RateUs>(1.0f);
        else AdManager::shared()->show(kAdUnitGameDone);
    }, longest, "showAd");
    scheduleOnce([this](float) {
        if (content_) content_->setVisible(false);
    }, 1.0f, "hideContent");
    UserBehaviorStore::shared()->endSudoku();
}

void GameScene::showGameFailure() {
    Sounds::playEffect(Sounds::kEffectFail, false);
    GameFail* dialog = vantor::show<GameFail>(0.0f);
    unscheduleAllCallbacks();
    if (!dialog) return;
    // The dialog leaves after a revive, a restart or any other way out; the clock runs again
    // unless the screen itself is leaving.
    dialog->setOnExitCallback([this] {
        if (leavingStage_) return;
        updateLife();
        startTimer();
    });
}

void GameScene::openSettings() { ::openSettings(); }
void GameScene::openStatistics() { ::openStatistics(0); }
void GameScene::openThemeChooser() { vantor::show<ChooseThemeDialog>(0.0f); }
void GameScene::openQuitPrompt() { BackConfirmDialog::open(); }
void GameScene::offerFreeHint() {
    if (GameFreeHintDialog::isReady()) vantor::show<GameFreeHintDialog>(0.0f);
}

void GameScene::goBackToOpener() { popSceneOrHome("trans/fade_in"); }
