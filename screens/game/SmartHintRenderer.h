// The hint walkthrough's frame: a mask over the board that a technique draws its steps on, the
// explanation dialog it pages with, and the commit of the hint at the end.
#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/LayerColor.h"
#include "framework/Format.h"
#include "framework/Strings.h"
#include "model/DigitSet.h"
#include "model/IVec2.h"
#include "model/SmartHint.h"

namespace engine { class Scale9Sprite; }

class CellSprite;
class GameScene;
class SmartHintDialog;

class SmartHintRenderer : public engine::LayerColor {
public:
    SmartHintRenderer() = default;
    ~SmartHintRenderer() override = default;
    using engine::LayerColor::init;

    // The walkthrough of a hint's type, initialised with the hint; null for an unknown type or a
    // layer that cannot be made.
    static SmartHintRenderer* createFor(SmartHint* hint);

    // The layer in the theme's mask colour that swallows every touch and the back key; keeps hint.
    virtual bool init(SmartHint* hint);
    // Puts the layer on the board, opens the dialog and draws the first step. False (and nothing
    // stays on screen) when the dialog cannot be opened.
    virtual bool apply(GameScene* scene);
    // Draws step `step`; the step equal to the page count commits the hint.
    virtual void applyStep(int step) = 0;
    // The dialog's title, localised.
    virtual std::string getTitle() = 0;
    // One explanation text per page, localised and formatted.
    virtual std::vector<std::string> getActions() = 0;

    // Draws a step as the dialog's report of a page does.
    void showStep(int step);
    // The localised name of the hint's unit.
    std::string getTargetGroupName() const;
    // The localised name of a unit kind: column, row, or box for any other value.
    static std::string getGroupName(SmartHint::GroupType group);
    // Lights the hint's rows, columns and boxes: green where the cell holds the hint's number.
    void highlightCells();
    // Completes the notes of every cell and redraws the board.
    void fillNotes();
    // The focus frame around a unit (made on the first call, shown again later).
    void showBorder(SmartHint::GroupType group, IVec2 cell);
    void hideBorder();
    // A pulsing preview of a digit in a cell, and its end (the cell's notes shown again).
    void prefillNumber(IVec2 cell, int digit);
    void clearPrefill(IVec2 cell);
    // Commits the hint: the number into its cell, the board back under the mask's place, the
    // dialog closed, the layer gone, the statistics and achievements told.
    void dismiss();

    // What the technique and the tests read.
    SmartHint* getHint() const { return hint_.get(); }
    int getCurrentStep() const { return currentStep_; }
    SmartHintDialog* getDialog() const { return dialog_; }
    engine::Scale9Sprite* getBorder() const { return border_; }

protected:
    // The cell view at a cell of the board.
    CellSprite* cell(IVec2 c) const;
    // The game state's value at a cell (0 when empty).
    int valueAt(IVec2 c) const;
    // The nine cells of a unit in visiting order: a column from the top, a row from the left, a
    // box row by row; `at` names the unit as the hint's target does.
    static std::vector<IVec2> unitCells(SmartHint::GroupType group, IVec2 at);
    // A page text: the localised text of key formatted with the arguments through the checked
    // formatter, so a translation that does not fit them falls back to English.
    template <class... Args>
    static std::string pageText(const std::string& key, Args... args) {
        if constexpr (sizeof...(Args) == 0) return vantor::L_STR(key);
        else return vantor::format(vantor::L_STR(key), args...);
    }
    // Whether step is drawn going forward (the current step is below it).
    bool forward(int step) const { return currentStep_ < step; }

    GameScene* scene_ = nullptr;
    engine::RefPtr<SmartHint> hint_;
    int currentStep_ = -1;
    engine::Scale9Sprite* border_ = nullptr;
    SmartHintDialog* dialog_ = nullptr;
    bool dismissed_ = false;
};
