// Easing a puzzle by revealing some of its answers, and the fixed tutorial puzzle.
#pragma once

#include <set>
#include <vector>

#include "model/IVec2.h"
#include "model/Puzzle.h"

class DifficultyAdjuster {
public:
    // A new puzzle (in the release pool) with the givens of puzzle plus count revealed answers.
    Puzzle* downgradeDiff(Puzzle* puzzle, int count);
    // A new puzzle equal to puzzle; count is not used.
    Puzzle* upgradeDiff(Puzzle* puzzle, int count);
    // The tutorial puzzle (Easy) under the id of puzzle; its content is not used.
    Puzzle* TutorialDiff(Puzzle* puzzle);

    // The next cell to reveal: the first eligible cell of a unit with three empty cells; -1 if none.
    int findThreeLeftTwo();
    // The first eligible cell of a unit with two empty cells; -1 if none.
    int findTwoLeftOne();
    // A uniformly drawn eligible cell; -1 when no cell is eligible.
    int findRandomFill();

    int getNumber(const IVec2& cell) const { return numbers_[cellIndex(cell)]; }
    int getAnswer(const IVec2& cell) const { return answers_[cellIndex(cell)]; }
    // The distinct working givens of the cell's row, column and box, 0 included.
    std::set<int> getRowNumbers(const IVec2& cell) const;
    std::set<int> getColNumbers(const IVec2& cell) const;
    std::set<int> getBoxNumbers(const IVec2& cell) const;

private:
    // Whether the cell is empty and not the only empty cell of any of its units.
    bool isEligible(const IVec2& cell) const;
    // Whether one of the cell's three sets has exactly size values.
    bool hasSetOfSize(const IVec2& cell, size_t size) const;

    std::vector<int32_t> numbers_ = std::vector<int32_t>(kCellCount, 0);
    std::vector<int32_t> answers_ = std::vector<int32_t>(kCellCount, 0);
};
