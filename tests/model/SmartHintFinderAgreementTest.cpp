// The fast hint search against the literal one of SmartHintReference.h, technique by technique, on
// every board met while solving real puzzles hint by hint, and on those boards with a wrong
// entry, a note too many and a note too few, so wrong numbers and broken notes are covered too.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "engine/base/ReleasePool.h"
#include "model/GameState.h"
#include "model/Puzzle.h"
#include "model/SmartHint.h"
#include "model/SmartHintFinder.h"
#include "tests/model/SmartHintReference.h"
#include "tests/support/TestEnv.h"
#include "tools/make_levels/GridSolver.h"

namespace {

using reference::copyOf;

// Applies a hint as the level check does.
void applyHint(GameState* s, const SmartHint* h) {
    if (h->type == 3) {
        for (int i = 0; i < 81; ++i)
            if (!s->isNotesFilled(cellAt(i))) s->fillNotes(cellAt(i));
    } else if (h->type == 6) {
        DigitSet subset(h->digits);
        for (int i = 0; i < 81; ++i) {
            IVec2 c = cellAt(i);
            bool inUnit = h->groupType == 0   ? c.x == h->target.x
                          : h->groupType == 1 ? c.y == h->target.y
                                              : (c.x / 3 == h->target.x / 3 && c.y / 3 == h->target.y / 3);
            DigitSet n = s->getNotes(c);
            if (inUnit && !n.empty() && (n.mask() & ~subset.mask())) s->removeNotes(c, subset);
        }
    } else if (h->type == 7) {
        int d = *h->digits.begin();
        IVec2 b = h->boxes[0];
        for (int i = 0; i < 81; ++i) {
            IVec2 c = cellAt(i);
            bool inBox = c.x / 3 == b.x && c.y / 3 == b.y;
            bool hit = h->groupType == 0   ? (c.x == h->columns[0] && !inBox)
                       : h->groupType == 1 ? (c.y == h->rows[0] && !inBox)
                                           : (inBox && !(!h->columns.empty() && c.x == h->columns[0]) &&
                                              !(!h->rows.empty() && c.y == h->rows[0]));
            if (hit) s->removeNotes(c, DigitSet{d});
        }
    } else {
        s->fill(h->target, h->number);
    }
}

void expectAgreement(GameState* s, const std::string& where) {
    SmartHintFinder fast(s);
    reference::Finder ref(s);
    EXPECT_EQ(copyOf(fast.findLastFreeCell()), ref.lastFreeCell()) << where;
    EXPECT_EQ(copyOf(fast.findLastRemainingCell()), ref.lastRemainingCell()) << where;
    EXPECT_EQ(copyOf(fast.findLastPossibleNumber()), ref.lastPossibleNumber()) << where;
    EXPECT_EQ(copyOf(fast.findObviousSingle()), ref.obviousSingle()) << where;
    EXPECT_EQ(copyOf(fast.findHiddenSingle()), ref.hiddenSingle()) << where;
    EXPECT_EQ(copyOf(fast.findHiddenPairs()), ref.hiddenPairs()) << where;
    EXPECT_EQ(copyOf(fast.findPointingPairs()), ref.pointingPairs()) << where;
    EXPECT_EQ(copyOf(fast.findBowmansBingo()), ref.bowmansBingo()) << where;
    EXPECT_EQ(copyOf(SmartHintFinder(s).findHint()), ref.findHint()) << where;
}

std::vector<levels::Grid> readPuzzles(const std::string& name, size_t limit) {
    std::ifstream in(testing_support::puzzleDataPath(name));
    std::stringstream text;
    text << in.rdbuf();
    std::vector<levels::Grid> all = levels::parsePuzzleList(text.str());
    if (all.size() > limit) all.resize(limit);
    return all;
}

class SmartHintFinderAgreement : public testing_support::EngineTest {};

TEST_F(SmartHintFinderAgreement, FastSearchMatchesTheLiteralOneOnRealSolves) {
    std::vector<levels::Grid> puzzles = readPuzzles("qqwing_expert.sdm", 8);
    std::vector<levels::Grid> hard = readPuzzles("top1465.sdm", 4);
    puzzles.insert(puzzles.end(), hard.begin(), hard.end());
    if (puzzles.empty()) GTEST_SKIP() << "puzzle collections not found under " << SUDOKU_PUZZLE_DIR;
    ASSERT_EQ(puzzles.size(), 12u) << "puzzle collections incomplete under " << SUDOKU_PUZZLE_DIR;
    std::mt19937 rng(7);
    int boards = 0;
    for (size_t n = 0; n < puzzles.size(); ++n) {
        levels::GridSolver solver;
        ASSERT_TRUE(solver.load(puzzles[n]));
        ASSERT_EQ(solver.countSolutions(2), 1);
        std::vector<int> givens(puzzles[n].begin(), puzzles[n].end());
        std::vector<int> answers(solver.solution().begin(), solver.solution().end());
        engine::RefPtr<Puzzle> p = engine::RefPtr<Puzzle>::adopt(new Puzzle(1, kHard, givens, answers));
        engine::RefPtr<GameState> s = engine::RefPtr<GameState>::adopt(new GameState(p.get()));
        for (int step = 0; step < 200; ++step) {
            std::string where = "puzzle " + std::to_string(n) + " step " + std::to_string(step);
            expectAgreement(s.get(), where);
            ++boards;
            // Every other board also disturbed: a wrong digit in an empty cell, a note added and
            // a note removed.
            engine::RefPtr<GameState> t = engine::RefPtr<GameState>::adopt(new GameState(*s));
            for (int tries = 0; tries < 81; ++tries) {
                IVec2 c = cellAt(int(rng() % 81));
                if (t->cells[size_t(cellIndex(c))] != 0) continue;
                int wrong = 1 + int(rng() % 9);
                if (wrong != p->getAnswer(c)) t->fill(c, wrong);
                break;
            }
            IVec2 a = cellAt(int(rng() % 81)), b = cellAt(int(rng() % 81));
            DigitSet na = t->getNotes(a), nb = t->getNotes(b);
            na.insert(1 + int(rng() % 9));
            t->notes.set(a, na);
            if (!nb.empty()) nb.erase(*nb.begin());
            t->notes.set(b, nb);
            if (step % 2 == 0) expectAgreement(t.get(), where + " disturbed");
            if (HasFailure()) return;
            SmartHint* h = SmartHintFinder(s.get()).findHint();
            if (!h) break;
            applyHint(s.get(), h);
            if (s->isDone()) break;
            engine::ReleasePool::shared().drain();
        }
        engine::ReleasePool::shared().drain();
    }
    EXPECT_GT(boards, 300);
}

}  // namespace
