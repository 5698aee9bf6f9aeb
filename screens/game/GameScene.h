// The play screen: the board of 81 cells, the number pad, the notes, eraser and hint buttons, the
// time and mistakes labels and the buttons to the other dialogs; built from a game in progress and
// restorable from the scene stack.
#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/input/Event.h"
#include "engine/ui/Widget.h"
#include "framework/StatefulScene.h"
#include "model/CoinManager.h"
#include "model/GameState.h"
#include "model/IVec2.h"

namespace engine {
class DrawNode;
class Label;
class Node;
class Touch;
}  // namespace engine

namespace vantor {
class FlatButton;
}

class CellSprite;
class GameGuide;
struct Skin;

class GameScene : public vantor::StatefulScene, public CoinListener {
public:
    GameScene() = default;
    ~GameScene() override;

    // The running scene when it is a game screen, else null (null during a scene transition too).
    static GameScene* getCurrent();

    // [SECTION] Building and the scene stack
    // Builds the screen for the game. forTheme: rebuilt after a theme change, so the cells do not
    // play their enter animation and no new recording of the game is opened.
    virtual bool init(GameState* game, bool forTheme);
    // Re-creates the screen from its scene-stack record {"state", "isNodeOn"}.
    bool init(vantor::SceneState* state) override;
    using vantor::StatefulScene::init;
    // The record that re-creates this screen: the game and whether notes mode is on.
    vantor::SceneState* getState() override;

    // [SECTION] Engine hooks
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void onExitTransitionDidStart() override;
    // The one-second tick: adds dt to the elapsed time and shows it.
    void update(float dt) override;

    // Refreshes the hint button's badge after the credit count changed.
    void onCoinChanged() override;

    // [SECTION] Input
    // Claims every touch.
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    // Selects the touched cell.
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    // Nothing; the back key acts when released.
    virtual void onKeyPressed(engine::KeyCode code, engine::Event* event);
    // The back keys run the back action.
    virtual void onKeyReleased(engine::KeyCode code, engine::Event* event);

    // [SECTION] Outcomes
    // The puzzle is solved.
    virtual void showGameWin();
    // The third mistake was made.
    virtual void showGameFailure();
    // The hint button was pressed.
    void onHintClick();
    // Shows the credit count on the hint button, or its icon when there is none.
    void updateHintBtn();

    // [SECTION] Lifecycle
    // Saves the game as the game in progress.
    void saveState();
    // Stops the clock, hides the cells under the pause overlay; nothing when already paused or the
    // game is over.
    void pauseGame();
    // Shows the cells again and restarts the clock.
    void resumeGame();
    // Counts an unfinished game as lost and opens the same puzzle afresh.
    void restart();
    // Rebuilds the screen for the same game after a theme change.
    void restartBySkin();
    // The back button and back key: saves and pauses, then the quit prompt, or back to the screen
    // that opened a daily challenge.
    void onClickBackCallBack();
    // The on-screen back button: for a daily challenge the back action above; for a classic or
    // event game (the tutorial game too) it saves, reports "Game_cancel_normal" and goes home.
    void onClickBackButton();
    // Shows (fading in) or hides the groups "info_hud", "info_container" and "btn_container".
    void showOperatingUI();
    void hideOperatingUI();

    // [SECTION] Board and pad
    // The cell view at a board cell, or null outside the board.
    CellSprite* getCell(IVec2 cell);
    // Whether notes mode is on (the pencil button's selected state).
    bool isNotesOn() const;
    // Redraws all 81 cells from the game: digits, errors, backgrounds and notes.
    void updateCells();
    // Shows in the error colour the notes of a cell whose digit stands in its row, column or box.
    void updateNotes(IVec2 cell);
    // Redraws the number pad for the selected cell and notes mode.
    void updateNumbers();
    // Shows the mistakes count.
    void updateLife();
    // Focus ripples on the selected given and on every cell showing the selected digit.
    void showCellFocusAnim();
    // A digit pressed on the pad, on the selected cell.
    void fillCell(int digit);
    // Toggles one note of a cell.
    void fillNote(IVec2 cell, int digit);
    // Enters a digit into a cell with every consequence (mistakes, flashes, sounds, analytics, end).
    void fillNumber(IVec2 cell, int digit);
    // Switches notes mode.
    void toggleNotes();
    // Erases the selected cell; undoes the last step. Both redraw and save.
    void erase();
    void undo();
    // Touch events of the eraser and the pencil buttons.
    void onEraserTouch(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onPencilTouch(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    // Building steps of init.
    void fixLayout();
    void drawGrids();
    void createCells();
    void showCellEnterAnim();

    // [SECTION] What the walkthroughs, the tutorial and the dialogs read
    GameState* getGame() const { return game_.get(); }
    // The node "content", parent of the cells and the grid.
    engine::Node* getContent() const { return content_; }
    const std::vector<CellSprite*>& getCells() const { return cells_; }
    // The node whose first nine children are the digit buttons.
    engine::Node* getNumberPad() const { return numbers_; }
    // Set while a hint walkthrough runs; it silences the ordinary fill sound.
    void setHintShowing(bool showing) { hintShowing_ = showing; }
    bool isHintShowing() const { return hintShowing_; }
    bool isWon() const { return won_; }
    bool isRestored() const { return restored_; }
    // Whether the screen is on its way out (exit transition started, or left).
    bool isLeavingStage() const { return leavingStage_; }
    GameGuide* getGuide() const { return guide_; }
    // The tutorial overlay has ended and left the screen.
    void onGuideFinished(GameGuide* guide);

    // The name of the pause overlay.
    static constexpr const char* kPauseOverlayName = "_touch";

protected:
    bool isTutorialStart() const;
    // Puts a game of a finished or failed record aside for a new one; null when none can be made.
    static GameState* gameToRestore(GameState* recorded);
    // The suffix of game-flow events by kind of game: "daily", "event" or "normal".
    std::string kindSuffix() const;
    // {"d", "lifePv", "hintPv", "duration"} of the game now.
    nlohmann::json flowParams() const;
    void wireButtons();
    void showTitle();
    void startTimer();
    // The release bounce of the eraser and pencil icons towards 100 x height.
    void bounceIcon(engine::Node* icon, float height);
    void startHoldTimer();
    void stopHoldTimer();
    // Flashes c's completed column, row and box outwards from c.
    void flashSections(IVec2 cell, bool column, bool row, bool box);
    // The first-section and half-filled analytics of a move into cell.
    void sendMilestones(bool sectionDone);
    // Runs the focus ripple on every cell of cell's row, column and box (cell itself excluded)
    // whose value is digit.
    void flashPeers(IVec2 cell, int digit);

    // Where the screen hands over to the dialogs and overlays of other screens.
    void openSettings();
    void openStatistics();
    void openThemeChooser();
    void openQuitPrompt();
    void startTutorial();
    void offerFreeHint();
    // Back to the screen that opened a daily challenge.
    void goBackToOpener();

    bool hintShowing_ = false;
    engine::Node* content_ = nullptr;
    engine::Label* mistakeLabel_ = nullptr;
    engine::Label* timeLabel_ = nullptr;
    vantor::FlatButton* pencilBtn_ = nullptr;
    vantor::FlatButton* hintBtn_ = nullptr;
    vantor::FlatButton* newBtn_ = nullptr;
    vantor::FlatButton* backBtn_ = nullptr;
    vantor::FlatButton* statisBtn_ = nullptr;
    vantor::FlatButton* themeBtn_ = nullptr;
    vantor::FlatButton* setBtn_ = nullptr;
    std::vector<CellSprite*> cells_;
    Skin* skin_ = nullptr;
    GameGuide* guide_ = nullptr;
    float pressTime_ = 0;
    bool restored_ = false;
    bool won_ = false;
    engine::RefPtr<GameState> game_;

    engine::Node* numbers_ = nullptr;
    // The buttons moved onto the pause overlay, each with the parent it came from.
    std::vector<std::pair<engine::Node*, engine::Node*>> pausedButtons_;
    bool listening_ = false;
    // Set from the start of the exit transition (or the exit) until the screen enters again: a
    // dialog leaving with the screen must not restart its clock.
    bool leavingStage_ = false;
};
