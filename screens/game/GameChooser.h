// The new-game menu: a panel of six buttons that slides up over a dimmed screen, offering the
// daily calendar, a new classic game of each difficulty and a restart of the game on screen.
#pragma once

#include "framework/DialogBase.h"
#include "model/Difficulty.h"

class GameState;

class GameChooser : public vantor::DialogBase {
public:
    using vantor::DialogBase::init;

    // Builds the panel from "layout/game_chooser.xml", wires the buttons and hides the banner.
    void makeContent() override;
    // The panel rises from below the screen while the dim fades in, after delay seconds.
    void showEnterAnimation(float delay) override;
    // Reports 1, then the panel drops away while the menu fades out and removes itself.
    void showExitAnimation() override;

    // Hides every child of the panel but the six buttons, sizes the panel and stacks the buttons.
    void fixLayout();
    // Starts a new classic game of the difficulty.
    void startGame(Difficulty difficulty);
    // Closes the menu, reports 0 and opens the game in a new game screen.
    void startGame(GameState* game);

    // The button ids from the top of the panel to the bottom.
    static constexpr const char* kButtonIds[] = {"btn_daily", "btn_easy", "btn_medium",
                                                 "btn_hard", "btn_expert", "btn_restart"};
    static constexpr int kButtonCount = 6;

private:
    void onDaily();
    void onRestart();

    // Whether the banner showed when the menu was built.
    bool bannerWasShowing_ = false;
    // Set when a choice leads to another screen, which then decides about the banner itself.
    bool leaving_ = false;
};
