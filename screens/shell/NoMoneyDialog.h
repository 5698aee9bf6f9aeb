// The diamond-shortage dialog: shown when an action costs more diamonds than the player holds; it
// offers the shop, a video worth 10 diamonds, or cancelling.
#pragma once

#include "framework/DialogBase.h"

class ShopDialog;

class NoMoneyDialog : public vantor::DialogBase {
public:
    // More credits than this after the shop closes the shortage dialog too.
    static constexpr int kEnoughCredits = 10;

    using vantor::DialogBase::init;

    // "layout/no_money_dialog.xml": "btn_get_more" opens the shop over it, "btn_ad" starts the
    // diamonds-shortage video and closes, "btn_back" cancels; the back key closes it without an
    // event. Sends "Ad_gems_shortage_show".
    void makeContent() override;

    // The shop its button opened last and that is still open, or null.
    ShopDialog* getShop() const;

private:
    void openShop();

    ShopDialog* shop_ = nullptr;
};
