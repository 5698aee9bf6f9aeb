// The free-hint offer.
#include "screens/game/GameFreeHintDialog.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "framework/FlatButton.h"
#include "framework/NodeHelpers.h"
#include "model/CoinManager.h"
#include "model/Settings.h"
#include "screens/shell/SkinManager.h"
#include "services/Stats.h"

GameFreeHintDialog::~GameFreeHintDialog() { AdManager::shared()->removeListener(this); }

// The three conditions must hold together. Exactly 8 credits still allow the offer, 9 do not.
bool GameFreeHintDialog::isReady() {
    if (!AdManager::shared()->isReady(kAdUnitHint3)) return false;
    if (CoinManager::shared()->getCount() > kMostCredits) return false;
    // Zero stands for an offer that never closed, and the first launch time takes its place. With
    // a stored time of 10000 the offer is refused at 17200, where just 7200 seconds have passed,
    // and allowed from 17201.
    int since = Settings::getInt(Settings::kFreeHintTime, 0);
    if (since == 0) since = Settings::getInt(Settings::kFirstLaunchTime, 0);
    return static_cast<long long>(engine::now()) - since > kWaitSeconds;
}

void GameFreeHintDialog::makeContent() {
    content = makeNodeWithSkin(nullptr, "layout/game_free_hint_dialog.xml");
    if (!content) {
        engine::log("GameFreeHintDialog: layout/game_free_hint_dialog.xml could not be built");
        content = engine::Node::create();
    }
    // The video button does not close the dialog, so a video that ends without its reward leaves
    // the offer open. onRewardReceived() closes it.
    if (auto* video = vantor::findChildById<vantor::FlatButton>(content, "btn_video"))
        video->setCallBack([] { AdManager::shared()->show(kAdUnitHint3); });
    if (auto* skip = vantor::findChildById<vantor::FlatButton>(content, "btn_skip"))
        skip->setCallBack([this] { dismiss(); });
    Stats::onEvent("Ad_hint3_dialog_show");
}

void GameFreeHintDialog::onEnter() {
    vantor::DialogBase::onEnter();
    AdManager::shared()->addListener(this);
}

void GameFreeHintDialog::onExit() {
    AdManager::shared()->removeListener(this);
    vantor::DialogBase::onExit();
    Settings::set(Settings::kFreeHintTime, static_cast<int>(engine::now()));
}

// Closing takes the dialog off the stage, where onExit() stores the time that starts the next
// wait.
void GameFreeHintDialog::onRewardReceived(kAdUnit unit) {
    if (unit == kAdUnitHint3) dismiss();
}
