// Easing by revealed answers and the tutorial puzzle.
#include "model/DifficultyAdjuster.h"

#include <gtest/gtest.h>

#include "engine/base/Random.h"
#include "tests/model/RecordsTestSupport.h"

namespace {

// Givens copy the answers except at the indices in open, which become 0. Indices run row by row,
// so 10 is column 1 of row 1. adopt takes over the reference that new creates, so the returned
// RefPtr owns the puzzle.
engine::RefPtr<Puzzle> puzzleWithOpen(const std::vector<int>& open, int id = 0x10005) {
    std::vector<int> numbers(81), answers(81);
    for (int i = 0; i < 81; ++i) numbers[i] = answers[i] = records_test::gridAt(0, i);
    for (int i : open) numbers[i] = 0;
    return engine::RefPtr<Puzzle>::adopt(new Puzzle(id, kMedium, numbers, answers));
}

// Counts cells that differ in either direction, so a given that was cleared or altered would show
// up as well as a revealed one.
int revealed(const Puzzle* before, const Puzzle* after) {
    int n = 0;
    for (int i = 0; i < 81; ++i) n += before->numbers[i] != after->numbers[i] ? 1 : 0;
    return n;
}

class DifficultyAdjusterTest : public testing_support::EngineTest {};

}  // namespace

TEST_F(DifficultyAdjusterTest, CountZeroGivesAnEqualCopy) {
    auto p = puzzleWithOpen({0, 10, 20});
    DifficultyAdjuster adjuster;
    Puzzle* eased = adjuster.downgradeDiff(p.get(), 0);
    EXPECT_NE(eased, p.get());
    EXPECT_EQ(eased->numbers, p->numbers);
    EXPECT_EQ(eased->answers, p->answers);
    EXPECT_EQ(eased->id, p->id);
    EXPECT_EQ(eased->difficulty, kMedium);
    Puzzle* same = adjuster.upgradeDiff(p.get(), 3);
    EXPECT_EQ(same->numbers, p->numbers);
}

TEST_F(DifficultyAdjusterTest, RowWithThreeEmptyCellsIsNarrowedFirst) {
    // Rows 0 and 1 have three empty cells each, none of them alone in its column or box.
    auto p = puzzleWithOpen({0, 4, 8, 9, 13, 17});
    DifficultyAdjuster adjuster;
    Puzzle* eased = adjuster.downgradeDiff(p.get(), 1);
    EXPECT_EQ(revealed(p.get(), eased), 1);
    // Columns 0, 4 and 8 and the top three boxes hold two empty cells each, so rows 0 and 1 are
    // the only units with exactly three. Row 0 comes first and its first cell, index 0, is filled.
    EXPECT_NE(eased->numbers[0], 0);
    EXPECT_EQ(eased->id, p->id);  // still recognised as its record
    // The puzzle itself is unchanged.
    EXPECT_EQ(p->numbers[0], 0);
}

TEST_F(DifficultyAdjusterTest, TheOnlyEmptyCellOfAUnitIsNeverRevealed) {
    // (0, 0) is the only empty cell of row 0; its box has three empty cells.
    auto p = puzzleWithOpen({0, 10, 20});
    DifficultyAdjuster adjuster;
    Puzzle* eased = adjuster.downgradeDiff(p.get(), 1);
    EXPECT_EQ(eased->numbers[0], 0);
    // Each of the three is the last empty cell of its row: nothing can be revealed at all.
    EXPECT_EQ(revealed(p.get(), eased), 0);
    // The adjuster still holds the board of the last downgradeDiff call; -1 means that no cell
    // qualifies.
    EXPECT_EQ(adjuster.findRandomFill(), -1);
}

TEST_F(DifficultyAdjusterTest, EasingByFiveRevealsFiveCells) {
    std::vector<int> open;
    // Even indices make a checkerboard of 41 empty cells. At least 37 are left before each of the
    // five reveals, more than the 27 units, so some cell is not the last empty one of its units.
    for (int i = 0; i < 81; i += 2) open.push_back(i);
    auto p = puzzleWithOpen(open);
    engine::seedRandom(7);
    // The adjuster is a temporary that ends with this statement, so the puzzle it returns has to
    // outlive it.
    Puzzle* eased = DifficultyAdjuster().downgradeDiff(p.get(), 5);
    EXPECT_EQ(revealed(p.get(), eased), 5);
    for (int i = 0; i < 81; ++i) {
        if (eased->numbers[i]) {
            EXPECT_EQ(eased->numbers[i], eased->answers[i]) << i;
        }
    }
}

TEST_F(DifficultyAdjusterTest, UnitSetsHoldZeroForEmptyCells) {
    auto p = puzzleWithOpen({0, 1, 2});
    DifficultyAdjuster adjuster;
    // A count of 0 loads the board into the adjuster without revealing anything; the getters below
    // read that board.
    adjuster.downgradeDiff(p.get(), 0);
    // Three empty cells leave six digits, and their zeros collapse into one set member: 6 + 1 = 7.
    // Column 0 has one empty cell: 8 + 1 = 9.
    EXPECT_EQ(adjuster.getRowNumbers(IVec2(0, 0)).size(), 7u);
    EXPECT_EQ(adjuster.getBoxNumbers(IVec2(0, 0)).size(), 7u);
    EXPECT_EQ(adjuster.getColNumbers(IVec2(0, 0)).size(), 9u);
    EXPECT_TRUE(adjuster.getRowNumbers(IVec2(0, 0)).count(0));
    EXPECT_EQ(adjuster.findThreeLeftTwo(), -1);  // every empty cell is last in its column
}

TEST_F(DifficultyAdjusterTest, TutorialPuzzle) {
    auto p = puzzleWithOpen({3}, 0);
    DifficultyAdjuster adjuster;
    Puzzle* tutorial = adjuster.TutorialDiff(p.get());
    EXPECT_EQ(tutorial->id, 0);
    EXPECT_EQ(tutorial->difficulty, kEasy);
    int empty = 0;
    for (int i = 0; i < 81; ++i) {
        empty += tutorial->numbers[i] == 0 ? 1 : 0;
        if (tutorial->numbers[i]) {
            EXPECT_EQ(tutorial->numbers[i], tutorial->answers[i]) << i;
        }
    }
    // The argument has a single empty cell, so these 28 show that the givens do not come from it.
    EXPECT_EQ(empty, 28);
    EXPECT_EQ(std::vector<int>(tutorial->numbers.begin(), tutorial->numbers.begin() + 9),
              (std::vector<int>{0, 8, 6, 0, 0, 0, 5, 7, 0}));
    EXPECT_EQ(std::vector<int>(tutorial->answers.begin() + 72, tutorial->answers.end()),
              (std::vector<int>{7, 9, 1, 3, 8, 6, 2, 4, 5}));
    // The adjuster's own board is the tutorial one after the call, not the argument's.
    EXPECT_EQ(adjuster.getNumber(IVec2(1, 0)), 8);
    EXPECT_EQ(adjuster.getAnswer(IVec2(0, 0)), 4);
}
