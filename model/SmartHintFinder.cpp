// The hint search: the order of the techniques, the nine techniques and their helpers.
//
// Index of this file:
// [SECTION] Unit tables and the board summary
// [SECTION] Search order
// [SECTION] Helpers
// [SECTION] Last free cell, last remaining cell, last possible number
// [SECTION] Obvious and hidden singles
// [SECTION] Hidden pairs, triples and quads
// [SECTION] Pointing pairs
// [SECTION] Bowman's bingo
// [SECTION] Combinations
//
// The search runs on the main thread on every hint request and the level check runs it after
// every move, so the techniques work on summaries instead of asking the game state cell by cell:
// the values summary the state keeps in step with its moves (values, answers, per-unit digit masks
// and open counts, per-cell possible digits and candidates), and the notes, givens and segment
// masks read by the finder when a technique first needs them. Each technique first finds its
// unit and digit with masks, then fills the record by visiting the cells in the order that
// decides what the walkthrough shows. Nothing is allocated but the returned record.
#include "model/SmartHintFinder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "engine/base/Log.h"
#include "model/GameState.h"
#include "model/Puzzle.h"
#include "model/SmartHint.h"

// [SECTION] Unit tables and the board summary

namespace {

constexpr uint16_t kAllDigits = DigitSet::kAll;
constexpr uint16_t bitOf(int d) { return uint16_t(1u << d); }
constexpr int lowestDigit(uint16_t mask) { return std::countr_zero(mask); }

// Bit counts of the 10-bit masks the summary holds, from a table: the baseline x86-64 target has
// no bit-count instruction and would make every count a library call.
struct BitCounts {
    uint8_t n[1024];
};
constexpr BitCounts makeBitCounts() {
    BitCounts t{};
    for (int m = 1; m < 1024; ++m) t.n[m] = uint8_t(t.n[m >> 1] + (m & 1));
    return t;
}
constexpr BitCounts kBitCounts = makeBitCounts();
constexpr int bitCount(uint16_t mask) { return kBitCounts.n[mask & 0x3FF]; }

// Units are numbered 0..8 for the boxes (bx + 3 * by), 9..17 for the columns and 18..26 for the
// rows; their cells are listed in the order the techniques visit them: a box in row order, a
// column from y 0, a row from x 0.
constexpr int kBoxUnit = 0;
constexpr int kColumnUnit = 9;
constexpr int kRowUnit = 18;
static_assert(kBoxUnit == BoardSummary::kBoxUnit && kColumnUnit == BoardSummary::kColumnUnit && kRowUnit == BoardSummary::kRowUnit);

struct Tables {
    uint8_t unitCells[27][9];
    // The cells of each box column by column.
    uint8_t boxCellsByColumn[9][9];
    // For every cell: its box in row order, its row, its column (27 entries, the crossings twice).
    uint8_t peers[kCellCount][27];
    uint8_t boxOfCell[kCellCount];
    // For every cell: its 20 peers in the order of their first visit in peers (the box in row order,
    // then the row and the column outside the box), and which of them lie in the box and in the
    // cell's row or column, the cells that peers visits twice.
    uint8_t firstVisits[kCellCount][20];
    bool visitedTwice[kCellCount][20];
};

constexpr Tables makeTables() {
    Tables t{};
    for (int b = 0; b < 9; ++b) {
        int bx = b % 3, by = b / 3;
        for (int k = 0; k < 9; ++k) {
            t.unitCells[kBoxUnit + b][k] = uint8_t((3 * bx + k % 3) + 9 * (3 * by + k / 3));
            t.boxCellsByColumn[b][k] = uint8_t((3 * bx + k / 3) + 9 * (3 * by + k % 3));
        }
    }
    for (int x = 0; x < 9; ++x) {
        for (int y = 0; y < 9; ++y) t.unitCells[kColumnUnit + x][y] = uint8_t(x + 9 * y);
    }
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) t.unitCells[kRowUnit + y][x] = uint8_t(x + 9 * y);
    }
    for (int i = 0; i < kCellCount; ++i) {
        int x = i % 9, y = i / 9;
        int b = x / 3 + 3 * (y / 3);
        t.boxOfCell[i] = uint8_t(b);
        for (int k = 0; k < 9; ++k) {
            t.peers[i][k] = t.unitCells[kBoxUnit + b][k];
            t.peers[i][9 + k] = uint8_t(k + 9 * y);
            t.peers[i][18 + k] = uint8_t(x + 9 * k);
        }
        int n = 0;
        for (int k = 0; k < 27; ++k) {
            int p = t.peers[i][k];
            bool seen = p == i;
            for (int j = 0; j < n; ++j) seen |= t.firstVisits[i][j] == p;
            if (seen) continue;
            t.visitedTwice[i][n] = k < 9 && (p / 9 == y || p % 9 == x);
            t.firstVisits[i][n++] = uint8_t(p);
        }
    }
    return t;
}

constexpr Tables kT = makeTables();

constexpr int boxIndex(const IVec2& box) { return box.x + 3 * box.y; }
constexpr IVec2 boxCoords(int b) { return IVec2(b % 3, b / 3); }
constexpr IVec2 boxOf(const IVec2& cell) { return IVec2(cell.x / 3, cell.y / 3); }

SmartHint* newHint(int type) {
    auto* hint = new SmartHint();
    hint->type = type;
    hint->autorelease();
    return hint;
}

}  // namespace

SmartHintFinder::SmartHintFinder(GameState* s) : state(s) {}

// The summary of a state that has no whole board.
constexpr BoardSummary kNoBoard{};

const BoardSummary& SmartHintFinder::board() {
    if (!loaded_) loadBoard();
    return *values_;
}

const BoardSummary& SmartHintFinder::notedBoard() {
    if (!loaded_) loadBoard();
    if (!notesLoaded_) loadNotes();
    return *values_;
}

// Takes the state's summary of the values; the notes and givens are read only when needed, since
// most searches end at a technique that reads neither.
void SmartHintFinder::loadBoard() {
    const Puzzle* puzzle = state->puzzle.get();
    loaded_ = true;
    values_ = puzzle && puzzle->numbers.size() >= size_t(kCellCount) ? state->valueSummary() : nullptr;
    usable_ = values_ != nullptr;
    notesLoaded_ = givensLoaded_ = segmentsLoaded_ = false;
    if (!usable_) {
        values_ = &kNoBoard;
        std::memset(notes_, 0, sizeof(notes_));
        std::memset(givens_, 0, sizeof(givens_));
        notesLoaded_ = givensLoaded_ = true;
        engine::log("hint search: the game has no whole puzzle or holds values outside 0..9");
    }
}

void SmartHintFinder::loadNotes() {
    for (int i = 0; i < kCellCount; ++i) notes_[i] = uint16_t(state->notes.slot(i) & kAllDigits);
    notesLoaded_ = true;
}

void SmartHintFinder::loadGivens() {
    const int* numbers = state->puzzle->numbers.data();
    for (int i = 0; i < kCellCount; ++i) givens_[i] = numbers[i] != 0;
    givensLoaded_ = true;
}

// Complete notes: every empty cell's notes hold its answer and only digits its units allow.
bool SmartHintFinder::notesComplete() {
    const BoardSummary& b = notedBoard();
    for (int i = 0; i < kCellCount; ++i) {
        if (b.value[i] != 0) continue;
        uint16_t n = notes_[i];
        if (!(n & bitOf(b.answer[i])) || (n & ~b.candidates[i])) return false;
    }
    return true;
}

// [SECTION] Search order

SmartHint* SmartHintFinder::findHint() {
    loadBoard();
    if (!usable_) return nullptr;
    if (SmartHint* h = findLastFreeCell()) return h;
    if (SmartHint* h = findLastRemainingCell()) return h;
    if (SmartHint* h = findLastPossibleNumber()) return h;
    if (!notesComplete()) return newHint(SmartHint::kFillAllNotes);
    if (SmartHint* h = findObviousSingle()) return h;
    if (SmartHint* h = findHiddenSingle()) return h;
    if (SmartHint* h = findHiddenPairs()) return h;
    if (SmartHint* h = findPointingPairs()) return h;
    return findBowmansBingo();
}

// [SECTION] Helpers

int SmartHintFinder::emptyCellsInColum(int x) {
    const BoardSummary& b = board();
    int n = 0;
    for (int y = 0; y < 9; ++y) n += b.open[x + 9 * y];
    return n;
}

int SmartHintFinder::emptyCellsInRow(int y) {
    const BoardSummary& b = board();
    int n = 0;
    for (int x = 0; x < 9; ++x) n += b.open[x + 9 * y];
    return n;
}

int SmartHintFinder::emptyCellsInBox(const IVec2& box) {
    const BoardSummary& b = board();
    int n = 0;
    for (int i : kT.unitCells[kBoxUnit + boxIndex(box)]) n += b.open[i];
    return n;
}

IVec2 SmartHintFinder::firstEmptyCellInColum(int x) {
    const BoardSummary& b = board();
    for (int y = 0; y < 9; ++y) {
        if (b.open[x + 9 * y]) return IVec2(x, y);
    }
    return IVec2(-1, -1);
}

IVec2 SmartHintFinder::firstEmptyCellInRow(int y) {
    const BoardSummary& b = board();
    for (int x = 0; x < 9; ++x) {
        if (b.open[x + 9 * y]) return IVec2(x, y);
    }
    return IVec2(-1, -1);
}

IVec2 SmartHintFinder::firstEmptyCellInBox(const IVec2& box) {
    const BoardSummary& b = board();
    for (int i : kT.boxCellsByColumn[boxIndex(box)]) {
        if (b.open[i]) return cellAt(i);
    }
    return IVec2(-1, -1);
}

DigitSet SmartHintFinder::findRemainingsInColumn(int x) {
    return DigitSet::fromMask(uint16_t(~board().colPlaced[x] & kAllDigits));
}

DigitSet SmartHintFinder::findRemainingsInRow(int y) {
    return DigitSet::fromMask(uint16_t(~board().rowPlaced[y] & kAllDigits));
}

DigitSet SmartHintFinder::findRemainingsInBox(const IVec2& box) {
    return DigitSet::fromMask(uint16_t(~board().boxPlaced[boxIndex(box)] & kAllDigits));
}

IVec2 SmartHintFinder::findNumberInRow(int y, int d) {
    const BoardSummary& b = board();
    for (int x = 0; x < 9; ++x) {
        int i = x + 9 * y;
        if (b.value[i] == d && b.answer[i] == d) return IVec2(x, y);
    }
    return IVec2(-1, -1);
}

IVec2 SmartHintFinder::findNumberInColumn(int x, int d) {
    const BoardSummary& b = board();
    for (int y = 0; y < 9; ++y) {
        int i = x + 9 * y;
        if (b.value[i] == d && b.answer[i] == d) return IVec2(x, y);
    }
    return IVec2(-1, -1);
}

IVec2 SmartHintFinder::findNumberInBox(const IVec2& box, int d) {
    const BoardSummary& b = board();
    for (int i : kT.boxCellsByColumn[boxIndex(box)]) {
        if (b.value[i] == d && b.answer[i] == d) return cellAt(i);
    }
    return IVec2(-1, -1);
}

// [SECTION] Last free cell, last remaining cell, last possible number

SmartHint* SmartHintFinder::findLastFreeCell() {
    const BoardSummary& b = board();
    for (int x = 0; x < 9; ++x) {
        if (b.openInUnit[kColumnUnit + x] != 1) continue;
        SmartHint* h = newHint(SmartHint::kLastFreeCell);
        h->columns.push_back(x);
        h->target = firstEmptyCellInColum(x);
        h->groupType = SmartHint::kColumn;
        h->number = b.answer[cellIndex(h->target)];
        return h;
    }
    for (int y = 0; y < 9; ++y) {
        if (b.openInUnit[kRowUnit + y] != 1) continue;
        SmartHint* h = newHint(SmartHint::kLastFreeCell);
        h->rows.push_back(y);
        h->target = firstEmptyCellInRow(y);
        h->groupType = SmartHint::kRow;
        h->number = b.answer[cellIndex(h->target)];
        return h;
    }
    // The left column of boxes first, top to bottom.
    for (int bx = 0; bx < 3; ++bx) {
        for (int by = 0; by < 3; ++by) {
            IVec2 box(bx, by);
            if (b.openInUnit[kBoxUnit + boxIndex(box)] != 1) continue;
            SmartHint* h = newHint(SmartHint::kLastFreeCell);
            h->boxes.push_back(box);
            h->target = firstEmptyCellInBox(box);
            h->groupType = SmartHint::kBox;
            h->number = b.answer[cellIndex(h->target)];
            return h;
        }
    }
    return nullptr;
}

SmartHint* SmartHintFinder::findLastRemainingCell() {
    for (int u = 0; u < 27; ++u) {
        if (SmartHint* h = lastRemainingInUnit(u)) return h;
    }
    return nullptr;
}

SmartHint* SmartHintFinder::findLastRemainingCellInBox(const IVec2& box) {
    return lastRemainingInUnit(kBoxUnit + boxIndex(box));
}

SmartHint* SmartHintFinder::findLastRemainingCellInColumn(int x) { return lastRemainingInUnit(kColumnUnit + x); }

SmartHint* SmartHintFinder::findLastRemainingCellInRow(int y) { return lastRemainingInUnit(kRowUnit + y); }

SmartHint* SmartHintFinder::lastRemainingInUnit(int unit) {
    const BoardSummary& b = board();
    const uint8_t* cells = kT.unitCells[unit];
    // A cell can take d when it is open and d is placed in none of its three units, which for the
    // digits still missing from this unit is exactly the crossing-unit test; the smallest digit
    // with one such cell is the one the ascending scan stops at.
    if (b.openInUnit[unit] == 0) return nullptr;
    uint16_t once = 0, twice = 0;
    for (int k = 0; k < 9; ++k) {
        uint16_t possible = b.possible[cells[k]];
        twice |= once & possible;
        once |= possible;
    }
    uint16_t singles = once & ~twice;
    if (!singles) return nullptr;
    int d = lowestDigit(singles);
    uint16_t bit = bitOf(d);

    // The lists name the unit that excludes each open cell, in visiting order; the first crossing
    // unit tested wins. They are gathered here and copied into the record once each.
    int rows[9], columns[9];
    IVec2 boxes[9];
    int nRows = 0, nColumns = 0, nBoxes = 0;
    IVec2 target;
    for (int k = 0; k < 9; ++k) {
        int i = cells[k];
        if (!b.open[i]) continue;
        int x = i % 9, y = i / 9;
        bool inRow = b.rowPlaced[y] & bit;
        bool inCol = b.colPlaced[x] & bit;
        bool inBox = b.boxPlaced[kT.boxOfCell[i]] & bit;
        if (unit < kColumnUnit) {
            if (inRow) rows[nRows++] = y;
            else if (inCol) columns[nColumns++] = x;
            else target = IVec2(x, y);
        } else if (unit < kRowUnit) {
            if (inBox) boxes[nBoxes++] = IVec2(x / 3, y / 3);
            else if (inRow) rows[nRows++] = y;
            else target = IVec2(x, y);
        } else {
            if (inBox) boxes[nBoxes++] = IVec2(x / 3, y / 3);
            else if (inCol) columns[nColumns++] = x;
            else target = IVec2(x, y);
        }
    }
    SmartHint* h = newHint(SmartHint::kLastRemainingCell);
    h->groupType = unit < kColumnUnit ? SmartHint::kBox : unit < kRowUnit ? SmartHint::kColumn : SmartHint::kRow;
    if (nRows) h->rows.assign(rows, rows + nRows);
    if (nColumns) h->columns.assign(columns, columns + nColumns);
    if (nBoxes) h->boxes.assign(boxes, boxes + nBoxes);
    h->target = target;
    h->number = b.answer[cellIndex(target)];
    return h;
}

SmartHint* SmartHintFinder::findLastPossibleNumber() {
    const BoardSummary& b = board();
    for (int i = 0; i < kCellCount; ++i) {
        // A cell holding a wrong number has no candidates.
        if (!b.open[i] || bitCount(b.candidates[i]) != 1) continue;
        SmartHint* h = newHint(SmartHint::kLastPossibleNumber);
        h->target = cellAt(i);
        h->groupType = SmartHint::kSingleCell;
        h->number = b.answer[i];
        return h;
    }
    return nullptr;
}

// [SECTION] Obvious and hidden singles

SmartHint* SmartHintFinder::findObviousSingle() {
    const BoardSummary& b = notedBoard();
    for (int i = 0; i < kCellCount; ++i) {
        if (!b.open[i] || bitCount(notes_[i]) != 1) continue;
        SmartHint* h = newHint(SmartHint::kObviousSingle);
        h->target = cellAt(i);
        h->groupType = SmartHint::kSingleCell;
        h->number = b.answer[i];
        return h;
    }
    return nullptr;
}

SmartHint* SmartHintFinder::findHiddenSingle() {
    notedBoard();
    // The record goes to the pool only once a unit qualifies; a unit that fails writes nothing, so
    // one scratch record serves every unit.
    SmartHint probe;
    for (int u = 0; u < 27; ++u) {
        if (!hiddenSingleInUnit(u, &probe)) continue;
        SmartHint* h = newHint(SmartHint::kHiddenSingle);
        h->groupType = probe.groupType;
        h->number = probe.number;
        h->target = probe.target;
        return h;
    }
    return nullptr;
}

bool SmartHintFinder::findHiddenSingleInBox(const IVec2& box, SmartHint* hint) {
    return hiddenSingleInUnit(kBoxUnit + boxIndex(box), hint);
}

bool SmartHintFinder::findHiddenSingleInColumn(int x, SmartHint* hint) {
    return hiddenSingleInUnit(kColumnUnit + x, hint);
}

bool SmartHintFinder::findHiddenSingleInRow(int y, SmartHint* hint) { return hiddenSingleInUnit(kRowUnit + y, hint); }

bool SmartHintFinder::hiddenSingleInUnit(int unit, SmartHint* hint) {
    const BoardSummary& b = notedBoard();
    const uint8_t* cells = kT.unitCells[unit];
    uint16_t once = 0, twice = 0;
    for (int k = 0; k < 9; ++k) {
        int i = cells[k];
        uint16_t noted = b.open[i] ? notes_[i] : uint16_t(0);
        twice |= once & noted;
        once |= noted;
    }
    uint16_t singles = once & ~twice;
    if (!singles) return false;
    // Of several digits that are each noted in one open cell, the smallest is taken.
    int d = lowestDigit(singles);
    hint->groupType = unit < kColumnUnit ? SmartHint::kBox : unit < kRowUnit ? SmartHint::kColumn : SmartHint::kRow;
    hint->number = d;
    for (int k = 0; k < 9; ++k) {
        if (notes_[cells[k]] & bitOf(d)) hint->target = cellAt(cells[k]);
    }
    return true;
}

// [SECTION] Hidden pairs, triples and quads

SmartHint* SmartHintFinder::findHiddenPairs() {
    notedBoard();
    SmartHint probe;
    for (int u = 0; u < 27; ++u) {
        if (!hiddenPairsInUnit(u, &probe)) continue;
        SmartHint* h = newHint(SmartHint::kHiddenPairs);
        h->groupType = probe.groupType;
        h->target = probe.target;
        h->boxes = std::move(probe.boxes);
        h->digits = std::move(probe.digits);
        return h;
    }
    return nullptr;
}

bool SmartHintFinder::findHiddenPairsInBox(const IVec2& box, SmartHint* hint) {
    return hiddenPairsInUnit(kBoxUnit + boxIndex(box), hint);
}

bool SmartHintFinder::findHiddenPairsInColumn(int x, SmartHint* hint) {
    return hiddenPairsInUnit(kColumnUnit + x, hint);
}

bool SmartHintFinder::findHiddenPairsInRow(int y, SmartHint* hint) { return hiddenPairsInUnit(kRowUnit + y, hint); }

bool SmartHintFinder::hiddenPairsInUnit(int unit, SmartHint* hint) {
    const BoardSummary& b = notedBoard();
    const uint8_t* cells = kT.unitCells[unit];
    uint16_t notes[9];
    int n = 0;
    for (int k = 0; k < 9; ++k) {
        notes[n] = notes_[cells[k]];
        n += b.open[cells[k]];
    }
    if (!subsetSearch(notes, n, hint)) return false;
    if (unit < kColumnUnit) {
        IVec2 box = boxCoords(unit - kBoxUnit);
        hint->groupType = SmartHint::kBox;
        hint->target = IVec2(3 * box.x, 3 * box.y);
        hint->boxes.push_back(box);
    } else if (unit < kRowUnit) {
        hint->groupType = SmartHint::kColumn;
        hint->target.x = unit - kColumnUnit;
    } else {
        hint->groupType = SmartHint::kRow;
        hint->target.y = unit - kRowUnit;
    }
    return true;
}

bool SmartHintFinder::findHiddenPairs(const std::vector<IVec2>& cells, SmartHint* hint) {
    notedBoard();
    uint16_t notes[kCellCount];
    int n = 0;
    for (const IVec2& c : cells) {
        if (n < kCellCount) notes[n++] = notes_[cellIndex(c)];
    }
    return subsetSearch(notes, n, hint);
}

// Subsets of 2 cells before 3 and 4, each size in lexicographic order of positions. A cell with more
// than k notes can never be part of a k-subset, so the combinations are drawn from the other
// positions only; that keeps their relative order and so finds the same first subset. The loops
// grow each combination from its first position on and drop a prefix whose notes already hold
// more than k digits, with every combination that starts with it: none of those can hold exactly
// k digits, so the first subset found is still the first in that order.
bool SmartHintFinder::subsetSearch(const uint16_t* notes, int n, SmartHint* hint) {
    if (n < 3) return false;
    int at[kCellCount];
    uint16_t of[kCellCount];
    // Whether some position outside the subset has a note among its digits u.
    auto noted = [&](uint16_t u, int p0, int p1, int p2, int p3) {
        for (int p = 0; p < n; ++p) {
            if (p != p0 && p != p1 && p != p2 && p != p3 && (notes[p] & u)) return true;
        }
        return false;
    };
    auto found = [&](uint16_t u) {
        hint->digits = std::set<int>(DigitSet::fromMask(u));
        return true;
    };
    // How many cells hold at most 2, 3 and 4 notes: a size with fewer such cells than itself is
    // passed over without building its list.
    uint8_t counts[kCellCount];
    int upTo[5] = {0, 0, 0, 0, 0};
    for (int p = 0; p < n; ++p) {
        int c = bitCount(notes[p]);
        counts[p] = uint8_t(c);
        upTo[2] += c <= 2;
        upTo[3] += c <= 3;
        upTo[4] += c <= 4;
    }
    for (int k = 2; k < std::min(n, 5); ++k) {
        if (upTo[k] < k) continue;
        int m = 0;
        for (int p = 0; p < n; ++p) {
            at[m] = p;
            of[m] = notes[p];
            m += counts[p] <= k;
        }
        for (int a = 0; a + k <= m; ++a) {
            for (int b = a + 1; b + k - 1 <= m; ++b) {
                uint16_t ab = uint16_t(of[a] | of[b]);
                int abCount = bitCount(ab);
                if (abCount > k) continue;
                if (k == 2) {
                    if (abCount == 2 && noted(ab, at[a], at[b], -1, -1)) return found(ab);
                    continue;
                }
                for (int c = b + 1; c + k - 2 <= m; ++c) {
                    uint16_t abc = uint16_t(ab | of[c]);
                    int abcCount = bitCount(abc);
                    if (abcCount > k) continue;
                    if (k == 3) {
                        if (abcCount == 3 && noted(abc, at[a], at[b], at[c], -1)) return found(abc);
                        continue;
                    }
                    for (int d = c + 1; d < m; ++d) {
                        uint16_t abcd = uint16_t(abc | of[d]);
                        if (bitCount(abcd) == 4 && noted(abcd, at[a], at[b], at[c], at[d])) return found(abcd);
                    }
                }
            }
        }
    }
    return false;
}

// [SECTION] Pointing pairs

SmartHint* SmartHintFinder::findPointingPairs() {
    notedBoard();
    SmartHint probe;
    for (int u = 0; u < 27; ++u) {
        bool found = u < kColumnUnit   ? findPointingPairsInBox(boxCoords(u - kBoxUnit), &probe)
                     : u < kRowUnit    ? findPointingPairsInColumn(u - kColumnUnit, &probe)
                                       : findPointingPairsInRow(u - kRowUnit, &probe);
        if (!found) continue;
        SmartHint* h = newHint(SmartHint::kPointingPairs);
        h->groupType = probe.groupType;
        h->boxes = std::move(probe.boxes);
        h->rows = std::move(probe.rows);
        h->columns = std::move(probe.columns);
        h->digits = std::move(probe.digits);
        return h;
    }
    return nullptr;
}

// The notes of every three-cell segment where a row or a column crosses a box: of all its cells
// and of its open cells only. Each pointing test is then a few mask operations per unit.
void SmartHintFinder::loadSegments() {
    const BoardSummary& b = notedBoard();
    for (int line = 0; line < 9; ++line) {
        for (int k = 0; k < 3; ++k) {
            uint16_t row = 0, rowOpen = 0, column = 0, columnOpen = 0;
            for (int j = 3 * k; j < 3 * k + 3; ++j) {
                int r = j + 9 * line, c = line + 9 * j;
                row |= notes_[r];
                rowOpen |= b.open[r] ? notes_[r] : uint16_t(0);
                column |= notes_[c];
                columnOpen |= b.open[c] ? notes_[c] : uint16_t(0);
            }
            rowSegment_[line][k] = row;
            rowSegmentOpen_[line][k] = rowOpen;
            colSegment_[line][k] = column;
            colSegmentOpen_[line][k] = columnOpen;
        }
    }
    segmentsLoaded_ = true;
}

namespace {

// The digits of segment k alone among three.
constexpr uint16_t aloneIn(const uint16_t* s, int k) { return uint16_t(s[k] & ~s[(k + 1) % 3] & ~s[(k + 2) % 3]); }

// The one of three segments that holds the digit's bit.
constexpr int segmentOf(const uint16_t* s, uint16_t bit) { return (s[0] & bit) ? 0 : (s[1] & bit) ? 1 : 2; }

}  // namespace

// For each digit not placed in the box, ascending: its notes in the box lie in one row of the box
// and an open cell of that row outside the box notes it, or else the same along one column.
bool SmartHintFinder::findPointingPairsInBox(const IVec2& box, SmartHint* hint) {
    const BoardSummary& b = notedBoard();
    if (!segmentsLoaded_) loadSegments();
    int x0 = 3 * box.x, y0 = 3 * box.y;
    uint16_t rows[3], columns[3];
    uint16_t alongRow = 0, alongColumn = 0;
    for (int k = 0; k < 3; ++k) {
        rows[k] = rowSegment_[y0 + k][box.x];
        columns[k] = colSegment_[x0 + k][box.y];
    }
    for (int k = 0; k < 3; ++k) {
        uint16_t rowOutside = rowSegmentOpen_[y0 + k][(box.x + 1) % 3] | rowSegmentOpen_[y0 + k][(box.x + 2) % 3];
        uint16_t columnOutside = colSegmentOpen_[x0 + k][(box.y + 1) % 3] | colSegmentOpen_[x0 + k][(box.y + 2) % 3];
        alongRow |= aloneIn(rows, k) & rowOutside;
        alongColumn |= aloneIn(columns, k) & columnOutside;
    }
    uint16_t found = uint16_t((alongRow | alongColumn) & ~b.boxPlaced[boxIndex(box)] & kAllDigits);
    if (!found) return false;
    int d = lowestDigit(found);
    uint16_t bit = bitOf(d);
    hint->boxes.push_back(box);
    if (alongRow & bit) {
        hint->groupType = SmartHint::kRow;
        hint->rows.push_back(y0 + segmentOf(rows, bit));
    } else {
        hint->groupType = SmartHint::kColumn;
        hint->columns.push_back(x0 + segmentOf(columns, bit));
    }
    hint->digits.insert(d);
    return true;
}

// For each digit not placed in the column, ascending: its notes in the column lie in one box, and
// an open cell of that box outside the column notes it.
bool SmartHintFinder::findPointingPairsInColumn(int x, SmartHint* hint) {
    const BoardSummary& b = notedBoard();
    if (!segmentsLoaded_) loadSegments();
    const uint16_t* segments = colSegment_[x];
    int band = x / 3 * 3;
    uint16_t pointing = 0;
    for (int k = 0; k < 3; ++k) {
        uint16_t outside = 0;
        for (int c = band; c < band + 3; ++c) {
            if (c != x) outside |= colSegmentOpen_[c][k];
        }
        pointing |= aloneIn(segments, k) & outside;
    }
    pointing = uint16_t(pointing & ~b.colPlaced[x] & kAllDigits);
    if (!pointing) return false;
    int d = lowestDigit(pointing);
    hint->groupType = SmartHint::kBox;
    hint->boxes.push_back(IVec2(x / 3, segmentOf(segments, bitOf(d))));
    hint->columns.push_back(x);
    hint->digits.insert(d);
    return true;
}

// The same from a row into the box its notes of the digit lie in.
bool SmartHintFinder::findPointingPairsInRow(int y, SmartHint* hint) {
    const BoardSummary& b = notedBoard();
    if (!segmentsLoaded_) loadSegments();
    const uint16_t* segments = rowSegment_[y];
    int band = y / 3 * 3;
    uint16_t pointing = 0;
    for (int k = 0; k < 3; ++k) {
        uint16_t outside = 0;
        for (int r = band; r < band + 3; ++r) {
            if (r != y) outside |= rowSegmentOpen_[r][k];
        }
        pointing |= aloneIn(segments, k) & outside;
    }
    pointing = uint16_t(pointing & ~b.rowPlaced[y] & kAllDigits);
    if (!pointing) return false;
    int d = lowestDigit(pointing);
    hint->groupType = SmartHint::kBox;
    hint->boxes.push_back(IVec2(segmentOf(segments, bitOf(d)), y / 3));
    hint->rows.push_back(y);
    hint->digits.insert(d);
    return true;
}

// [SECTION] Bowman's bingo

namespace {

// The private copy a trial runs on: values and notes, as the game state's trial entry and note
// removal would change them, and what the trial wrote and removed. It keeps the digits held in
// each unit so that a trial entry tests its units by mask, and the cells a trial changed, so that
// the next trial starts by putting back those cells only.
struct BingoTrial {
    int8_t value[kCellCount];
    bool given[kCellCount];
    uint16_t notes[kCellCount];
    uint16_t written[kCellCount];
    uint16_t removed[kCellCount];
    uint16_t rowValues[9], colValues[9], boxValues[9];
    uint8_t changed[kCellCount];
    bool isChanged[kCellCount];
    int changedCount = 0;
    bool clash = false;
    int clashWritten = 0;
    int clashEmpty = 0;
    int clashDigit = 0;

    // Starts from the search's summary, notes and givens.
    void load(const BoardSummary& b, const uint16_t* boardNotes, const bool* boardGivens) {
        for (int i = 0; i < kCellCount; ++i) value[i] = int8_t(b.value[i]);
        std::memcpy(given, boardGivens, sizeof(given));
        std::memcpy(notes, boardNotes, sizeof(notes));
        std::memset(written, 0, sizeof(written));
        std::memset(removed, 0, sizeof(removed));
        std::memset(isChanged, 0, sizeof(isChanged));
        changedCount = 0;
        loadUnits(b);
        clash = false;
    }

    void loadUnits(const BoardSummary& b) {
        std::memcpy(rowValues, b.rowValues, sizeof(rowValues));
        std::memcpy(colValues, b.colValues, sizeof(colValues));
        std::memcpy(boxValues, b.boxValues, sizeof(boxValues));
    }

    // Puts back the cells the last trial changed, as they are in the summary.
    void undo(const BoardSummary& b, const uint16_t* boardNotes) {
        for (int k = 0; k < changedCount; ++k) {
            int i = changed[k];
            value[i] = int8_t(b.value[i]);
            notes[i] = boardNotes[i];
            written[i] = 0;
            removed[i] = 0;
            isChanged[i] = false;
        }
        changedCount = 0;
        loadUnits(b);
        clash = false;
    }

    void change(int i) {
        if (isChanged[i]) return;
        isChanged[i] = true;
        changed[changedCount++] = uint8_t(i);
    }

    // The digits held in each unit, recounted from the values.
    void countUnits() {
        std::memset(rowValues, 0, sizeof(rowValues));
        std::memset(colValues, 0, sizeof(colValues));
        std::memset(boxValues, 0, sizeof(boxValues));
        for (int i = 0; i < kCellCount; ++i) {
            // Only the digits 1..9 can clash with a trial entry.
            if (unsigned(value[i] - 1) >= 9u) continue;
            uint16_t bit = bitOf(value[i]);
            rowValues[i / 9] |= bit;
            colValues[i % 9] |= bit;
            boxValues[kT.boxOfCell[i]] |= bit;
        }
    }

    // The trial entry: a given cell or one that already holds d stays as it is; d is refused when
    // a cell of the row, column or box (the cell itself included) holds it.
    bool virtualFill(int i, int d) {
        if (given[i] || value[i] == d) return true;
        int x = i % 9, y = i / 9, box = kT.boxOfCell[i];
        uint16_t bit = bitOf(d);
        if ((rowValues[y] | colValues[x] | boxValues[box]) & bit) return false;
        int before = value[i];
        change(i);
        value[i] = int8_t(d);
        if (before != 0) {
            // A wrong number is replaced: its digit may leave the unit masks.
            countUnits();
        } else {
            rowValues[y] |= bit;
            colValues[x] |= bit;
            boxValues[box] |= bit;
        }
        return true;
    }

    bool removeNotes(int i, int d) {
        uint16_t bit = bitOf(d);
        // The crossings of the box with the row and the column are visited twice: a cell whose
        // last note the first visit removed is found without notes by the second.
        for (int p : kT.peers[i]) {
            if (value[p] != 0) continue;
            uint16_t before = notes[p];
            if (before & bit) {
                change(p);
                notes[p] = uint16_t(before & ~bit);
                removed[p] |= bit;
            }
            if (before == 0) {
                clash = true;
                clashWritten = i;
                clashEmpty = p;
                clashDigit = d;
                return false;
            }
        }
        return true;
    }

    // Writes d into cell i and follows the chain of forced cells; true on a contradiction.
    //
    // A step removes d from the empty peers and then looks for the first empty peer, in the order
    // of first visits, left with at most one note. Both are done in one pass over the 20 peers
    // unless the step meets a clash: an empty peer without notes, or one visited twice whose only
    // note is d. Then the step's removals are put back and the cell-by-cell removal, whose visiting
    // order decides where the clash is, runs instead.
    bool writeNumber(int i, int d) {
        for (;;) {
            if (!virtualFill(i, d)) return true;
            change(i);
            uint16_t bit = bitOf(d);
            written[i] |= bit;
            const uint8_t* order = kT.firstVisits[i];
            int next = -1;
            int taken[20];
            int takenCount = 0;
            bool clashes = false;
            for (int k = 0; k < 20; ++k) {
                int p = order[k];
                if (value[p] != 0) continue;
                uint16_t before = notes[p];
                if (before == 0 || (before == bit && kT.visitedTwice[i][k])) {
                    clashes = true;
                    break;
                }
                if (before & bit) {
                    change(p);
                    notes[p] = uint16_t(before & ~bit);
                    removed[p] |= bit;
                    taken[takenCount++] = p;
                }
                if (next < 0 && bitCount(notes[p]) <= 1) next = p;
            }
            if (clashes) {
                for (int k = 0; k < takenCount; ++k) {
                    notes[taken[k]] |= bit;
                    removed[taken[k]] &= uint16_t(~bit);
                }
                if (!removeNotes(i, d)) return true;
                next = -1;
                for (int k = 0; k < 20 && next < 0; ++k) {
                    int p = order[k];
                    if (value[p] == 0 && bitCount(notes[p]) <= 1) next = p;
                }
            }
            if (next < 0) return false;
            if (notes[next] == 0) return true;
            i = next;
            d = lowestDigit(notes[next]);
        }
    }

    // Adds what the trial wrote, removed and clashed on to the record's maps. The cells are taken
    // in the maps' order (by x, then y), so each entry goes in at the end.
    void record(SmartHint* hint) const {
        for (int x = 0; x < 9; ++x) {
            for (int y = 0; y < 9; ++y) {
                int i = x + 9 * y;
                if (written[i]) {
                    std::set<int>& s = hint->writtenNumbers.try_emplace(hint->writtenNumbers.end(), cellAt(i))->second;
                    for (int d : DigitSet::fromMask(written[i])) s.insert(s.end(), d);
                }
                if (removed[i]) {
                    std::set<int>& s = hint->removedNotes.try_emplace(hint->removedNotes.end(), cellAt(i))->second;
                    for (int d : DigitSet::fromMask(removed[i])) s.insert(s.end(), d);
                }
            }
        }
        if (clash) {
            hint->clashCells[cellAt(clashWritten)] = clashDigit;
            hint->clashCells[cellAt(clashEmpty)] = clashDigit;
        }
    }

    // Brings a game state in line with the trial: the values written and the notes removed.
    void applyTo(GameState* trialState) const {
        for (int i = 0; i < kCellCount; ++i) {
            if (value[i] != trialState->cells[i]) trialState->virtualFill(cellAt(i), value[i]);
            if (removed[i]) trialState->removeNotes(cellAt(i), DigitSet::fromMask(removed[i]));
        }
    }
};

// Loads a game state into a trial, for the per-step functions that work on a caller's copy; false
// when the state has no whole board or the step's cell and digit are off the board.
bool loadTrial(BingoTrial& trial, GameState* s, const IVec2& cell, int d) {
    const Puzzle* puzzle = s ? s->puzzle.get() : nullptr;
    if (!puzzle || s->cells.size() < size_t(kCellCount) || puzzle->numbers.size() < size_t(kCellCount) ||
        !isOnBoard(cell) || d < 1 || d > 9) {
        return false;
    }
    for (int i = 0; i < kCellCount; ++i) {
        trial.value[i] = int8_t(s->cells[i]);
        trial.given[i] = puzzle->numbers[i] != 0;
        trial.notes[i] = uint16_t(s->notes.slot(i) & kAllDigits);
    }
    std::memset(trial.written, 0, sizeof(trial.written));
    std::memset(trial.removed, 0, sizeof(trial.removed));
    std::memset(trial.isChanged, 0, sizeof(trial.isChanged));
    trial.changedCount = 0;
    trial.countUnits();
    trial.clash = false;
    return true;
}

}  // namespace

SmartHint* SmartHintFinder::findBowmansBingo() {
    const BoardSummary& b = notedBoard();
    BingoTrial trial;
    bool loaded = false;
    for (int i = 0; i < kCellCount; ++i) {
        if (!b.open[i] || bitCount(notes_[i]) != 2) continue;
        for (int wrong : DigitSet::fromMask(notes_[i])) {
            if (wrong == b.answer[i]) continue;
            if (!loaded) {
                if (!givensLoaded_) loadGivens();
                trial.load(b, notes_, givens_);
                loaded = true;
            } else {
                trial.undo(b, notes_);
            }
            if (!trial.writeNumber(i, wrong)) continue;
            SmartHint* h = newHint(SmartHint::kBowmansBingo);
            IVec2 cell = cellAt(i);
            h->boxes.push_back(boxOf(cell));
            h->rows.push_back(cell.y);
            h->columns.push_back(cell.x);
            h->groupType = SmartHint::kSingleCell;
            h->target = cell;
            h->number = b.answer[i];
            h->wrongNumber = wrong;
            trial.record(h);
            return h;
        }
    }
    return nullptr;
}

bool SmartHintFinder::findBowmansBingoWriteNumber(const IVec2& cell, int d, SmartHint* hint, GameState* trialState) {
    BingoTrial trial;
    if (!loadTrial(trial, trialState, cell, d)) return false;
    bool contradiction = trial.writeNumber(cellIndex(cell), d);
    trial.record(hint);
    trial.applyTo(trialState);
    return contradiction;
}

bool SmartHintFinder::findBowmansBingoRemoveNotes(const IVec2& cell, int d, SmartHint* hint, GameState* trialState) {
    BingoTrial trial;
    if (!loadTrial(trial, trialState, cell, d)) return true;
    bool ok = trial.removeNotes(cellIndex(cell), d);
    trial.record(hint);
    trial.applyTo(trialState);
    return ok;
}

// [SECTION] Combinations

bool first_combination(std::vector<int>& list, int k, int n) {
    if (k < 0 || n < k) return false;
    list.resize(size_t(k));
    for (int i = 0; i < k; ++i) list[size_t(i)] = i;
    return true;
}

bool next_combination(std::vector<int>& list, int k, int n) {
    for (int i = k - 1; i >= 0; --i) {
        if (list[size_t(i)] < n - (k - i)) {
            ++list[size_t(i)];
            for (int j = i + 1; j < k; ++j) list[size_t(j)] = list[size_t(j - 1)] + 1;
            return true;
        }
    }
    return false;
}
