// The play recorder: records what the player does in one game with the time between actions,
// reports the start and the end of every recorded game to the account server ("recorder"), and
// keeps the last recorded session in the file "userBehavior". The account server can switch
// recording off ("recorder/switch"); the answer is remembered in the setting "enableRecprd".
#pragma once

#include <cstdint>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/base/RefPtr.h"
#include "services/UserBehavior.h"

class UserBehaviorStore {
public:
    // The recorder of the process, created on first use.
    static UserBehaviorStore* shared();
    // Reads the stored switch (on by default) and asks the server for the current one.
    UserBehaviorStore();
    virtual ~UserBehaviorStore() = default;
    UserBehaviorStore(const UserBehaviorStore&) = delete;
    UserBehaviorStore& operator=(const UserBehaviorStore&) = delete;

    // Asks "recorder/switch" whether to record; a boolean "enable" in the reply is taken and stored.
    void getSwitch();
    // Opens a session for a game (a copy of it), dropping one still open, and reports its start.
    void beginSudoku(GameState state);
    // Appends an action to the open session with the milliseconds since the previous one.
    void onAction(UserBehavior::UserAction action, nlohmann::json params);
    // Reports the end with the whole session, saves it to "userBehavior" and closes it.
    void endSudoku();
    // Posts a start (false) or end (true) record, unless a replay is running.
    void report(bool end);
    // Writes the open session to "userBehavior".
    void saveBehavior();
    // The session saved in "userBehavior", or null.
    nlohmann::json loadBehavior();
    // Drops the open session without reporting or saving it.
    void cleanData();
    // Milliseconds since the session began or the last action.
    int64_t getDuration() const;

    bool isEnabled() const { return enabled_; }
    // The open session, or null.
    UserBehvPack* getPack() const { return pack_.get(); }

    // Set by the replay of a recorded game while it plays: nothing is posted meanwhile.
    bool replaying = false;

    static constexpr const char* kEnableKey = "enableRecprd";
    static constexpr const char* kFileName = "userBehavior";

private:
    engine::RefPtr<UserBehvPack> pack_;
    int64_t lastActionMs_ = 0;
    bool enabled_;
    // Replies that arrive after the recorder is gone find the token expired.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
