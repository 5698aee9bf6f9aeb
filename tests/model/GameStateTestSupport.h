// Small boards for the game-state tests: a fixed solved grid and states built over it.
#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "model/GameState.h"
#include "model/Puzzle.h"

namespace gs_test {

// A valid solved grid: row 0 is 1..9, each row shifted by 3 within a band and by 1 across bands.
inline int answerAt(int x, int y) { return (x + 3 * (y % 3) + y / 3) % 9 + 1; }

// A puzzle whose givens are the answers except in the cells where open(cell) holds.
template <class Open>
engine::RefPtr<Puzzle> makePuzzle(Open open, Difficulty difficulty = kEasy, int id = 0) {
    std::vector<int> numbers(81), answers(81);
    for (int i = 0; i < 81; ++i) {
        IVec2 c = cellAt(i);
        answers[i] = answerAt(c.x, c.y);
        numbers[i] = open(c) ? 0 : answers[i];
    }
    return engine::RefPtr<Puzzle>::adopt(new Puzzle(id, difficulty, numbers, answers));
}

// A fresh game of the puzzle: cells are the givens, counts recounted.
inline engine::RefPtr<GameState> makeState(const engine::RefPtr<Puzzle>& puzzle) {
    auto state = engine::RefPtr<GameState>::adopt(new GameState());
    state->puzzle = puzzle;
    state->cells = puzzle->numbers;
    state->resetUsedNum();
    return state;
}

// A game with every cell open.
inline engine::RefPtr<GameState> emptyBoard() {
    return makeState(makePuzzle([](const IVec2&) { return true; }));
}

}  // namespace gs_test
