// One puzzle (givens and answers) as a shared record, its packed id and its JSON form.
#pragma once

#include <cstdint>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "model/Difficulty.h"
#include "model/IVec2.h"

// An immutable puzzle. The sequences are trusted to hold 81 entries each.
class Puzzle : public engine::Ref {
public:
    // An empty puzzle (id 0, Easy, no cells), filled by the JSON reader.
    Puzzle() = default;
    // A puzzle with its id, difficulty, givens and answers (copied).
    Puzzle(int id, Difficulty difficulty, const std::vector<int>& numbers, const std::vector<int>& answers);
    ~Puzzle() override = default;

    // The given of a cell, 0 when the cell is open. The cell is not checked.
    int getNumber(const IVec2& cell) const { return numbers[cellIndex(cell)]; }
    // The solution digit of a cell. The cell is not checked.
    int getAnswer(const IVec2& cell) const { return answers[cellIndex(cell)]; }

    int32_t id = 0;
    Difficulty difficulty = kEasy;
    std::vector<int32_t> numbers;
    std::vector<int32_t> answers;
};

// The packed id: group in bits 24-31, difficulty in bits 16-23, record number in bits 0-15 (unmasked).
int getPuzzleId(PuzzleGroup group, Difficulty difficulty, int index);
// The record number of a puzzle in its level file (bits 0-15 of its id).
int getPuzzleIdx(Puzzle* puzzle);

// Writes {"d", "n", "a"}; the id is not part of the JSON form.
void to_json(nlohmann::json& j, const Puzzle& puzzle);
// Reads each key on its own into the puzzle; a key of the wrong type is skipped, an array stops at
// its first non-number. Never throws.
void from_json(const nlohmann::json& j, Puzzle& puzzle);
// A JSON null leaves the reference as it is; any other value replaces it with a new puzzle read from it.
void from_json(const nlohmann::json& j, engine::RefPtr<Puzzle>& puzzle);
