// Two dialogs of the game screen that are built but that no screen opens: the way out of a game
// (restart, or back to the home screen or the calendar) and the note on the three lives.
#pragma once

#include "engine/base/RefPtr.h"
#include "framework/DialogBase.h"
#include "screens/game/GameScene.h"

class GameBackDialog : public vantor::DialogBase {
public:
    ~GameBackDialog() override;
    using vantor::DialogBase::init;

    // "layout/game_back_dialog.xml", closed by the back key: "btn_close" closes; "btn_restart"
    // closes and restarts the game screen current when the dialog was built; "btn_back", labelled
    // "Calendar" when the calendar lies below the game on the scene stack and "Home" otherwise,
    // closes and goes back down the stack (home when it is empty).
    void makeContent() override;

    // The game screen noted at building, or null.
    GameScene* getGameScene() const { return game_.get(); }

private:
    engine::RefPtr<GameScene> game_;
};

class GameLifeIntro : public vantor::DialogBase {
public:
    using vantor::DialogBase::init;

    // "layout/life_intro_dialog.xml", closed by "btn_ok" or the back key.
    void makeContent() override;
};
