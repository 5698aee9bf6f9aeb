// The failed dialog: revive by a rewarded video, restart the puzzle, or leave by kind of game (the
// daily calendar, the first screen of the scene stack for an event game, the new-game menu).
#pragma once

#include "engine/base/RefPtr.h"
#include "framework/DialogBase.h"
#include "services/AdManager.h"

class GameState;

class GameFail : public vantor::DialogBase, public AdListener {
public:
    using vantor::DialogBase::init;
    ~GameFail() override;

    // The node name of the dialog on its scene.
    static constexpr const char* kName = "game_fail";

    // "layout/game_fail.xml" with its three buttons wired; reports "Ad_revive_show".
    void makeContent() override;
    // Listens for ad rewards while on stage.
    void onEnter() override;
    void onExit() override;
    // The back keys are swallowed: the dialog cannot be closed with them.
    void onKeyReleased(engine::KeyCode code, engine::Event* event) override;
    using vantor::DialogBase::onKeyReleased;
    // The revive video's reward: one mistake taken back, the revival recorded, the dialog closed.
    // Rewards of other units are ignored.
    void onRewardReceived(kAdUnit unit) override;

    // The running game screen's game, or null when none is running.
    GameState* getCurrentGame() const;
    // Closes the dialog and restarts the puzzle on the running game screen.
    void restart();
    // The failure analytics event of the game by kind.
    void logFailEvent();

    // The next button's actions by kind of game.
    void onCalendarClick();
    void onHomeClick();
    void onNewGameClick();

private:
    // The failed game as it stood when the dialog was built.
    engine::RefPtr<GameState> game_;
};
