// Walkthroughs of the techniques that work on the notes: hidden subsets, pointing pairs and
// Bowman's bingo with its trial shown on screen only.
#include "model/GameState.h"
#include "screens/game/CellSprite.h"
#include "screens/game/GameScene.h"
#include "screens/game/HintWalkthroughs.h"

// [SECTION] HiddenPairs

std::string HiddenPairs::getTitle() {
    // A subset of any size but 2 or 3 takes the quads title, so default also catches an empty
    // digit list.
    switch (hint_->digits.size()) {
        case 2: return pageText("HIDDEN_PAIRS");
        case 3: return pageText("HIDDEN_TRIPLES");
        default: return pageText("HIDDEN_QUADS");
    }
}

// The three texts are pages 0 to 2. applyStep(3) lies past them and is the commit.
std::vector<std::string> HiddenPairs::getActions() {
    const std::string list = vantor::join(hint_->digits.begin(), hint_->digits.end(), ",");
    return {pageText("HIDDEN_PAIRS_STEP1", getTargetGroupName()), pageText("HIDDEN_PAIRS_STEP2", list),
            pageText("HIDDEN_PAIRS_STEP3", list, getTargetGroupName())};
}

// Sorts each cell of the target unit by comparing its notes, as they stand in the game, with the
// hint's digits. The kinds are worked out afresh on each call, so they follow the notes: once the
// notes change, a cell may fall into another kind.
template <class Fn>
void HiddenPairs::foreachCell(Fn fn) const {
    const DigitSet subset(hint_->digits);
    GameState* game = scene_->getGame();
    for (const IVec2& c : unitCells(hint_->groupType, hint_->target)) {
        int kind = 2;
        // The value is tested first, so a filled cell is kind 0 whatever its notes. Otherwise a
        // cell is kind 1 when no note lies outside the subset: with subset {2,7}, notes {2,7} or
        // {2} give 1, while {2,5,7} leaves the bit of 5 and gives 2. An empty cell without notes
        // leaves no bit either and so gets 1.
        if (valueAt(c) != 0) kind = 0;
        else if ((game->getNotes(c).mask() & ~subset.mask()) == 0) kind = 1;
        fn(c, kind);
    }
}

void HiddenPairs::highlightCells1() {
    showBorder(hint_->groupType, hint_->target);
    foreachCell([this](IVec2 c, int kind) {
        if (CellSprite* sprite = cell(c))
            sprite->setHighlightStyle(kind == 1 ? CellSprite::kHighlightGreen : CellSprite::kHighlightWhite);
    });
}

// Repeats the cell colours of page 0, so it also works when coming back from page 2. A kind 1 cell
// has no note outside the subset, so marking its whole note set blue marks subset digits alone.
void HiddenPairs::highlightCells2() {
    GameState* game = scene_->getGame();
    foreachCell([this, game](IVec2 c, int kind) {
        CellSprite* sprite = cell(c);
        if (!sprite) return;
        sprite->setHighlightStyle(kind == 1 ? CellSprite::kHighlightGreen : CellSprite::kHighlightWhite);
        if (kind == 1) sprite->highlightNotes(game->getNotes(c), CellSprite::kNoteBlue);
    });
}

// Builds on page 1: the blue notes stay and the subset digits turn red in the cells of kind 2, the
// ones that removeImpossibleNotes will change.
void HiddenPairs::highlightCells3() {
    highlightCells2();
    const DigitSet subset(hint_->digits);
    foreachCell([this, subset](IVec2 c, int kind) {
        if (kind != 2) return;
        if (CellSprite* sprite = cell(c)) sprite->highlightNotes(subset, CellSprite::kNoteRed);
    });
}

void HiddenPairs::removeImpossibleNotes() {
    const DigitSet subset(hint_->digits);
    GameState* game = scene_->getGame();
    // The kind is ignored here, the notes alone decide. With subset {2,7}, a cell with {2,5,7} has
    // 5 outside the subset and is cut to {5}; a cell with {2,7} or {2} is one of the subset's own
    // cells and keeps its notes.
    foreachCell([&](IVec2 c, int) {
        const DigitSet notes = game->getNotes(c);
        if (!notes.empty() && (notes.mask() & ~subset.mask())) game->removeNotes(c, subset);
    });
    // The game's notes have changed by now, so the cells are refreshed from it before the hint
    // closes.
    scene_->updateCells();
    dismiss();
}

void HiddenPairs::applyStep(int step) {
    // Going back, the note colours of the later page must go first, because highlightCells1 and
    // highlightCells2 set cell colours but do not reset note marks. Without this the red of page 2
    // would stay on page 1, and the blue of page 1 on page 0. The page's own marks are drawn
    // afterwards.
    if (step < 3 && !forward(step))
        foreachCell([this](IVec2 c, int) {
            if (CellSprite* sprite = cell(c)) sprite->clearNoteHighlight();
        });
    switch (step) {
        case 0: highlightCells1(); break;
        case 1: highlightCells2(); break;
        case 2: highlightCells3(); break;
        case 3: removeImpossibleNotes(); break;
        default: break;
    }
}

// [SECTION] PointingPairs

std::string PointingPairs::getTitle() { return pageText("POINTING_PAIRS"); }

// The source is the unit that confines the digit, the target the one that loses it. The three
// texts are pages 0 to 2, and applyStep(3) commits.
std::vector<std::string> PointingPairs::getActions() {
    const std::string source = getGroupName(getSourceType());
    const std::string target = getGroupName(hint_->groupType);
    return {pageText("POINTING_PAIRS_STEP1", source), pageText("POINTING_PAIRS_STEP2", digit(), source, target),
            pageText("POINTING_PAIRS_STEP3", source, digit(), digit(), target)};
}

// The hint's groupType is the target unit. If that is a row or column, the source must be a box;
// if it is a box, the source is the line the hint lists, a column when columns is filled and a row
// otherwise. For groupType kBox with columns {4}, the source is column 4.
SmartHint::GroupType PointingPairs::getSourceType() const {
    if (hint_->groupType != SmartHint::kBox) return SmartHint::kBox;
    return hint_->columns.empty() ? SmartHint::kRow : SmartHint::kColumn;
}

// Gives 0 when the hint lists no digit, so that the first element is not read from an empty set.
int PointingPairs::digit() const { return hint_->digits.empty() ? 0 : *hint_->digits.begin(); }

namespace {

// The cells of a unit of a pointing-pairs hint and the cell that names it.
IVec2 unitAt(const SmartHint& hint, SmartHint::GroupType group) {
    // Boxes are numbered 0 to 2 each way, so three times the index is the box's top left cell: box
    // (1,2) gives cell (3,6). For a row or column, the cell at 0 on the other axis names the unit.
    // A missing list falls back to index 0.
    if (group == SmartHint::kBox) {
        const IVec2 box = hint.boxes.empty() ? IVec2(0, 0) : hint.boxes[0];
        return IVec2(3 * box.x, 3 * box.y);
    }
    if (group == SmartHint::kRow) return IVec2(0, hint.rows.empty() ? 0 : hint.rows[0]);
    return IVec2(hint.columns.empty() ? 0 : hint.columns[0], 0);
}

}  // namespace

std::vector<IVec2> PointingPairs::sourceCells() const {
    return unitCells(getSourceType(), unitAt(*hint_, getSourceType()));
}

std::vector<IVec2> PointingPairs::targetCells() const {
    return unitCells(hint_->groupType, unitAt(*hint_, hint_->groupType));
}

// Tests membership of the source unit alone. It means "in both units" because the callers pass
// cells taken from targetCells().
bool PointingPairs::inIntersection(IVec2 c) const {
    for (const IVec2& s : sourceCells())
        if (s == c) return true;
    return false;
}

// Colours the whole source unit from the game's notes: green where the digit is still a note,
// white elsewhere. It changes no note marks, so those of page 1 must be cleared beforehand.
void PointingPairs::doStep0() {
    const SmartHint::GroupType source = getSourceType();
    showBorder(source, unitAt(*hint_, source));
    GameState* game = scene_->getGame();
    for (const IVec2& c : sourceCells())
        if (CellSprite* sprite = cell(c))
            sprite->setHighlightStyle(game->getNotes(c).contains(digit()) ? CellSprite::kHighlightGreen
                                                                          : CellSprite::kHighlightWhite);
}

// Adds to page 0 rather than redrawing it. The crossing cells keep the colour doStep0 gave them
// and get the digit in blue; the rest of the target unit turns white.
void PointingPairs::doStep1() {
    for (const IVec2& c : targetCells()) {
        CellSprite* sprite = cell(c);
        if (!sprite) continue;
        if (inIntersection(c)) sprite->highlightNotes(DigitSet{digit()}, CellSprite::kNoteBlue);
        else sprite->setHighlightStyle(CellSprite::kHighlightWhite);
    }
}

// Marks in red the same cells that doStep3 will strip of the digit, so the two conditions must
// stay alike.
void PointingPairs::doStep2() {
    for (const IVec2& c : targetCells())
        if (!inIntersection(c))
            if (CellSprite* sprite = cell(c)) sprite->highlightNotes(DigitSet{digit()}, CellSprite::kNoteRed);
}

// The commit: the digit leaves the target unit's notes outside the crossing. The game is changed
// first, then the cells are refreshed from it, then the hint closes.
void PointingPairs::doStep3() {
    GameState* game = scene_->getGame();
    for (const IVec2& c : targetCells())
        if (!inIntersection(c)) game->removeNotes(c, DigitSet{digit()});
    scene_->updateCells();
    dismiss();
}

// Takes back doStep1 and nothing more: the blue marks in the crossing and the white of the other
// target cells. The red of page 2 is undoStep2's work, so pages have to be left one at a time.
void PointingPairs::undoStep1() {
    for (const IVec2& c : targetCells()) {
        CellSprite* sprite = cell(c);
        if (!sprite) continue;
        if (inIntersection(c)) sprite->clearNoteHighlight();
        else sprite->setHighlightStyle(CellSprite::kHighlightNone);
    }
}

void PointingPairs::undoStep2() {
    for (const IVec2& c : targetCells())
        if (!inIntersection(c))
            if (CellSprite* sprite = cell(c)) sprite->clearNoteHighlight();
}

void PointingPairs::applyStep(int step) {
    switch (step) {
        case 0:
            // The undo comes before the repaint, so doStep0 has the last word on the source unit's
            // colours.
            if (!forward(step)) undoStep1();
            doStep0();
            break;
        case 1:
            // Coming back from page 2, the blue notes and white cells of page 1 are still on the
            // board, so removing the red is enough.
            if (forward(step)) doStep1();
            else undoStep2();
            break;
        case 2: doStep2(); break;
        case 3: doStep3(); break;
        default: break;
    }
}

// [SECTION] BowmansBingo

std::string BowmansBingo::getTitle() { return pageText("BOWMANS_BINGO"); }

// wrongNumber is the digit being tried and number the answer. There are five texts for pages 0 to
// 4; applyStep(5) closes the hint.
std::vector<std::string> BowmansBingo::getActions() {
    const int trial = hint_->wrongNumber;
    return {pageText("BOWMANS_BINGO_STEP1", trial), pageText("BOWMANS_BINGO_STEP2", trial),
            pageText("BOWMANS_BINGO_STEP3"), pageText("BOWMANS_BINGO_STEP4"),
            pageText("BOWMANS_BINGO_STEP5", trial)};
}

bool BowmansBingo::isPeer(IVec2 c) const {
    const IVec2 t = hint_->target;
    // The trial cell would match its own row, column and box, so it is ruled out first. For a
    // target of (4,7) the box is (1,2), and (3,6) is a peer through the box although it shares
    // neither row nor column.
    if (c == t) return false;
    const int column = hint_->columns.empty() ? t.x : hint_->columns[0];
    const int row = hint_->rows.empty() ? t.y : hint_->rows[0];
    const IVec2 box = hint_->boxes.empty() ? IVec2(t.x / 3, t.y / 3) : hint_->boxes[0];
    return c.x == column || c.y == row || (c.x / 3 == box.x && c.y / 3 == box.y);
}

void BowmansBingo::writeTrialDigit() {
    if (CellSprite* sprite = cell(hint_->target)) {
        // The view is emptied before the digit goes in, since page 0 left two notes there. The
        // game's own cell is not touched.
        sprite->clear();
        sprite->setNumber(hint_->wrongNumber);
    }
}

void BowmansBingo::markTrial() {
    for (int i = 0; i < kCellCount; ++i) {
        const IVec2 c = cellAt(i);
        if (c == hint_->target) continue;
        CellSprite* sprite = cell(c);
        if (!sprite) continue;
        auto removed = hint_->removedNotes.find(c);
        auto written = hint_->writtenNumbers.find(c);
        // A cell can be in both maps. The struck notes are coloured first and the written digits
        // second, so a digit found in both ends up yellow.
        if (removed != hint_->removedNotes.end()) {
            sprite->setHighlightStyle(CellSprite::kHighlightWhite);
            for (int d : removed->second) sprite->setNoteStyle(d, CellSprite::kNoteRed, false);
        }
        if (written != hint_->writtenNumbers.end()) {
            sprite->setHighlightStyle(CellSprite::kHighlightWhite);
            for (int d : written->second) sprite->setNoteStyle(d, CellSprite::kNoteYellow, false);
        }
    }
}

// Has to run after markTrial, which would turn a clash cell white again if that cell is also in
// one of its maps.
void BowmansBingo::markClash() {
    for (const auto& [c, d] : hint_->clashCells)
        if (CellSprite* sprite = cell(c)) {
            sprite->setHighlightStyle(CellSprite::kHighlightGreen);
            sprite->setNoteStyle(d, CellSprite::kNoteBlue, false);
        }
}

// Gives pages 0 and 4 a known start, whichever page came before: colours and note marks go from
// the other cells, and the trial cell is left empty for the caller to fill.
CellSprite* BowmansBingo::lightTrialCellOnly() {
    CellSprite* trial = nullptr;
    for (int i = 0; i < kCellCount; ++i) {
        const IVec2 c = cellAt(i);
        CellSprite* sprite = cell(c);
        if (!sprite) continue;
        if (c == hint_->target) {
            sprite->clear();
            sprite->setHighlightStyle(CellSprite::kHighlightWhite);
            trial = sprite;
        } else {
            sprite->setHighlightStyle(CellSprite::kHighlightNone);
            sprite->clearNoteHighlight();
        }
    }
    return trial;
}

void BowmansBingo::doStep0() {
    if (CellSprite* sprite = lightTrialCellOnly()) {
        sprite->setNoteStyle(hint_->number, CellSprite::kNoteRed, false);
        sprite->setNoteStyle(hint_->wrongNumber, CellSprite::kNoteBlue, false);
    }
}

// Sets the colour of each cell but the trial cell outright, so it needs no undo when coming back
// from page 2, whose marks may lie outside the peers.
void BowmansBingo::doStep1() {
    GameState* game = scene_->getGame();
    for (int i = 0; i < kCellCount; ++i) {
        const IVec2 c = cellAt(i);
        CellSprite* sprite = cell(c);
        if (!sprite) continue;
        if (c == hint_->target) {
            writeTrialDigit();
        } else if (isPeer(c)) {
            sprite->setHighlightStyle(CellSprite::kHighlightWhite);
            const DigitSet notes = game->getNotes(c);
            for (int d : notes) {
                CellSprite::NoteStyle style = CellSprite::kNoteNormal;
                // The trial digit is red in the peers. In a cell of two notes the other digit is
                // yellow, as it would be the one left: with trial 4, {4,9} shows 4 red and 9
                // yellow, while {4,6,9} shows 4 red and the rest normal.
                if (d == hint_->wrongNumber) style = CellSprite::kNoteRed;
                else if (notes.size() == 2) style = CellSprite::kNoteYellow;
                sprite->setNoteStyle(d, style, false);
            }
        } else {
            sprite->setHighlightStyle(CellSprite::kHighlightNone);
            sprite->clearNoteHighlight();
        }
    }
}

void BowmansBingo::doStep2() {
    writeTrialDigit();
    markTrial();
}

void BowmansBingo::doStep3() { markClash(); }

// Page 4 wiped the marks from the board, so they are laid down again in the order of the pages:
// white peers, the trial digit, the trial's marks and last the clash, which must lie on top.
void BowmansBingo::undoStep4() {
    for (int i = 0; i < kCellCount; ++i)
        if (isPeer(cellAt(i)))
            if (CellSprite* sprite = cell(cellAt(i))) sprite->setHighlightStyle(CellSprite::kHighlightWhite);
    writeTrialDigit();
    markTrial();
    markClash();
}

void BowmansBingo::doStep4() {
    lightTrialCellOnly();
    // The refresh comes before the two notes below are styled, so that it cannot draw over them.
    scene_->updateCells();
    // The real board again, with the trial's verdict kept on the trial cell: the tried digit
    // struck in red and the answer as a plain note, as the page's text says.
    if (CellSprite* sprite = cell(hint_->target)) {
        sprite->setNoteStyle(hint_->number, CellSprite::kNoteNormal, false);
        sprite->setNoteStyle(hint_->wrongNumber, CellSprite::kNoteRed, false);
    }
}

void BowmansBingo::applyStep(int step) {
    switch (step) {
        case 0: doStep0(); break;
        case 1: doStep1(); break;
        case 2: doStep2(); break;
        case 3:
            // Going forward, the marks of page 2 are still in place and the clash is simply added.
            // Coming back from page 4 they are gone and have to be rebuilt.
            if (forward(step)) doStep3();
            else undoStep4();
            break;
        case 4: doStep4(); break;
        case 5:
            // This walkthrough writes nothing to the game, so refreshing the cells from it is
            // enough to end the trial.
            scene_->updateCells();
            dismiss();
            break;
        default: break;
    }
}
