// Assembles the "drafts" document from cached per-game records, in the layout of the JSON form:
// {"classic": game or nil, "daily": [[day, game], ...], "event": [[id, game], ...]}.
#include "model/DraftsEncoder.h"

#include <nlohmann/json.hpp>

#include "model/MsgPack.h"

// Writes the drafts straight to MessagePack bytes and encodes again only the games that changed.
// For each game, appendGame looks up its cached Entry by address and reuses the bytes if the field
// values saved by take still match; otherwise encodeGame writes them anew. A field added to the
// record must therefore go into matches, take and encodeGame alike. The puzzle is compared by
// pointer alone, so a change inside the same puzzle object does not cause a new encoding.
bool DraftsEncoder::Fields::matches(const GameState& g) const {
    return puzzle.get() == g.puzzle.get() && mistakes == g.mistakes && elapsed == g.elapsed && date == g.date &&
           event == g.event && lifePv == g.lifePv && hintPv == g.hintPv && firstSection == g.firstSection &&
           fillHalf == g.fillHalf && selectedCell == g.selectedCell && cells == g.cells && notes == g.notes &&
           conflict == g.conflict;
}

void DraftsEncoder::Fields::take(const GameState& g) {
    puzzle = g.puzzle;
    cells = g.cells;
    notes = g.notes;
    conflict = g.conflict;
    elapsed = g.elapsed;
    mistakes = g.mistakes;
    date = g.date;
    event = g.event;
    lifePv = g.lifePv;
    hintPv = g.hintPv;
    firstSection = g.firstSection;
    fillHalf = g.fillHalf;
    selectedCell = g.selectedCell;
}

namespace {

void putCell(std::vector<uint8_t>& out, const IVec2& c) {
    msgpack::putArrayHeader(out, 2);
    msgpack::putInt(out, c.x);
    msgpack::putInt(out, c.y);
}

void putInts(std::vector<uint8_t>& out, const std::vector<int32_t>& values) {
    msgpack::putArrayHeader(out, values.size());
    for (int32_t v : values) msgpack::putInt(out, v);
}

}  // namespace

// The header's count must equal the number of key and value pairs written below it, or a reader
// would lose its place in the bytes that follow.
void DraftsEncoder::encodeGame(const GameState& g, std::vector<uint8_t>& out) {
    using namespace msgpack;
    // The thirteen keys of the record, in ascending byte order as the JSON form sorts them.
    putMapHeader(out, 13);
    putString(out, "conflict");
    putArrayHeader(out, g.conflict.size());
    for (const auto& group : g.conflict) {
        putArrayHeader(out, group.size());
        for (const IVec2& c : group) putCell(out, c);
    }
    putString(out, "date");
    putInt(out, g.date);
    putString(out, "elapsed");
    // Written as a floating number even when the value is whole.
    putFloat64(out, double(g.elapsed));
    putString(out, "event");
    putInt(out, g.event);
    putString(out, "fill");
    putInts(out, g.cells);
    putString(out, "fillHalf");
    putBool(out, g.fillHalf);
    putString(out, "firstSection");
    putBool(out, g.firstSection);
    putString(out, "hintPv");
    putInt(out, g.hintPv);
    putString(out, "lifePv");
    putInt(out, g.lifePv);
    putString(out, "mistakes");
    putInt(out, g.mistakes);
    putString(out, "notes");
    putArrayHeader(out, g.notes.size());
    // Each note becomes a pair of cell and digits: 3 and 7 noted at x = 4, y = 2 give [[4, 2], [3,
    // 7]].
    for (auto [cell, digits] : g.notes) {
        putArrayHeader(out, 2);
        putCell(out, cell);
        putArrayHeader(out, digits.size());
        for (int d : digits) putInt(out, d);
    }
    putString(out, "puzzle");
    // The puzzle's id is not written. Without a puzzle the key still gets a nil value, which keeps
    // the map at its stated size.
    if (g.puzzle) {
        putMapHeader(out, 3);
        putString(out, "a");
        putInts(out, g.puzzle->answers);
        putString(out, "d");
        putInt(out, int(g.puzzle->difficulty));
        putString(out, "n");
        putInts(out, g.puzzle->numbers);
    } else {
        putNil(out);
    }
    putString(out, "selectedIndex");
    putCell(out, g.selectedCell);
}

// Looks in used before the cache, so a game that occurs twice in one document is encoded or taken
// from the cache once and its bytes are appended twice.
void DraftsEncoder::appendGame(const GameState* game, std::map<const GameState*, Entry>& used,
                               std::vector<uint8_t>& out) {
    if (!game) {
        out.push_back(0xC0);
        return;
    }
    auto found = used.find(game);
    if (found == used.end()) {
        auto cached = cache_.find(game);
        Entry entry;
        if (cached != cache_.end() && cached->second.fields.matches(*game)) {
            // Moving empties the cached entry, which is fine because later lookups in this call
            // find the game in used, and encode replaces the whole cache at its end.
            entry = std::move(cached->second);
        } else {
            entry.fields.take(*game);
            encodeGame(*game, entry.bytes);
        }
        found = used.emplace(game, std::move(entry)).first;
    }
    out.insert(out.end(), found->second.bytes.begin(), found->second.bytes.end());
}

std::vector<uint8_t> DraftsEncoder::encode(const DraftGames& drafts) {
    std::map<const GameState*, Entry> used;
    std::vector<uint8_t> out;
    // Only an estimate to limit reallocation: 12 daily and event games reserve 1024 + 700 * 13 =
    // 10124 bytes.
    out.reserve(1024 + 700 * (drafts.daily.size() + drafts.event.size() + 1));
    auto put = [&out](const nlohmann::json& small) { msgpack::encodeTo(small, out); };
    auto putList = [&](const std::map<int32_t, engine::RefPtr<GameState>>& games) {
        // Array headers as the encoder writes them, for any length.
        size_t n = games.size();
        if (n < 16) {
            out.push_back(static_cast<uint8_t>(0x90 | n));
        } else if (n <= 0xFFFF) {
            // The length follows high byte first: 300 games give DC 01 2C.
            out.insert(out.end(), {0xDC, uint8_t(n >> 8), uint8_t(n)});
        } else {
            out.insert(out.end(), {0xDD, uint8_t(n >> 24), uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n)});
        }
        for (const auto& [key, game] : games) {
            // 0x92 opens an array of two, the key and its game; a null game adds nil, so the pair
            // stays complete.
            out.push_back(0x92);
            put(key);
            appendGame(game.get(), used, out);
        }
    };
    // 0x83 opens a map of three entries, matching the three keys put below.
    out.push_back(0x83);
    put("classic");
    appendGame(drafts.classic.get(), used, out);
    put("daily");
    putList(drafts.daily);
    put("event");
    putList(drafts.event);
    // Games no longer stored are dropped from the cache.
    cache_ = std::move(used);
    return out;
}
