// The free-hint offer: three hint credits for a rewarded video, offered when a game screen has
// entered, at most once every two hours and only while the player holds few credits.
#pragma once

#include "framework/DialogBase.h"
#include "services/AdManager.h"

class GameFreeHintDialog : public vantor::DialogBase, public AdListener {
public:
    // More credits than this and the offer is not made.
    static constexpr int kMostCredits = 8;
    // Seconds that must have passed (strictly more) since the offer last closed, or since the
    // first launch before it ever closed.
    static constexpr int kWaitSeconds = 7200;

    ~GameFreeHintDialog() override;
    using vantor::DialogBase::init;

    // Whether the offer may be shown now: the three-hints video is loaded, at most 8 credits are
    // held and more than two hours have passed.
    static bool isReady();

    // "layout/game_free_hint_dialog.xml": "btn_video" plays the three-hints video and stays open,
    // "btn_skip" closes; neither the back key nor a touch outside closes it. Sends
    // "Ad_hint3_dialog_show".
    void makeContent() override;
    // Listens for rewards while on the stage.
    void onEnter() override;
    // Stops listening and stores the time: whatever closed the offer, the two-hour wait starts.
    void onExit() override;
    // The three-hints reward closes the offer (the ads manager adds the credits); other units are
    // ignored.
    void onRewardReceived(kAdUnit unit) override;
};
