// The puzzle record, its packed id and its JSON form.
#include "model/Puzzle.h"

#include <nlohmann/json.hpp>

#include "model/JsonNumbers.h"

Puzzle::Puzzle(int id_, Difficulty difficulty_, const std::vector<int>& numbers_, const std::vector<int>& answers_)
    : id(id_), difficulty(difficulty_), numbers(numbers_), answers(answers_) {}

int getPuzzleId(PuzzleGroup group, Difficulty difficulty, int index) {
    // Shifts done unsigned so that any group byte packs without overflow.
    return int(uint32_t(difficulty) << 16 | uint32_t(group) << 24 | uint32_t(index));
}

int getPuzzleIdx(Puzzle* puzzle) { return puzzle->id & 0xFFFF; }

void to_json(nlohmann::json& j, const Puzzle& puzzle) {
    j = nlohmann::json{{"d", int(puzzle.difficulty)}, {"n", puzzle.numbers}, {"a", puzzle.answers}};
}

namespace {

// Reads an array of numbers into out; stops at the first element that is not one.
void readNumbers(const nlohmann::json& j, const char* key, std::vector<int32_t>& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array()) return;
    std::vector<int32_t> read;
    read.reserve(it->size());
    for (const auto& e : *it) {
        int32_t v = 0;
        if (!jsonToInt32(e, v)) break;
        read.push_back(v);
    }
    out = std::move(read);
}

}  // namespace

void from_json(const nlohmann::json& j, Puzzle& puzzle) {
    if (!j.is_object()) return;
    auto d = j.find("d");
    int32_t difficulty = 0;
    if (d != j.end() && jsonToInt32(*d, difficulty)) puzzle.difficulty = Difficulty(difficulty);
    readNumbers(j, "n", puzzle.numbers);
    readNumbers(j, "a", puzzle.answers);
}

void from_json(const nlohmann::json& j, engine::RefPtr<Puzzle>& puzzle) {
    if (j.is_null()) return;
    auto fresh = engine::RefPtr<Puzzle>::adopt(new Puzzle());
    from_json(j, *fresh);
    puzzle = fresh;
}
