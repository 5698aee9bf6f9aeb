// check_levels: proves that puzzles fall to the smart hints alone. With no arguments it checks the
// twelve level files of the asset tree; it also takes level files (*.dat) and plain puzzle lists
// (one 81-character puzzle a line) by path. Per file it prints the puzzles checked and solved, the
// record numbers that failed, and how often each technique was used. Level-file records are also
// checked for a whole, consistent answer grid and a unique solution. Exit status 1 on any failure,
// a file that holds no puzzle included.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/base/Data.h"
#include "engine/base/ReleasePool.h"
#include "engine/platform/AssetDir.h"
#include "engine/platform/FileUtils.h"
#include "framework/Membuf.h"
#include "model/CheckPuzzleCanResolver.h"
#include "model/Puzzle.h"
#include "tools/make_levels/GridSolver.h"

namespace {

// sum serves as a running total of the per-puzzle counters. notesFilled is not added into it but
// goes to withNotes, which the report prints as a number of puzzles.
struct Totals {
    int checked = 0, solved = 0;
    ResolverState sum;
    int withNotes = 0;
};

// The results vector keeps growing over all files of a run, so from marks where the current file's
// entries begin. With 500 results from earlier files and from at 500, the totals start at
// results[500].
Totals sumResults(const std::vector<ResolverState*>& results, size_t from) {
    Totals t;
    for (size_t i = from; i < results.size(); ++i) {
        const ResolverState& r = *results[i];
        ++t.checked;
        t.sum.steps += r.steps;
        t.sum.lastFreeCellCount += r.lastFreeCellCount;
        t.sum.remainingFewCount += r.remainingFewCount;
        t.sum.remainingManyCount += r.remainingManyCount;
        t.sum.remainingMixedCount += r.remainingMixedCount;
        t.sum.possibleNumberCount += r.possibleNumberCount;
        t.withNotes += r.notesFilled;
        t.sum.singleCount += r.singleCount;
        t.sum.subsetCount += r.subsetCount;
        t.sum.bingoCount += r.bingoCount;
    }
    return t;
}

// The number in brackets is the full length of the list even when the entries are cut. A list of
// 60 prints (60), its first 50 numbers and then the dots.
void printList(const char* label, const std::vector<int>& list) {
    std::printf("  %s (%zu):", label, list.size());
    size_t shown = 0;
    for (int i : list) {
        if (++shown > 50) {
            std::printf(" ...");
            break;
        }
        std::printf(" %d", i);
    }
    std::printf("\n");
}

void printReport(const std::string& name, const Totals& t, const std::vector<int>& failed,
                 const std::vector<int>& invalid) {
    // Solved is derived: 120 results with 3 failed records print as 117 solved. Records judged
    // invalid are listed apart and are not subtracted here.
    std::printf("%s: %d checked, %d solved\n", name.c_str(), t.checked, t.checked - int(failed.size()));
    printList("failed", failed);
    if (!invalid.empty()) printList("invalid records", invalid);
    // The hint total takes one step off for each checked puzzle: 3 puzzles with 150 steps in all
    // give 147 hints.
    std::printf("  techniques: last free cell %d, last remaining cell %d few / %d many / %d mixed, "
                "last possible number %d, notes filled in %d puzzles, singles %d, subsets %d, "
                "Bowman's bingo %d (hints in all %d)\n",
                t.sum.lastFreeCellCount, t.sum.remainingFewCount, t.sum.remainingManyCount, t.sum.remainingMixedCount,
                t.sum.possibleNumberCount, t.withNotes, t.sum.singleCount, t.sum.subsetCount, t.sum.bingoCount,
                t.sum.steps - t.checked);
}

// Whether a record's answers form a solved grid that agrees with its givens, and the givens have
// no other solution.
bool recordIsSound(const Puzzle* p) {
    // Both grids are filled and compared cell by cell first, so that the solver gets no value
    // outside 0 to 9.
    levels::Grid givens{}, answers{};
    for (int i = 0; i < 81; ++i) {
        givens[size_t(i)] = p->numbers[size_t(i)];
        answers[size_t(i)] = p->answers[size_t(i)];
        if (answers[size_t(i)] < 1 || answers[size_t(i)] > 9) return false;
        // A given of 0 is an empty cell. Any other given must equal its answer, which has just
        // been held to 1 to 9, so a given of 200 ends the check here.
        if (givens[size_t(i)] != 0 && givens[size_t(i)] != answers[size_t(i)]) return false;
    }
    levels::GridSolver solver;
    if (!solver.load(answers)) return false;
    // The givens are loaded after the answers because the count and the solution below must come
    // from the givens. Swapping the two loads would test the finished grid instead.
    if (!solver.load(givens)) return false;
    // Two is enough as a limit: it tells one solution from several without counting them all. The
    // solution is read after the count has run.
    return solver.countSolutions(2) == 1 && solver.solution() == answers;
}

// Checks every record of a level file's bytes.
bool checkLevelBytes(const std::string& name, const engine::Data& data, CheckPuzzleCanResolver& check) {
    if (data.getSize() < 4) {
        std::printf("%s: missing or shorter than its header\n", name.c_str());
        return false;
    }
    const unsigned char* bytes = data.getBytes();
    // The count is little-endian: bytes 2C 01 00 00 give 300. Each byte is widened to unsigned
    // before the shift, so a high top byte is not shifted into a sign bit. A count above the int
    // range turns negative and is caught by the n < 1 test.
    int n = int(uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24);
    const char* begin = reinterpret_cast<const char*>(bytes);
    vantor::membuf buf(begin, begin + data.getSize());
    // The stream covers the header too, and loadPuzzle is given the record's index along with it.
    std::istream stream(&buf);
    size_t from = check.results.size();
    std::vector<int> failed, invalid;
    // A record takes 162 bytes, 81 givens and 81 answers, so two records need at least 328 bytes
    // with the header. The product is taken in 64 bits because a large count times 162 would
    // overflow an int. The entry -1 stands for the file itself, not for a record, and makes the
    // whole file fail.
    if (n < 1 || int64_t(data.getSize()) < 4 + int64_t(n) * 162) invalid.push_back(-1);
    // Whatever count the header claims, at most 65536 records are visited.
    for (int i = 0; i < n && i < 0x10000; ++i) {
        Puzzle* p = check.loadPuzzle(stream, i);
        check.puzzle = p;
        // An unsound record is reported as invalid and not solved: its hints cannot be trusted.
        if (!recordIsSound(p)) invalid.push_back(i);
        else if (!check.resolver(p, i)) failed.push_back(i);
        // Draining after each record keeps memory level over a long file. The results are read
        // after the loop, so they must not depend on the pool.
        engine::ReleasePool::shared().drain();
    }
    printReport(name, sumResults(check.results, from), failed, invalid);
    return failed.empty() && invalid.empty();
}

// Checks a plain puzzle list; the answers come from a solver, and a puzzle without exactly one
// solution counts as invalid.
bool checkPuzzleList(const std::string& name, const std::string& text, CheckPuzzleCanResolver& check) {
    std::vector<levels::Grid> grids = levels::parsePuzzleList(text);
    if (grids.empty()) {
        std::printf("%s: no puzzle read (one 81-character puzzle a line expected)\n", name.c_str());
        return false;
    }
    size_t from = check.results.size();
    std::vector<int> failed, invalid;
    levels::GridSolver solver;
    for (size_t i = 0; i < grids.size(); ++i) {
        // When load refuses a grid, the count is not run. The number recorded is the puzzle's
        // position in the parsed list, starting from 0.
        if (!solver.load(grids[i]) || solver.countSolutions(2) != 1) {
            invalid.push_back(int(i));
            continue;
        }
        std::vector<int> givens(grids[i].begin(), grids[i].end());
        std::vector<int> answers(solver.solution().begin(), solver.solution().end());
        // The id 1 and kEasy are the same for every puzzle of a list. The pool takes over the
        // reference made here, so p must not be used after the drain at the end of the pass.
        auto* p = new Puzzle(1, kEasy, givens, answers);
        p->autorelease();
        check.puzzle = p;
        if (!check.resolver(p, int(i))) failed.push_back(int(i));
        engine::ReleasePool::shared().drain();
    }
    printReport(name, sumResults(check.results, from), failed, invalid);
    return failed.empty() && invalid.empty();
}

bool endsWith(const std::string& s, const char* tail) {
    size_t n = std::strlen(tail);
    // The length test comes first because the unsigned subtraction would wrap for a name shorter
    // than the tail. The comparison respects case, so EASY.DAT is read as a plain list.
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> paths;
    std::string dir;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::printf("usage: check_levels [--dir LEVEL_DIR] [FILE...]\n"
                        "  no FILE: the twelve level files in LEVEL_DIR (default: levels/ in the assets\n"
                        "  folder, $SUDOKU_ASSET_DIR or the one beside the program)\n"
                        "  FILE.dat: a level file; any other FILE: one 81-character puzzle a line\n"
                        "Exit status 1 when a puzzle fails, a record is unsound or a file holds no puzzle.\n");
            return 0;
        }
        if (arg == "--dir") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "check_levels: --dir needs a value (see --help)\n");
                return 2;
            }
            // The slash lets the file names be appended directly.
            dir = std::string(argv[++i]) + "/";
        } else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "check_levels: unknown option %s (see --help)\n", arg.c_str());
            return 2;
        } else {
            paths.push_back(arg);
        }
    }
    // The assets folder is looked up just when neither files nor --dir were given. When files are
    // named, --dir has no effect on them.
    if (paths.empty() && dir.empty()) {
        std::string assets = engine::findAssetDir();
        if (assets.empty()) {
            std::fprintf(stderr, "check_levels: no assets folder found: give --dir or set SUDOKU_ASSET_DIR\n");
            return 2;
        }
        dir = assets + "/levels/";
    }
    engine::FileUtils& files = engine::FileUtils::shared();
    // One checker serves all files, which is why each check notes the size of results before it
    // starts.
    CheckPuzzleCanResolver check;
    bool ok = true;
    if (paths.empty()) {
        static const char* kGroups[3] = {"", "daily_", "event_"};
        static const char* kNames[4] = {"easy", "medium", "hard", "expert"};
        for (int g = 0; g < 3; ++g) {
            // Three prefixes times four names give the twelve paths, from easy.dat to
            // event_expert.dat.
            for (int d = 0; d < 4; ++d) paths.push_back(dir + kGroups[g] + kNames[d] + ".dat");
        }
    }
    for (const std::string& path : paths) {
        engine::Data data = files.getDataFromFile(path);
        if (!data.isPresent()) {
            std::printf("%s: cannot be read\n", path.c_str());
            ok = false;
            continue;
        }
        if (endsWith(path, ".dat")) {
            // The check stands left of && so that it runs even after an earlier file has failed.
            ok = checkLevelBytes(path, data, check) && ok;
        } else {
            // The length is passed because the bytes need not end in a null.
            std::string text(reinterpret_cast<const char*>(data.getBytes()), data.getSize());
            ok = checkPuzzleList(path, text, check) && ok;
        }
    }
    return ok ? 0 : 1;
}
