// The page of a running timed event: its name, won levels, the time left, and its jigsaw photo
// with the won pieces uncovered and the next one pulsing; play or continue the next level.
#pragma once

#include <cstdint>

#include "daily_events/JigsawCell.h"
#include "daily_events/SudokuEvent.h"
#include "engine/base/RefPtr.h"
#include "engine/input/Event.h"
#include "framework/StatefulScene.h"
#include "model/IVec2.h"

class SkinManager;

class EventScene : public vantor::StatefulScene {
public:
    EventScene() = default;
    ~EventScene() override;

    void onEnter() override;
    // A screen built after its event's deadline goes back once it is on the stage.
    void onEnterTransitionDidFinish() override;
    // Stops every timer.
    void onExit() override;
    // The countdown tick.
    void update(float dt) override;
    using vantor::StatefulScene::init;
    // Builds the screen from a record holding the event under "state"; false without one.
    bool init(vantor::SceneState* state) override;
    // Builds the screen for the event; false when it is null or the scene cannot be made.
    bool init(SudokuEvent* event);
    // A record holding the event under "state".
    vantor::SceneState* getState() override;
    virtual void onKeyPressed(engine::KeyCode code, engine::Event* event);
    // The back key goes back to the first screen on the scene stack.
    virtual void onKeyReleased(engine::KeyCode code, engine::Event* event);

    // Composes the photo, its won pieces, covers and the pulsing next piece into "jigsaw_view".
    void bindJigsawView();
    // Makes a piece in parent and places and scales it on the parent's grid; null when the
    // piece cannot be made.
    JigsawCell* createJigsawPiece(engine::Node* parent, int index, IVec2 size, JigsawCell::JigsawType type);

    SudokuEvent* getEvent() const { return event_.get(); }
    int64_t getCountdown() const { return countdown_; }
    // The won levels as the screen shows them: the event's count held to 0 … levels.
    int shownFinishCount() const;

private:
    void tick();
    // Leaves through the scene stack once; later calls do nothing.
    void goBack(bool toRoot);

    engine::RefPtr<SudokuEvent> event_;
    SkinManager* theme_ = nullptr;
    int64_t countdown_ = 0;
    bool expiredAtBuild_ = false;
    bool leaving_ = false;
};
