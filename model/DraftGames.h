// The games in progress kept by the puzzle store: one classic game, one per daily day, one per event.
#pragma once

#include <cstdint>
#include <map>

#include <nlohmann/json_fwd.hpp>

#include "engine/base/RefPtr.h"
#include "model/GameState.h"

struct DraftGames {
    engine::RefPtr<GameState> classic;
    // Event id to that event's game.
    std::map<int32_t, engine::RefPtr<GameState>> event;
    // Day number to that day's game.
    std::map<int32_t, engine::RefPtr<GameState>> daily;
};

// Writes {"classic": game or nil, "daily": [[day, game], ...], "event": [[id, game], ...]}.
void to_json(nlohmann::json& j, const DraftGames& drafts);
// Reads each key on its own; a malformed pair ends its list and a [key, nil] pair is kept as an
// entry without a game. A saved game that the game-state reader rejects is left out alone; it,
// a malformed pair and a list that is not a list are each counted in rejected.
void readDraftGames(const nlohmann::json& j, DraftGames& drafts, int& rejected);
