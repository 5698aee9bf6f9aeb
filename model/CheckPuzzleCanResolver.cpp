// The puzzle makers' check: level files read record by record, each solved hint by hint.
#include "model/CheckPuzzleCanResolver.h"

#include <array>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "framework/Membuf.h"
#include "model/GameState.h"
#include "model/HintOnState.h"
#include "model/Puzzle.h"
#include "model/SmartHint.h"
#include "model/SmartHintFinder.h"

// Tests whether puzzles can be solved by following hints alone, and tallies which kinds of hint
// that took. Puzzles come from a level file, where the id made by getPuzzleId tells loadPuzzle
// which record to seek, or from the text entries in this global list. Both routes end in resolver,
// which plays hints on a fresh game state and appends one ResolverState to results per puzzle. The
// file route also collects the indices of unsolved records by difficulty. In an entry here, the
// first text holds the givens and the second the answers.
std::vector<std::vector<std::string>> custom;

namespace {

const std::array<std::array<const char*, 4>, 3> kLevelFiles = {{
    {"levels/easy.dat", "levels/medium.dat", "levels/hard.dat", "levels/expert.dat"},
    {"levels/daily_easy.dat", "levels/daily_medium.dat", "levels/daily_hard.dat", "levels/daily_expert.dat"},
    {"levels/event_easy.dat", "levels/event_medium.dat", "levels/event_hard.dat", "levels/event_expert.dat"},
}};

// Raises the tally for one hint, whether or not applying it later changes the board.
void count(ResolverState* rs, const SmartHint* hint) {
    switch (hint->type) {
        case SmartHint::kLastFreeCell:
            ++rs->lastFreeCellCount;
            break;
        case SmartHint::kLastRemainingCell: {
            bool hasBoxes = !hint->boxes.empty();
            // Boxes combined with rows or columns count as mixed whatever their number. Otherwise
            // the total decides: one row and one column make two units, so few, and three or more
            // count as many.
            if ((hasBoxes && !hint->rows.empty()) || (hasBoxes && !hint->columns.empty())) {
                ++rs->remainingMixedCount;
            } else if (hint->rows.size() + hint->columns.size() + hint->boxes.size() < 3) {
                ++rs->remainingFewCount;
            } else {
                ++rs->remainingManyCount;
            }
            break;
        }
        case SmartHint::kLastPossibleNumber:
            ++rs->possibleNumberCount;
            break;
        case SmartHint::kFillAllNotes:
            rs->notesFilled = true;
            break;
        case SmartHint::kObviousSingle:
        case SmartHint::kHiddenSingle:
            ++rs->singleCount;
            break;
        case SmartHint::kHiddenPairs:
        case SmartHint::kPointingPairs:
            ++rs->subsetCount;
            break;
        case SmartHint::kBowmansBingo:
            ++rs->bingoCount;
            break;
        default:
            break;
    }
}

}  // namespace

CheckPuzzleCanResolver::~CheckPuzzleCanResolver() {
    // The results are owned here, so pointers taken from the list die with the checker.
    for (ResolverState* rs : results) delete rs;
}

void CheckPuzzleCanResolver::resolverSudokuFile(Difficulty difficulty, PuzzleGroup group) {
    // The unsigned cast also rejects negative values. An unknown difficulty throws, while an
    // unknown group just returns.
    if (unsigned(difficulty) > 3) throw std::out_of_range("level check: unknown difficulty");
    if (unsigned(group) > 2) return;
    std::string name = kLevelFiles[size_t(group)][size_t(difficulty)];
    engine::FileUtils& files = engine::FileUtils::shared();
    std::string path = files.fullPathForFilename(name);
    // A file that isn't found gives empty data, which the size test below handles together with
    // files too short for the four-byte count.
    engine::Data data = path.empty() ? engine::Data() : files.getDataFromFile(path);
    if (data.getSize() < 4) {
        engine::log("level check: %s is missing or too short, nothing checked", name.c_str());
        return;
    }
    const char* begin = reinterpret_cast<const char*>(data.getBytes());
    vantor::membuf buf(begin, begin + data.getSize());
    std::istream stream(&buf);
    const unsigned char* bytes = data.getBytes();
    // The record count is little-endian: bytes 2C 01 00 00 mean 300 records.
    int n = int(uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24);
    // The list depends on the difficulty alone, so checks of several groups append to the same
    // one.
    std::vector<int>& failed = difficulty == kEasy     ? failedEasy
                               : difficulty == kMedium ? failedMedium
                               : difficulty == kHard   ? failedHard
                                                       : failedExpert;
    for (int i = 0; i < n; ++i) {
        puzzle = loadPuzzle(stream, getPuzzleId(group, difficulty, i));
        if (!resolver(puzzle, i)) failed.push_back(i);
    }
}

void CheckPuzzleCanResolver::resolverSudokuFileWithClassis(Difficulty difficulty) {
    resolverSudokuFile(difficulty, kGroupClassic);
}

void CheckPuzzleCanResolver::resolverSudokuFileWithDaily(Difficulty difficulty) {
    resolverSudokuFile(difficulty, kGroupDaily);
}

void CheckPuzzleCanResolver::resolverSudokuFileWithEvent(Difficulty difficulty) {
    resolverSudokuFile(difficulty, kGroupEvent);
}

void CheckPuzzleCanResolver::resolverSudokuCustom() {
    for (size_t i = 0; i < custom.size(); ++i) {
        const std::vector<std::string>& entry = custom[i];
        std::vector<int> givens(81, 0), answers(81, 0);
        for (size_t k = 0; k < 81; ++k) {
            // Cells past the end of a text stay 0. A character that is not a digit gives a value
            // outside 0 to 9, such as -2 for a full stop, and resolver then refuses the puzzle.
            if (entry.size() > 0 && k < entry[0].size()) givens[k] = entry[0][k] - '0';
            if (entry.size() > 1 && k < entry[1].size()) answers[k] = entry[1][k] - '0';
        }
        auto* p = new Puzzle(0, kEasy, givens, answers);
        p->autorelease();
        puzzle = p;
        // The return value is dropped, so a custom puzzle leaves its trace only in results.
        resolver(p, int(i));
    }
}

// Returns true only if the hints complete the board. Otherwise the solve ends when no hint is
// found or one changes nothing. An unreadable puzzle still gets a result, so results gains one
// entry per call.
bool CheckPuzzleCanResolver::resolver(Puzzle* p, int index) {
    auto* rs = new ResolverState();
    rs->index = index;
    // A record whose cells hold something other than 0-9 is not a puzzle; there is nothing to solve.
    bool readable = p && p->numbers.size() == size_t(kCellCount) && p->answers.size() == size_t(kCellCount);
    for (size_t i = 0; readable && i < size_t(kCellCount); ++i)
        readable = p->numbers[i] >= 0 && p->numbers[i] <= 9 && p->answers[i] >= 0 && p->answers[i] <= 9;
    if (!readable) {
        results.push_back(rs);
        return false;
    }
    auto* state = new GameState(p);
    state->autorelease();
    SmartHint* hint = SmartHintFinder(state).findHint();
    while (hint) {
        count(rs, hint);
        // Taken before the hint is applied, and covering notes as well as cells, since a hint that
        // only alters notes is progress too.
        const std::vector<int32_t> cellsBefore = state->cells;
        const NoteMap notesBefore = state->notes;
        applyHintToState(state, hint);
        if (state->isDone()) break;
        // A hint that changes nothing (answers that disagree with the givens can give one) would
        // come back forever: the solve stops there, unsolved.
        if (state->cells == cellsBefore && state->notes == notesBefore) break;
        // The finishing hint leaves the loop before this line: if the fifth hint completes the
        // board, steps has risen by four although all five went through count.
        ++rs->steps;
        hint = SmartHintFinder(state).findHint();
    }
    results.push_back(rs);
    return state->isDone();
}

Puzzle* CheckPuzzleCanResolver::loadPuzzle(std::istream& stream, int id) {
    // An earlier read past the end leaves the stream in a failed state, in which seekg would not
    // move.
    stream.clear();
    // A record is 81 givens followed by 81 answers, one byte each, after the four-byte count.
    // Index 2 therefore starts at byte 4 + 2 * 162 = 328.
    stream.seekg(std::streamoff(4) + std::streamoff(id & 0xffff) * 162, std::ios::beg);
    std::vector<int> givens(81, 0), answers(81, 0);
    for (int k = 0; k < 162; ++k) {
        int c = stream.get();
        // Bytes missing at the end of the stream read as 0; others keep their full 0 to 255 value,
        // and resolver checks the range.
        int v = c == std::char_traits<char>::eof() ? 0 : c & 0xff;
        (k < 81 ? givens[size_t(k)] : answers[size_t(k - 81)]) = v;
    }
    auto* p = new Puzzle(id, Difficulty((id >> 16) & 0xff), givens, answers);
    p->autorelease();
    return p;
}

// Group 1, difficulty 2 and index 5 give 0x01020005. The index has to fit in the low 16 bits, or
// it would run into the difficulty that loadPuzzle reads back from the id.
int CheckPuzzleCanResolver::getPuzzleId(PuzzleGroup group, Difficulty difficulty, int index) {
    return int(difficulty) << 16 | int(group) << 24 | index;
}
