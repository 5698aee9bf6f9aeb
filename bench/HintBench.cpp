// Hint search speed on real puzzles nobody here wrote: the hint-driven solve side by side with
// Debian's qqwing library (its logical solve, called in-process), findHint per call with its heap
// allocations, and the level generator.
// Run by hand from a release build: ./build/bench/sudoku_bench --benchmark_filter=Hint
// Each benchmark says so and skips when the puzzle collections are not there.
#include <benchmark/benchmark.h>
#include <qqwing.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/base/ReleasePool.h"
#include "model/CheckPuzzleCanResolver.h"
#include "model/GameState.h"
#include "model/HintOnState.h"
#include "model/Puzzle.h"
#include "model/SmartHint.h"
#include "model/SmartHintFinder.h"
#include "tools/make_levels/PuzzleCollection.h"
#include "tools/make_levels/LevelMaker.h"

namespace {

using Clock = std::chrono::steady_clock;

using Solved = levels::SolvedPuzzle;

// The puzzles of a collection with their solutions; empty when the file cannot be read.
std::vector<Solved> loadCollection(const std::string& name) {
    std::string text;
    if (!levels::readTextFile(std::string(SUDOKU_PUZZLE_DIR) + "/" + name, text)) return {};
    return levels::solvePuzzleList(text);
}

// Says that a collection is missing and marks the benchmark skipped; true when it did.
bool skipWithout(benchmark::State& state, const std::vector<Solved>& puzzles, const std::string& name) {
    if (!puzzles.empty()) return false;
    std::string why = name + " not found under " + SUDOKU_PUZZLE_DIR + ": skipped";
    std::printf("%s\n", why.c_str());
    state.SkipWithError(why.c_str());
    return true;
}

double micros(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::micro>(b - a).count(); }

// The value at fraction q of a list (sorted in place); 0 for an empty list.
double quantile(std::vector<double>& v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(double(v.size()) * q))];
}

// The heap blocks a returned record owns: itself, each list with entries, and every node of its
// sets and maps. Whatever findHint allocates beyond these is the search's own.
uint64_t recordBlocks(const SmartHint* h) {
    if (!h) return 0;
    uint64_t n = 1 + !h->rows.empty() + !h->columns.empty() + !h->boxes.empty();
    n += h->digits.size() + h->clashCells.size() + h->removedNotes.size() + h->writtenNumbers.size();
    for (const auto& [cell, digits] : h->removedNotes) n += digits.size();
    for (const auto& [cell, digits] : h->writtenNumbers) n += digits.size();
    return n;
}

// [SECTION] The hint-driven solve side by side with qqwing's logical solve

struct SolveTimes {
    std::string name;
    size_t puzzles = 0, solvedByHints = 0;
    double ours = 0, qqwing = 0;
};

// Times, per puzzle, a whole hint-driven solve (the level check's: a new game, then hints applied
// until solved or stuck, then the frame's release) and qqwing's solve of the same puzzle. The two
// are interleaved and repeated `rounds` times, keeping each puzzle's fastest run, so that load from
// other programs on the machine weighs on both alike. The medians are over the puzzles the hints
// solve.
SolveTimes timeSolves(const std::string& name, const std::vector<Solved>& puzzles, int rounds) {
    SolveTimes out;
    out.name = name;
    out.puzzles = puzzles.size();
    std::vector<Puzzle*> made;
    for (const Solved& s : puzzles) made.push_back(new Puzzle(1, kExpert, s.givens, s.answers));
    std::vector<double> ours(made.size(), 1e30), theirs(made.size(), 1e30);
    std::vector<char> solved(made.size(), 0);
    qqwing::SudokuBoard board;
    board.setRecordHistory(false);
    std::vector<int> grid(kCellCount);
    for (int round = 0; round < rounds; ++round) {
        for (size_t n = 0; n < made.size(); ++n) {
            auto t0 = Clock::now();
            bool ok;
            {
                CheckPuzzleCanResolver check;
                ok = check.resolver(made[n], 0);
                engine::ReleasePool::shared().drain();
            }
            auto t1 = Clock::now();
            grid = puzzles[n].givens;
            auto t2 = Clock::now();
            board.setPuzzle(grid.data());
            bool theirsOk = board.solve();
            auto t3 = Clock::now();
            if (round == 0) {
                solved[n] = ok;
                const int* s = board.getSolution();
                if (!theirsOk || !std::equal(s, s + kCellCount, puzzles[n].answers.begin()))
                    std::printf("qqwing did not solve %s puzzle %zu\n", name.c_str(), n);
            }
            ours[n] = std::min(ours[n], micros(t0, t1));
            theirs[n] = std::min(theirs[n], micros(t2, t3));
        }
    }
    std::vector<double> a, b;
    for (size_t n = 0; n < made.size(); ++n) {
        if (!solved[n]) continue;
        a.push_back(ours[n]);
        b.push_back(theirs[n]);
    }
    out.solvedByHints = a.size();
    out.ours = quantile(a, 0.5);
    out.qqwing = quantile(b, 0.5);
    for (Puzzle* p : made) p->release();
    return out;
}

void BM_HintSolveVersusQqwing(benchmark::State& state) {
    struct Set {
        const char* file;
        const char* label;
        int rounds;
    };
    const Set sets[] = {{"sudoku17.sdm", "sudoku17", 3}, {"qqwing_expert.sdm", "qqwing_expert", 9},
                        {"top1465.sdm", "top1465", 9}};
    std::vector<std::vector<Solved>> loaded;
    for (const Set& s : sets) {
        loaded.push_back(loadCollection(s.file));
        if (skipWithout(state, loaded.back(), s.file)) return;
    }
    std::vector<SolveTimes> rows;
    for (auto _ : state) {
        rows.clear();
        for (size_t k = 0; k < loaded.size(); ++k) rows.push_back(timeSolves(sets[k].label, loaded[k], sets[k].rounds));
    }
    std::printf("\n| set (puzzles the hints solve) | our hint-driven solve | qqwing's logical solve | qqwing / ours |\n"
                "|---|---|---|---|\n");
    for (const SolveTimes& r : rows) {
        std::printf("| %s (%zu of %zu) | %.1f µs | %.1f µs | %.2f× |\n", r.name.c_str(), r.solvedByHints, r.puzzles,
                    r.ours, r.qqwing, r.ours > 0 ? r.qqwing / r.ours : 0.0);
        state.counters[r.name + "_ours_p50_us"] = r.ours;
        state.counters[r.name + "_qqwing_p50_us"] = r.qqwing;
    }
    std::printf("(p50 per puzzle, each puzzle's fastest of its rounds)\n\n");
    std::fflush(stdout);
}
BENCHMARK(BM_HintSolveVersusQqwing)->Iterations(1)->Unit(benchmark::kSecond);

// [SECTION] findHint per call

// For each puzzle of top1465 and the hardest set: start a game, fill all notes, solve it hint by
// hint, and time every findHint call. The sequence of positions is the same in every round, so
// each position keeps its fastest of five rounds. Reports the median and the 99th percentile
// per call, and the heap allocations per call: all of them, and those beyond the returned record.
void BM_HintSearchPerCall(benchmark::State& state) {
    std::vector<Solved> puzzles = loadCollection("top1465.sdm");
    std::vector<Solved> hardest = loadCollection("HardestDatabase110626.txt");
    if (skipWithout(state, puzzles, "top1465.sdm") || skipWithout(state, hardest, "HardestDatabase110626.txt")) return;
    puzzles.insert(puzzles.end(), hardest.begin(), hardest.end());
    std::vector<double> best;
    std::vector<uint64_t> allocations, beyond;
    std::vector<int> types;
    const int kRounds = 5;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            size_t call = 0;
            for (const Solved& s : puzzles) {
                auto* p = new Puzzle(1, kExpert, s.givens, s.answers);
                auto* g = new GameState(p);
                p->release();
                for (int i = 0; i < kCellCount; ++i) g->fillNotes(cellAt(i));
                engine::ReleasePool::shared().drain();
                for (;;) {
                    uint64_t a0 = bench_support::allocationCount();
                    auto t0 = Clock::now();
                    SmartHint* h = SmartHintFinder(g).findHint();
                    auto t1 = Clock::now();
                    uint64_t made = bench_support::allocationCount() - a0;
                    if (round == 0) {
                        best.push_back(micros(t0, t1));
                        allocations.push_back(made);
                        beyond.push_back(made - std::min(made, recordBlocks(h)));
                        types.push_back(h ? h->type : -1);
                    } else {
                        best[call] = std::min(best[call], micros(t0, t1));
                    }
                    ++call;
                    if (!h) break;
                    applyHintToState(g, h);
                    // One search per frame, as in the game: the record leaves with the frame.
                    engine::ReleasePool::shared().drain();
                    if (g->isDone()) break;
                }
                g->release();
                engine::ReleasePool::shared().drain();
            }
        }
    }
    std::vector<double> times = best;
    std::vector<double> all(allocations.begin(), allocations.end()), none, bingo;
    uint64_t beyondMax = 0, beyondSum = 0;
    for (size_t i = 0; i < types.size(); ++i) {
        if (types[i] < 0) none.push_back(double(allocations[i]));
        if (types[i] == SmartHint::kBowmansBingo) bingo.push_back(double(allocations[i]));
        beyondMax = std::max(beyondMax, beyond[i]);
        beyondSum += beyond[i];
    }
    double p50 = quantile(times, 0.5), p99 = quantile(times, 0.99), max = quantile(times, 1.0);
    state.counters["calls"] = double(times.size());
    state.counters["median_us"] = p50;
    state.counters["p99_us"] = p99;
    state.counters["max_us"] = max;
    state.counters["allocs_median"] = quantile(all, 0.5);
    state.counters["allocs_beyond_record_max"] = double(beyondMax);
    std::printf("\nfindHint over %zu positions: p50 %.2f µs, p99 %.2f µs, max %.1f µs (fastest of %d rounds)\n",
                times.size(), p50, p99, max, kRounds);
    std::printf("heap allocations per call: median %.0f, max %.0f; no hint found: max %.0f (%zu calls); "
                "Bowman's bingo: median %.0f, max %.0f\n",
                quantile(all, 0.5), quantile(all, 1.0), quantile(none, 1.0), none.size(), quantile(bingo, 0.5),
                quantile(bingo, 1.0));
    std::printf("allocations beyond the returned record's own blocks: %llu in all, at most %llu in one call\n",
                static_cast<unsigned long long>(beyondSum), static_cast<unsigned long long>(beyondMax));
    std::printf("by result (type: calls, p50, p99 µs):");
    for (int type = -1; type <= SmartHint::kBowmansBingo; ++type) {
        std::vector<double> of;
        for (size_t i = 0; i < types.size(); ++i)
            if (types[i] == type) of.push_back(best[i]);
        if (of.empty()) continue;
        size_t count = of.size();
        double m = quantile(of, 0.5), q = quantile(of, 0.99);
        if (type < 0) {
            std::printf(" none: %zu, %.2f, %.2f;", count, m, q);
        } else {
            std::printf(" %d: %zu, %.2f, %.2f;", type, count, m, q);
        }
    }
    std::printf("\n\n");
    std::fflush(stdout);
}
BENCHMARK(BM_HintSearchPerCall)->Iterations(1)->Unit(benchmark::kMillisecond);

// A whole hint-driven solve of a qqwing expert puzzle (new game, then hints applied one after the
// other until solved or stuck), averaged over the collection.
void BM_HintDrivenSolveQqwingExpert(benchmark::State& state) {
    std::vector<Solved> puzzles = loadCollection("qqwing_expert.sdm");
    if (skipWithout(state, puzzles, "qqwing_expert.sdm")) return;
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
