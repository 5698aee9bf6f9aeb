// The level generator: makes puzzles with exactly one solution, grades each by the hint
// techniques its hint-by-hint solve needs, and writes the twelve level files. Header-only so the
// tool and the benchmark share it. Every candidate puzzle is drawn from its own seed (file,
// candidate number), so the same seed gives the same bytes whatever the number of threads.
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/ReleasePool.h"
#include "model/CheckPuzzleCanResolver.h"
#include "model/Difficulty.h"
#include "model/Puzzle.h"
#include "tools/make_levels/GridSolver.h"

namespace levels {

// The seed of the files shipped under assets/levels.
constexpr uint32_t kDefaultSeed = 20200101;

// One level-file record.
struct Record {
    Grid givens{};
    Grid answers{};
};

// The tutorial puzzle, which the game puts in place of record 0 of the classic Easy file; it is
// written there too, so the file holds what the game plays.
inline Record tutorialRecord() {
    const char* givens = "086000570507094162012567438009178354148903706000642891064700010250010607001380240";
    const char* answers = "486231579537894162912567438629178354148953726375642891864725913253419687791386245";
    Record r;
    for (int i = 0; i < 81; ++i) {
        r.givens[size_t(i)] = givens[i] - '0';
        r.answers[size_t(i)] = answers[i] - '0';
    }
    return r;
}

// What the hint-by-hint solve of a puzzle needed.
enum class Grade { kUnsolved, kEasy, kMedium, kHard, kExpert };

// Grades a puzzle by solving it with hints, as the level check does:
// - Easy: no notes needed, and never the last possible number (units and crossings suffice);
// - Medium: no notes needed, but some step needs a cell's candidates (last possible number);
// - Hard: notes needed, and hidden subsets or pointing pairs, no Bowman's bingo;
// - Expert: Bowman's bingo needed.
// The singles on notes never come first after the notes are filled (they find what the value
// techniques already failed to find), so the tiers without notes split on the last possible number.
inline Grade gradePuzzle(const Record& r, ResolverState* stats = nullptr) {
    std::vector<int> givens(r.givens.begin(), r.givens.end());
    std::vector<int> answers(r.answers.begin(), r.answers.end());
    Grade grade = Grade::kUnsolved;
    {
        CheckPuzzleCanResolver check;
        auto* p = new Puzzle(1, kEasy, givens, answers);
        bool solved = check.resolver(p, 0);
        const ResolverState& s = *check.results.back();
        if (stats) *stats = s;
        if (solved) {
            if (s.bingoCount > 0) grade = Grade::kExpert;
            else if (s.notesFilled) grade = s.subsetCount > 0 ? Grade::kHard : Grade::kMedium;
            else grade = s.possibleNumberCount > 0 ? Grade::kMedium : Grade::kEasy;
        }
        p->release();
    }
    // The solve's game state and hints wait in the pool; nothing of the maker's does.
    engine::ReleasePool::shared().drain();
    return grade;
}

// How many givens a candidate of each difficulty keeps at least (0: dig while unique).
inline int clueTarget(Difficulty d, std::mt19937& rng) {
    switch (d) {
        case kEasy: return 36 + int(rng() % 5);
        case kMedium: return 27 + int(rng() % 4);
        default: return 0;
    }
}

// One candidate: a random solved grid, then its cells emptied in random order as long as the
// puzzle keeps exactly one solution and more than the target of givens.
inline Record makeCandidate(uint32_t seed, int file, uint32_t index) {
    std::seed_seq seq{seed, uint32_t(file), index};
    std::mt19937 rng(seq);
    Difficulty difficulty = Difficulty(file % 4);
    GridSolver solver;
    Grid empty{};
    solver.load(empty);
    solver.randomSolution(rng);
    Record r;
    r.answers = solver.solution();
    Grid g = r.answers;
    std::array<int, 81> order{};
    for (int i = 0; i < 81; ++i) order[size_t(i)] = i;
    for (int k = 80; k > 0; --k) std::swap(order[size_t(k)], order[rng() % uint32_t(k + 1)]);
    int target = clueTarget(difficulty, rng);
    int clues = 81;
    for (int cell : order) {
        if (clues <= target) break;
        int v = g[size_t(cell)];
        g[size_t(cell)] = 0;
        solver.load(g);
        if (solver.countSolutions(2) == 1) {
            --clues;
        } else {
            g[size_t(cell)] = v;
        }
    }
    r.givens = g;
    return r;
}

// The twelve files in the order classic, daily, event, each Easy to Expert; file = 4 * group + difficulty.
inline std::string levelFileName(int file) {
    static const char* kNames[4] = {"easy", "medium", "hard", "expert"};
    static const char* kPatterns[3] = {"%s.dat", "daily_%s.dat", "event_%s.dat"};
    char buf[64];
    std::snprintf(buf, sizeof(buf), kPatterns[file / 4], kNames[file % 4]);
    return buf;
}

inline int levelFileRecords(int file) {
    static const int kCounts[3] = {1000, 500, 200};
    return kCounts[file / 4];
}

inline Grade gradeOf(Difficulty d) {
    switch (d) {
        case kMedium: return Grade::kMedium;
        case kHard: return Grade::kHard;
        case kExpert: return Grade::kExpert;
        default: return Grade::kEasy;
    }
}

// Makes the records of one file: candidates are made in parallel batches and taken in candidate
// order when their grade is the file's difficulty and their givens are new to `seen`.
inline std::vector<Record> makeLevelFile(uint32_t seed, int file, int count, std::set<std::string>& seen,
                                         unsigned threads, long* candidatesTried = nullptr) {
    std::vector<Record> out;
    if (file == 0) out.push_back(tutorialRecord());
    Grade wanted = gradeOf(Difficulty(file % 4));
    uint32_t next = 0;
    long tried = 0;
    threads = std::max(1u, threads);
    while (int(out.size()) < count) {
        // Candidates are taken in number order, so the batch size changes only the work wasted past
        // the last record needed, never which records are taken.
        uint32_t batch = uint32_t(std::clamp((count - int(out.size())) * 8, 32, 256));
        std::vector<Record> made(batch);
        std::atomic<uint32_t> cursor{0};
        auto work = [&] {
            for (uint32_t k = cursor++; k < batch; k = cursor++) made[k] = makeCandidate(seed, file, next + k);
        };
        std::vector<std::thread> pool;
        for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
        work();
        for (std::thread& t : pool) t.join();
        next += batch;
        for (const Record& r : made) {
            if (int(out.size()) >= count) break;
            ++tried;
            std::string key(r.givens.begin(), r.givens.end());
            if (seen.count(key)) continue;
            if (gradePuzzle(r) != wanted) continue;
            seen.insert(key);
            out.push_back(r);
        }
    }
    if (candidatesTried) *candidatesTried += tried;
    return out;
}

// The bytes of a level file: little-endian record count, then 81 givens and 81 answers per record.
inline std::string encodeLevelFile(const std::vector<Record>& records) {
    std::string bytes;
    uint32_t n = uint32_t(records.size());
    for (int k = 0; k < 4; ++k) bytes.push_back(char(n >> (8 * k) & 0xff));
    for (const Record& r : records) {
        for (int v : r.givens) bytes.push_back(char(v));
        for (int v : r.answers) bytes.push_back(char(v));
    }
    return bytes;
}

}  // namespace levels
