// Building the board summary from the values and keeping it in line with one changed cell.
#include "model/BoardSummary.h"

#include <algorithm>
#include <cstring>

#include "model/BoardUnits.h"

using board::kUnits;

namespace {

// Derives bit masks and counts from 81 values and answers, and keeps them right as single cells
// change. load builds everything in one go: cells, then rows, columns and boxes, then the per-cell
// masks that depend on those. setValue updates in place when an empty cell gains a digit, and
// otherwise recounts the cell's three units before the cell and its peers. That order matters
// because recountCell reads only the unit masks and the cell's own fields. The constant has bits 1
// to 9 set, which leaves out bit 0, the mark of an empty cell.
constexpr uint16_t kAllDigits = 0x3FE;

// The cells of unit u of the summary's numbering.
const std::array<uint8_t, 9>& unitCells(int u) {
    // For example, unit 13 is column 4 and unit 20 is row 2.
    return u < BoardSummary::kColumnUnit ? kUnits.box[u]
           : u < BoardSummary::kRowUnit  ? kUnits.column[u - BoardSummary::kColumnUnit]
                                         : kUnits.row[u - BoardSummary::kRowUnit];
}

}  // namespace

namespace {

// The row, column and box of every cell.
struct CellUnits {
    uint8_t row[kCellCount], column[kCellCount], box[kCellCount];
};
// Runs at compile time, so lookups cost no division. Cell 50, for example, gets row 5, column 5
// and box 4.
constexpr CellUnits makeCellUnits() {
    CellUnits t{};
    for (int i = 0; i < kCellCount; ++i) {
        t.row[i] = uint8_t(i / 9);
        t.column[i] = uint8_t(i % 9);
        t.box[i] = uint8_t(board::boxOf(i));
    }
    return t;
}
constexpr CellUnits kCellUnits = makeCellUnits();

}  // namespace

// Zeroing raw bytes is valid because the fields are plain arrays of numbers and flags.
void BoardSummary::clear() { std::memset(static_cast<void*>(this), 0, sizeof(*this)); }

bool BoardSummary::load(const int32_t* cells, const int32_t* answers) {
    unsigned largest = 0;
    // The cast to unsigned turns a negative value into a huge one, so the single test against 9
    // catches both ends of the range. It has to pass before the shifts and the valueCount indexing
    // below.
    for (int i = 0; i < kCellCount; ++i) largest = std::max(largest, std::max(unsigned(cells[i]), unsigned(answers[i])));
    if (largest > 9) {
        clear();
        return false;
    }
    std::memcpy(value, cells, sizeof(value));
    std::memcpy(answer, answers, sizeof(answer));
    // The cells first, then the unit masks and counts from them, unit kind by unit kind: short
    // loops without carried dependencies. An empty cell sets bit 0, which the masks drop.
    uint16_t bits[kCellCount], placed[kCellCount];
    for (int i = 0; i < kCellCount; ++i) {
        // A cell with value 5 and answer 7 is open: its bit 5 goes into the held digits but not
        // into the placed ones. With answer 5 it would go into both.
        bool isOpen = cells[i] != answers[i];
        open[i] = isOpen;
        bits[i] = uint16_t(1u << cells[i]);
        placed[i] = isOpen ? uint16_t(0) : bits[i];
    }
    for (int y = 0; y < 9; ++y) {
        uint16_t values = 0, held = 0;
        int count = 0;
        for (int x = 0; x < 9; ++x) {
            values |= bits[x + 9 * y];
            held |= placed[x + 9 * y];
            count += open[x + 9 * y];
        }
        rowValues[y] = values & kAllDigits;
        rowPlaced[y] = held & kAllDigits;
        openInUnit[kRowUnit + y] = uint8_t(count);
    }
    uint16_t columnValues[9] = {}, columnPlaced[9] = {};
    uint8_t columnOpen[9] = {};
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            columnValues[x] |= bits[x + 9 * y];
            columnPlaced[x] |= placed[x + 9 * y];
            columnOpen[x] = uint8_t(columnOpen[x] + open[x + 9 * y]);
        }
    }
    for (int x = 0; x < 9; ++x) {
        colValues[x] = columnValues[x] & kAllDigits;
        colPlaced[x] = columnPlaced[x] & kAllDigits;
        openInUnit[kColumnUnit + x] = columnOpen[x];
    }
    for (int b = 0; b < 9; ++b) {
        uint16_t values = 0, held = 0;
        int count = 0;
        for (int i : kUnits.box[b]) {
            values |= bits[i];
            held |= placed[i];
            count += open[i];
        }
        boxValues[b] = values & kAllDigits;
        boxPlaced[b] = held & kAllDigits;
        openInUnit[kBoxUnit + b] = uint8_t(count);
    }
    // Has to follow the three unit passes, since it reads their finished masks.
    for (int i = 0; i < kCellCount; ++i) recountCell(i);
    std::memset(valueCount, 0, sizeof(valueCount));
    for (int i = 0; i < kCellCount; ++i) ++valueCount[cells[i]];
    return true;
}


void BoardSummary::recountCell(int i) {
    int x = kCellUnits.column[i], y = kCellUnits.row[i], b = kCellUnits.box[i];
    // The complement also sets bits outside 1 to 9, which the mask removes. If a row holds 1, 2,
    // 3, the column 4, 5 and the box 6, an empty cell there gets candidates 7, 8, 9, which is
    // 0x380.
    possible[i] = open[i] ? uint16_t(~(rowPlaced[y] | colPlaced[x] | boxPlaced[b]) & kAllDigits) : uint16_t(0);
    candidates[i] = value[i] == 0 ? uint16_t(~(rowValues[y] | colValues[x] | boxValues[b]) & kAllDigits) : uint16_t(0);
}

void BoardSummary::setValue(int i, int32_t v) {
    int32_t before = value[i];
    // v indexes valueCount and is later a shift count, so it must be within 0 to 9.
    --valueCount[before];
    ++valueCount[v];
    int x = kCellUnits.column[i], y = kCellUnits.row[i], b = kCellUnits.box[i];
    if (before == 0 && v != 0) {
        // An empty cell takes a digit: the masks only gain it, so its peers only lose it.
        bool wasOpen = open[i];
        value[i] = v;
        open[i] = v != answer[i];
        uint16_t bit = uint16_t(1u << v);
        // A wrong digit adds nothing to the placed masks, so the peers keep it in possible and
        // lose it only from candidates.
        uint16_t placedBit = open[i] ? uint16_t(0) : bit;
        rowValues[y] |= bit;
        colValues[x] |= bit;
        boxValues[b] |= bit;
        rowPlaced[y] |= placedBit;
        colPlaced[x] |= placedBit;
        boxPlaced[b] |= placedBit;
        // The change is -1 when the right digit closes an open cell and 0 when a wrong digit
        // leaves it open.
        int change = int(open[i]) - int(wasOpen);
        openInUnit[kRowUnit + y] = uint8_t(openInUnit[kRowUnit + y] + change);
        openInUnit[kColumnUnit + x] = uint8_t(openInUnit[kColumnUnit + x] + change);
        openInUnit[kBoxUnit + b] = uint8_t(openInUnit[kBoxUnit + b] + change);
        for (int p : kUnits.peers[i]) {
            candidates[p] &= uint16_t(~bit);
            possible[p] &= uint16_t(~placedBit);
        }
        recountCell(i);
        return;
    }
    value[i] = v;
    open[i] = v != answer[i];
    // When a digit is replaced or erased, its bit can't simply be cleared, because another cell of
    // the unit may hold the same digit. The units are counted afresh from their cells.
    recountUnit(kBoxUnit + b);
    recountUnit(kColumnUnit + x);
    recountUnit(kRowUnit + y);
    recountCell(i);
    for (int p : kUnits.peers[i]) recountCell(p);
}

void BoardSummary::recountUnit(int u) {
    uint16_t values = 0, held = 0;
    int count = 0;
    for (int i : unitCells(u)) {
        uint16_t bit = uint16_t(1u << value[i]);
        values |= bit;
        held |= open[i] ? uint16_t(0) : bit;
        count += open[i];
    }
    values &= kAllDigits;
    held &= kAllDigits;
    if (u < kColumnUnit) {
        boxValues[u] = values;
        boxPlaced[u] = held;
    } else if (u < kRowUnit) {
        colValues[u - kColumnUnit] = values;
        colPlaced[u - kColumnUnit] = held;
    } else {
        rowValues[u - kRowUnit] = values;
        rowPlaced[u - kRowUnit] = held;
    }
    openInUnit[u] = uint8_t(count);
}
