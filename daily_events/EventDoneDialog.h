// The dialog of an ended event, opened from its cell in the list: its photo large with the won
// pieces, and for a finished event a completion text with a light, for an expired one a button
// to play the next level for credits or to continue the game in progress. Closing flies the
// photo back to its cell.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "framework/DialogBase.h"

class GameState;
class SudokuEvent;

class EventDoneDialog : public vantor::DialogBase {
public:
    // Credits a replay of an expired event's next level costs.
    static constexpr int kReplayPrice = 6;

    EventDoneDialog() = default;
    using vantor::DialogBase::init;
    // Keeps the event and the world point of the cell it came from, and builds the dialog.
    virtual bool init(SudokuEvent* event, engine::Vec2 origin);
    // Builds the content by the event's state.
    void makeContent() override;
    // The photo shrinks back to the cell while the dialog fades out.
    void showExitAnimation() override;
    // Composes the photo with its pieces into "frame".
    void bindEventPic();
    // The celebration: the win sound, the flower particles and a flower falling in.
    void showFlower();

    SudokuEvent* getEvent() const { return event_; }

private:
    void replay();
    void continueGame();
    // Opens the game behind the game screen's transition; false without one.
    bool openGame(GameState* game);

    SudokuEvent* event_ = nullptr;  // not retained: the store's table lives for the whole process
    engine::Vec2 origin_;
    engine::RefPtr<engine::Node> stencil_;  // the layout's "stencil", drawn by the photo's clip
    bool leaving_ = false;
};
