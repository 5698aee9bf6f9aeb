// Walkthroughs of the techniques that fix one digit in one cell, and of the filling of notes.
#include <algorithm>

#include "model/GameState.h"
#include "screens/game/CellSprite.h"
#include "screens/game/GameScene.h"
#include "screens/game/HintWalkthroughs.h"

namespace {

// Accepts a null view, so callers can pass the result of cell() straight on.
void styleCell(CellSprite* sprite, CellSprite::HighlightStyle style) {
    if (sprite) sprite->setHighlightStyle(style);
}

}  // namespace

// [SECTION] LastFreeCell

std::string LastFreeCell::getTitle() { return pageText("LAST_FREE_CELL"); }

// Two texts, pages 0 and 1. applyStep(2) closes the hint.
std::vector<std::string> LastFreeCell::getActions() {
    return {pageText("LAST_FREE_CELL_STEP1", getTargetGroupName()), pageText("LAST_FREE_CELL_STEP2", hint_->number)};
}

void LastFreeCell::applyStep(int step) {
    const IVec2 target = hint_->target;
    switch (step) {
        case 0:
            if (forward(step)) {
                highlightCells();
            } else {
                // Takes back what page 1 added: the border, the digit shown in the target and its
                // white colour. The rest of page 0's highlighting was not touched by page 1 and is
                // not drawn again.
                hideBorder();
                clearPrefill(target);
                styleCell(cell(target), CellSprite::kHighlightNormal);
            }
            break;
        case 1:
            showBorder(hint_->groupType, target);
            prefillNumber(target, hint_->number);
            styleCell(cell(target), CellSprite::kHighlightWhite);
            break;
        case 2: dismiss(); break;
        default: break;
    }
}

// [SECTION] LastRemainingCell

std::string LastRemainingCell::getTitle() { return pageText("LAST_REMAINING_CELL"); }

// Three texts, pages 0 to 2. applyStep(3) closes the hint.
std::vector<std::string> LastRemainingCell::getActions() {
    return {pageText("LAST_REMAINING_CELL_STEP1"),
            pageText("LAST_REMAINING_CELL_STEP2", getTargetGroupName(), hint_->number),
            pageText("LAST_REMAINING_CELL_STEP3", hint_->number)};
}

void LastRemainingCell::applyStep(int step) {
    const IVec2 target = hint_->target;
    switch (step) {
        case 0:
            if (forward(step)) {
                highlightCells();
            } else {
                // Page 1 added just the border and the white target, so these two are reversed.
                // The prefilled digit belongs to page 2 and is cleared on the way back to page 1.
                hideBorder();
                styleCell(cell(target), CellSprite::kHighlightNormal);
            }
            break;
        case 1:
            if (forward(step)) {
                showBorder(hint_->groupType, target);
                styleCell(cell(target), CellSprite::kHighlightWhite);
            } else {
                // The border and the white target from the first pass are still there; page 2
                // added the digit alone.
                clearPrefill(target);
            }
            break;
        case 2: prefillNumber(target, hint_->number); break;
        case 3: dismiss(); break;
        default: break;
    }
}

// [SECTION] LastPossibleNumber

std::string LastPossibleNumber::getTitle() { return pageText("LAST_POSSIBLE_NUMBER"); }

std::vector<std::string> LastPossibleNumber::getActions() {
    // The eight excluded digits for the second text: for the answer 5 the list reads
    // 1,2,3,4,6,7,8,9.
    std::vector<int> others;
    for (int d = 1; d <= 9; ++d)
        if (d != hint_->number) others.push_back(d);
    return {pageText("LAST_POSSIBLE_NUMBER_STEP1"),
            pageText("LAST_POSSIBLE_NUMBER_STEP2", vantor::join(others.begin(), others.end(), ",")),
            pageText("LAST_POSSIBLE_NUMBER_STEP3", hint_->number, hint_->number)};
}

// The three units overlap, so some cells are styled more than once, which does no harm as the
// colour is the same. In highlightCells2, where a second visit would matter, the overlap has to be
// avoided.
void LastPossibleNumber::highlightCells1() {
    const IVec2 t = hint_->target;
    for (int x = 0; x < 9; ++x) styleCell(cell(IVec2(x, t.y)), CellSprite::kHighlightWhite);
    for (int y = 0; y < 9; ++y) styleCell(cell(IVec2(t.x, y)), CellSprite::kHighlightWhite);
    for (const IVec2& c : unitCells(SmartHint::kBox, t)) styleCell(cell(c), CellSprite::kHighlightWhite);
}

void LastPossibleNumber::highlightCells2() {
    const IVec2 t = hint_->target;
    // Holds the excluded digits that have no green cell yet. The answer is taken out at the start,
    // as no cell should stand for it.
    DigitSet left = DigitSet::fromMask(DigitSet::kAll);
    left.erase(hint_->number);
    auto visit = [&](IVec2 c) {
        const int value = valueAt(c);
        // The first cell found with a digit turns green and uses the digit up; later cells with
        // the same digit turn white. If 7 is in both the row and the column, the row's cell is the
        // green one, because the row is walked first.
        if (left.contains(value)) {
            left.erase(value);
            styleCell(cell(c), CellSprite::kHighlightGreen);
        } else {
            styleCell(cell(c), CellSprite::kHighlightWhite);
        }
    };
    for (int x = 0; x < 9; ++x) visit(IVec2(x, t.y));
    for (int y = 0; y < 9; ++y) visit(IVec2(t.x, y));
    // Box cells in the target's row or column were visited above. A second visit would find their
    // digit already used up and turn a green cell white.
    for (const IVec2& c : unitCells(SmartHint::kBox, t))
        if (c.x != t.x && c.y != t.y) visit(c);
}

void LastPossibleNumber::applyStep(int step) {
    const IVec2 target = hint_->target;
    switch (step) {
        case 0:
            showBorder(hint_->groupType, target);
            // Covers the same cells that highlightCells2 colours, so the green of page 1 is
            // painted over when coming back.
            highlightCells1();
            if (!forward(step)) scene_->updateCells();
            break;
        case 1:
            // Starts from the full digit set on each call, so the same cells turn green whether
            // the page is reached forwards or backwards.
            highlightCells2();
            if (!forward(step)) clearPrefill(target);
            break;
        case 2: prefillNumber(target, hint_->number); break;
        case 3: dismiss(); break;
        default: break;
    }
}

// [SECTION] FillAllNotes

std::string FillAllNotes::getTitle() { return pageText("FILL_NOTES"); }

std::vector<std::string> FillAllNotes::getActions() {
    return {pageText("FILL_NOTES_STEP1"), pageText("FILL_NOTES_STEP2")};
}

// Asks the game afresh on each call. Pages 0 and 1 change views only, so both get the same cells
// as the commit.
std::vector<IVec2> FillAllNotes::openCells() const {
    std::vector<IVec2> open;
    GameState* game = scene_->getGame();
    for (int i = 0; i < kCellCount; ++i)
        if (!game->isNotesFilled(cellAt(i))) open.push_back(cellAt(i));
    return open;
}

void FillAllNotes::applyStep(int step) {
    GameState* game = scene_->getGame();
    switch (step) {
        case 0:
            for (const IVec2& c : openCells()) {
                CellSprite* sprite = cell(c);
                if (!sprite) continue;
                if (forward(step)) sprite->setHighlightStyle(CellSprite::kHighlightWhite);
                else sprite->showNotes(game->getNotes(c), 0);
            }
            break;
        case 1:
            for (const IVec2& c : openCells()) {
                const DigitSet candidates = game->getCandidates(c);
                const DigitSet notes = game->getNotes(c);
                if (CellSprite* sprite = cell(c))
                    sprite->prefillNotes(candidates, DigitSet::fromMask(notes.mask() & ~candidates.mask()));
            }
            break;
        case 2:
            // The list is built once, before the loop starts, so filling a cell's notes does not
            // disturb the walk. This is the step that changes the game; the views are refreshed
            // from it afterwards.
            for (const IVec2& c : openCells()) game->fillNotes(c);
            scene_->updateCells();
            dismiss();
            break;
        default: break;
    }
}

// [SECTION] ObviousSingle

std::string ObviousSingle::getTitle() { return pageText("OBVIOUS_SINGLE"); }

// Two texts, pages 0 and 1. applyStep(2) closes the hint.
std::vector<std::string> ObviousSingle::getActions() {
    return {pageText("OBVIOUS_SINGLE_STEP1"), pageText("OBVIOUS_SINGLE_STEP2", hint_->number)};
}

void ObviousSingle::applyStep(int step) {
    const IVec2 target = hint_->target;
    switch (step) {
        case 0:
            // The border and the white target are set in both directions; the way back only has to
            // remove the digit that page 1 showed.
            showBorder(hint_->groupType, target);
            styleCell(cell(target), CellSprite::kHighlightWhite);
            if (!forward(step)) clearPrefill(target);
            break;
        case 1: prefillNumber(target, hint_->number); break;
        case 2: dismiss(); break;
        default: break;
    }
}

// [SECTION] HiddenSingle

std::string HiddenSingle::getTitle() { return pageText("HIDDEN_SINGLE"); }

// Three texts, pages 0 to 2. applyStep(3) closes the hint.
std::vector<std::string> HiddenSingle::getActions() {
    return {pageText("HIDDEN_SINGLE_STEP1", getTargetGroupName()), pageText("HIDDEN_SINGLE_STEP2", hint_->number),
            pageText("HIDDEN_SINGLE_STEP3", hint_->number)};
}

void HiddenSingle::applyStep(int step) {
    const IVec2 target = hint_->target;
    CellSprite* sprite = cell(target);
    GameState* game = scene_->getGame();
    switch (step) {
        case 0:
            if (forward(step)) {
                for (const IVec2& c : unitCells(hint_->groupType, target)) styleCell(cell(c), CellSprite::kHighlightWhite);
                showBorder(hint_->groupType, target);
            } else if (sprite) {
                // Draws the target's notes anew from the game to drop the blue mark of page 1. The
                // border and the white unit stay from the first pass.
                sprite->showNotes(game->getNotes(target), 0);
            }
            break;
        case 1:
            if (!sprite) break;
            if (!forward(step)) {
                // Page 2 put the digit in the target, so it is removed and the notes are drawn
                // again. This must come before the highlight below, which marks one of those
                // notes.
                sprite->clearPrefillNumber();
                sprite->showNotes(game->getNotes(target), 0);
            }
            // Runs in both directions, since coming back the notes have just been redrawn without
            // their mark.
            sprite->highlightNotes(DigitSet{hint_->number}, CellSprite::kNoteBlue);
            break;
        case 2: prefillNumber(target, hint_->number); break;
        case 3: dismiss(); break;
        default: break;
    }
}
