// A plain depth-first Sudoku solver over 81 cell values, which prints the board it ends with.
#pragma once

#include <vector>

// Solves one puzzle by trying digits 1..9 in every empty cell in cell-index order. One Resolver
// serves one call of resolve: once solved it stays solved.
class Resolver {
public:
    // Solves puzzle (81 values, 0 = empty); on success copies the solved board into out (left
    // as it was otherwise). Prints the board, solved or not, unless the input is not 81 values.
    bool resolve(const std::vector<int>& puzzle, std::vector<int>& out);
    // Searches from the first empty cell at or after index.
    void backtrace(int index);
    // Whether digit d occurs nowhere in the row, column and box of cell index on the board.
    bool couldFill(int index, int d) const;
    // Continues the search after cell index: solved at cell 80, else the search from index + 1.
    void placeNextNumber(int index);

private:
    std::vector<int> puzzle;
    std::vector<int> board;
    bool solved = false;
};
