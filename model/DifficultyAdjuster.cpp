// Revealing cells of units with few empty cells first, never the last empty cell of a unit.
#include "model/DifficultyAdjuster.h"

#include "engine/base/Random.h"

namespace {

// Builds new puzzles and leaves the one passed in unchanged. To ease a puzzle, downgradeDiff
// copies it into the working boards numbers_ and answers_, then reveals one cell per round, asking
// the three finders in turn until one returns an index. The finders read numbers_, so it must be
// loaded first, and each reveal changes what the next round finds.
const int kTutorialNumbers[kCellCount] = {
    0, 8, 6, 0, 0, 0, 5, 7, 0,  //
    5, 0, 7, 0, 9, 4, 1, 6, 2,  //
    0, 1, 2, 5, 6, 7, 4, 3, 8,  //
    0, 0, 9, 1, 7, 8, 3, 5, 4,  //
    1, 4, 8, 9, 0, 3, 7, 0, 6,  //
    0, 0, 0, 6, 4, 2, 8, 9, 1,  //
    0, 6, 4, 7, 0, 0, 0, 1, 0,  //
    2, 5, 0, 0, 1, 0, 6, 0, 7,  //
    0, 0, 1, 3, 8, 0, 2, 4, 0,  //
};
// Each non-zero given above equals the entry at the same index here, so the two tables must be
// changed together.
const int kTutorialAnswers[kCellCount] = {
    4, 8, 6, 2, 3, 1, 5, 7, 9,  //
    5, 3, 7, 8, 9, 4, 1, 6, 2,  //
    9, 1, 2, 5, 6, 7, 4, 3, 8,  //
    6, 2, 9, 1, 7, 8, 3, 5, 4,  //
    1, 4, 8, 9, 5, 3, 7, 2, 6,  //
    3, 7, 5, 6, 4, 2, 8, 9, 1,  //
    8, 6, 4, 7, 2, 5, 9, 1, 3,  //
    2, 5, 3, 4, 1, 9, 6, 8, 7,  //
    7, 9, 1, 3, 8, 6, 2, 4, 5,  //
};

// The vectors are copied, so later work on the boards does not reach the returned puzzle. A caller
// that keeps the puzzle must retain it.
Puzzle* makePuzzle(int id, Difficulty d, const std::vector<int32_t>& numbers, const std::vector<int32_t>& answers) {
    auto* p = new Puzzle(id, d, std::vector<int>(numbers.begin(), numbers.end()),
                         std::vector<int>(answers.begin(), answers.end()));
    p->autorelease();
    return p;
}

}  // namespace

std::set<int> DifficultyAdjuster::getRowNumbers(const IVec2& cell) const {
    std::set<int> out;
    for (int x = 0; x < 9; ++x) out.insert(getNumber(IVec2(x, cell.y)));
    return out;
}

std::set<int> DifficultyAdjuster::getColNumbers(const IVec2& cell) const {
    std::set<int> out;
    for (int y = 0; y < 9; ++y) out.insert(getNumber(IVec2(cell.x, y)));
    return out;
}

std::set<int> DifficultyAdjuster::getBoxNumbers(const IVec2& cell) const {
    std::set<int> out;
    // Integer division finds the box's first column and row: x = 7 gives 7 / 3 * 3 = 6, so columns
    // 6 to 8.
    int bx = cell.x / 3 * 3, by = cell.y / 3 * 3;
    for (int y = by; y < by + 3; ++y)
        for (int x = bx; x < bx + 3; ++x) out.insert(getNumber(IVec2(x, y)));
    return out;
}

// All gaps of a unit share the single value 0, so with no repeated givens a unit with k gaps has
// 10 - k distinct values. One gap gives 8 digits plus 0, which is 9 and fails the limit of 8.
bool DifficultyAdjuster::isEligible(const IVec2& cell) const {
    return getNumber(cell) == 0 && getRowNumbers(cell).size() <= 8 && getColNumbers(cell).size() <= 8 &&
           getBoxNumbers(cell).size() <= 8;
}

bool DifficultyAdjuster::hasSetOfSize(const IVec2& cell, size_t size) const {
    return getRowNumbers(cell).size() == size || getColNumbers(cell).size() == size ||
           getBoxNumbers(cell).size() == size;
}

// Size 7 is six digits plus 0, hence three gaps; one matching unit of the cell is enough.
int DifficultyAdjuster::findThreeLeftTwo() {
    for (int i = 0; i < kCellCount; ++i)
        if (isEligible(cellAt(i)) && hasSetOfSize(cellAt(i), 7)) return i;
    return -1;
}

int DifficultyAdjuster::findTwoLeftOne() {
    for (int i = 0; i < kCellCount; ++i)
        if (isEligible(cellAt(i)) && hasSetOfSize(cellAt(i), 8)) return i;
    return -1;
}

int DifficultyAdjuster::findRandomFill() {
    std::vector<int> eligible;
    for (int i = 0; i < kCellCount; ++i)
        if (isEligible(cellAt(i))) eligible.push_back(i);
    if (eligible.empty()) return -1;
    // Both bounds are inclusive, hence the - 1; without the empty check above, 0 - 1 would wrap
    // around in size_t.
    std::uniform_int_distribution<size_t> pick(0, eligible.size() - 1);
    return eligible[pick(engine::randomEngine())];
}

Puzzle* DifficultyAdjuster::downgradeDiff(Puzzle* puzzle, int count) {
    numbers_ = puzzle->numbers;
    answers_ = puzzle->answers;
    // A puzzle read from a short record is padded, so every index below stays inside the board.
    numbers_.resize(kCellCount, 0);
    answers_.resize(kCellCount, 0);
    for (int n = 0; n < count; ++n) {
        int a = findThreeLeftTwo();
        if (a < 0) a = findTwoLeftOne();
        if (a < 0) a = findRandomFill();
        // No cell may be revealed without giving away the last empty cell of a unit: stop easing.
        if (a < 0) break;
        numbers_[a] = answers_[a];
    }
    return makePuzzle(puzzle->id, puzzle->difficulty, numbers_, answers_);
}

Puzzle* DifficultyAdjuster::upgradeDiff(Puzzle* puzzle, int) {
    return makePuzzle(puzzle->id, puzzle->difficulty, puzzle->numbers, puzzle->answers);
}

Puzzle* DifficultyAdjuster::TutorialDiff(Puzzle* puzzle) {
    numbers_.assign(kTutorialNumbers, kTutorialNumbers + kCellCount);
    answers_.assign(kTutorialAnswers, kTutorialAnswers + kCellCount);
    // A null puzzle is accepted and gives id 0.
    return makePuzzle(puzzle ? puzzle->id : 0, kEasy, numbers_, answers_);
}
