// The diamond counter: a button showing the hint credits that opens the shop when touched. Layouts
// place it as the kind "CoinHud"; reward animations lift it above dialogs and fly diamonds into it.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "engine/scene/Node.h"
#include "framework/DialogBase.h"
#include "model/CoinManager.h"

namespace vantor {
class FlatButton;
}  // namespace vantor

class CoinHud : public engine::Node, public CoinListener {
public:
    // Size of the counter and of its button.
    static constexpr float kWidth = 198;
    static constexpr float kHeight = 78;
    // Local z-order of a counter lifted above the dialogs (at 500).
    static constexpr int kOnTopZOrder = 600;

    // Joins the credit store's listeners.
    CoinHud();
    // Leaves the credit store's listeners (its first entry).
    ~CoinHud() override;

    // The counter that entered the stage last and has not left it, or null.
    static CoinHud* getCurrent();

    // A 198 x 78 counter anchored at its centre: the diamond button with the credit count.
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Shows the credits; credits still flying towards the counter are not counted yet.
    void onCoinChanged() override;
    // Turns touches of the diamond button on or off.
    void setTouchEnabled(bool enabled);
    // The button's centre in world space, where the diamonds fly.
    engine::Vec2 getSparkPosition();
    // The sparkle and the button's bounce when diamonds land.
    void showSpark();
    // true lifts the counter into its scene above the dialogs, keeping its place on screen; false
    // puts it back into the parent it came from.
    void setOnTop(bool onTop);
    // Forgets the shop its button opened (the shop calls it when it leaves the stage).
    void closeShopDialog();
    // Whether a shop opened by the button is remembered.
    bool isShowShopDialog() const { return shopDialog_.get() != nullptr; }

    // Credits already stored but still on their way as flying diamonds: the text leaves them out
    // until landCredits gives them back, so the counter counts up as the diamonds land.
    void holdCredits(int n);
    void landCredits(int n);
    // The number the counter shows.
    int getShownCount() const;

    vantor::FlatButton* getButton() const { return button_; }
    // Whether the counter is lifted out of its own parent.
    bool isOnTop() const { return liftedFrom_.get() != nullptr; }

private:
    // Opens the shop over the running scene and remembers it.
    void openShop();

    vantor::FlatButton* button_ = nullptr;
    engine::RefPtr<engine::Node> liftedFrom_;
    int liftedZOrder_ = 0;
    engine::RefPtr<vantor::DialogBase> shopDialog_;
    int creditsInFlight_ = 0;
};
