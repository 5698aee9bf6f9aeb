// Fixed tables of the board's units by cell index: the row, column and box of a cell and the
// cells of each unit, so the rule checks walk flat arrays instead of recomputing coordinates.
#pragma once

#include <array>
#include <cstdint>

#include "model/IVec2.h"

namespace board {

// The first cell index of the box of cell index i.
constexpr int boxOrigin(int i) { return (i / 27) * 27 + ((i % 9) / 3) * 3; }
// The box number (0..8, row-major) of cell index i.
constexpr int boxOf(int i) { return (i / 27) * 3 + (i % 9) / 3; }

struct Units {
    // The nine cells of every row, column and box, in cell-index order.
    std::array<std::array<uint8_t, 9>, 9> row{}, column{}, box{};
    // The 20 other cells that share a row, column or box with a cell.
    std::array<std::array<uint8_t, 20>, kCellCount> peers{};
};

constexpr Units makeUnits() {
    Units u;
    for (int i = 0; i < kCellCount; ++i) {
        int x = i % 9, y = i / 9, b = boxOf(i);
        u.row[y][x] = uint8_t(i);
        u.column[x][y] = uint8_t(i);
        u.box[b][(y % 3) * 3 + x % 3] = uint8_t(i);
    }
    for (int i = 0; i < kCellCount; ++i) {
        int n = 0;
        for (int j = 0; j < kCellCount; ++j) {
            if (j == i) continue;
            if (j % 9 == i % 9 || j / 9 == i / 9 || boxOf(j) == boxOf(i)) u.peers[i][n++] = uint8_t(j);
        }
    }
    return u;
}

inline constexpr Units kUnits = makeUnits();

}  // namespace board
