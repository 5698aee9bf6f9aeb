// Conversions of the games in progress to and from the JSON form of the file "drafts".
#include "model/DraftGames.h"

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "model/JsonNumbers.h"

using nlohmann::json;

namespace {

// A new game read from its record, or null (logged) when the reader rejects it.
engine::RefPtr<GameState> readGame(const json& record, const char* what, int key, int& rejected) {
    auto game = engine::RefPtr<GameState>::adopt(new GameState());
    try {
        from_json(record, *game);
        return game;
    } catch (const json::exception& e) {
        engine::log("drafts: the saved %s game %d is not a valid game and is left out (%s)", what, key, e.what());
        ++rejected;
        return nullptr;
    }
}

void readPairs(const json& j, const char* key, std::map<int32_t, engine::RefPtr<GameState>>& out, int& rejected) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (!it->is_array()) {
        engine::log("drafts: the %s games are not a list and are left out", key);
        ++rejected;
        return;
    }
    for (const auto& pair : *it) {
        int32_t k = 0;
        if (!pair.is_array() || pair.size() != 2 || !jsonToInt32(pair[0], k)) {
            engine::log("drafts: a malformed %s entry ends its list", key);
            ++rejected;
            return;
        }
        // An entry without a game stays one, so the next write keeps it; the lookups see no game.
        if (pair[1].is_null()) {
            out[k] = nullptr;
            continue;
        }
        if (auto game = readGame(pair[1], key, k, rejected)) out[k] = game;
    }
}

json pairs(const std::map<int32_t, engine::RefPtr<GameState>>& map) {
    json out = json::array();
    for (const auto& [k, game] : map) out.push_back(json::array({k, game ? json(*game) : json(nullptr)}));
    return out;
}

}  // namespace

void to_json(json& j, const DraftGames& d) {
    j = json::object();
    j["classic"] = d.classic ? json(*d.classic) : json(nullptr);
    j["daily"] = pairs(d.daily);
    j["event"] = pairs(d.event);
}

void readDraftGames(const json& j, DraftGames& d, int& rejected) {
    if (!j.is_object()) return;
    if (auto it = j.find("classic"); it != j.end() && !it->is_null()) {
        if (auto game = readGame(*it, "classic", 0, rejected)) d.classic = game;
    }
    readPairs(j, "daily", d.daily, rejected);
    readPairs(j, "event", d.event, rejected);
}
