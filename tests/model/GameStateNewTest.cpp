// New games from a puzzle: the three constructors, the tutorial flag and the default cell.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/platform/FileUtils.h"
#include "model/GameState.h"
#include "model/Puzzle.h"
#include "model/PuzzleLoader.h"
#include "tests/support/TestEnv.h"

namespace {

using engine::RefPtr;

// Solved grid written row by row, so the digit of cell (x, y) is at index y * 9 + x; for example
// (4, 1) is index 13, a 4.
const std::string kSolved =
    "483921657967345821251876493548132976729564138136798245372689514814253769695417382";

class GameStateNewTest : public testing_support::EngineTest {
protected:
    // Builds a puzzle whose givens are the solved grid with the listed cells set to 0. The
    // returned pointer is borrowed from held: the next call replaces held, and the earlier puzzle
    // then lives on only if something else, such as a GameState, keeps a reference.
    Puzzle* puzzle(const std::vector<IVec2>& open, int id = getPuzzleId(kGroupClassic, kMedium, 3),
                   Difficulty d = kMedium) {
        std::vector<int> answers;
        for (char c : kSolved) answers.push_back(c - '0');
        std::vector<int> givens = answers;
        for (const IVec2& c : open) givens[size_t(cellIndex(c))] = 0;
        held = RefPtr<Puzzle>::adopt(new Puzzle(id, d, givens, answers));
        return held.get();
    }
    RefPtr<Puzzle> held;
};

TEST_F(GameStateNewTest, TutorialFlagIsEasyRecordZeroOfAnyGroup) {
    struct Case {
        PuzzleGroup group;
        Difficulty difficulty;
        int index;
        bool tutorial;
    };
    // The first three cases differ only in group, which must not matter. The last two change the
    // index or the difficulty alone, and either is enough to clear the flag.
    const Case cases[] = {
        {kGroupClassic, kEasy, 0, true}, {kGroupDaily, kEasy, 0, true},     {kGroupEvent, kEasy, 0, true},
        {kGroupClassic, kEasy, 1, false}, {kGroupClassic, kMedium, 0, false},
    };
    for (const Case& c : cases) {
        Puzzle* p = puzzle({IVec2(0, 0)}, getPuzzleId(c.group, c.difficulty, c.index), c.difficulty);
        RefPtr<GameState> s = RefPtr<GameState>::adopt(new GameState(p));
        EXPECT_EQ(s->tutorial, c.tutorial) << c.group << " " << c.difficulty << " " << c.index;
    }
    // The flag is not part of the record.
    RefPtr<GameState> s = RefPtr<GameState>::adopt(new GameState(puzzle({IVec2(0, 0)}, 0, kEasy)));
    nlohmann::json j = *s;
    RefPtr<GameState> restored = RefPtr<GameState>::adopt(new GameState());
    from_json(j, *restored);
    EXPECT_FALSE(restored->tutorial);
}

TEST_F(GameStateNewTest, ConstructorsCopyTheGivensAndSetTheKind) {
    Puzzle* p = puzzle({IVec2(0, 0), IVec2(8, 8)});
    RefPtr<GameState> normal = RefPtr<GameState>::adopt(new GameState(p));
    // The type of the second argument picks the constructor: a long is a date, an int is an event.
    // Without the L suffix this value would still fit an int and would be taken as an event.
    RefPtr<GameState> daily = RefPtr<GameState>::adopt(new GameState(p, 1700000000L));
    RefPtr<GameState> event = RefPtr<GameState>::adopt(new GameState(p, 7));
    for (GameState* s : {normal.get(), daily.get(), event.get()}) {
        EXPECT_EQ(s->puzzle.get(), p);
        EXPECT_EQ(std::vector<int>(s->cells.begin(), s->cells.end()), p->numbers);
        EXPECT_EQ(s->mistakes, 0);
        EXPECT_EQ(s->hintPv, 0);
        EXPECT_TRUE(s->history.empty() && s->conflict.empty() && s->notes.empty());
        // usedNum is indexed by digit minus one, so index 3 counts the 4s. The open cells answer 4
        // and 2; the nine 1s are all given.
        ASSERT_EQ(s->usedNum.size(), 9u);
        EXPECT_EQ(s->usedNum[3], 8);  // one of the nine 4s is open
        EXPECT_EQ(s->usedNum[1], 8);  // and one of the 2s
        EXPECT_EQ(s->usedNum[0], 9);
    }
    EXPECT_EQ(normal->date, 0);
    EXPECT_EQ(normal->event, 0);
    EXPECT_EQ(daily->date, 1700000000L);
    EXPECT_EQ(daily->event, 0);
    EXPECT_EQ(event->event, 7);
    EXPECT_EQ(event->date, 0);
    // One reference from held and one from each of the three states: the states share the puzzle
    // and do not copy it.
    EXPECT_EQ(p->getReferenceCount(), 4u);
}

TEST_F(GameStateNewTest, DefaultCellFollowsTheFirstHint) {
    struct Case {
        const char* what;
        std::vector<IVec2> open;
        IVec2 selected;
    };
    // In the second case row 2 also has a single free cell, (3, 2), yet the one in column 5 wins,
    // so columns are tried before rows. In the third case each row and column concerned has two
    // free cells; the 4s at (4, 1) and (1, 3) rule out row 1 and column 1, leaving (0, 0) for the
    // 4. The selection then goes to a filled cell, not to the free one.
    const Case cases[] = {
        {"a row's last free cell", {IVec2(3, 2), IVec2(3, 8)}, IVec2(3, 2)},
        {"a column's last free cell comes first", {IVec2(3, 2), IVec2(3, 8), IVec2(5, 5)}, IVec2(5, 5)},
        // Last remaining cell: 4 belongs at (0, 0); the first cell already holding 4 is (4, 1).
        {"the first cell holding a last remaining digit", {IVec2(0, 0), IVec2(1, 0), IVec2(0, 1), IVec2(1, 1)},
         IVec2(4, 1)},
        {"a full board", {}, IVec2(0, 0)},
    };
    for (const Case& c : cases) {
        RefPtr<GameState> s = RefPtr<GameState>::adopt(new GameState(puzzle(c.open)));
        EXPECT_EQ(s->selectedCell, c.selected) << c.what;
        // The constructor stored the selection; asking again on the untouched board must give the
        // same cell.
        EXPECT_EQ(s->getDefaultCell(), c.selected) << c.what;
    }
}

TEST_F(GameStateNewTest, DefaultCellWithALaterTechniqueIsTheFirstEmptyCell) {
    // Nothing given: the first hint fills the notes, so the first empty cell is selected.
    std::vector<IVec2> all;
    for (int i = 0; i < 81; ++i) all.push_back(cellAt(i));
    RefPtr<GameState> s = RefPtr<GameState>::adopt(new GameState(puzzle(all)));
    EXPECT_EQ(s->selectedCell, IVec2(0, 0));
    // Written straight into cells, bypassing fill, so only the board changes. The first empty cell
    // in row order is then (1, 0).
    s->cells[0] = 4;
    EXPECT_EQ(s->getDefaultCell(), IVec2(1, 0));
}

TEST_F(GameStateNewTest, TutorialGameStartsOnTheLastFreeCellOfColumnSix) {
    std::vector<std::string> before = engine::FileUtils::shared().getSearchPaths();
    engine::FileUtils::shared().setSearchPaths({std::string(SUDOKU_SOURCE_DIR) + "/assets/"});
    Puzzle* p = loadPuzzleByIdx(kGroupClassic, kEasy, 0);
    // The search paths are shared by the whole process. They are put back before the assertion,
    // because a failed ASSERT leaves the test at once and would otherwise skip this step.
    engine::FileUtils::shared().setSearchPaths(before);
    ASSERT_NE(p, nullptr);
    RefPtr<GameState> s = RefPtr<GameState>::adopt(new GameState(p));
    EXPECT_TRUE(s->tutorial);
    // Column 6 of the tutorial puzzle has one open cell, (6, 6).
    EXPECT_EQ(s->selectedCell, IVec2(6, 6));
    EXPECT_EQ(p->getAnswer(IVec2(6, 6)), 9);
}

}  // namespace
