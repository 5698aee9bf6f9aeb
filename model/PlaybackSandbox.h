// While a recorded game is played back, the game screen's real logic runs on the recording's copy
// of a game. This switch tells every keeper of the player's records (games in progress,
// statistics, achievements, events, hint credits), analytics, ads and the play recorder to leave
// everything of the player's as it is meanwhile.
#pragma once

class PlaybackSandbox {
public:
    // Whether a playback is running: nothing of the player's may be saved, sent or recorded.
    static bool isOn() { return depth_ > 0; }

    // Turns the switch on for the scope's life; scopes nest.
    class Scope {
    public:
        Scope() { ++depth_; }
        ~Scope() { --depth_; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

private:
    static inline int depth_ = 0;
};
