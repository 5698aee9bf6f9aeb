// The tutorial overlay of the first game: the mascot and his caption lead the player through three
// cells of the tutorial puzzle, one box, one row and one column, while every touch goes to it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/input/Event.h"
#include "engine/scene/Node.h"
#include "model/IVec2.h"
#include "screens/game/Metrics.h"

namespace engine {
class Label;
class Scale9Sprite;
class Sprite;
class Touch;
}  // namespace engine

namespace vantor {
class FlatButton;
class SpineAnimation;
}  // namespace vantor

class CellSprite;
class GameScene;
class GameState;
struct Skin;

class GameGuide : public engine::Node {
public:
    // Shape of the focus frame.
    enum GroupType : int { kColumn = 0, kRow = 1, kBox = 2, kSingle = 3 };

    // The three cells the tutorial fills, with their answers.
    static constexpr IVec2 kBoxCell{4, 4}, kRowCell{7, 4}, kColumnCell{7, 7};
    static constexpr int kBoxDigit = 5, kRowDigit = 2, kColumnDigit = 8;
    // The last step; a touch there ends the tutorial.
    static constexpr int kLastStep = 7;

    GameGuide();
    ~GameGuide() override;

    using engine::Node::init;
    // Builds "layout/game_guide.xml" over the game screen, hides its controls and pauses it.
    bool init(GameScene* screen, GameState* game, const std::vector<CellSprite*>& cells, engine::Node* numberPad);

    // Takes every touch while the overlay is on the stage.
    void onEnter() override;
    void onExit() override;
    // Accepts every touch.
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    // Advances the steps when the touch is the one the step waits for.
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);

    // [SECTION] Steps
    // Enter steps 0 to 7: each reports "Tutorial_step_N", sets the step and shows what it asks for
    // (0 greets, 1/3/5 reveal a unit and point at its empty cell, 2/4/6 raise the number to enter,
    // 7 praises).
    void showStep0();
    void showStep1();
    void showStep2();
    void showStep3();
    void showStep4();
    void showStep5();
    void showStep6();
    void showStep7();
    // Brings back the board and the controls, resumes the game screen and removes the overlay.
    void finish();
    // The skip button: reports the step and finishes.
    void skip();

    // [SECTION] What the steps are made of
    // After delay: shows the mascot and plays name on track 1; a non-looping one is followed by
    // the idle loop.
    void showMrQuilloAnim(const std::string& name, bool loop, float delay);
    // After delay: the caption with the text of the string key, with or without its arrow.
    void showCaption(const std::string& key, bool arrow, float delay);
    // After delay: the focus frame around the column, row, box or cell of cell.
    void showBorder(GroupType type, IVec2 cell, float delay);
    // After delay: the pointing finger at position.
    void showFinger(engine::Vec2 position, float delay);
    // The digit's button grows and bobs; the others shrink and dim.
    void showHighlightNumber(int digit);
    // Every button back to its resting size and colour (the pad reset).
    void hideHighlightNumber();
    // The nine buttons fade in at their resting size, or fade out.
    void showNumbers();
    void hideNumbers();
    // The cells of cell's box, row or column fade in outwards from cell.
    void showCellBoxWithAnim(IVec2 cell);
    void showCellRowWithAnim(IVec2 cell);
    void showCellColWithAnim(IVec2 cell);
    // Enters the digit with the completion ripple of every unit it completes; records and saves nothing.
    void fillNumber(IVec2 cell, int digit);
    // Input waits until callback has run delay seconds later.
    void runDelayed(std::function<void()> callback, float delay);
    // Kept for layouts of other steps; no step uses them.
    void showCells(const std::vector<int>& indices);
    void hideCells(const std::vector<int>& indices);
    void highLightCell(IVec2 cell);
    void hideBorder();
    void hideFinger();
    void hideCaption();
    void showStartOnCaption(const std::string& key);

    // [SECTION] What tests and tools read
    // The current step, -1 before step 0; whether a touch is taken now; the overlay's parts.
    int getStep() const { return step_; }
    bool isInputReady() const { return inputReady_; }
    vantor::SpineAnimation* getMascot() const { return mascot_; }
    engine::Scale9Sprite* getCaption() const { return caption_; }
    engine::Label* getText() const { return text_; }
    engine::Scale9Sprite* getBorder() const { return border_; }
    engine::Sprite* getFinger() const { return finger_; }
    vantor::FlatButton* getSkipButton() const { return skip_; }
    // The world point the finger's tip rests on in the current step (where the player should tap).
    engine::Vec2 getFingerTarget() const { return fingerTarget_; }
    // The pad's button of a digit 1 to 9, or null.
    vantor::FlatButton* getNumberButton(int digit) const;

    // Where the finger sits relative to the centre of the cell it points at, per target cell.
    static engine::Vec2 fingerOffset(IVec2 cell);

private:
    void enterStep(int step);
    // Steps 2, 4 and 6: the unit's frame and the finger gone, the digit to enter raised on the pad.
    void showDigitStep(int step, int digit, const char* captionKey);
    void showAllCellsFading(bool in, float duration);
    bool hitsCell(const engine::Vec2& location, IVec2 cell) const;
    bool hitsNumber(const engine::Vec2& location, int digit) const;
    // The cell's centre in world space.
    engine::Vec2 cellCentre(IVec2 cell) const;
    // The theme's mascot animation name under key ("" when missing).
    std::string themeName(const char* key) const;

    GameScene* screen_ = nullptr;
    GameState* game_ = nullptr;
    engine::Node* content_ = nullptr;
    Metrics metrics_;
    Skin* skin_ = nullptr;
    vantor::SpineAnimation* mascot_ = nullptr;
    engine::Scale9Sprite* caption_ = nullptr;
    engine::Label* text_ = nullptr;
    vantor::FlatButton* skip_ = nullptr;
    engine::Scale9Sprite* border_ = nullptr;
    engine::Sprite* finger_ = nullptr;
    std::vector<CellSprite*> cells_;
    engine::Node* numbers_ = nullptr;
    int step_ = -1;
    bool inputReady_ = true;
    bool finished_ = false;
    engine::Vec2 fingerTarget_;
};
