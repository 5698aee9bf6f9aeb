// The diamond shop: opened from the diamond counter or the shortage dialog; while it is open the
// counter is drawn above it and cannot open a second shop.
#pragma once

#include "engine/base/RefPtr.h"
#include "framework/DialogBase.h"
#include "screens/game/CoinHud.h"

class ShopDialog : public vantor::DialogBase {
public:
    using vantor::DialogBase::init;

    // Lifts the counter on stage above the shop and turns its touches off.
    void onEnter() override;
    // Puts that counter back and makes it touchable again, when it and its scene are still on the
    // stage (the shop also leaves when its whole scene is torn down).
    void onExit() override;
    // "layout/shop_dialog.xml": "btn_close" closes, "label_free" shows 10, "btn_free" is hidden;
    // the back key closes it. Sends "Shop_diamond_show".
    void makeContent() override;

    // The counter the shop lifted, or null.
    CoinHud* getLiftedCounter() const { return counter_.get(); }

private:
    engine::RefPtr<CoinHud> counter_;
};
