// The home screen: the mascot, settings, "continue" for the saved classic game, "new game", the
// card of today's daily challenge, the event card with its live countdown, and the tab bar.
#pragma once

#include <string>

#include "engine/input/Event.h"
#include "framework/StatefulScene.h"

class SudokuEvent;
namespace vantor {
class SpineAnimation;
}

class HomeScene : public vantor::StatefulScene {
public:
    HomeScene() = default;
    ~HomeScene() override;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    // The event countdown tick, every second while an event card is bound.
    void update(float dt) override;
    using vantor::StatefulScene::init;
    // Builds the screen; the state holds nothing. False only when the scene cannot be made.
    bool init(vantor::SceneState* state) override;
    // An empty record: restoring it builds a fresh home screen.
    vantor::SceneState* getState() override;
    void onKeyPressed(engine::KeyCode code, engine::Event* event);
    // The back key opens the quit dialog.
    void onKeyReleased(engine::KeyCode code, engine::Event* event);

    // Today's date, its progress and its button text on the daily card.
    void bindDailyCard();
    // The continue button with the saved game's time and difficulty, or hidden with "new game" in
    // its place.
    void updateBtnState();
    // The event card by the current event's state (announced or running).
    void bindEventCard();
    // Shows the event card beside the daily card, or hides it and centres the daily card.
    void updateCardState();
    // Shows seconds on the card's clock and centres the clock's icon and label.
    void updateEventClockTime(long seconds);
    // The still animation now, the first random animation 6 s later.
    void startSudokuAnimation();
    // Cancels the five event notifications.
    void cancelAllEventNotif();

    // Replaces the running scene (the game screen) by a new home screen behind "trans/fade_in".
    // Home is where the shell's ways start, so the records above the first one on the scene
    // stack (the splash's) are dropped: going home and continuing again does not pile them up.
    static HomeScene* openFromGame();

    SudokuEvent* getCurrentEvent() const { return currentEvent_; }
    long getCountdown() const { return countdown_; }

private:
    void onTick();
    void playRandomAnimation(int track);

    vantor::SpineAnimation* sudoku_ = nullptr;
    long countdown_ = 0;
    SudokuEvent* currentEvent_ = nullptr;
    bool announcedNow_ = false;
};
