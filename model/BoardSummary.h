// The values of a board as the hint search reads them: each cell's value and answer, the open
// cells, and per unit the digits held, the digits placed as answers and the number of open cells.
#pragma once

#include <cstdint>

#include "model/IVec2.h"

struct BoardSummary {
    // Units are numbered 0..8 for the boxes (bx + 3 * by), 9..17 for the columns, 18..26 for the rows.
    static constexpr int kBoxUnit = 0;
    static constexpr int kColumnUnit = 9;
    static constexpr int kRowUnit = 18;

    int32_t value[kCellCount];
    int32_t answer[kCellCount];
    // A cell is open while its value is not its answer.
    bool open[kCellCount];
    // Masks with bit d for digit d: digits held as answers (placed) and digits held at all.
    uint16_t rowPlaced[9], colPlaced[9], boxPlaced[9];
    uint16_t rowValues[9], colValues[9], boxValues[9];
    uint8_t openInUnit[27];
    // Per cell: for an open cell, the digits placed in none of its units (else 0); for an empty
    // cell, the digits held in none of its units, its candidates (else 0).
    uint16_t possible[kCellCount];
    uint16_t candidates[kCellCount];
    // How many cells hold each value 0..9.
    uint8_t valueCount[10];

    // Summarises 81 values and answers; false, with an all-zero summary, when one is outside 0..9.
    bool load(const int32_t* cells, const int32_t* answers);
    // Every field zero: no open cell, so the hint search finds nothing.
    void clear();
    // Sets cell i's value to v (0..9) and brings the masks and counts of its three units in line.
    void setValue(int i, int32_t v);

    bool operator==(const BoardSummary&) const = default;

private:
    void recountUnit(int unit);
    void recountCell(int i);
};
