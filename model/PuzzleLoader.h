// The level files among the assets and the functions that read one puzzle record from them.
#pragma once

#include <istream>
#include <string>

#include "model/Difficulty.h"
#include "model/Puzzle.h"

// The full path of the level file of a group and difficulty; "" for an unknown group or a missing file.
std::string getPuzzleFile(PuzzleGroup group, Difficulty difficulty);
// The asset name of that level file ("levels/easy.dat", ...); "" for an unknown group.
std::string getPuzzleFileName(PuzzleGroup group, Difficulty difficulty);

// Reads the record id & 0xFFFF of a level-file stream; missing bytes read as 0. The result waits
// in the release pool.
Puzzle* readPuzzle(std::istream& stream, int id);

// The loaders open the level file anew each time. They return a puzzle in the release pool, or
// null (with a log line naming the file) when the file is missing or empty, the record lies
// past its end or it holds a value outside 0-9.

// Record index of the file of group and difficulty.
Puzzle* loadPuzzleByIdx(PuzzleGroup group, Difficulty difficulty, int index);
// A record drawn uniformly with the shared random engine.
Puzzle* loadRandomPuzzle(PuzzleGroup group, Difficulty difficulty);
// The record named by the difficulty's sequence counter (a random one once past the end); the
// counter moves on to the record after the one returned.
Puzzle* loadSequentialPuzzle(PuzzleGroup group, Difficulty difficulty);
// The record id & 0xFFFF of the file of group and the difficulty in bits 16-23 of id; the puzzle
// keeps id exactly as passed.
Puzzle* loadGroupPuzzle(PuzzleGroup group, int id);
