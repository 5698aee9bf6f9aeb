// A fast bitmask Sudoku solver for the level tools and the benchmarks: counts solutions up to a
// limit (uniqueness checks) and fills a random solved grid. Header-only, so each tool that needs
// it includes it without a library of its own.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace levels {

// A board of 81 values (0 = empty) in cell-index order.
using Grid = std::array<int, 81>;

class GridSolver {
public:
    // Loads a board; false when its givens clash or a value is outside 0..9.
    bool load(const Grid& grid) {
        rows_.fill(0);
        cols_.fill(0);
        boxes_.fill(0);
        cells_ = grid;
        for (int i = 0; i < 81; ++i) {
            int v = grid[i];
            if (v < 0 || v > 9) return false;
            if (v == 0) continue;
            uint16_t b = uint16_t(1u << v);
            if ((rows_[i / 9] | cols_[i % 9] | boxes_[boxOf(i)]) & b) return false;
            place(i, b);
        }
        return true;
    }

    // Counts solutions of the loaded board, stopping at limit; the first solution found is kept.
    int countSolutions(int limit) {
        count_ = 0;
        limit_ = limit;
        rng_ = nullptr;
        search();
        return count_;
    }

    // Fills the loaded board with one solution, trying digits in an order drawn from rng.
    bool randomSolution(std::mt19937& rng) {
        count_ = 0;
        limit_ = 1;
        rng_ = &rng;
        search();
        rng_ = nullptr;
        return count_ == 1;
    }

    // The first solution found by the last search.
    const Grid& solution() const { return solution_; }

private:
    static int boxOf(int i) { return (i / 27) * 3 + (i % 9) / 3; }
    // Bit counts of the 9-bit candidate masks (bit d - 1 for digit d), from a table: the baseline
    // x86-64 target has no bit-count instruction and makes std::popcount a library call.
    static constexpr std::array<uint8_t, 512> kBitCounts = [] {
        std::array<uint8_t, 512> t{};
        for (int m = 1; m < 512; ++m) t[size_t(m)] = uint8_t(t[size_t(m >> 1)] + (m & 1));
        return t;
    }();
    void place(int i, uint16_t b) {
        rows_[i / 9] |= b;
        cols_[i % 9] |= b;
        boxes_[boxOf(i)] |= b;
    }
    void unplace(int i, uint16_t b) {
        rows_[i / 9] &= uint16_t(~b);
        cols_[i % 9] &= uint16_t(~b);
        boxes_[boxOf(i)] &= uint16_t(~b);
    }

    void search() {
        // The empty cell with the fewest candidates, to keep the tree small.
        int best = -1;
        int bestCount = 10;
        uint16_t bestMask = 0;
        for (int i = 0; i < 81; ++i) {
            if (cells_[i] != 0) continue;
            uint16_t m = uint16_t(~(rows_[i / 9] | cols_[i % 9] | boxes_[boxOf(i)]) & 0x3FE);
            int c = kBitCounts[m >> 1];
            if (c < bestCount) {
                best = i;
                bestCount = c;
                bestMask = m;
                if (c <= 1) break;
            }
        }
        if (best < 0) {
            if (count_ == 0) solution_ = cells_;
            ++count_;
            return;
        }
        int digits[9];
        int n = 0;
        for (uint16_t m = bestMask; m; m &= uint16_t(m - 1)) digits[n++] = std::countr_zero(m);
        if (rng_) {
            for (int k = n - 1; k > 0; --k) std::swap(digits[k], digits[(*rng_)() % uint32_t(k + 1)]);
        }
        for (int k = 0; k < n && count_ < limit_; ++k) {
            uint16_t b = uint16_t(1u << digits[k]);
            cells_[best] = digits[k];
            place(best, b);
            search();
            unplace(best, b);
            cells_[best] = 0;
        }
    }

    Grid cells_{};
    Grid solution_{};
    std::array<uint16_t, 9> rows_{};
    std::array<uint16_t, 9> cols_{};
    std::array<uint16_t, 9> boxes_{};
    int count_ = 0;
    int limit_ = 1;
    std::mt19937* rng_ = nullptr;
};

// Reads one puzzle line: the first 81 characters that are digits or '.', '.' and '0' for an
// empty cell. False when the line holds fewer than 81 such characters before anything else.
inline bool parsePuzzleLine(const std::string& line, Grid& grid) {
    int n = 0;
    for (char ch : line) {
        if (n == 81) break;
        if (ch >= '0' && ch <= '9') {
            grid[n++] = ch - '0';
        } else if (ch == '.') {
            grid[n++] = 0;
        } else {
            return false;
        }
    }
    return n == 81;
}

// The puzzles of a collection file: one a line, '#' lines are labels, other lines are skipped
// (the hardest collection has CSV header lines); the puzzle is the line's first 81 characters.
inline std::vector<Grid> parsePuzzleList(const std::string& text) {
    std::vector<Grid> out;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        if (line.empty() || line[0] == '#') continue;
        Grid g{};
        if (parsePuzzleLine(line, g)) out.push_back(g);
    }
    return out;
}

}  // namespace levels
