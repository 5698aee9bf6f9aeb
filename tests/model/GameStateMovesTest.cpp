// Game-state moves on small boards: conflict groups and mistakes, notes cleared by correct
// digits, erasing, undo and its 50-step limit, trial entries and the bare copy.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "model/GameState.h"
#include "tests/model/GameStateTestSupport.h"
#include "tests/support/TestEnv.h"

namespace {

using gs_test::answerAt;
using gs_test::emptyBoard;
using gs_test::makePuzzle;
using gs_test::makeState;

class GameStateFill : public testing_support::EngineTest {};

TEST_F(GameStateFill, WrongDigitWithoutClashFormsOneCellGroup) {
    auto s = emptyBoard();
    // (0, 0) answers 1; 2 clashes with nothing on an empty board.
    EXPECT_FALSE(s->fill(IVec2(0, 0), 2));
    ASSERT_EQ(s->conflict.size(), 1u);
    EXPECT_EQ(s->conflict[0], (std::set<IVec2>{IVec2(0, 0)}));
    EXPECT_EQ(s->mistakes, 1);
    EXPECT_EQ(s->lifePv, 1);
    EXPECT_TRUE(s->hasError(IVec2(0, 0)));
    EXPECT_EQ(s->usedNum[1], 0);  // a wrong entry is not counted
    EXPECT_EQ(s->history.size(), 1u);
}

TEST_F(GameStateFill, ClashGroupsEveryPeerHoldingTheDigit) {
    // (4, 0) answers 5. Rows 0-2 and column 4 are open, but for the given 4 at (4, 8).
    auto s = makeState(makePuzzle([](const IVec2& c) { return c.y < 3 || (c.x == 4 && c.y != 8); }));
    ASSERT_EQ(answerAt(3, 0), 4);
    ASSERT_EQ(s->cells[cellIndex(IVec2(4, 8))], 4);
    // A correct 4 in row 0 entered by the player, then a wrong 4 in its box (the given 4 at
    // (5, 5) shares its column).
    EXPECT_TRUE(s->fill(IVec2(3, 0), 4));
    EXPECT_FALSE(s->fill(IVec2(5, 2), 4));
    ASSERT_EQ(s->conflict.size(), 1u);
    EXPECT_EQ(s->conflict[0], (std::set<IVec2>{IVec2(3, 0), IVec2(5, 2), IVec2(5, 5)}));
    // A wrong 4 at (4, 0): row, box and column peers holding 4, whatever their standing.
    EXPECT_FALSE(s->fill(IVec2(4, 0), 4));
    ASSERT_EQ(s->conflict.size(), 2u);
    EXPECT_EQ(s->conflict[1], (std::set<IVec2>{IVec2(3, 0), IVec2(4, 0), IVec2(5, 2), IVec2(4, 8)}));
    EXPECT_EQ(s->mistakes, 2);
}

TEST_F(GameStateFill, ErasingTheCorrectPeerDissolvesTheGroupButKeepsTheWrongValue) {
    auto s = emptyBoard();
    ASSERT_EQ(answerAt(3, 0), 4);
    s->fill(IVec2(3, 0), 4);
    EXPECT_FALSE(s->fill(IVec2(0, 0), 4));
    EXPECT_TRUE(s->hasError(IVec2(0, 0)));
    // The erased 4 was the first member found: its group goes, the wrong 4 stays unmarked.
    EXPECT_TRUE(s->erase(IVec2(3, 0)));
    EXPECT_TRUE(s->conflict.empty());
    EXPECT_EQ(s->cells[0], 4);
    EXPECT_FALSE(s->hasError(IVec2(0, 0)));
    EXPECT_EQ(s->mistakes, 1);
}

TEST_F(GameStateFill, CorrectDigitIntoAWrongCellDissolvesItsGroup) {
    auto s = emptyBoard();
    s->fill(IVec2(0, 0), 2);
    EXPECT_TRUE(s->fill(IVec2(0, 0), 1));
    EXPECT_TRUE(s->conflict.empty());
    EXPECT_EQ(s->mistakes, 1);
    EXPECT_EQ(s->usedNum[0], 1);
}

TEST_F(GameStateFill, CorrectDigitBesideAWrongCopyCostsNothing) {
    auto s = emptyBoard();
    s->fill(IVec2(0, 0), 4);  // wrong
    ASSERT_EQ(answerAt(3, 0), 4);
    EXPECT_TRUE(s->fill(IVec2(3, 0), 4));
    EXPECT_EQ(s->mistakes, 1);
    EXPECT_EQ(s->conflict.size(), 1u);
}

TEST_F(GameStateFill, GivenCellSameDigitOrNoDigitChangeNothing) {
    auto s = makeState(makePuzzle([](const IVec2& c) { return c.y > 0; }));
    s->notes.set(IVec2(0, 1), {2, 4});
    s->fill(IVec2(0, 1), 4);
    s->notes.set(IVec2(0, 1), {2, 4});  // notes on a filled cell stay untouched by a repeat
    const auto before = *s;
    const struct {
        IVec2 cell;
        int digit;
    } cases[] = {{IVec2(0, 0), 5}, {IVec2(0, 1), 4}, {IVec2(1, 1), 0}, {IVec2(1, 1), 10}, {IVec2(1, 1), -3}};
    for (const auto& c : cases) {
        EXPECT_TRUE(s->fill(c.cell, c.digit));
        EXPECT_EQ(s->cells, before.cells);
        EXPECT_EQ(s->notes, before.notes);
        EXPECT_EQ(s->history.size(), before.history.size());
        EXPECT_EQ(s->mistakes, before.mistakes);
    }
}

TEST_F(GameStateFill, CorrectDigitClearsItsNotesInItsUnitsAndTheNinthEverywhere) {
    // Every 7 is open; the rest is given.
    auto s = makeState(makePuzzle([](const IVec2& c) { return answerAt(c.x, c.y) == 7; }));
    std::vector<IVec2> sevens;
    for (int i = 0; i < 81; ++i)
        if (answerAt(i % 9, i / 9) == 7) sevens.push_back(cellAt(i));
    ASSERT_EQ(sevens.size(), 9u);
    for (int k = 0; k < 8; ++k) {
        // Notes on the last 7-cell and on a given cell in this cell's column.
        IVec2 cell = sevens[k];
        s->notes.set(sevens[8], {3, 7});
        s->notes.set(IVec2(cell.x, (cell.y + 4) % 9), {7});  // a given cell in the same column
        EXPECT_TRUE(s->fill(cell, 7));
        EXPECT_FALSE(s->notes.contains(cell));
        EXPECT_EQ(s->getNotes(IVec2(cell.x, (cell.y + 4) % 9)), DigitSet{});
        // The 7-cells share no unit, so the last one keeps its 7 until the ninth is placed.
        EXPECT_EQ(s->getNotes(sevens[8]), (DigitSet{3, 7}));
    }
    EXPECT_EQ(s->usedNum[6], 8);
    // Before the ninth, a note of 7 far from the last open cell; the ninth clears it too.
    s->notes.set(IVec2(0, 0), {7, 9});
    EXPECT_TRUE(s->fill(sevens[8], 7));
    EXPECT_EQ(s->usedNum[6], 9);
    EXPECT_EQ(s->getNotes(IVec2(0, 0)), DigitSet{9});
    for (auto [cell, digits] : s->notes) EXPECT_FALSE(digits.contains(7)) << cell.x << "," << cell.y;
}

class GameStateErase : public testing_support::EngineTest {};

TEST_F(GameStateErase, EmptyCellWithNotesIsClearedAndUndoable) {
    auto s = emptyBoard();
    s->notes.set(IVec2(2, 2), {1, 5});
    EXPECT_TRUE(s->erase(IVec2(2, 2)));
    EXPECT_FALSE(s->notes.contains(IVec2(2, 2)));
    ASSERT_EQ(s->history.size(), 1u);
    s->undo();
    EXPECT_EQ(s->getNotes(IVec2(2, 2)), (DigitSet{1, 5}));
}

TEST_F(GameStateErase, EmptyCellWithoutNotesRecordsNothing) {
    auto s = emptyBoard();
    EXPECT_FALSE(s->erase(IVec2(2, 2)));
    s->notes.set(IVec2(2, 2), {});
    EXPECT_FALSE(s->erase(IVec2(2, 2)));
    EXPECT_TRUE(s->history.empty());
    EXPECT_TRUE(s->notes.contains(IVec2(2, 2)));
}

TEST_F(GameStateErase, GivenCellStays) {
    auto s = makeState(makePuzzle([](const IVec2& c) { return c.y > 0; }));
    EXPECT_TRUE(s->erase(IVec2(0, 0)));
    EXPECT_EQ(s->cells[0], 1);
    EXPECT_TRUE(s->history.empty());
}

class GameStateUndo : public testing_support::EngineTest {};

TEST_F(GameStateUndo, RestoresValueAndNotesAndKeepsMistakes) {
    auto s = emptyBoard();
    s->notes.set(IVec2(0, 0), {1, 2});
    EXPECT_FALSE(s->fill(IVec2(0, 0), 2));
    s->undo();
    EXPECT_EQ(s->cells[0], 0);
    EXPECT_EQ(s->getNotes(IVec2(0, 0)), (DigitSet{1, 2}));
    EXPECT_TRUE(s->conflict.empty());
    EXPECT_EQ(s->mistakes, 1);
    EXPECT_EQ(s->lifePv, 1);
    EXPECT_TRUE(s->history.empty());
    s->undo();  // nothing left
    EXPECT_EQ(s->getNotes(IVec2(0, 0)), (DigitSet{1, 2}));
}

TEST_F(GameStateUndo, RestoredWrongValueFormsItsGroupAgain) {
    auto s = emptyBoard();
    s->fill(IVec2(0, 0), 2);  // wrong
    s->fill(IVec2(0, 0), 1);  // corrected: group gone
    ASSERT_TRUE(s->conflict.empty());
    s->undo();
    EXPECT_EQ(s->cells[0], 2);
    ASSERT_EQ(s->conflict.size(), 1u);
    EXPECT_TRUE(s->hasError(IVec2(0, 0)));
    EXPECT_EQ(s->mistakes, 1);
}

TEST_F(GameStateUndo, RestoredValueClearsItsDigitFromPeerNotes) {
    auto s = emptyBoard();
    s->fill(IVec2(0, 0), 1);
    s->erase(IVec2(0, 0));
    s->notes.set(IVec2(5, 0), {1, 3});
    s->undo();
    EXPECT_EQ(s->cells[0], 1);
    EXPECT_EQ(s->getNotes(IVec2(5, 0)), DigitSet{3});
}

TEST_F(GameStateUndo, TheFiftyFirstMoveDropsTheOldest) {
    auto s = emptyBoard();
    for (int i = 0; i < 51; ++i) s->fill(cellAt(i), answerAt(i % 9, i / 9));
    EXPECT_EQ(s->history.size(), 50u);
    for (int k = 0; k < 60; ++k) s->undo();
    // Only the first move stays.
    EXPECT_EQ(s->cells[0], 1);
    for (int i = 1; i < 81; ++i) EXPECT_EQ(s->cells[i], 0) << i;
}

class GameStateNotes : public testing_support::EngineTest {};

TEST_F(GameStateNotes, ToggledTwiceLeavesAnEmptyEntry) {
    auto s = emptyBoard();
    s->fillNote(IVec2(3, 4), 6);
    EXPECT_TRUE(s->hasNotes(IVec2(3, 4)));
    s->fillNote(IVec2(3, 4), 6);
    EXPECT_TRUE(s->notes.contains(IVec2(3, 4)));
    EXPECT_FALSE(s->hasNotes(IVec2(3, 4)));
    EXPECT_TRUE(s->getNotes(IVec2(3, 4)).empty());
    EXPECT_EQ(s->history.size(), 2u);
    s->undo();
    EXPECT_EQ(s->getNotes(IVec2(3, 4)), DigitSet{6});
}

TEST_F(GameStateNotes, FillNotesTakesTheCandidatesOfAnEmptyCell) {
    auto s = emptyBoard();
    s->cells[cellIndex(IVec2(1, 0))] = 2;
    s->cells[cellIndex(IVec2(0, 5))] = 3;
    s->fillNotes(IVec2(0, 0));
    EXPECT_EQ(s->getNotes(IVec2(0, 0)), (DigitSet{1, 4, 5, 6, 7, 8, 9}));
    s->fillNotes(IVec2(1, 0));  // holds a value
    EXPECT_FALSE(s->notes.contains(IVec2(1, 0)));
    EXPECT_TRUE(s->history.empty());
}

TEST_F(GameStateNotes, RemovingNotes) {
    auto s = emptyBoard();
    s->removeNotes(IVec2(8, 8), {1});
    EXPECT_TRUE(s->notes.contains(IVec2(8, 8)));  // an empty entry is created
    s->notes.set(IVec2(0, 0), {1, 2, 3});
    s->notes.set(IVec2(4, 0), {2});
    s->notes.set(IVec2(0, 4), {2});
    s->notes.set(IVec2(2, 2), {2});
    s->notes.set(IVec2(4, 4), {2, 3});
    s->removeNotes(IVec2(0, 0), {1, 3});
    EXPECT_EQ(s->getNotes(IVec2(0, 0)), DigitSet{2});
    s->removeCoflictedNotes(IVec2(0, 0), 2);
    for (IVec2 c : {IVec2(0, 0), IVec2(4, 0), IVec2(0, 4), IVec2(2, 2)}) EXPECT_TRUE(s->getNotes(c).empty());
    EXPECT_EQ(s->getNotes(IVec2(4, 4)), (DigitSet{2, 3}));
    EXPECT_FALSE(s->notes.contains(IVec2(1, 0)));  // no entry created
    s->removeNote(3);
    EXPECT_EQ(s->getNotes(IVec2(4, 4)), DigitSet{2});
}

class GameStateTrial : public testing_support::EngineTest {};

TEST_F(GameStateTrial, VirtualFillChecksOnlyWhetherTheDigitFits) {
    auto s = makeState(makePuzzle([](const IVec2& c) { return c.y > 0; }));
    EXPECT_TRUE(s->virtualFill(IVec2(0, 0), 5));  // given: nothing
    EXPECT_EQ(s->cells[0], 1);
    EXPECT_FALSE(s->virtualFill(IVec2(0, 1), 1));  // 1 is in its column
    EXPECT_TRUE(s->virtualFill(IVec2(3, 4), 9));
    EXPECT_EQ(s->cells[cellIndex(IVec2(3, 4))], 9);
    EXPECT_TRUE(s->virtualFill(IVec2(3, 4), 9));  // already holds it
    EXPECT_TRUE(s->history.empty());
    EXPECT_TRUE(s->conflict.empty());
    EXPECT_EQ(s->usedNum[8], 1);  // not recounted
    // 0 is compared like any value: it "occurs" wherever a peer is empty.
    EXPECT_FALSE(s->canFill(IVec2(3, 5), 0));
    EXPECT_FALSE(s->virtualFill(IVec2(3, 4), 0));
    EXPECT_EQ(s->cells[cellIndex(IVec2(3, 4))], 9);
}

TEST_F(GameStateTrial, CopyStateIsBareAndOwnedByTheCaller) {
    auto s = emptyBoard();
    s->fill(IVec2(0, 0), 2);
    s->notes.set(IVec2(5, 5), {4});
    s->setSelectedCell(IVec2(3, 3));
    s->date = 9;
    s->tutorial = true;
    GameState* copy = s->copyState();
    EXPECT_EQ(copy->getReferenceCount(), 1u);
    EXPECT_EQ(copy->puzzle.get(), s->puzzle.get());
    EXPECT_EQ(copy->cells, s->cells);
    EXPECT_EQ(copy->notes, s->notes);
    EXPECT_TRUE(copy->conflict.empty());
    EXPECT_TRUE(copy->history.empty());
    EXPECT_TRUE(copy->usedNum.empty());
    EXPECT_EQ(copy->mistakes + copy->lifePv + copy->date, 0);
    EXPECT_FALSE(copy->tutorial);
    EXPECT_EQ(copy->getSelectedCell(), IVec2(0, 0));
    // Nothing else holds it: releasing it frees it (ASan would catch a double owner).
    copy->release();
}

}  // namespace
