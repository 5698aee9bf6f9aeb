// Puzzle difficulties and level-file groups, and the localised name of a difficulty.
#pragma once

#include <cstdint>
#include <string>

// The difficulty of a puzzle; stored and compared as its integer value.
enum Difficulty : int32_t {
    kEasy = 0,
    kMedium = 1,
    kHard = 2,
    kExpert = 3,
};

// The level-file group a puzzle comes from.
enum PuzzleGroup : int32_t {
    kGroupClassic = 0,
    kGroupDaily = 1,
    kGroupEvent = 2,
};

// The display name of a difficulty from the string table; values other than 1..3 name Easy.
std::string getName(Difficulty difficulty);
