// A board cell coordinate (column x, row y) and the cell index that addresses board arrays.
#pragma once

#include <cstdint>

#include <nlohmann/json_fwd.hpp>

struct IVec2 {
    int32_t x = 0;
    int32_t y = 0;

    constexpr IVec2() = default;
    constexpr IVec2(int32_t x_, int32_t y_) : x(x_), y(y_) {}

    constexpr bool operator==(const IVec2&) const = default;
    // Orders by x * 65536 + y, so board cells sort by column, then by row.
    constexpr bool operator<(const IVec2& o) const {
        return int64_t(x) * 65536 + y < int64_t(o.x) * 65536 + o.y;
    }
};

// Number of cells on a board.
constexpr int kCellCount = 81;

// The index of a cell in a board array: x + 9 * y (row-major).
constexpr int cellIndex(const IVec2& c) { return c.x + 9 * c.y; }
// The cell of a board index.
constexpr IVec2 cellAt(int index) { return IVec2(index % 9, index / 9); }
// Whether both coordinates lie in 0..8.
constexpr bool isOnBoard(const IVec2& c) { return unsigned(c.x) < 9u && unsigned(c.y) < 9u; }

// Writes the cell as the array [x, y].
void to_json(nlohmann::json& j, const IVec2& v);
// Reads element 0 as x and element 1 as y; throws the JSON library's error when they do not convert.
void from_json(const nlohmann::json& j, IVec2& v);
