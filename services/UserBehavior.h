// The records of the play recorder: one recorded action, and one recorded session (the game as it
// stood when the session began, the start time and the actions in order), with their JSON forms.
#pragma once

#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Ref.h"
#include "model/GameState.h"

class UserBehavior {
public:
    enum UserAction : int {
        kSelectCell = 0,    // {"pos": [x, y]}
        kHint = 1,          // {"Ad": false, "pos", "fillNotes", "number"} or {"Ad": true}
        kNotesSwitch = 2,   // null
        kErase = 3,         // null
        kNumber = 4,        // {"number": n}
        kSecondChance = 5,  // null
    };

    UserBehavior() = default;
    explicit UserBehavior(UserAction a) : action(a) {}
    UserBehavior(UserAction a, nlohmann::json p) : action(a), params(std::move(p)) {}
    void setDuration(int ms) { duration = ms; }

    UserAction action = kSelectCell;
    nlohmann::json params;
    // Milliseconds since the previous action, or since the session began for the first one.
    int duration = 0;
};

// {"action": int, "duration": int, "params": any}.
void to_json(nlohmann::json& j, const UserBehavior& behavior);
// Each member is read only when present (and, for the two integers, when it is one).
void from_json(const nlohmann::json& j, UserBehavior& behavior);

class UserBehvPack : public engine::Ref {
public:
    bool init() { return true; }

    GameState state;
    // Seconds since the epoch when the session began.
    int startTime = 0;
    std::vector<UserBehavior> userBehavior;
};

// {"startTime": int, "state": the game-state record, "userBehavior": [actions in order]}.
void to_json(nlohmann::json& j, const UserBehvPack& pack);
// Each member only when present and of the right type; a game-state record that its reader
// refuses leaves the state as it was.
void from_json(const nlohmann::json& j, UserBehvPack& pack);
