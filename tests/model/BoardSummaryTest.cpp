// The value summary of the hint search: built from the cells, kept in line cell by cell, and the
// game state's copy of it, which must follow every way the cells can change.
#include <gtest/gtest.h>

#include <random>

#include "model/BoardSummary.h"
#include "model/GameState.h"
#include "model/SmartHint.h"
#include "model/SmartHintFinder.h"
#include "tests/model/GameStateTestSupport.h"
#include "tests/support/TestEnv.h"

namespace {

using gs_test::answerAt;
using gs_test::makePuzzle;
using gs_test::makeState;

// Compares through the summary's own operator==. Used inside EXPECT_TRUE, a mismatch shows up as a
// plain false and not as a dump of two summaries.
bool same(const BoardSummary& a, const BoardSummary& b) { return a == b; }

// Builds the answers row by row: index i is column i % 9 of row i / 9, so index 40 is (4, 4). The
// cells and answers arrays of the tests below share this order.
std::vector<int32_t> solvedGrid() {
    std::vector<int32_t> answers(81);
    for (int i = 0; i < 81; ++i) answers[size_t(i)] = answerAt(i % 9, i / 9);
    return answers;
}

TEST(BoardSummary, MasksCountsAndCandidatesOfASmallBoard) {
    std::vector<int32_t> answers = solvedGrid(), cells(81, 0);
    cells[0] = answers[0];  // placed 1 at (0, 0)
    cells[1] = 7;           // a wrong number at (1, 0): held, not placed
    BoardSummary s;
    ASSERT_TRUE(s.load(cells.data(), answers.data()));
    EXPECT_FALSE(s.open[0]);
    EXPECT_TRUE(s.open[1]);
    EXPECT_EQ(s.rowPlaced[0], DigitSet::bit(1));
    EXPECT_EQ(s.rowValues[0], DigitSet::bit(1) | DigitSet::bit(7));
    // Only a right answer closes a cell. The 7 at (1, 0) leaves that cell open, so row, column and
    // box 0 each go from 9 open cells to 8.
    EXPECT_EQ(s.openInUnit[BoardSummary::kRowUnit + 0], 8);
    EXPECT_EQ(s.openInUnit[BoardSummary::kColumnUnit + 0], 8);
    EXPECT_EQ(s.openInUnit[BoardSummary::kBoxUnit + 0], 8);
    EXPECT_EQ(s.candidates[1], 0);  // holds a value
    // Cell 2 is empty and sees both values in its row, so 1 and 7 drop out, the wrong 7 included.
    // That leaves 2, 3, 4, 5, 6, 8 and 9.
    EXPECT_EQ(s.candidates[2], DigitSet::kAll & ~(DigitSet::bit(1) | DigitSet::bit(7)));
    EXPECT_EQ(s.possible[0], 0);  // solved
    // Here only placed digits are struck out: the 1 goes, while the wrong 7 rules nothing out. The
    // cell's own wrong value does not empty the mask either, unlike candidates[1] above.
    EXPECT_EQ(s.possible[1], DigitSet::kAll & ~DigitSet::bit(1));
}

TEST(BoardSummary, ValuesOutsideZeroToNineLeaveAnEmptySummary) {
    std::vector<int32_t> answers = solvedGrid(), cells(81, 0);
    cells[40] = 10;
    BoardSummary s;
    EXPECT_FALSE(s.load(cells.data(), answers.data()));
    // A refused load must equal a cleared summary, so nothing half built from the first 40 cells
    // may remain.
    BoardSummary zero;
    zero.clear();
    EXPECT_TRUE(same(s, zero));
    // The bad cell is put right first, so the second refusal can only come from the answer of -1.
    cells[40] = 0;
    answers[3] = -1;
    EXPECT_FALSE(s.load(cells.data(), answers.data()));
}

TEST(BoardSummary, SetValueMatchesARebuildAfterEveryChange) {
    std::vector<int32_t> answers = solvedGrid(), cells(81, 0);
    BoardSummary kept;
    ASSERT_TRUE(kept.load(cells.data(), answers.data()));
    // A fixed seed gives the same 2000 changes on each run, so a reported step number can be
    // replayed.
    std::mt19937 rng(11);
    for (int step = 0; step < 2000; ++step) {
        int i = int(rng() % 81);
        // Answers, wrong numbers and erasures alike.
        int32_t v = step % 3 == 0 ? answers[size_t(i)] : int32_t(rng() % 10);
        // The array has to take the same change as the kept summary, since the rebuild below reads
        // the array. Values stay within 0 to 9, so that load must succeed.
        cells[size_t(i)] = v;
        kept.setValue(i, v);
        BoardSummary rebuilt;
        ASSERT_TRUE(rebuilt.load(cells.data(), answers.data()));
        ASSERT_TRUE(same(kept, rebuilt)) << "step " << step;
    }
}

class GameStateValueSummary : public testing_support::EngineTest {};

TEST_F(GameStateValueSummary, FollowsMovesAndEveryOtherChangeOfTheCells) {
    // The lambda picks the open cells: row 0 and column 4, which is 9 + 9 - 1 = 17 of them.
    auto s = makeState(makePuzzle([](const IVec2& c) { return c.y == 0 || c.x == 4; }));
    // Reads the state's cells and answers afresh at each call, so it gives the expected summary
    // without relying on the copy the state keeps.
    auto rebuilt = [&] {
        BoardSummary r;
        r.load(s->cells.data(), s->puzzle->answers.data());
        return r;
    };
    ASSERT_NE(s->valueSummary(), nullptr);
    s->fill(IVec2(0, 0), answerAt(0, 0));
    EXPECT_TRUE(same(*s->valueSummary(), rebuilt()));
    // Moves to the next digit and wraps 9 to 1 (4 gives 5, 9 gives 1), so the number is in range
    // and differs from the answer.
    s->fill(IVec2(1, 0), answerAt(1, 0) % 9 + 1);  // wrong
    EXPECT_TRUE(same(*s->valueSummary(), rebuilt()));
    s->erase(IVec2(1, 0));
    EXPECT_TRUE(same(*s->valueSummary(), rebuilt()));
    s->undo();
    EXPECT_TRUE(same(*s->valueSummary(), rebuilt()));
    // This write goes past fill() and erase(), so nothing announces it. The state has to notice
    // the difference by the time valueSummary() is asked.
    s->cells[size_t(cellIndex(IVec2(4, 4)))] = answerAt(4, 4);  // written directly
    EXPECT_TRUE(same(*s->valueSummary(), rebuilt()));
    s->puzzle->answers[size_t(cellIndex(IVec2(2, 0)))] = 5;  // even the answers
    EXPECT_TRUE(same(*s->valueSummary(), rebuilt()));
    // 12 is outside 0 to 9, so no summary can be built. The caller gets null and not the last good
    // summary, which means users of valueSummary() must check for it.
    s->cells[3] = 12;
    EXPECT_EQ(s->valueSummary(), nullptr);
}

TEST_F(GameStateValueSummary, HintSearchSeesCellsWrittenBehindItsBack) {
    // (4, 0) and (4, 1) open: row 0 has one open cell, column 4 two.
    auto s = makeState(makePuzzle([](const IVec2& c) { return c.x == 4 && c.y < 2; }));
    SmartHint* h = SmartHintFinder(s.get()).findHint();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->type, SmartHint::kLastFreeCell);
    EXPECT_EQ(h->target, IVec2(4, 0));
    EXPECT_EQ(h->rows, std::vector<int>{0});
    // Filling (4, 0) behind the game's back leaves column 4 with one open cell.
    s->cells[size_t(cellIndex(IVec2(4, 0)))] = answerAt(4, 0);
    h = SmartHintFinder(s.get()).findHint();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->target, IVec2(4, 1));
    // Row 1 had a single open cell from the start. Column 4 came down to one through the direct
    // write alone, so this shows that the search counted the new cell.
    EXPECT_EQ(h->columns, std::vector<int>{4});
    // A copy searches its own cells.
    auto copy = engine::RefPtr<GameState>::adopt(new GameState(*s));
    copy->cells[size_t(cellIndex(IVec2(4, 1)))] = answerAt(4, 1);
    EXPECT_EQ(SmartHintFinder(copy.get()).findHint(), nullptr);
    // The copy is now full and has no hint. The original must still offer (4, 1), as a write to
    // the copy's cells may not reach it.
    h = SmartHintFinder(s.get()).findHint();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->target, IVec2(4, 1));
}

}  // namespace
