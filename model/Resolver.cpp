// The plain depth-first solver and its printout.
#include "model/Resolver.h"

#include <iostream>

bool Resolver::resolve(const std::vector<int>& input, std::vector<int>& out) {
    if (input.size() != 81) return false;
    puzzle = input;
    board = input;
    backtrace(0);
    if (solved) out = board;
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) std::cout << board[x + 9 * y] << ',';
        std::cout << '\n';
    }
    std::cout << std::flush;
    return solved;
}

void Resolver::backtrace(int index) {
    int i = index;
    while (i < 81 && board[i] != 0) ++i;
    if (i >= 81) {
        solved = true;
        return;
    }
    // The loop goes on after a solution: on a solved board every digit is already in row i / 9,
    // so nothing more is written.
    for (int d = 1; d <= 9; ++d) {
        if (!couldFill(i, d)) continue;
        board[i] = d;
        if (i == 80) {
            solved = true;
        } else {
            backtrace(i + 1);
        }
        if (!solved) board[i] = 0;
    }
}

bool Resolver::couldFill(int index, int d) const {
    int x = index % 9;
    int y = index / 9;
    for (int i = 0; i < 9; ++i) {
        if (board[i + 9 * y] == d || board[x + 9 * i] == d) return false;
    }
    int bx = x / 3 * 3;
    int by = y / 3 * 3;
    for (int dy = 0; dy < 3; ++dy) {
        for (int dx = 0; dx < 3; ++dx) {
            if (board[bx + dx + 9 * (by + dy)] == d) return false;
        }
    }
    return true;
}

void Resolver::placeNextNumber(int index) {
    if (index == 80) {
        solved = true;
    } else {
        backtrace(index + 1);
    }
}
