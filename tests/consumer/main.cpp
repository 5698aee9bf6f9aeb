// Uses the platform layer and the model through their umbrella headers and prints what it built.
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "model/model.h"

int main() {
    std::vector<int> answers(81);
    for (int i = 0; i < 81; ++i) answers[i] = (i / 9 * 3 + i / 27 + i % 9) % 9 + 1;
    std::vector<int> givens = answers;
    givens[0] = 0;
    engine::RefPtr<Puzzle> puzzle = engine::RefPtr<Puzzle>::adopt(
        new Puzzle(getPuzzleId(kGroupClassic, kHard, 7), kHard, givens, answers));
    nlohmann::json j = *puzzle;
    if (getPuzzleIdx(puzzle.get()) != 7 || j.is_null()) {
        std::fprintf(stderr, "consumer: the puzzle did not come out as built\n");
        return 1;
    }
    std::printf("consumer: puzzle %d built and written as JSON\n", getPuzzleIdx(puzzle.get()));
    return 0;
}
