// compare_hints: solves every puzzle of the public collections and of the twelve level files hint by
// hint and, at every position met, checks that the game's hint search returns exactly the record
// the previous search returns (every field), for findHint and for each technique on its own. It
// also checks the default cell of every new game and the used-digit counts after every move.
// Exit status 0 when everything agrees, 1 on any difference, 2 when a file cannot be read.
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/ReleasePool.h"
#include "engine/platform/AssetDir.h"
#include "model/GameState.h"
#include "model/HintOnState.h"
#include "model/Puzzle.h"
#include "model/SmartHint.h"
#include "model/SmartHintFinder.h"
#include "tools/compare_hints/PreviousHintFinder.h"
#include "tools/make_levels/PuzzleCollection.h"

namespace {

// A plain copy of a hint record, comparable field by field.
struct Record {
    std::vector<int> rows, columns;
    std::vector<IVec2> boxes;
    std::map<IVec2, int> clashCells;
    std::map<IVec2, std::set<int>> removedNotes, writtenNumbers;
    std::set<int> digits;
    IVec2 target;
    int groupType = 0, number = 0, wrongNumber = 0, type = 0;
    // Equality covers every member, maps and sets included. A field added to SmartHint takes part
    // in the comparison once it is both declared here and copied in copyOf.
    bool operator==(const Record&) const = default;
};

// The initializer is positional, so its order must follow the declaration order in Record. A
// missing hint becomes an empty optional: two missing hints compare equal, and a missing one
// differs from any record.
std::optional<Record> copyOf(const SmartHint* h) {
    if (!h) return std::nullopt;
    return Record{h->rows,   h->columns, h->boxes,     h->clashCells, h->removedNotes, h->writtenNumbers, h->digits,
                  h->target, h->groupType, h->number, h->wrongNumber, h->type};
}

std::string describe(const std::optional<Record>& r) {
    if (!r) return "none";
    std::ostringstream out;
    out << "type " << r->type << " target (" << r->target.x << "," << r->target.y << ") group " << r->groupType
        << " number " << r->number << " wrong " << r->wrongNumber << " rows";
    for (int v : r->rows) out << ' ' << v;
    out << " columns";
    for (int v : r->columns) out << ' ' << v;
    out << " boxes";
    for (const IVec2& b : r->boxes) out << " (" << b.x << "," << b.y << ")";
    out << " digits";
    for (int d : r->digits) out << ' ' << d;
    // The three maps are printed by size alone. Two records that differ just inside a map are
    // therefore reported as different while their texts look the same.
    out << " clash " << r->clashCells.size() << " removed " << r->removedNotes.size() << " written "
        << r->writtenNumbers.size();
    return out.str();
}

// The default cell as the previous search chose it for a new game.
IVec2 previousDefaultCell(GameState* s) {
    SmartHint* hint = previous::SmartHintFinder(s).findHint();
    if (hint && hint->type == SmartHint::kLastFreeCell) return hint->target;
    // For this technique the default is not the hint's target but the first cell, in index order,
    // that already holds the hint's number. If no cell holds it, the first empty cell is used, as
    // for the remaining hint types and for no hint.
    if (hint && hint->type == SmartHint::kLastRemainingCell) {
        for (int i = 0; i < kCellCount; ++i)
            if (s->cells[size_t(i)] == hint->number) return cellAt(i);
    }
    return s->getFirstEmptyCell();
}

struct Tally {
    long puzzles = 0, solved = 0, positions = 0, differences = 0;
};

void report(Tally& t, const std::string& where, const char* what, const std::string& detail) {
    // Each difference is counted but only the first 20 of a tally are printed. Every collection
    // and level file has its own tally, so each gets its own 20 lines.
    if (++t.differences <= 20) std::printf("  DIFFERENT %s at %s: %s\n", what, where.c_str(), detail.c_str());
}

// Compares every technique and findHint at one position.
void comparePosition(GameState* s, Tally& t, const std::string& where) {
    ++t.positions;
    SmartHintFinder now(s);
    previous::SmartHintFinder before(s);
    struct Pair {
        const char* name;
        SmartHint* a;
        SmartHint* b;
    };
    // Braced initializers run in the order written, so all searches are done before the first
    // comparison. They read the same state, and the comparison holds only while no search changes
    // it. findHint gets new finders, which keeps it apart from anything the technique calls leave
    // in now and before.
    const Pair pairs[] = {
        {"findLastFreeCell", now.findLastFreeCell(), before.findLastFreeCell()},
        {"findLastRemainingCell", now.findLastRemainingCell(), before.findLastRemainingCell()},
        {"findLastPossibleNumber", now.findLastPossibleNumber(), before.findLastPossibleNumber()},
        {"findObviousSingle", now.findObviousSingle(), before.findObviousSingle()},
        {"findHiddenSingle", now.findHiddenSingle(), before.findHiddenSingle()},
        {"findHiddenPairs", now.findHiddenPairs(), before.findHiddenPairs()},
        {"findPointingPairs", now.findPointingPairs(), before.findPointingPairs()},
        {"findBowmansBingo", now.findBowmansBingo(), before.findBowmansBingo()},
        {"findHint", SmartHintFinder(s).findHint(), previous::SmartHintFinder(s).findHint()},
    };
    for (const Pair& p : pairs) {
        std::optional<Record> a = copyOf(p.a), b = copyOf(p.b);
        // An unequal pair does not end the comparison, so one position can report several
        // techniques.
        if (a != b) report(t, where, p.name, "now " + describe(a) + " | before " + describe(b));
    }
}

// Solves one puzzle hint by hint from a new game, comparing at every position.
void solveAndCompare(Puzzle* p, Tally& t, const std::string& where) {
    ++t.puzzles;
    auto* s = new GameState(p);
    // The constructor has already chosen selectedCell, so the check must come before the first
    // hint is applied.
    if (!(s->selectedCell == previousDefaultCell(s))) report(t, where, "default cell", "");
    // A hint may take away notes without filling a cell, so a solve can need more steps than there
    // are cells. The limit ends a solve whose hints lead nowhere; with 81 cells the last step is
    // 972.
    for (int step = 0; step <= kCellCount * 12; ++step) {
        comparePosition(s, t, where + " step " + std::to_string(step));
        // The current search leads the solve and the previous one is just consulted, so a
        // difference does not change the positions visited afterwards.
        SmartHint* h = SmartHintFinder(s).findHint();
        // Running out of hints leaves the puzzle unsolved, but that is not counted as a
        // difference.
        if (!h) break;
        applyHintToState(s, h);
        // The counts kept up by the moves are copied before resetUsedNum replaces them. The state
        // goes on with the reset counts, so one wrong count is not carried into the reports of
        // later steps.
        std::vector<int32_t> counted = s->usedNum;
        s->resetUsedNum();
        if (counted != s->usedNum) report(t, where + " step " + std::to_string(step), "used-digit counts", "");
        if (s->isDone()) {
            ++t.solved;
            break;
        }
        // One position makes up to 19 searches, so their hints are released at each step. The hint
        // h is no longer needed here.
        engine::ReleasePool::shared().drain();
    }
    // The caller keeps its reference to the puzzle until this function returns, so the state goes
    // first. The last drain covers the steps that left the loop by a break.
    s->release();
    engine::ReleasePool::shared().drain();
}

void printTally(const std::string& name, const Tally& t) {
    std::printf("%s: %ld puzzles (%ld solved by hints), %ld positions compared, %ld differences\n", name.c_str(),
                t.puzzles, t.solved, t.positions, t.differences);
    // Flushing shows each finished file at once even when the output goes to a pipe, where it
    // would otherwise wait in the buffer.
    std::fflush(stdout);
}

// A puzzle list with the answers the solver finds; a puzzle it cannot solve is skipped.
Tally compareCollection(const std::string& text, const std::string& name) {
    Tally t;
    for (const levels::SolvedPuzzle& solved : levels::solvePuzzleList(text)) {
        auto* p = new Puzzle(1, kExpert, solved.givens, solved.answers);
        // The index comes from the solver's result and not from a loop counter, because skipped
        // puzzles would shift a counter.
        solveAndCompare(p, t, name + " puzzle " + std::to_string(solved.index));
        p->release();
    }
    return t;
}

// A level file: a little-endian count, then 81 givens and 81 answers per record.
Tally compareLevelFile(const std::string& bytes, const std::string& name, int group, int difficulty) {
    Tally t;
    if (bytes.size() < 4) return t;
    // The cast through unsigned char keeps bytes above 127 positive: C8 reads as 200, not as -56.
    auto at = [&](size_t i) { return int(static_cast<unsigned char>(bytes[i])); };
    size_t count = size_t(at(0)) | size_t(at(1)) << 8 | size_t(at(2)) << 16 | size_t(at(3)) << 24;
    // Reading stops at the last whole record whatever the count says. A 378-byte file that claims
    // 5 records yields 2, since the third would need 490 bytes.
    for (size_t r = 0; r < count && 4 + (r + 1) * 162 <= bytes.size() && r < 0x10000; ++r) {
        std::vector<int> givens(81), answers(81);
        for (int i = 0; i < 81; ++i) {
            givens[size_t(i)] = at(4 + r * 162 + size_t(i));
            // The answers follow the 81 givens, so those of record 2 start at byte 4 + 324 + 81 =
            // 409.
            answers[size_t(i)] = at(4 + r * 162 + 81 + size_t(i));
        }
        // The id packs the group, the difficulty and the record number: group 1, difficulty 2,
        // record 5 give 0x01020005. The record number must stay below 0x10000 or it would run into
        // the difficulty bits, and the loop's bound sees to that.
        auto* p = new Puzzle(group << 24 | difficulty << 16 | int(r), Difficulty(difficulty), givens, answers);
        solveAndCompare(p, t, name + " record " + std::to_string(r));
        p->release();
    }
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    std::string puzzleDir = "../shared/data/puzzles", levelDir;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // An option in last place without its value fails this test, falls through to the usage
        // text and ends with status 2.
        if (arg == "--puzzles" && i + 1 < argc) {
            puzzleDir = argv[++i];
        } else if (arg == "--levels" && i + 1 < argc) {
            levelDir = argv[++i];
        } else {
            if (arg != "--help" && arg != "-h") std::fprintf(stderr, "compare_hints: unknown option %s\n", arg.c_str());
            std::printf("usage: compare_hints [--puzzles DIR] [--levels DIR]\n"
                        "  compares the hint search with the previous one at every position of the hint-driven\n"
                        "  solves of the four puzzle collections in DIR (default %s) and of the twelve\n"
                        "  level files in the level folder (default: levels/ of the assets folder,\n"
                        "  $SUDOKU_ASSET_DIR or the one beside the program)\n",
                        puzzleDir.c_str());
            return arg == "--help" || arg == "-h" ? 0 : 2;
        }
    }
    if (levelDir.empty()) {
        std::string assets = engine::findAssetDir();
        // Without an assets folder the path is taken relative to the working directory. Files not
        // found there count as unreadable.
        levelDir = assets.empty() ? "assets/levels" : assets + "/levels";
    }
    bool unreadable = false;
    Tally all;
    // Prints one file's tally and adds it to the grand total, so the final line sums the lines
    // above it.
    auto add = [&](const std::string& name, const Tally& t) {
        printTally(name, t);
        all.puzzles += t.puzzles;
        all.solved += t.solved;
        all.positions += t.positions;
        all.differences += t.differences;
    };
    for (const char* name : {"sudoku17.sdm", "qqwing_expert.sdm", "top1465.sdm", "HardestDatabase110626.txt"}) {
        std::string text;
        if (!levels::readTextFile(puzzleDir + "/" + name, text)) {
            std::printf("%s/%s: cannot be read\n", puzzleDir.c_str(), name);
            unreadable = true;
            continue;
        }
        add(name, compareCollection(text, name));
    }
    static const char* kGroups[3] = {"", "daily_", "event_"};
    static const char* kNames[4] = {"easy", "medium", "hard", "expert"};
    for (int g = 0; g < 3; ++g) {
        for (int d = 0; d < 4; ++d) {
            std::string name = std::string(kGroups[g]) + kNames[d] + ".dat";
            std::string bytes;
            // A file too short for its count is treated like one that cannot be opened, and the
            // run goes on with the next.
            if (!levels::readTextFile(levelDir + "/" + name, bytes) || bytes.size() < 4) {
                std::printf("%s/%s: cannot be read\n", levelDir.c_str(), name.c_str());
                unreadable = true;
                continue;
            }
            // The loop indexes become the puzzle's group and difficulty, so the order of both name
            // tables matters: hard is index 2 and is cast to Difficulty(2).
            add(name, compareLevelFile(bytes, name, g, d));
        }
    }
    printTally("all", all);
    // A difference outweighs an unreadable file: when both occur, the status is 1.
    if (all.differences) return 1;
    return unreadable ? 2 : 0;
}
