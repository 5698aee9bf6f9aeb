// The JSON record of a game in progress: thirteen keys, read each in its own guard. A record
// that would put a value, cell or note outside the board is refused whole; a selection off the
// board is read as no selection.
#include <string>

#include <nlohmann/json.hpp>

#include "model/GameState.h"
#include "model/JsonNumbers.h"
#include "model/OptTo.h"

using nlohmann::json;

void to_json(json& j, const GameState& state) {
    json notes = json::array();
    for (auto [cell, digits] : state.notes) notes.push_back(json::array({json(cell), json(digits)}));
    json conflict = json::array();
    for (const auto& group : state.conflict) {
        json cells = json::array();
        for (const IVec2& c : group) cells.push_back(c);
        conflict.push_back(std::move(cells));
    }
    j = json::object();
    // A state without a puzzle writes null, which the reader refuses, rather than crashing here.
    j["puzzle"] = state.puzzle ? json(*state.puzzle) : json(nullptr);
    j["fill"] = state.cells;
    j["notes"] = std::move(notes);
    j["conflict"] = std::move(conflict);
    j["elapsed"] = double(state.elapsed);
    j["mistakes"] = state.mistakes;
    j["date"] = state.date;
    j["event"] = state.event;
    j["lifePv"] = state.lifePv;
    j["hintPv"] = state.hintPv;
    j["firstSection"] = state.firstSection;
    j["fillHalf"] = state.fillHalf;
    j["selectedIndex"] = state.selectedCell;
}

namespace {

// Collects the first reason a record is refused.
struct Refusal {
    std::string reason;
    void operator()(const std::string& why) {
        if (reason.empty()) reason = why;
    }
};

// A cell [x, y]; false when the element does not convert (the caller stops reading there).
bool readCell(const json& j, IVec2& cell) {
    try {
        cell = j.get<IVec2>();
        return true;
    } catch (const json::exception&) {
        return false;
    }
}

bool isDigitOrEmpty(int v) { return v >= 0 && v <= 9; }

void readFill(const json& j, GameState& read, Refusal& refuse) {
    if (!j.is_array()) return;
    std::vector<int32_t> cells;
    for (const json& e : j) {
        int32_t v = 0;
        if (!jsonToInt32(e, v)) break;
        if (!isDigitOrEmpty(v)) refuse("\"fill\" holds a value outside 0 to 9");
        cells.push_back(v);
    }
    if (cells.size() != size_t(kCellCount)) refuse("\"fill\" does not hold 81 values");
    read.cells = std::move(cells);
}

void readNotes(const json& j, GameState& read, Refusal& refuse) {
    if (!j.is_array()) return;
    NoteMap notes;
    for (const json& e : j) {
        IVec2 cell;
        if (!e.is_array() || e.size() != 2 || !readCell(e[0], cell) || !e[1].is_array()) break;
        DigitSet digits;
        bool whole = true;
        for (const json& d : e[1]) {
            int32_t v = 0;
            if (!jsonToInt32(d, v)) {
                whole = false;
                break;
            }
            if (v < 1 || v > 9) refuse("\"notes\" holds a note outside 1 to 9");
            digits.insert(v);
        }
        if (!whole) break;
        if (!isOnBoard(cell)) refuse("\"notes\" names a cell off the board");
        // A cell named twice keeps its first entry.
        if (!notes.contains(cell)) notes.set(cell, digits);
    }
    read.notes = notes;
}

void readConflict(const json& j, GameState& read, Refusal& refuse) {
    if (!j.is_array()) return;
    std::vector<std::set<IVec2>> groups;
    for (const json& g : j) {
        if (!g.is_array()) break;
        std::set<IVec2> group;
        bool whole = true;
        for (const json& c : g) {
            IVec2 cell;
            if (!readCell(c, cell)) {
                whole = false;
                break;
            }
            if (!isOnBoard(cell)) refuse("\"conflict\" names a cell off the board");
            group.insert(cell);
        }
        if (!whole) break;
        groups.push_back(std::move(group));
    }
    read.conflict = std::move(groups);
}

// The puzzle must hold 81 givens and 81 answers of 0 to 9: they are copied into the board.
void checkPuzzle(const GameState& read, Refusal& refuse) {
    if (!read.puzzle) return refuse("the record has no puzzle");
    for (const auto* seq : {&read.puzzle->numbers, &read.puzzle->answers}) {
        if (seq->size() != size_t(kCellCount)) return refuse("the puzzle does not hold 81 givens and answers");
        for (int v : *seq)
            if (!isDigitOrEmpty(v)) return refuse("the puzzle holds a value outside 0 to 9");
    }
}

}  // namespace

void from_json(const json& j, GameState& state) {
    // Read into a copy so that a refused record never reaches the state.
    GameState read(state);
    Refusal refuse;
    if (j.is_object()) {
        auto find = [&j](const char* key) -> const json* {
            auto it = j.find(key);
            return it == j.end() ? nullptr : &*it;
        };
        if (const json* v = find("puzzle")) from_json(*v, read.puzzle);
        if (const json* v = find("fill")) readFill(*v, read, refuse);
        if (const json* v = find("notes")) readNotes(*v, read, refuse);
        if (const json* v = find("conflict")) readConflict(*v, read, refuse);
        if (const json* v = find("elapsed")) jsonToFloat(*v, read.elapsed, kAcceptBool);
        if (const json* v = find("mistakes")) jsonToInt32(*v, read.mistakes, kAcceptBool);
        if (const json* v = find("date")) jsonToInt64(*v, read.date, kRefuseBool);
        if (const json* v = find("event")) jsonToInt32(*v, read.event, kAcceptBool);
        if (const json* v = find("lifePv")) jsonToInt32(*v, read.lifePv, kAcceptBool);
        if (const json* v = find("hintPv")) jsonToInt32(*v, read.hintPv, kAcceptBool);
        if (const json* v = find("firstSection"); v && v->is_boolean()) read.firstSection = v->get<bool>();
        if (const json* v = find("fillHalf"); v && v->is_boolean()) read.fillHalf = v->get<bool>();
        // A selection off the board is no selection (the game screen clears it so during a hint):
        // it is kept as read, since nothing is written through it.
        opt_to<IVec2>(j, "selectedIndex", read.selectedCell);
    }
    checkPuzzle(read, refuse);
    if (read.cells.size() != size_t(kCellCount)) refuse("the record has no board");
    if (!refuse.reason.empty())
        throw json::other_error::create(501, "unreadable game record: " + refuse.reason, &j);
    read.resetUsedNum();
    state = read;
}
