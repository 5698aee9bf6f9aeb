// The MessagePack bytes of the games in progress, made fast enough to write after every move:
// each game's record is encoded once and reused while none of its recorded fields change.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "engine/base/RefPtr.h"
#include "model/DraftGames.h"

class DraftsEncoder {
public:
    // The same bytes as the MessagePack encoding of the JSON form of drafts.
    std::vector<uint8_t> encode(const DraftGames& drafts);
    // Appends the record of one game, the same bytes as the MessagePack encoding of its JSON form.
    static void encodeGame(const GameState& game, std::vector<uint8_t>& out);
    // Forgets every cached record.
    void clear() { cache_.clear(); }

private:
    // Everything the record of a game is made of; equal fields give equal bytes.
    struct Fields {
        engine::RefPtr<Puzzle> puzzle;  // held, so the puzzle stays the same object
        std::vector<int32_t> cells;
        NoteMap notes;
        std::vector<std::set<IVec2>> conflict;
        float elapsed = 0;
        int32_t mistakes = 0;
        int64_t date = 0;
        int32_t event = 0;
        int32_t lifePv = 0;
        int32_t hintPv = 0;
        bool firstSection = false;
        bool fillHalf = false;
        IVec2 selectedCell;

        bool matches(const GameState& game) const;
        void take(const GameState& game);
    };
    struct Entry {
        Fields fields;
        std::vector<uint8_t> bytes;
    };

    // Appends the record of the game, from the cache when it still matches.
    void appendGame(const GameState* game, std::map<const GameState*, Entry>& used, std::vector<uint8_t>& out);

    std::map<const GameState*, Entry> cache_;
};
