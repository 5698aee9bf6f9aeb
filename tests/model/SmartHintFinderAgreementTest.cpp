// The fast hint search against the literal one of SmartHintReference.h, technique by technique, on
// every board met while solving real puzzles hint by hint, and on those boards with a wrong
// entry, a note too many and a note too few, so wrong numbers and broken notes are covered too.
// The puzzles come from the shared collections, or from the project's level files without them.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <random>
#include <sstream>

#include "engine/base/ReleasePool.h"
#include "model/GameState.h"
#include "model/Puzzle.h"
#include "model/PuzzleLoader.h"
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

// A puzzle with its one solution.
struct Solved {
    std::vector<int> givens, answers;
};

// The first limit puzzles of a collection file, solved; empty when the file is absent.
std::vector<Solved> readCollection(const std::string& dir, const std::string& name, size_t limit) {
    std::ifstream in(dir + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<Solved> out;
    for (const levels::Grid& g : levels::parsePuzzleList(text.str())) {
        if (out.size() == limit) break;
        levels::GridSolver solver;
        if (!solver.load(g) || solver.countSolutions(2) != 1) continue;
        out.push_back({std::vector<int>(g.begin(), g.end()),
                       std::vector<int>(solver.solution().begin(), solver.solution().end())});
    }
    return out;
}

// The first count records of one of the project's own level files.
std::vector<Solved> readLevelFile(Difficulty d, int count) {
    std::vector<Solved> out;
    for (int i = 0; i < count; ++i) {
        Puzzle* p = loadPuzzleByIdx(kGroupClassic, d, i);
        if (p) out.push_back({p->numbers, p->answers});
    }
    return out;
}

struct AgreementPuzzles {
    std::vector<Solved> puzzles;
    std::string source;  // said in the test's output
};

// Eight qqwing expert puzzles and four of top1465 from the collections in dir; where those are
// absent (a clone with nothing beside it), eight Expert and four Hard puzzles of the project's
// own level files.
AgreementPuzzles agreementPuzzles(const std::string& dir) {
    AgreementPuzzles out;
    out.puzzles = readCollection(dir, "qqwing_expert.sdm", 8);
    std::vector<Solved> hard = readCollection(dir, "top1465.sdm", 4);
    out.puzzles.insert(out.puzzles.end(), hard.begin(), hard.end());
    if (out.puzzles.size() == 12) {
        out.source = "puzzle collections under " + dir;
        return out;
    }
    out.puzzles = readLevelFile(kExpert, 8);
    hard = readLevelFile(kHard, 4);
    out.puzzles.insert(out.puzzles.end(), hard.begin(), hard.end());
    out.source = "the project's own level files (no puzzle collections under " + dir + ")";
    return out;
}

// Solves every puzzle hint by hint, checking the two searches on each board met and on a
// disturbed copy of every other one; returns the number of boards checked.
int checkAgreementOnSolves(const std::vector<Solved>& puzzles) {
    std::mt19937 rng(7);
    int boards = 0;
    for (size_t n = 0; n < puzzles.size(); ++n) {
        engine::RefPtr<Puzzle> p =
            engine::RefPtr<Puzzle>::adopt(new Puzzle(1, kHard, puzzles[n].givens, puzzles[n].answers));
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
            if (::testing::Test::HasFailure()) return boards;
            SmartHint* h = SmartHintFinder(s.get()).findHint();
            if (!h) break;
            applyHint(s.get(), h);
            if (s->isDone()) break;
            engine::ReleasePool::shared().drain();
        }
        engine::ReleasePool::shared().drain();
    }
    return boards;
}

class SmartHintFinderAgreement : public testing_support::EngineTest {
protected:
    void run(const std::string& collections) {
        AgreementPuzzles set = agreementPuzzles(collections);
        std::cout << "[ puzzles  ] " << set.source << "\n";
        RecordProperty("puzzles", set.source);
        ASSERT_EQ(set.puzzles.size(), 12u) << "no puzzles from " << set.source;
        EXPECT_GT(checkAgreementOnSolves(set.puzzles), 300);
    }
};

TEST_F(SmartHintFinderAgreement, FastSearchMatchesTheLiteralOneOnRealSolves) { run(SUDOKU_PUZZLE_DIR); }

TEST_F(SmartHintFinderAgreement, WithoutTheCollectionsTheProjectsLevelFilesAreUsed) {
    AgreementPuzzles set = agreementPuzzles("/nonexistent/puzzle/collections");
    EXPECT_NE(set.source.find("own level files"), std::string::npos);
    run("/nonexistent/puzzle/collections");
}

}  // namespace
