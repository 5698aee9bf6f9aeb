// The diamond-shortage dialog.
#include "screens/shell/NoMoneyDialog.h"

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "framework/FlatButton.h"
#include "framework/NodeHelpers.h"
#include "model/CoinManager.h"
#include "screens/shell/ShopDialog.h"
#include "screens/shell/SkinManager.h"
#include "services/AdManager.h"
#include "services/Stats.h"

void NoMoneyDialog::makeContent() {
    content = makeNodeWithSkin(nullptr, "layout/no_money_dialog.xml");
    if (!content) {
        engine::log("NoMoneyDialog: layout/no_money_dialog.xml could not be built");
        content = engine::Node::create();
    }
    dismissOnBack = true;
    if (auto* more = vantor::findChildById<vantor::FlatButton>(content, "btn_get_more"))
        more->setCallBack([this] { openShop(); });
    if (auto* video = vantor::findChildById<vantor::FlatButton>(content, "btn_ad"))
        video->setCallBack([this] {
            AdManager::shared()->show(kAdUnitGemsShortage);
            dismiss();
        });
    Stats::onEvent("Ad_gems_shortage_show");
    if (auto* back = vantor::findChildById<vantor::FlatButton>(content, "btn_back"))
        back->setCallBack([this] {
            dismiss();
            Stats::onEvent("Diamond_shortage_cancel");
        });
}

ShopDialog* NoMoneyDialog::getShop() const { return shop_; }

void NoMoneyDialog::openShop() {
    Stats::onEvent("Diamond_shortage_diamond_click");
    ShopDialog* shop = vantor::show<ShopDialog>(0.0f);
    if (!shop) return;
    shop_ = shop;
    // The shop leaves the stage also when the whole scene is torn down, and this dialog may be
    // gone or going by then: the callback holds it and acts only while it is still on the stage.
    engine::RefPtr<NoMoneyDialog> self(this);
    shop->setOnExitCallback([self, shop] {
        if (self->shop_ == shop) self->shop_ = nullptr;
        engine::Node* parent = self->getParent();
        if (!self->isRunning() || !parent || !parent->isRunning() || self->isDismissing()) return;
        if (CoinManager::shared()->getCount() > kEnoughCredits) self->dismiss();
    });
}
