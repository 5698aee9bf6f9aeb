// The puzzle makers' check: solves every puzzle of a level file with smart hints alone and counts
// the techniques each solve used. A tool, never created by the game.
#pragma once

#include <istream>
#include <string>
#include <vector>

#include "model/Difficulty.h"

class Puzzle;

// The hints one puzzle's solve used.
struct ResolverState {
    // The record number in the level file, or the position in the custom list.
    int index = 0;
    // Hints found: 1 for the first, plus 1 for each further one.
    int steps = 1;
    int lastFreeCellCount = 0;
    // Last-remaining-cell hints excluded by one kind of unit, fewer than 3 exclusions in all.
    int remainingFewCount = 0;
    // ... by one kind of unit, 3 exclusions or more.
    int remainingManyCount = 0;
    // ... by a box together with rows or columns.
    int remainingMixedCount = 0;
    int possibleNumberCount = 0;
    bool notesFilled = false;
    int singleCount = 0;
    int subsetCount = 0;
    int bingoCount = 0;
};

// Extra puzzles for the check: each entry holds the givens and the answers as 81 digit characters
// ('0' for an empty cell), row by row.
extern std::vector<std::vector<std::string>> custom;

class CheckPuzzleCanResolver {
public:
    CheckPuzzleCanResolver() = default;
    CheckPuzzleCanResolver(const CheckPuzzleCanResolver&) = delete;
    CheckPuzzleCanResolver& operator=(const CheckPuzzleCanResolver&) = delete;
    // Frees the records in results.
    ~CheckPuzzleCanResolver();

    // Checks the level file of a group and difficulty; a difficulty outside 0..3 throws
    // std::out_of_range, a group outside 0..2 or a missing file checks nothing.
    void resolverSudokuFile(Difficulty difficulty, PuzzleGroup group);
    void resolverSudokuFileWithClassis(Difficulty difficulty);
    void resolverSudokuFileWithDaily(Difficulty difficulty);
    void resolverSudokuFileWithEvent(Difficulty difficulty);
    // Checks every puzzle of custom; failures show only in results.
    void resolverSudokuCustom();
    // Solves one puzzle by applying hints until it is done or no hint is found; appends its
    // record to results and returns whether the puzzle was solved.
    bool resolver(Puzzle* puzzle, int index);
    // Reads record id & 0xFFFF from a stream over a whole level file; missing bytes read as 0.
    // The puzzle waits in the release pool.
    Puzzle* loadPuzzle(std::istream& stream, int id);
    // group << 24 | difficulty << 16 | index, without masking.
    int getPuzzleId(PuzzleGroup group, Difficulty difficulty, int index);

    // The puzzle being checked (not retained).
    Puzzle* puzzle = nullptr;
    // Record numbers, in file order, of the puzzles that could not be solved, per difficulty.
    std::vector<int> failedEasy;
    std::vector<int> failedMedium;
    std::vector<int> failedHard;
    std::vector<int> failedExpert;
    // One record per puzzle checked, in the order checked; owned by the check.
    std::vector<ResolverState*> results;
};
