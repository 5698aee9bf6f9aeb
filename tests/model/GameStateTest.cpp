// Game-state queries: progress, fill count, filled units, candidates, notes, done and failed,
// the last cell of a section, the date name and copying.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "engine/engine.h"
#include "framework/Dates.h"
#include "model/GameState.h"
#include "tests/model/GameStateTestSupport.h"
#include "tests/support/TestEnv.h"

namespace {

using gs_test::answerAt;
using gs_test::emptyBoard;
using gs_test::makePuzzle;
using gs_test::makeState;

class GameStateQueries : public testing_support::EngineTest {};

TEST_F(GameStateQueries, EmptyStateHoldsNothing) {
    GameState s;
    EXPECT_FALSE(s.puzzle);
    EXPECT_TRUE(s.cells.empty());
    EXPECT_TRUE(s.conflict.empty());
    EXPECT_TRUE(s.notes.empty());
    EXPECT_TRUE(s.usedNum.empty());
    EXPECT_TRUE(s.history.empty());
    EXPECT_EQ(s.mistakes + s.event + s.hintPv + s.lifePv, 0);
    EXPECT_EQ(s.elapsed, 0.0f);
    EXPECT_EQ(s.date, 0);
    EXPECT_FALSE(s.tutorial || s.firstSection || s.fillHalf);
    EXPECT_EQ(s.getSelectedCell(), IVec2(0, 0));
}

TEST_F(GameStateQueries, ProgressFillCountAndNewness) {
    // 40 open cells: the first 40 by cell index.
    auto puzzle = makePuzzle([](const IVec2& c) { return cellIndex(c) < 40; });
    auto s = makeState(puzzle);
    EXPECT_TRUE(s->isNew());
    EXPECT_FLOAT_EQ(s->getProgress(), 0.25f);
    EXPECT_EQ(s->getFillCount(), 0);
    EXPECT_EQ(s->getFirstEmptyCell(), IVec2(0, 0));

    // Fill 30 of them (10 stay empty): progress 0.75.
    for (int i = 0; i < 30; ++i) s->cells[i] = answerAt(i % 9, i / 9);
    EXPECT_FALSE(s->isNew());
    EXPECT_EQ(s->getFillCount(), 30);
    EXPECT_FLOAT_EQ(s->getProgress(), 0.75f);
    EXPECT_EQ(s->getFirstEmptyCell(), cellAt(30));

    // Erased again, the game counts as new.
    for (int i = 0; i < 30; ++i) s->cells[i] = 0;
    EXPECT_TRUE(s->isNew());
}

TEST_F(GameStateQueries, ProgressOfAPuzzleWithoutOpenCellsIsAQuarter) {
    auto s = makeState(makePuzzle([](const IVec2&) { return false; }));
    EXPECT_FLOAT_EQ(s->getProgress(), 0.25f);
    EXPECT_TRUE(s->isDone());
    EXPECT_EQ(s->getFirstEmptyCell(), IVec2(0, 0));
}

TEST_F(GameStateQueries, DoneAndFailure) {
    auto s = makeState(makePuzzle([](const IVec2& c) { return c == IVec2(4, 4); }));
    EXPECT_FALSE(s->isDone());
    s->cells[cellIndex(IVec2(4, 4))] = answerAt(4, 4);
    EXPECT_TRUE(s->isDone());
    s->cells[cellIndex(IVec2(4, 4))] = 1 + answerAt(4, 4) % 9;
    EXPECT_FALSE(s->isDone());
    EXPECT_FALSE(s->matchesAnswer(IVec2(4, 4)));
    // A wrong value outside every group is not a wrong entry.
    EXPECT_FALSE(s->hasError(IVec2(4, 4)));

    for (int m : {0, 2}) {
        s->mistakes = m;
        EXPECT_FALSE(s->isFailure()) << m;
    }
    s->mistakes = 3;
    EXPECT_TRUE(s->isFailure());
}

TEST_F(GameStateQueries, UnitsFilledOnlyWithoutWrongEntries) {
    // Row 0 open; fill it with its answers but a wrong digit at (0, 0).
    auto s = makeState(makePuzzle([](const IVec2& c) { return c.y == 0; }));
    for (int x = 1; x < 9; ++x) s->cells[x] = answerAt(x, 0);
    EXPECT_FALSE(s->isRowFilled(0));
    s->cells[0] = 5;  // answer is 1
    EXPECT_TRUE(s->isRowFilled(0));  // wrong, but in no group
    s->conflict.push_back({IVec2(0, 0)});
    EXPECT_FALSE(s->isRowFilled(0));
    EXPECT_FALSE(s->isColumnFilled(0));
    EXPECT_FALSE(s->isBoxFilled(IVec2(2, 2)));
    EXPECT_TRUE(s->isColumnFilled(1));
    EXPECT_TRUE(s->isBoxFilled(IVec2(4, 1)));
    EXPECT_TRUE(s->isRowFilled(1));
}

TEST_F(GameStateQueries, CandidatesOfFilledAndNearlyFullCells) {
    auto s = emptyBoard();
    EXPECT_EQ(s->getCandidates(IVec2(4, 4)), (DigitSet{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // Row holds 1..3, column 4..6, box 7..8: only 9 fits (4, 4).
    s->cells[cellIndex(IVec2(0, 4))] = 1;
    s->cells[cellIndex(IVec2(1, 4))] = 2;
    s->cells[cellIndex(IVec2(8, 4))] = 3;
    s->cells[cellIndex(IVec2(4, 0))] = 4;
    s->cells[cellIndex(IVec2(4, 1))] = 5;
    s->cells[cellIndex(IVec2(4, 8))] = 6;
    s->cells[cellIndex(IVec2(3, 3))] = 7;
    s->cells[cellIndex(IVec2(5, 5))] = 8;
    EXPECT_EQ(s->getCandidates(IVec2(4, 4)), DigitSet{9});
    EXPECT_TRUE(s->canFill(IVec2(4, 4), 9));
    EXPECT_FALSE(s->canFill(IVec2(4, 4), 7));
    // A filled cell has none, and canFill counts the cell's own value.
    EXPECT_TRUE(s->getCandidates(IVec2(3, 3)).empty());
    EXPECT_FALSE(s->canFill(IVec2(3, 3), 7));
}

TEST_F(GameStateQueries, NotesFilledFollowTheAnswerAndWhatStillFits) {
    auto s = emptyBoard();
    // (0, 1) has answer 4; notes {3, 4}: the answer is there and 3 still fits.
    const IVec2 cell(0, 1);
    ASSERT_EQ(answerAt(0, 1), 4);
    s->notes.set(cell, {3, 4});
    EXPECT_TRUE(s->isNotesFilled(cell));
    EXPECT_TRUE(s->hasNotes(cell));
    EXPECT_EQ(s->getNotes(cell), (DigitSet{3, 4}));
    s->cells[cellIndex(IVec2(7, 1))] = 3;  // a 3 in the cell's row
    EXPECT_FALSE(s->isNotesFilled(cell));
    s->notes.set(cell, {5});
    EXPECT_FALSE(s->isNotesFilled(cell));  // answer missing
    // An empty cell without notes is not filled; a filled cell always is.
    EXPECT_FALSE(s->isNotesFilled(IVec2(5, 5)));
    EXPECT_TRUE(s->isNotesFilled(IVec2(7, 1)));
    EXPECT_FALSE(s->isAllNotesFilled());
    // An empty entry is no notes.
    s->notes.set(cell, {});
    EXPECT_FALSE(s->hasNotes(cell));
    EXPECT_TRUE(s->getNotes(cell).empty());
}

TEST_F(GameStateQueries, AllNotesFilledWhenEveryOpenCellNotesItsAnswer) {
    auto s = makeState(makePuzzle([](const IVec2& c) { return c.x == c.y; }));
    EXPECT_FALSE(s->isAllNotesFilled());
    for (int k = 0; k < 9; ++k) s->notes.set(IVec2(k, k), {answerAt(k, k)});
    EXPECT_TRUE(s->isAllNotesFilled());
}

TEST_F(GameStateQueries, LastCellOfItsBox) {
    // Box 4 and all of row 4 and column 4 open; then the box is filled but (4, 4).
    auto s = makeState(makePuzzle([](const IVec2& c) {
        return c.x == 4 || c.y == 4 || (c.x / 3 == 1 && c.y / 3 == 1);
    }));
    const IVec2 centre(4, 4);
    EXPECT_FALSE(s->isLastCellInSection(centre));
    for (int y = 3; y < 6; ++y)
        for (int x = 3; x < 6; ++x)
            if (IVec2(x, y) != centre) s->cells[cellIndex(IVec2(x, y))] = answerAt(x, y);
    EXPECT_TRUE(s->isLastCellInSection(centre));
    // A wrong entry among them spoils the box.
    s->cells[cellIndex(IVec2(3, 3))] = 1 + answerAt(3, 3) % 9;
    s->conflict.push_back({IVec2(3, 3)});
    EXPECT_FALSE(s->isLastCellInSection(centre));
    // A filled cell is never the last cell.
    EXPECT_FALSE(s->isLastCellInSection(IVec2(0, 0)));
}

TEST_F(GameStateQueries, LastCellOfItsRowOrColumn) {
    // Column 6 open: each of its cells is the last one of its row, though the column is empty.
    auto column = makeState(makePuzzle([](const IVec2& c) { return c.x == 6; }));
    EXPECT_TRUE(column->isLastCellInSection(IVec2(6, 2)));
    // Row 5 open: each of its cells is the last one of its column.
    auto row = makeState(makePuzzle([](const IVec2& c) { return c.y == 5; }));
    EXPECT_TRUE(row->isLastCellInSection(IVec2(2, 5)));
    // Two open cells in every unit of (0, 0): rows, columns and the box all still have a gap.
    auto none = makeState(makePuzzle([](const IVec2& c) { return c.x < 2 && c.y < 2; }));
    EXPECT_FALSE(none->isLastCellInSection(IVec2(0, 0)));
}

TEST_F(GameStateQueries, UsedNumSkipsWrongEntries) {
    auto s = emptyBoard();
    s->cells[0] = 1;  // correct
    s->cells[1] = 1;  // wrong, in a group
    s->cells[2] = 5;  // wrong, in no group
    s->conflict.push_back({IVec2(0, 0), IVec2(1, 0)});
    s->resetUsedNum();
    ASSERT_EQ(s->usedNum.size(), 9u);
    EXPECT_EQ(s->usedNum[0], 1);
    EXPECT_EQ(s->usedNum[4], 1);
}

TEST_F(GameStateQueries, UsedNumWithoutGroupsCountsEveryDigitAndNoStrayValue) {
    auto s = emptyBoard();
    s->cells[0] = 1;    // correct
    s->cells[2] = 5;    // wrong, but in no group, so counted
    s->cells[3] = 12;   // not a digit
    s->cells[4] = -3;   // not a digit
    s->cells[80] = 9;
    s->resetUsedNum();
    EXPECT_EQ(s->usedNum, (std::vector<int32_t>{1, 0, 0, 0, 1, 0, 0, 0, 1}));
}

TEST_F(GameStateQueries, DateNameOfDailyGamesOnly) {
    auto s = emptyBoard();
    EXPECT_EQ(s->getDateName(), "");
    setenv("TZ", "UTC", 1);
    tzset();
    std::tm day{};
    day.tm_year = 2024 - 1900;
    day.tm_mon = 2;
    day.tm_mday = 5;
    day.tm_hour = 12;
    s->date = timegm(&day);
    EXPECT_EQ(s->getDateName(), vantor::getAbbrMonthName(3) + " 5");
}

TEST_F(GameStateQueries, CopiesShareThePuzzleAndOwnTheirFields) {
    auto s = emptyBoard();
    s->fill(IVec2(0, 0), 2);
    s->notes.set(IVec2(3, 3), {4});
    s->elapsed = 12.5f;
    s->date = 77;
    s->event = 3;
    s->hintPv = 2;
    s->tutorial = true;
    s->fillHalf = true;
    s->setSelectedCell(IVec2(5, 6));
    unsigned puzzleRefs = s->puzzle->getReferenceCount();

    auto copy = engine::RefPtr<GameState>::adopt(new GameState(*s));
    EXPECT_EQ(copy->puzzle.get(), s->puzzle.get());
    EXPECT_EQ(s->puzzle->getReferenceCount(), puzzleRefs + 1);
    EXPECT_EQ(copy->cells, s->cells);
    EXPECT_EQ(copy->conflict, s->conflict);
    EXPECT_EQ(copy->notes, s->notes);
    EXPECT_EQ(copy->usedNum, s->usedNum);
    EXPECT_EQ(copy->history, s->history);
    EXPECT_EQ(copy->mistakes, 1);
    EXPECT_EQ(copy->lifePv, 1);
    EXPECT_EQ(copy->elapsed, 12.5f);
    EXPECT_EQ(copy->date, 77);
    EXPECT_EQ(copy->event, 3);
    EXPECT_EQ(copy->hintPv, 2);
    EXPECT_TRUE(copy->tutorial && copy->fillHalf && !copy->firstSection);
    EXPECT_EQ(copy->getSelectedCell(), IVec2(5, 6));
    EXPECT_EQ(copy->getReferenceCount(), 1u);

    copy->fill(IVec2(1, 1), 5);
    EXPECT_EQ(s->cells[cellIndex(IVec2(1, 1))], 0);

    GameState assigned;
    assigned = *s;
    EXPECT_EQ(assigned.cells, s->cells);
    EXPECT_EQ(s->puzzle->getReferenceCount(), puzzleRefs + 2);
}

}  // namespace
