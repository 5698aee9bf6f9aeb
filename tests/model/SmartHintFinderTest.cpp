// The hint search on small hand-made boards: each technique's record, the order between
// techniques and units, the helpers and the combinations.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "model/GameState.h"
#include "model/Puzzle.h"
#include "model/SmartHint.h"
#include "model/SmartHintFinder.h"
#include "tests/support/TestEnv.h"

namespace {

using engine::RefPtr;

// Builds small boards from one solved grid, runs the hint search on them and compares the record
// it gives field by field. A test opens some cells or the whole board, plants values and notes by
// hand, then calls findHint to check the order of techniques, or a single find method to check one
// technique or unit. The searches over the whole board return a record or null, while several of
// those for one unit return a bool and fill a record passed in. The fixture owns the current game,
// so a pointer to an earlier game must not be used once another is built.
const std::string kSolved =
    "483921657967345821251876493548132976729564138136798245372689514814253769695417382";

// The text runs row by row, so cell (x, y) is at x + 9 * y: (3, 5) is index 48, which holds 7.
int answerAt(const IVec2& c) { return kSolved[size_t(cellIndex(c))] - '0'; }

// Keeps one puzzle and one state alive for the length of a test; the helpers hand out plain
// pointers to that state.
class SmartHintFinderTest : public testing_support::EngineTest {
protected:
    // A game of the solved grid with the given cells left open.
    GameState* game(const std::vector<IVec2>& open) {
        // The givens start as a full copy of the answers and lose just the listed cells, so an
        // empty list gives a board that is solved from the start.
        std::vector<int> answers, givens;
        for (char c : kSolved) answers.push_back(c - '0');
        givens = answers;
        for (const IVec2& c : open) givens[size_t(cellIndex(c))] = 0;
        return make(givens, answers);
    }
    // A game whose every cell is open.
    GameState* emptyGame() {
        // With no givens each unit has nine open cells and the values exclude nothing, so what the
        // search finds comes from the notes a test plants. The answers stay those of the solved
        // grid.
        std::vector<int> answers;
        for (char c : kSolved) answers.push_back(c - '0');
        return make(std::vector<int>(81, 0), answers);
    }
    // Each call replaces both members, which drops the fixture's hold on the previous game. adopt
    // takes over the reference that new creates, and the caller gets a borrowed pointer.
    GameState* make(const std::vector<int>& givens, const std::vector<int>& answers) {
        puzzle = RefPtr<Puzzle>::adopt(new Puzzle(getPuzzleId(kGroupClassic, kHard, 5), kHard, givens, answers));
        state = RefPtr<GameState>::adopt(new GameState(puzzle.get()));
        return state.get();
    }
    // Gives every open cell the notes of `notes` (all of them when empty).
    void noteEveryOpenCell(DigitSet notes) {
        // Looks at the current values, not the givens, so a cell the player has filled is skipped.
        // Notes set earlier are overwritten, so tests call this first and plant their special
        // cells afterwards.
        for (int i = 0; i < 81; ++i)
            if (state->cells[size_t(i)] == 0) state->notes.set(cellAt(i), notes);
    }
    RefPtr<Puzzle> puzzle;
    RefPtr<GameState> state;
};

// [SECTION] Search order and the record of each technique

TEST_F(SmartHintFinderTest, SolvedBoardGivesNoHint) {
    EXPECT_EQ(SmartHintFinder(game({})).findHint(), nullptr);
    // Solved by the player rather than given.
    GameState* s = game({IVec2(0, 0), IVec2(8, 8)});
    // 4 and 2 are the answers of these two cells, so the board ends up complete and right.
    s->fill(IVec2(0, 0), 4);
    s->fill(IVec2(8, 8), 2);
    EXPECT_EQ(SmartHintFinder(s).findHint(), nullptr);
}

TEST_F(SmartHintFinderTest, NothingOnTheValuesAndIncompleteNotesGivesTheFillNotesRecord) {
    SmartHint* h = SmartHintFinder(emptyGame()).findHint();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->type, SmartHint::kFillAllNotes);
    EXPECT_EQ(h->target, IVec2(0, 0));
    // Column is the group type a fresh record has, as the untouched record in the hidden single
    // test shows. This hint concerns the whole board, so its type is what counts.
    EXPECT_EQ(h->groupType, SmartHint::kColumn);
    EXPECT_EQ(h->number, 0);
    EXPECT_TRUE(h->rows.empty() && h->columns.empty() && h->boxes.empty() && h->digits.empty());
    EXPECT_TRUE(h->clashCells.empty() && h->removedNotes.empty() && h->writtenNumbers.empty());
}

TEST_F(SmartHintFinderTest, CompleteNotesWithNothingToFindGiveNoHint) {
    GameState* s = emptyGame();
    for (int i = 0; i < 81; ++i) s->fillNotes(cellAt(i));
    // Guards the precondition: with incomplete notes the search would answer with the fill-notes
    // record instead of null.
    ASSERT_TRUE(s->isAllNotesFilled());
    EXPECT_EQ(SmartHintFinder(s).findHint(), nullptr);
}

// One board and the record expected from it. Just the list that matches groupType has an entry,
// the unit of the hint; the other two stay empty.
struct LastFreeCase {
    const char* what;
    std::vector<IVec2> open;
    SmartHint::GroupType groupType;
    IVec2 target;
    std::vector<int> columns, rows;
    std::vector<IVec2> boxes;
};

TEST_F(SmartHintFinderTest, LastFreeCellTakesColumnsThenRowsThenTheLeftColumnOfBoxes) {
    // In the first case column 3, row 5 and their box each have one open cell, and the column
    // wins. In the second, row 5 has two but columns 3 and 4 have one each. In the third, column 3
    // has two, so row 2 is taken. In the last, the rows and columns with open cells have at least
    // two each, while boxes (0, 1) and (1, 0) have one each; the left column of boxes is gone
    // through before the next.
    const std::vector<LastFreeCase> cases = {
        {"column before row", {IVec2(3, 5)}, SmartHint::kColumn, IVec2(3, 5), {3}, {}, {}},
        {"first column with one open cell", {IVec2(3, 5), IVec2(4, 5)}, SmartHint::kColumn, IVec2(3, 5), {3}, {}, {}},
        {"row when no column qualifies", {IVec2(3, 2), IVec2(3, 8)}, SmartHint::kRow, IVec2(3, 2), {}, {2}, {}},
        {"box (0, 1) before box (1, 0)",
         {IVec2(1, 4), IVec2(1, 8), IVec2(3, 0), IVec2(3, 5), IVec2(3, 8), IVec2(7, 0), IVec2(7, 4), IVec2(7, 5)},
         SmartHint::kBox, IVec2(1, 4), {}, {}, {IVec2(0, 1)}},
    };
    for (const LastFreeCase& c : cases) {
        SmartHint* h = SmartHintFinder(game(c.open)).findHint();
        ASSERT_NE(h, nullptr) << c.what;
        EXPECT_EQ(h->type, SmartHint::kLastFreeCell) << c.what;
        EXPECT_EQ(h->groupType, c.groupType) << c.what;
        EXPECT_EQ(h->target, c.target) << c.what;
        EXPECT_EQ(h->number, answerAt(c.target)) << c.what;
        EXPECT_EQ(h->columns, c.columns) << c.what;
        EXPECT_EQ(h->rows, c.rows) << c.what;
        EXPECT_EQ(h->boxes, c.boxes) << c.what;
    }
}

TEST_F(SmartHintFinderTest, WrongNumberInTheOnlyOpenCellIsALastFreeCell) {
    GameState* s = game({IVec2(2, 4)});
    // Gives a digit from 1 to 9 that differs from the answer: 1 to 8 go up by one and 9 becomes 1.
    // Here the answer is 9, so 1 is written.
    int wrong = answerAt(IVec2(2, 4)) % 9 + 1;
    s->fill(IVec2(2, 4), wrong);
    SmartHint* h = SmartHintFinder(s).findHint();
    ASSERT_NE(h, nullptr);
    // A cell with a wrong digit counts as open, so column 2 still has exactly one open cell and
    // the hint gives the right digit for it.
    EXPECT_EQ(h->type, SmartHint::kLastFreeCell);
    EXPECT_EQ(h->groupType, SmartHint::kColumn);
    EXPECT_EQ(h->columns, std::vector<int>{2});
    EXPECT_EQ(h->target, IVec2(2, 4));
    EXPECT_EQ(h->number, answerAt(IVec2(2, 4)));
}

TEST_F(SmartHintFinderTest, LastRemainingCellListsTheUnitThatExcludesEachOpenCell) {
    // Box (1, 1) (x 3..5, y 3..5) entirely open: only crossing rows and columns exclude cells.
    std::vector<IVec2> open;
    for (int y = 3; y < 6; ++y)
        for (int x = 3; x < 6; ++x) open.emplace_back(x, y);
    SmartHintFinder f(game(open));
    SmartHint* h = f.findLastRemainingCellInBox(IVec2(1, 1));
    ASSERT_NE(h, nullptr);
    // Digit 1, the smallest, belongs at (3, 3). Rows 4 and 5 hold 1 outside the box, so their six
    // cells are excluded by the row (tested first); row 3's own 1 is the open one, so (4, 3) and
    // (5, 3) are excluded by columns 4 and 5.
    EXPECT_EQ(h->type, SmartHint::kLastRemainingCell);
    EXPECT_EQ(h->groupType, SmartHint::kBox);
    EXPECT_EQ(h->target, IVec2(3, 3));
    EXPECT_EQ(h->number, 1);
    // One entry per excluded cell, repeats kept: six by rows and two by columns make eight, the
    // nine cells of the box less the target.
    EXPECT_EQ(h->rows, (std::vector<int>{4, 4, 4, 5, 5, 5}));
    EXPECT_EQ(h->columns, (std::vector<int>{4, 5}));
    EXPECT_TRUE(h->boxes.empty());
}

TEST_F(SmartHintFinderTest, WrongNumberDoesNotCountAsPlaced) {
    // Row 0 open at (0, 0) (answer 4) and (3, 0) (answer 9); a wrong 4 at (3, 0) does not make 4
    // placed in row 0, so the row still misses 4 and 9.
    GameState* s = game({IVec2(0, 0), IVec2(3, 0), IVec2(0, 3), IVec2(3, 3)});
    s->fill(IVec2(3, 0), 4);
    SmartHintFinder f(s);
    // A digit counts as placed when it stands in the cell where the answer has it, so both open
    // cells leave their digits missing. findNumberInRow finds no 4 for the same reason and returns
    // (-1, -1).
    EXPECT_EQ(f.findRemainingsInRow(0), (DigitSet{4, 9}));
    EXPECT_EQ(f.findNumberInRow(0, 4), IVec2(-1, -1));
    // The candidates come from the values, so the wrong 4 leaves (0, 0) without candidate 4.
    EXPECT_FALSE(s->getCandidates(IVec2(0, 0)).contains(4));
}

TEST_F(SmartHintFinderTest, LastPossibleNumberTakesTheFirstCellInRowOrder) {
    // Two open cells in one row and one column each side: every unit has two open cells, so only
    // the candidates decide; (0, 0) comes first.
    SmartHintFinder f(game({IVec2(0, 0), IVec2(1, 0), IVec2(0, 1), IVec2(1, 1)}));
    // Rows 0 and 1 and columns 0 and 1 have two open cells each and box (0, 0) has four, so no
    // unit has a last free cell.
    EXPECT_EQ(f.findLastFreeCell(), nullptr);
    SmartHint* h = f.findLastPossibleNumber();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->type, SmartHint::kLastPossibleNumber);
    EXPECT_EQ(h->target, IVec2(0, 0));
    EXPECT_EQ(h->groupType, SmartHint::kSingleCell);
    // Row 0 misses 4 and 8, column 0 misses 4 and 9; 4 is the one digit that both allow at (0, 0).
    EXPECT_EQ(h->number, 4);
}

TEST_F(SmartHintFinderTest, ObviousSingleReadsTheNotes) {
    GameState* s = emptyGame();
    noteEveryOpenCell(DigitSet{1, 2, 3, 4, 5, 6, 7, 8, 9});
    // Two cells are cut down to one note each, their answers 6 and 1, while the others keep nine.
    // (5, 2) is met before (7, 6).
    s->notes.set(IVec2(5, 2), DigitSet{answerAt(IVec2(5, 2))});
    s->notes.set(IVec2(7, 6), DigitSet{answerAt(IVec2(7, 6))});
    SmartHint* h = SmartHintFinder(s).findObviousSingle();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->type, SmartHint::kObviousSingle);
    EXPECT_EQ(h->target, IVec2(5, 2));
    EXPECT_EQ(h->groupType, SmartHint::kSingleCell);
    EXPECT_EQ(h->number, answerAt(IVec2(5, 2)));
}

TEST_F(SmartHintFinderTest, HiddenSingleTakesBoxesFirstAndTheSmallestLoneDigit) {
    GameState* s = emptyGame();
    // Digits 1 to 6 are noted by several cells of each unit, so none of them is alone; the 7 and 9
    // planted next are.
    noteEveryOpenCell(DigitSet{1, 2, 3, 4, 5, 6});
    // In box (1, 0), 9 is noted only in (4, 1) and 7 only in (5, 2): 7 is the smaller digit.
    s->notes.set(IVec2(4, 1), DigitSet{1, 9});
    s->notes.set(IVec2(5, 2), DigitSet{2, 7});
    SmartHintFinder f(s);
    SmartHint* h = f.findHiddenSingle();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->type, SmartHint::kHiddenSingle);
    EXPECT_EQ(h->groupType, SmartHint::kBox);
    // The notes decide here, not the answers: the solution has 6 at (5, 2), yet the record names
    // the 7 noted there.
    EXPECT_EQ(h->number, 7);
    EXPECT_EQ(h->target, IVec2(5, 2));
    EXPECT_TRUE(h->rows.empty() && h->columns.empty() && h->boxes.empty());
    // Column 4 sees 9 only at (4, 1) too, but boxes come first; the column on its own finds it.
    SmartHint record;
    EXPECT_TRUE(f.findHiddenSingleInColumn(4, &record));
    EXPECT_EQ(record.groupType, SmartHint::kColumn);
    EXPECT_EQ(record.number, 9);
    EXPECT_EQ(record.target, IVec2(4, 1));
    // A failing unit writes nothing.
    SmartHint untouched;
    // Row 8 has the same six notes in all nine cells, so no digit is alone. The values checked
    // next are those of a fresh record.
    EXPECT_FALSE(f.findHiddenSingleInRow(8, &untouched));
    EXPECT_EQ(untouched.number, 0);
    EXPECT_EQ(untouched.groupType, SmartHint::kColumn);
}

// A row described by its notes, and the result expected from it. The test reads digits just when
// found is true.
struct SubsetCase {
    const char* what;
    std::vector<DigitSet> notes;  // of the open cells of row 6, x 0.., the rest of the row solved
    bool found;
    std::set<int> digits;
};

TEST_F(SmartHintFinderTest, HiddenPairsInARow) {
    // A subset is a group of cells whose notes together hold as many digits as there are cells,
    // and it counts when another open cell still notes one of those digits. So {2, 7} twice is
    // accepted beside {7, 9} and refused beside {5, 9}. In the fourth case the pair {5, 6} beats
    // the triple {1, 2, 3}, as smaller subsets are tried first. In the last, no two cells have
    // just two digits between them, so the first three cells win, with 1 still noted in the
    // fourth.
    const std::vector<SubsetCase> cases = {
        {"pair with 7 still noted in the third cell", {{2, 7}, {2, 7}, {7, 9}}, true, {2, 7}},
        {"pair whose digits no other cell holds", {{2, 7}, {2, 7}, {5, 9}}, false, {}},
        {"two open cells never make a subset", {{2, 7}, {2, 7}}, false, {}},
        {"smallest subset first, then lexicographic", {{1, 2, 3}, {5, 6}, {1, 3}, {5, 6}, {2, 3}, {1, 5}}, true, {5, 6}},
        {"triple when no pair qualifies", {{1, 2}, {2, 3}, {1, 3}, {1, 4}, {4, 5}}, true, {1, 2, 3}},
    };
    for (const SubsetCase& c : cases) {
        std::vector<IVec2> open;
        // The number of note sets decides how many cells of row 6 are open, from x = 0 on; note
        // set i belongs to open cell i.
        for (size_t i = 0; i < c.notes.size(); ++i) open.emplace_back(int(i), 6);
        GameState* s = game(open);
        for (size_t i = 0; i < c.notes.size(); ++i) s->notes.set(open[i], c.notes[i]);
        SmartHint record;
        bool found = SmartHintFinder(s).findHiddenPairsInRow(6, &record);
        EXPECT_EQ(found, c.found) << c.what;
        if (!found) continue;
        EXPECT_EQ(record.digits, c.digits) << c.what;
        EXPECT_EQ(record.groupType, SmartHint::kRow) << c.what;
        EXPECT_EQ(record.target, IVec2(0, 6)) << c.what;
        EXPECT_TRUE(record.boxes.empty()) << c.what;
    }
}

TEST_F(SmartHintFinderTest, HiddenPairsInABoxNameTheBoxAndItsFirstCell) {
    // Box (2, 1) spans x 6 to 8 and y 3 to 5 and has three open cells here. Row 3 has two, too few
    // for a subset, so the box gives the hint. The 3 noted in (8, 4) is what the pair {3, 8} can
    // remove.
    std::vector<IVec2> open = {IVec2(6, 3), IVec2(7, 3), IVec2(8, 4)};
    GameState* s = game(open);
    s->notes.set(open[0], DigitSet{3, 8});
    s->notes.set(open[1], DigitSet{3, 8});
    s->notes.set(open[2], DigitSet{3, 5});
    SmartHint* h = SmartHintFinder(s).findHiddenPairs();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->type, SmartHint::kHiddenPairs);
    EXPECT_EQ(h->groupType, SmartHint::kBox);
    EXPECT_EQ(h->target, IVec2(6, 3));
    EXPECT_EQ(h->boxes, std::vector<IVec2>{IVec2(2, 1)});
    EXPECT_EQ(h->digits, (std::set<int>{3, 8}));
}

TEST_F(SmartHintFinderTest, PointingPairsFromABoxAlongARow) {
    GameState* s = emptyGame();
    // In box (0, 0) digit 4 is noted in row 1 alone, so it must go there, and the notes at (5, 1)
    // and (7, 1) can be removed.
    s->notes.set(IVec2(0, 1), DigitSet{4});
    s->notes.set(IVec2(1, 1), DigitSet{4});
    s->notes.set(IVec2(5, 1), DigitSet{4});
    s->notes.set(IVec2(7, 1), DigitSet{4});
    SmartHint* h = SmartHintFinder(s).findPointingPairs();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->type, SmartHint::kPointingPairs);
    EXPECT_EQ(h->groupType, SmartHint::kRow);
    // The box tells where the digit is confined, the row where its other notes go. No cell is to
    // be filled, hence the number 0 below.
    EXPECT_EQ(h->boxes, std::vector<IVec2>{IVec2(0, 0)});
    EXPECT_EQ(h->rows, std::vector<int>{1});
    EXPECT_TRUE(h->columns.empty());
    EXPECT_EQ(h->digits, std::set<int>{4});
    EXPECT_EQ(h->target, IVec2(0, 0));
    EXPECT_EQ(h->number, 0);
}

TEST_F(SmartHintFinderTest, PointingPairsTriesTheBoxColumnsBeforeTheNextDigit) {
    GameState* s = emptyGame();
    // 4 lies in row 1 and column 1 of box (0, 0); nothing in row 1 outside, but (1, 5) has it.
    s->notes.set(IVec2(1, 1), DigitSet{4});
    // 4 is tried along row 1 without result, then along column 1, where (1, 5) notes it too. Digit
    // 5 would succeed along row 2 through (2, 2) and (7, 2), so the record shows that 4 gets both
    // directions before 5 has its turn. One noted cell in the box is enough for a hint.
    s->notes.set(IVec2(1, 5), DigitSet{4, 5});
    s->notes.set(IVec2(2, 2), DigitSet{5});
    s->notes.set(IVec2(7, 2), DigitSet{5});
    SmartHint record;
    ASSERT_TRUE(SmartHintFinder(s).findPointingPairsInBox(IVec2(0, 0), &record));
    EXPECT_EQ(record.groupType, SmartHint::kColumn);
    EXPECT_EQ(record.columns, std::vector<int>{1});
    EXPECT_EQ(record.digits, std::set<int>{4});
}

TEST_F(SmartHintFinderTest, PointingPairsFromAColumnIntoABox) {
    GameState* s = emptyGame();
    // In column 3 digit 8 is noted inside box (1, 2) alone, so the 8 at (4, 8), in the same box
    // but another column, can go. The group type names the unit to clear, here the box, and
    // columns tells where the digit is confined.
    s->notes.set(IVec2(3, 6), DigitSet{8});
    s->notes.set(IVec2(3, 7), DigitSet{8});
    s->notes.set(IVec2(4, 8), DigitSet{8});
    SmartHint record;
    SmartHintFinder f(s);
    ASSERT_TRUE(f.findPointingPairsInColumn(3, &record));
    EXPECT_EQ(record.groupType, SmartHint::kBox);
    EXPECT_EQ(record.boxes, std::vector<IVec2>{IVec2(1, 2)});
    EXPECT_EQ(record.columns, std::vector<int>{3});
    EXPECT_EQ(record.digits, std::set<int>{8});
    SmartHint none;
    // Column 5 has no notes, so nothing is found and the record stays empty.
    EXPECT_FALSE(f.findPointingPairsInColumn(5, &none));
    EXPECT_TRUE(none.boxes.empty() && none.digits.empty());
}

// [SECTION] Bowman's bingo

TEST_F(SmartHintFinderTest, BowmansBingoContradictionAtTheForcedCellScan) {
    GameState* s = emptyGame();
    // Every open cell notes all digits but 8; (0, 0) holds {answer 4, 8}, (1, 1) only {8}.
    noteEveryOpenCell(DigitSet{1, 2, 3, 4, 5, 6, 7, 9});
    // The trial writes 8, the note that is not the answer, at (0, 0) and takes 8 off the cells
    // around it. The general notes leave 8 out so that it disappears just where the test plants
    // it. (1, 1) is then open with no note left, a contradiction that speaks for 4.
    s->notes.set(IVec2(0, 0), DigitSet{4, 8});
    s->notes.set(IVec2(1, 1), DigitSet{8});
    SmartHint* h = SmartHintFinder(s).findBowmansBingo();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->type, SmartHint::kBowmansBingo);
    EXPECT_EQ(h->target, IVec2(0, 0));
    EXPECT_EQ(h->groupType, SmartHint::kSingleCell);
    EXPECT_EQ(h->number, 4);
    EXPECT_EQ(h->wrongNumber, 8);
    // Rows, columns and boxes name the three units of the target, the cell where the trial
    // started.
    EXPECT_EQ(h->rows, std::vector<int>{0});
    EXPECT_EQ(h->columns, std::vector<int>{0});
    EXPECT_EQ(h->boxes, std::vector<IVec2>{IVec2(0, 0)});
    EXPECT_EQ(h->writtenNumbers, (std::map<IVec2, std::set<int>>{{IVec2(0, 0), {8}}}));
    EXPECT_EQ(h->removedNotes, (std::map<IVec2, std::set<int>>{{IVec2(1, 1), {8}}}));
    // (1, 1) shares the box with (0, 0) but not its row or column, so it is met once, when it
    // loses its note, and is not listed as a clash.
    EXPECT_TRUE(h->clashCells.empty());
}

TEST_F(SmartHintFinderTest, BowmansBingoRevisitOfACellEmptiedInTheBoxIsAClash) {
    GameState* s = emptyGame();
    noteEveryOpenCell(DigitSet{1, 2, 3, 4, 5, 6, 7, 9});
    // (1, 0) loses its only note in the box pass and is met again, empty, in the row pass.
    s->notes.set(IVec2(0, 0), DigitSet{4, 8});
    // This cell shares both box and row with (0, 0), which makes the second meeting possible.
    s->notes.set(IVec2(1, 0), DigitSet{8});
    SmartHint* h = SmartHintFinder(s).findBowmansBingo();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->removedNotes, (std::map<IVec2, std::set<int>>{{IVec2(1, 0), {8}}}));
    // Both ends of the clash are listed, the written cell and the empty one, each with the digit
    // of the trial.
    EXPECT_EQ(h->clashCells, (std::map<IVec2, int>{{IVec2(0, 0), 8}, {IVec2(1, 0), 8}}));
}

TEST_F(SmartHintFinderTest, BowmansBingoClashWithAnEmptyCellWithoutNotes) {
    GameState* s = emptyGame();
    noteEveryOpenCell(DigitSet{1, 2, 3, 4, 5, 6, 7, 9});
    s->notes.set(IVec2(0, 0), DigitSet{4, 8});
    // With no notes from the start, (1, 0) is a clash as soon as the trial reaches it. Nothing has
    // been removed by then, but the write of 8 is already on record.
    s->notes.erase(IVec2(1, 0));
    SmartHint* h = SmartHintFinder(s).findBowmansBingo();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->wrongNumber, 8);
    EXPECT_EQ(h->clashCells, (std::map<IVec2, int>{{IVec2(0, 0), 8}, {IVec2(1, 0), 8}}));
    EXPECT_TRUE(h->removedNotes.empty());
    EXPECT_EQ(h->writtenNumbers, (std::map<IVec2, std::set<int>>{{IVec2(0, 0), {8}}}));
}

TEST_F(SmartHintFinderTest, BowmansBingoFollowsTheChainIntoTheWrittenCellsUnits) {
    GameState* s = emptyGame();
    noteEveryOpenCell(DigitSet{1, 2, 3, 4, 5, 6, 7, 9});
    // 8 at (0, 0) forces (1, 0) to 3 (its notes {8, 3}); 3 then empties (1, 5) in column 1.
    s->notes.set(IVec2(0, 0), DigitSet{4, 8});
    s->notes.set(IVec2(1, 0), DigitSet{3, 8});
    s->notes.set(IVec2(1, 5), DigitSet{3});
    SmartHint* h = SmartHintFinder(s).findBowmansBingo();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->target, IVec2(0, 0));
    EXPECT_EQ(h->writtenNumbers, (std::map<IVec2, std::set<int>>{{IVec2(0, 0), {8}}, {IVec2(1, 0), {3}}}));
    // Looked up by cell instead of comparing the whole map: 3 is among the general notes, so
    // writing it at (1, 0) can take it off other cells too.
    EXPECT_EQ(h->removedNotes.at(IVec2(1, 5)), std::set<int>{3});
    EXPECT_EQ(h->removedNotes.at(IVec2(1, 0)), std::set<int>{8});
    // (1, 5) meets (1, 0) through column 1 alone, so it is not visited a second time once it is
    // empty.
    EXPECT_TRUE(h->clashCells.empty());
}

TEST_F(SmartHintFinderTest, BowmansBingoTrialThatStallsLeavesNothingAndTheBoardIsUntouched) {
    GameState* s = emptyGame();
    noteEveryOpenCell(DigitSet{1, 2, 3, 4, 5, 6, 7, 9});
    // (0, 0) {4, 8}: writing 8 removes nothing and forces nothing, so the trial stalls.
    s->notes.set(IVec2(0, 0), DigitSet{4, 8});
    // (4, 4) {5, 8}: 8 empties (4, 5) within its box.
    s->notes.set(IVec2(4, 4), DigitSet{answerAt(IVec2(4, 4)), 8});
    // The solution has 6 at (4, 4), so that cell notes 6 and 8 and the trial writes 8 there. This
    // cell then has no note left, which ends the second trial in a contradiction.
    s->notes.set(IVec2(4, 5), DigitSet{8});
    // Taken before the search, because trials write digits and remove notes, and none of that may
    // reach the player's state.
    NoteMap notesBefore = s->notes;
    std::vector<int32_t> cellsBefore = s->cells;
    SmartHint* h = SmartHintFinder(s).findBowmansBingo();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->target, IVec2(4, 4));
    // The stalled trial at (0, 0) has no entry here, so its write was dropped before the next
    // start cell was tried.
    EXPECT_EQ(h->writtenNumbers, (std::map<IVec2, std::set<int>>{{IVec2(4, 4), {8}}}));
    EXPECT_EQ(h->removedNotes, (std::map<IVec2, std::set<int>>{{IVec2(4, 5), {8}}}));
    EXPECT_EQ(h->rows, std::vector<int>{4});
    EXPECT_TRUE(s->notes == notesBefore);
    EXPECT_EQ(s->cells, cellsBefore);
}

TEST_F(SmartHintFinderTest, BowmansBingoStepFunctionsWorkOnTheTrialState) {
    GameState* s = emptyGame();
    noteEveryOpenCell(DigitSet{1, 2, 3, 4, 5, 6, 7, 9});
    s->notes.set(IVec2(1, 0), DigitSet{8});
    // The steps change the state they are given, so they run on a copy, whose reference adopt
    // takes over.
    RefPtr<GameState> trial = RefPtr<GameState>::adopt(s->copyState());
    SmartHint record;
    SmartHintFinder f(s);
    // True means a contradiction: 8 at (0, 0) takes the one note that (1, 0) had.
    EXPECT_TRUE(f.findBowmansBingoWriteNumber(IVec2(0, 0), 8, &record, trial.get()));
    EXPECT_EQ(trial->cells[0], 8);
    EXPECT_TRUE(trial->getNotes(IVec2(1, 0)).empty());
    EXPECT_EQ(s->cells[0], 0);
    EXPECT_EQ(record.removedNotes.at(IVec2(1, 0)), std::set<int>{8});
    // A digit its units already hold is refused at once: a contradiction with nothing written.
    SmartHint refused;
    // Relies on the call above: row 0 and box (0, 0) of the trial state now hold the 8 written at
    // (0, 0).
    EXPECT_TRUE(f.findBowmansBingoWriteNumber(IVec2(2, 0), 8, &refused, trial.get()));
    EXPECT_TRUE(refused.writtenNumbers.empty());
    // Removing notes around a cell meets (1, 0), now empty without notes.
    SmartHint removal;
    // The two steps report in opposite senses: false here means that the removal met a clash,
    // while true from the write step means a contradiction.
    EXPECT_FALSE(f.findBowmansBingoRemoveNotes(IVec2(0, 0), 5, &removal, trial.get()));
    EXPECT_EQ(removal.clashCells, (std::map<IVec2, int>{{IVec2(0, 0), 5}, {IVec2(1, 0), 5}}));
}

// [SECTION] Helpers and combinations

TEST_F(SmartHintFinderTest, FirstEmptyCellInBoxGoesColumnByColumn) {
    SmartHintFinder f(game({IVec2(4, 2), IVec2(5, 0)}));
    // (4, 2) is returned though (5, 0) is higher up, since column 4 is searched to its bottom
    // before column 5. Box (0, 0) has no open cell and gives (-1, -1).
    EXPECT_EQ(f.firstEmptyCellInBox(IVec2(1, 0)), IVec2(4, 2));
    EXPECT_EQ(f.firstEmptyCellInBox(IVec2(0, 0)), IVec2(-1, -1));
    EXPECT_EQ(f.emptyCellsInBox(IVec2(1, 0)), 2);
    EXPECT_EQ(f.firstEmptyCellInRow(0), IVec2(5, 0));
    EXPECT_EQ(f.firstEmptyCellInColum(4), IVec2(4, 2));
    EXPECT_EQ(f.findNumberInBox(IVec2(1, 0), answerAt(IVec2(3, 2))), IVec2(3, 2));
    // 7 is the answer of the open cell (4, 2), so it is not yet placed in the box and there is no
    // cell to return.
    EXPECT_EQ(f.findNumberInBox(IVec2(1, 0), answerAt(IVec2(4, 2))), IVec2(-1, -1));
    EXPECT_EQ(f.findRemainingsInBox(IVec2(1, 0)), (DigitSet{answerAt(IVec2(4, 2)), answerAt(IVec2(5, 0))}));
}

TEST(SmartHintCombinations, LexicographicOrderAndLimits) {
    std::vector<int> l;
    // Chooses 2 of 4 items, which gives 4 * 3 / 2 = 6 lists of indices from 0. The first list is
    // stored before the loop, because next_combination moves on before its result is read.
    ASSERT_TRUE(first_combination(l, 2, 4));
    std::vector<std::vector<int>> seen = {l};
    while (next_combination(l, 2, 4)) seen.push_back(l);
    EXPECT_EQ(seen, (std::vector<std::vector<int>>{{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}}));
    // Choosing more items than there are, or a negative number, is refused; choosing none succeeds
    // with an empty list.
    EXPECT_FALSE(first_combination(l, 5, 4));
    EXPECT_FALSE(first_combination(l, -1, 4));
    EXPECT_TRUE(first_combination(l, 0, 4));
    EXPECT_TRUE(l.empty());
}

TEST(SmartHintRecord, ResetEmptiesOnlyTheThreeLists) {
    SmartHint h;
    h.rows = {1};
    h.columns = {2};
    h.boxes = {IVec2(1, 1)};
    h.digits = {3};
    h.number = 5;
    // Digits and number survive, so a record used again carries them over unless they are
    // overwritten.
    h.reset();
    EXPECT_TRUE(h.rows.empty() && h.columns.empty() && h.boxes.empty());
    EXPECT_EQ(h.digits, std::set<int>{3});
    EXPECT_EQ(h.number, 5);
}

TEST_F(SmartHintFinderTest, StateWithoutAWholeBoardGivesNoHint) {
    GameState* s = game({IVec2(0, 0)});
    // The search needs all 81 cells; with 40 it logs a message and returns null instead of
    // indexing past the end.
    s->cells.resize(40);
    EXPECT_EQ(SmartHintFinder(s).findHint(), nullptr);
    EXPECT_TRUE(logs.contains("hint search"));
}

}  // namespace
