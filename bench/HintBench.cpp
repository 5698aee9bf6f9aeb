// Hint search speed on real puzzles nobody here wrote, the hint-driven solve, and the level generator.
// Run by hand: ./build/bench/sudoku_bench --benchmark_filter=Hint   (release build)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/ReleasePool.h"
#include "model/CheckPuzzleCanResolver.h"
#include "model/GameState.h"
#include "model/Puzzle.h"
#include "model/SmartHint.h"
#include "model/SmartHintFinder.h"
#include "tools/make_levels/GridSolver.h"
#include "tools/make_levels/LevelMaker.h"

namespace {

struct Solved {
    std::vector<int> givens, answers;
};

// The puzzles of a collection with their solutions.
std::vector<Solved> loadCollection(const std::string& name) {
    std::ifstream in(std::string(SUDOKU_PUZZLE_DIR) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<Solved> out;
    levels::GridSolver solver;
    for (const levels::Grid& g : levels::parsePuzzleList(text.str())) {
        if (!solver.load(g) || solver.countSolutions(2) != 1) continue;
        out.push_back({std::vector<int>(g.begin(), g.end()),
                       std::vector<int>(solver.solution().begin(), solver.solution().end())});
    }
    return out;
}

// Applies a hint as its walkthrough's last step does.
void applyHint(GameState* s, const SmartHint* h) {
    if (h->type == SmartHint::kFillAllNotes) {
        for (int i = 0; i < kCellCount; ++i)
            if (!s->isNotesFilled(cellAt(i))) s->fillNotes(cellAt(i));
    } else if (h->type == SmartHint::kHiddenPairs) {
        DigitSet subset(h->digits);
        for (int i = 0; i < kCellCount; ++i) {
            IVec2 c = cellAt(i);
            bool inUnit = h->groupType == SmartHint::kColumn ? c.x == h->target.x
                          : h->groupType == SmartHint::kRow  ? c.y == h->target.y
                                                             : (c.x / 3 == h->target.x / 3 && c.y / 3 == h->target.y / 3);
            DigitSet n = s->getNotes(c);
            if (inUnit && !n.empty() && (n.mask() & ~subset.mask())) s->removeNotes(c, subset);
        }
    } else if (h->type == SmartHint::kPointingPairs) {
        int d = *h->digits.begin();
        IVec2 b = h->boxes[0];
        for (int i = 0; i < kCellCount; ++i) {
            IVec2 c = cellAt(i);
            bool inBox = c.x / 3 == b.x && c.y / 3 == b.y;
            bool hit = h->groupType == SmartHint::kColumn ? (c.x == h->columns[0] && !inBox)
                       : h->groupType == SmartHint::kRow  ? (c.y == h->rows[0] && !inBox)
                                                          : (inBox && !(!h->columns.empty() && c.x == h->columns[0]) &&
                                                             !(!h->rows.empty() && c.y == h->rows[0]));
            if (hit) s->removeNotes(c, DigitSet{d});
        }
    } else {
        s->fill(h->target, h->number);
    }
}

// For each puzzle of top1465 and the hardest set: start a game, fill all notes, solve it hint by
// hint, and time every findHint call. Reports the median and the 99th percentile per call.
void BM_HintSearchPerCall(benchmark::State& state) {
    std::vector<Solved> puzzles = loadCollection("top1465.sdm");
    std::vector<Solved> hardest = loadCollection("HardestDatabase110626.txt");
    puzzles.insert(puzzles.end(), hardest.begin(), hardest.end());
    if (puzzles.empty()) {
        state.SkipWithError("puzzle collections not found under " SUDOKU_PUZZLE_DIR);
        return;
    }
    std::vector<double> calls;
    for (auto _ : state) {
        calls.clear();
        for (const Solved& s : puzzles) {
            auto* p = new Puzzle(1, kExpert, s.givens, s.answers);
            auto* g = new GameState(p);
            p->release();
            for (int i = 0; i < kCellCount; ++i) g->fillNotes(cellAt(i));
            for (;;) {
                auto t0 = std::chrono::steady_clock::now();
                SmartHint* h = SmartHintFinder(g).findHint();
                auto t1 = std::chrono::steady_clock::now();
                calls.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
                if (!h) break;
                applyHint(g, h);
                if (g->isDone()) break;
            }
            g->release();
            engine::ReleasePool::shared().drain();
        }
    }
    std::sort(calls.begin(), calls.end());
    state.counters["calls"] = double(calls.size());
    state.counters["median_us"] = calls[calls.size() / 2];
    state.counters["p99_us"] = calls[calls.size() * 99 / 100];
    state.counters["max_us"] = calls.back();
}
BENCHMARK(BM_HintSearchPerCall)->Iterations(1)->Unit(benchmark::kMillisecond);

// A whole hint-driven solve of a qqwing expert puzzle (new game, then hints applied one after the
// other until solved or stuck), averaged over the collection.
void BM_HintDrivenSolveQqwingExpert(benchmark::State& state) {
    std::vector<Solved> puzzles = loadCollection("qqwing_expert.sdm");
    if (puzzles.empty()) {
        state.SkipWithError("puzzle collections not found under " SUDOKU_PUZZLE_DIR);
        return;
    }
    std::vector<Puzzle*> made;
    for (const Solved& s : puzzles) made.push_back(new Puzzle(1, kExpert, s.givens, s.answers));
    size_t next = 0;
    for (auto _ : state) {
        CheckPuzzleCanResolver check;
        check.resolver(made[next], 0);
        next = (next + 1) % made.size();
        engine::ReleasePool::shared().drain();
    }
    for (Puzzle* p : made) p->release();
}
BENCHMARK(BM_HintDrivenSolveQqwingExpert)->Unit(benchmark::kMicrosecond);

// All twelve level files made in memory, as make_levels makes them.
void BM_MakeAllLevelFiles(benchmark::State& state) {
    for (auto _ : state) {
        std::set<std::string> seen;
        size_t bytes = 0;
        for (int file = 0; file < 12; ++file) {
            auto records = levels::makeLevelFile(levels::kDefaultSeed, file, levels::levelFileRecords(file), seen,
                                                 std::max(1u, std::thread::hardware_concurrency()));
            bytes += levels::encodeLevelFile(records).size();
        }
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_MakeAllLevelFiles)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
