// The game screen's moves: selecting a cell, entering digits and notes, the eraser and the pencil,
// and redrawing the board, the number pad and the mistakes label after each of them.
//
// Index of this file:
// [SECTION] Selection
// [SECTION] Redrawing
// [SECTION] Digits and notes
// [SECTION] Eraser and pencil
#include <cstdlib>

#include "achievements/AchvHelper.h"
#include "engine/input/Touch.h"
#include "engine/render/Label.h"
#include "engine/scene/ActionGroups.h"
#include "engine/scene/ActionIntervals.h"
#include "framework/AttributeValues.h"
#include "framework/FlatButton.h"
#include "framework/Format.h"
#include "framework/NodeHelpers.h"
#include "model/PuzzleStore.h"
#include "screens/game/CellSprite.h"
#include "screens/game/GameScene.h"
#include "screens/game/Metrics.h"
#include "screens/shell/Skin.h"
#include "services/Plumo.h"
#include "services/Sounds.h"
#include "services/Stats.h"
#include "services/UserBehaviorStore.h"

using nlohmann::json;

namespace {

// Integer division sorts coordinates 0 to 8 into three bands, so (4,7) and (5,6) both give (1,2)
// and share a box. It needs on-board cells: -1 / 3 is 0, which would put an off-board cell in the
// first box.
bool sameBox(IVec2 a, IVec2 b) { return a.x / 3 == b.x / 3 && a.y / 3 == b.y / 3; }
// A cell counts as being in the same unit as itself, so a caller that wants only the other cells
// has to exclude it, as flashPeers() does.
bool sameUnit(IVec2 a, IVec2 b) { return a.x == b.x || a.y == b.y || sameBox(a, b); }

void play(Sounds::EffectType effect) { Sounds::playEffect(effect, false); }

}  // namespace

// [SECTION] Selection

bool GameScene::onTouchBegan(engine::Touch*, engine::Event*) { return true; }

// The touch acts on release, and the selection lives in the game state, not in this scene. The
// redraw methods read it back from there, so it must be set before they run.
void GameScene::onTouchEnded(engine::Touch* touch, engine::Event*) {
    const IVec2 cell = Metrics::shared()->getCellIndex(content_->convertToNodeSpace(touch->getLocation()));
    if (!isOnBoard(cell)) return;
    // Repainting is needed only when the selection moves. A second tap on the same cell skips it
    // but still plays the focus animation and is still reported.
    if (!(cell == game_->getSelectedCell())) {
        game_->setSelectedCell(cell);
        updateCells();
        updateNumbers();
    }
    showCellFocusAnim();
    UserBehaviorStore::shared()->onAction(UserBehavior::kSelectCell, {{"pos", cell}});
}

void GameScene::showCellFocusAnim() {
    const IVec2 s = game_->getSelectedCell();
    if (!isOnBoard(s)) return;
    // A given cell is animated from the puzzle's own numbers, before the current value is looked
    // at.
    if (game_->puzzle->getNumber(s) != 0) cells_[cellIndex(s)]->showFocusAnimation();
    const int v = game_->cells[cellIndex(s)];
    if (v == 0) return;
    // The selected cell matches its own value, so it is animated together with its equals. The
    // zero check above keeps an empty selection from animating every empty cell.
    for (int i = 0; i < kCellCount; ++i)
        if (game_->cells[i] == v) cells_[i]->showFocusAnimation();
}

// [SECTION] Redrawing

void GameScene::updateCells() {
    // The whole board is repainted from the game state, so callers change the state first and then
    // call this. It keeps no record of what was drawn before.
    const IVec2 s = game_->getSelectedCell();
    const bool selected = isOnBoard(s);
    // With no selection v is 0, which switches off the equal-digit highlight below; without the v
    // != 0 test there, all empty cells would light up.
    const int v = selected ? game_->cells[cellIndex(s)] : 0;
    for (int i = 0; i < kCellCount; ++i) {
        const IVec2 c = cellAt(i);
        CellSprite* cell = cells_[i];
        const int value = game_->cells[i];
        // The assignment in the condition is intended: a non-zero given is drawn as fixed and
        // never gets the error mark, while other cells show the player's value.
        if (int given = game_->puzzle->getNumber(c)) {
            cell->setFix(given);
        } else {
            cell->setNumber(value);
            cell->setError(game_->hasError(c));
        }
        // The first matching case wins: the selected cell, then its row, column and box, then
        // equal digits elsewhere. With a 7 selected at (4,4), a 7 at (0,8) gets style 3, but a 7
        // at (4,0) gets 4 or 2, depending on hasError(), because it shares x.
        CellSprite::BgStyle bg = CellSprite::BgStyle(0);
        if (selected && c == s) bg = CellSprite::BgStyle(1);
        else if (selected && sameUnit(c, s)) bg = CellSprite::BgStyle(game_->hasError(c) ? 4 : 2);
        else if (v != 0 && value == v) bg = CellSprite::BgStyle(3);
        cell->setBackground(bg);
        if (game_->hasNotes(c)) {
            // The notes are shown first, then updateNotes() restyles some of them, so the two
            // calls must stay in this order.
            cell->showNotes(game_->getNotes(c), v);
            updateNotes(c);
        } else {
            cell->clearNotes();
        }
    }
}

// Gives style 5 to the notes of one cell whose digit already stands in its row, column or box. It
// only reads the game, so the notes themselves stay as the player left them.
void GameScene::updateNotes(IVec2 c) {
    CellSprite* cell = getCell(c);
    if (!cell) return;
    // One bit per digit, with bit d standing for digit d. If 3 and 7 are placed nearby the mask is
    // 8 + 128 = 136; a note 7 tests 128 and is restyled, a note 5 tests 32 and is left alone.
    uint16_t placed = 0;
    for (int i = 0; i < kCellCount; ++i)
        if (game_->cells[i] != 0 && sameUnit(cellAt(i), c)) placed |= uint16_t(1u << game_->cells[i]);
    for (int d : game_->getNotes(c))
        if (placed & (1u << d)) cell->setNoteStyle(d, CellSprite::NoteStyle(5), true);
}

// Brings the number pad in line with the selection, the notes mode and the digits used up. Call it
// after any change to one of these.
void GameScene::updateNumbers() {
    if (!numbers_) return;
    const IVec2 s = game_->getSelectedCell();
    const bool selected = isOnBoard(s);
    // The three values fall back to false, an empty set and 0 when nothing is selected, so the pad
    // then shows no noted digit and no last-cell colouring.
    const bool last = selected && game_->isLastCellInSection(s);
    const DigitSet notes = selected ? game_->getNotes(s) : DigitSet();
    const int answer = selected ? game_->puzzle->getAnswer(s) : 0;
    const json& theme = skin_->json;
    const auto& pad = numbers_->getChildren();
    // The pad's children are taken in order, child 0 being digit 1, so reordering them in the
    // layout would mix up the digits. The second bound covers a pad with fewer than nine children.
    for (int d = 1; d <= 9 && d <= static_cast<int>(pad.size()); ++d) {
        auto* button = dynamic_cast<vantor::FlatButton*>(pad[d - 1]);
        if (!button) continue;
        // A digit whose count has reached 9 has no cell left and its button is hidden. The size
        // test guards the index while the counts are not filled in.
        if (game_->usedNum.size() >= 9 && game_->usedNum[d - 1] == 9) {
            button->setVisible(false);
            continue;
        }
        // Erasing or undoing can bring a used-up digit back, so visibility is restored explicitly.
        // Running actions are stopped so that they cannot go on changing the values set below.
        button->setVisible(true);
        button->stopAllActions();
        // Each of the three looks sets position, background, size and text colour. The same
        // buttons are reused when the mode changes, so a property left out of one branch would
        // keep its value from another.
        if (isNotesOn() && notes.contains(d)) {
            button->setPositionY(50);
            button->setBackground("game/btn_note_number_bg_click.png", engine::Rect(30, 24, 2, 2));
            button->setContentSize({86, 130});
            button->setTextColor(vantor::getColor(theme, "gameNumberColorNoteClick"));
        } else if (isNotesOn()) {
            button->setPositionY(45);
            button->setBackground("game/btn_note_number_bg.png", engine::Rect(15, 15, 2, 2));
            button->setContentSize({72, 106});
            button->setTextColor(vantor::getColor(theme, "gameNumberColorNote"));
        } else {
            // When the selected cell is the last one in a section, every digit except the answer
            // takes the "only" colour, which makes the right one stand out.
            const bool only = last && d != answer;
            button->setTextColor(vantor::getColor(theme, only ? "gameNumberOnlyColor" : "gameNumberColorNormal"));
            button->setPositionY(40);
            button->removeBackground();
            button->setContentSize({72, 116});
        }
    }
}

void GameScene::updateLife() {
    // The 3 is display text only; whether the game is lost is decided by isFailure() in
    // fillNumber().
    if (mistakeLabel_) mistakeLabel_->setString(vantor::format("Mistakes: %1d/%1d", game_->mistakes, 3));
}

// [SECTION] Digits and notes

void GameScene::fillCell(int digit) {
    // Entry point for a digit: it picks between a note and a number, then saves the game and
    // refreshes the pad. The board is repainted inside fillNote() and fillNumber().
    const IVec2 s = game_->getSelectedCell();
    if (!isOnBoard(s)) return;
    const int value = game_->cells[cellIndex(s)];
    // Givens cannot be changed, and entering the digit already there does nothing. Both get a
    // vibration and a click, and return before anything is saved.
    if (game_->puzzle->getNumber(s) != 0 || value == digit) {
        plumo::vibrate();
        play(Sounds::kEffectClick);
        return;
    }
    if (isNotesOn()) {
        // Notes go only into empty cells. With a value in place the key press just clicks, and the
        // value stays.
        if (value == 0) {
            fillNote(s, digit);
            play(Sounds::kEffectFillNote);
        } else {
            play(Sounds::kEffectClick);
        }
    } else {
        fillNumber(s, digit);
    }
    // When fillNumber() has just completed the board, showGameWin() has already dealt with the
    // result, so the game is not saved again here.
    if (!game_->isDone()) PuzzleStore::shared()->saveGame(game_.get());
    updateNumbers();
}

void GameScene::flashPeers(IVec2 c, int digit) {
    for (int i = 0; i < kCellCount; ++i) {
        const IVec2 o = cellAt(i);
        // The cell itself is left out because it is in its own unit and, after a wrong entry, may
        // hold the very digit being searched for.
        if (!(o == c) && game_->cells[i] == digit && sameUnit(o, c)) cells_[i]->showFocusAnimation();
    }
}

void GameScene::fillNote(IVec2 c, int digit) {
    if (!isOnBoard(c)) return;
    // The test has to come before the game changes the note set: the flash is for a note not yet
    // there, pointing at cells that already hold the digit.
    if (!game_->getNotes(c).contains(digit)) flashPeers(c, digit);
    game_->fillNote(c, digit);
    updateCells();
}

// Sends a ripple outwards from the filled cell, each step away adding 0.05 s. With c at (4,4),
// (4,7) in a finished column starts after 0.15 s, and (3,3) in a finished box after 0.05 * (1 + 1)
// = 0.1 s. A cell in two finished sections is started twice, with the same delay.
void GameScene::flashSections(IVec2 c, bool column, bool row, bool box) {
    for (int i = 0; i < kCellCount; ++i) {
        const IVec2 o = cellAt(i);
        if (column && o.x == c.x) cells_[i]->showFillAnimation(0.05f * std::abs(o.y - c.y));
        if (row && o.y == c.y) cells_[i]->showFillAnimation(0.05f * std::abs(o.x - c.x));
        if (box && sameBox(o, c)) cells_[i]->showFillAnimation(0.05f * (std::abs(o.x - c.x) + std::abs(o.y - c.y)));
    }
}

void GameScene::fillNumber(IVec2 c, int digit) {
    // A cell that already holds its answer is locked, so a correct digit cannot be overwritten.
    if (!isOnBoard(c) || game_->matchesAnswer(c)) return;
    // The result of fill() drives the achievement, the sounds and the flash of equal digits, while
    // the vibration asks separately whether the cell now matches its answer.
    const bool ok = game_->fill(c, digit);
    if (ok) AchvHelper::shared()->showFirstStepAchvIfAny(game_.get());
    if (!game_->matchesAnswer(c)) plumo::vibrate();
    updateCells();
    updateLife();
    // Read after the fill, so that the digit just entered counts towards its column, row and box.
    const bool column = game_->isColumnFilled(c.x), row = game_->isRowFilled(c.y), box = game_->isBoxFilled(c);
    // Failure is tested before completion, so an entry that meets both conditions ends the game as
    // lost. Both endings play their own sound, hence the move sounds only in the last branch.
    if (game_->isFailure()) {
        showGameFailure();
    } else if (game_->isDone()) {
        showGameWin();
    } else {
        flashSections(c, column, row, box);
        // One sound per move: a finished section outranks a wrong digit, which outranks a plain
        // fill. While a hint is showing, only the plain fill sound is held back.
        if (column || row || box) play(Sounds::kEffectFillRow);
        else if (!ok) play(Sounds::kEffectWrong);
        else if (!hintShowing_) play(Sounds::kEffectFill);
    }
    if (!ok) flashPeers(c, digit);
    sendMilestones(column || row || box);
}

void GameScene::sendMilestones(bool sectionDone) {
    // The flag is kept in the game, not in the scene, and is set as soon as the event goes out, so
    // one game reports it once.
    if (!game_->firstSection && sectionDone) {
        Stats::onEvent("Game_first_section_" + kindSuffix(), flowParams());
        game_->firstSection = true;
    }
    if (!game_->fillHalf) {
        int startEmpty = 0, empty = 0;
        for (int i = 0; i < kCellCount; ++i) {
            if (game_->puzzle->numbers[i] == 0) ++startEmpty;
            if (game_->cells[i] == 0) ++empty;
        }
        // The division rounds down: a puzzle starting with 51 empty cells reports when 25 are
        // left. Erasing and refilling can reach that count again, and the flag stops a second
        // report.
        if (empty == startEmpty / 2) {
            Stats::onEvent("Game_fill_half_" + kindSuffix(), flowParams());
            game_->fillHalf = true;
        }
    }
}

// Flips the pencil button and its badge, then redraws the pad, whose look depends on the notes
// mode. No cell changes, so the board is not repainted.
void GameScene::toggleNotes() {
    if (!pencilBtn_) return;
    pencilBtn_->setSelected(!pencilBtn_->isSelected());
    if (auto* badge = vantor::findChildById(pencilBtn_, "lebel_pencil")) badge->setVisible(pencilBtn_->isSelected());
    updateNumbers();
}

void GameScene::erase() {
    const IVec2 s = game_->getSelectedCell();
    // Only the erasing depends on a selection; the repaint and the save run either way.
    if (isOnBoard(s)) game_->erase(s);
    updateCells();
    updateNumbers();
    PuzzleStore::shared()->saveGame(game_.get());
}

void GameScene::undo() {
    // An undo may touch cells other than the selected one, so the whole board is redrawn, and the
    // save keeps the stored game in step.
    game_->undo();
    updateCells();
    updateNumbers();
    PuzzleStore::shared()->saveGame(game_.get());
}

// [SECTION] Eraser and pencil

void GameScene::startHoldTimer() {
    // Adds up how long the button is held. It does not reset pressTime_, so the touch handlers set
    // it to zero at the end of each touch. The eraser and the pencil share this counter and the
    // "longPress" key.
    schedule([this](float dt) { pressTime_ += dt; }, 0, "longPress");
}

void GameScene::stopHoldTimer() { unschedule("longPress"); }

void GameScene::bounceIcon(engine::Node* icon, float height) {
    if (!icon) return;
    // 0.08 s is the length of the growing step started on touch down. A tap released after 0.03 s
    // spends the remaining 0.05 s growing to 118 before settling; a longer hold goes straight to
    // the final height.
    if (pressTime_ < 0.08f) {
        icon->runAction(engine::Sequence::create({engine::ResizeTo::create(0.08f - pressTime_, {100, 118}),
                                                  engine::ResizeTo::create(0.06f, {100, 110}),
                                                  engine::ResizeTo::create(0.06f, {100, height})}));
    } else {
        icon->runAction(engine::ResizeTo::create(0.06f, {100, height}));
    }
}

void GameScene::onEraserTouch(engine::Ref*, engine::ui::Widget::TouchEventType type) {
    using Type = engine::ui::Widget::TouchEventType;
    engine::Node* icon = vantor::findChildById(content_, "ic_eraser");
    switch (type) {
    // The press animation ends at height 110 and stays there until the touch ends or is cancelled.
    case Type::BEGAN:
        startHoldTimer();
        if (icon)
            icon->runAction(engine::Sequence::create(
                {engine::ResizeTo::create(0.08f, {100, 118}), engine::ResizeTo::create(0.06f, {100, 110})}));
        break;
    case Type::ENDED:
        play(Sounds::kEffectErase);
        // Erasing happens on release, so a cancelled touch changes nothing in the game.
        if (isOnBoard(game_->getSelectedCell())) game_->erase(game_->getSelectedCell());
        updateCells();
        updateNumbers();
        PuzzleStore::shared()->saveGame(game_.get());
        Stats::onEvent("Eraser_click");
        // The order matters: the timer stops, the press animation is removed so that two resizes
        // do not compete, bounceIcon() reads pressTime_, and only then is it cleared.
        stopHoldTimer();
        if (icon) icon->stopAllActions();
        bounceIcon(icon, 100);
        pressTime_ = 0;
        UserBehaviorStore::shared()->onAction(UserBehavior::kErase, nullptr);
        break;
    case Type::CANCELED:
        stopHoldTimer();
        if (icon) {
            icon->stopAllActions();
            icon->runAction(engine::ResizeTo::create(0.06f, {100, 100}));
        }
        pressTime_ = 0;
        break;
    case Type::MOVED:
        break;
    }
}

void GameScene::onPencilTouch(engine::Ref*, engine::ui::Widget::TouchEventType type) {
    using Type = engine::ui::Widget::TouchEventType;
    engine::Node* icon = vantor::findChildById(content_, "ic_pencil");
    // Taken before any toggle, so it is the height to return to if the touch is cancelled: 110
    // with notes on, 100 with them off.
    const float resting = isNotesOn() ? 110 : 100;
    switch (type) {
    case Type::BEGAN:
        startHoldTimer();
        // With notes on the icon already rests at 110, so the press goes higher, to 123 and then
        // 115, to remain visible.
        if (icon)
            icon->runAction(engine::Sequence::create(
                {engine::ResizeTo::create(0.08f, {100, isNotesOn() ? 123.0f : 118.0f}),
                 engine::ResizeTo::create(0.06f, {100, isNotesOn() ? 115.0f : 110.0f})}));
        break;
    case Type::ENDED:
        play(Sounds::kEffectNoteOn);
        toggleNotes();
        Stats::onEvent("Notes_click");
        stopHoldTimer();
        if (icon) icon->stopAllActions();
        // The mode is asked again because toggleNotes() has just changed it; the value in resting
        // belongs to the old mode.
        bounceIcon(icon, isNotesOn() ? 110 : 100);
        pressTime_ = 0;
        UserBehaviorStore::shared()->onAction(UserBehavior::kNotesSwitch, nullptr);
        break;
    case Type::CANCELED:
        stopHoldTimer();
        if (icon) {
            icon->stopAllActions();
            icon->runAction(engine::ResizeTo::create(0.06f, {100, resting}));
        }
        pressTime_ = 0;
        break;
    case Type::MOVED:
        break;
    }
}
