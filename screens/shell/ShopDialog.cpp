// The diamond shop.
#include "screens/shell/ShopDialog.h"

#include "engine/base/Log.h"
#include "engine/render/Label.h"
#include "framework/FlatButton.h"
#include "framework/NodeHelpers.h"
#include "screens/game/CoinHud.h"
#include "screens/shell/SkinManager.h"
#include "services/Stats.h"

// Shows the diamond shop and borrows the on-stage diamond counter while it is open. Entering the
// stage lifts the counter and blocks its touches; leaving undoes this on the same counter, held by
// reference in between.
void ShopDialog::makeContent() {
    Stats::onEvent("Shop_diamond_show");
    content = makeNodeWithSkin(nullptr, "layout/shop_dialog.xml");
    if (!content) {
        engine::log("ShopDialog: layout/shop_dialog.xml could not be built");
        content = engine::Node::create();
    }
    dismissOnBack = true;
    if (auto* close = vantor::findChildById<vantor::FlatButton>(content, "btn_close"))
        close->setCallBack([this] { dismiss(); });
    if (auto* free = vantor::findChildById<engine::Label>(content, "label_free")) free->setString("10");
    if (auto* freeBtn = vantor::findChildById(content, "btn_free")) freeBtn->setVisible(false);
}

void ShopDialog::onEnter() {
    vantor::DialogBase::onEnter();
    CoinHud* counter = CoinHud::getCurrent();
    // The shop also works without a counter; the member then stays null and the exit has nothing
    // to restore.
    if (!counter) return;
    counter_ = counter;
    counter->setOnTop(true);
    counter->setTouchEnabled(false);
}

void ShopDialog::onExit() {
    vantor::DialogBase::onExit();
    // Moving the reference out ends the loan, while the local one keeps the counter alive through
    // the calls below.
    engine::RefPtr<CoinHud> counter = std::move(counter_);
    if (!counter) return;
    // The counter is told that the shop has closed even when it is already off the stage.
    counter->closeShopDialog();
    // During a scene's tear-down the counter may already be off the stage: leave it alone then.
    if (!counter->isRunning()) return;
    counter->setOnTop(false);
    counter->setTouchEnabled(true);
}
