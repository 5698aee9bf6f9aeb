// One timed event of the built-in table: its texts, pictures, jigsaw size, level lists and timing,
// with the queries that read its saved progress from the event store.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/base/Ref.h"
#include "model/Difficulty.h"
#include "model/IVec2.h"

class GameState;

class SudokuEvent : public engine::Ref {
public:
    // The state of an event: 0 not announced, 1 announced, 2 running, 3 finished, 4 expired.
    enum State : int32_t {
        kNotAnnounced = 0,
        kAnnounced = 1,
        kRunning = 2,
        kFinished = 3,
        kExpired = 4,
    };

    SudokuEvent() = default;
    ~SudokuEvent() override = default;

    // The number of levels: size.x * size.y.
    int getLevelCount() const { return size.x * size.y; }
    // The state, from the saved progress.
    int getState();
    // Times of the saved progress in seconds; 0 without an entry.
    int64_t getAnnouceTime();
    int64_t getStartTime();
    int64_t getEndTime();
    // Won levels; 0 without an entry.
    int getFinishCount();
    // Whether every level is won.
    bool isDone();
    // Whether the pause after the previous event (or the first launch) has passed.
    bool isReadyToAnnounce();
    // Seconds until the start; negative once passed, 0 when not announced.
    int getAnnounceCD();
    // Seconds until the deadline; negative once passed, 0 when not started.
    int getDurationCD();
    // Whether the puzzle store holds a game in progress of this event.
    bool hasGameDraft();
    // The game of the next level: the unfinished one, else a new one; null when every level is won.
    GameState* getCurrentGame();

    int32_t id = 0;
    std::string name;
    std::string icon;
    std::string pushTitle;
    std::vector<std::string> pushLabels;
    std::vector<std::string> popLabels;
    std::vector<std::string> popIcons;
    std::string pic;
    IVec2 size;
    std::vector<Difficulty> beginner;
    std::vector<Difficulty> medium;
    std::vector<Difficulty> pro;
    // Minutes.
    int32_t wait = 0;
    int32_t announce = 0;
    int32_t duration = 0;
};

// The notification id of an event: id * 65536 + n (1 the start notice, 2 the ending notice).
int getNotificationId(SudokuEvent* event, int n);

// Reads each key that is present and of the right type; the others keep their values.
void from_json(const nlohmann::json& j, SudokuEvent& event);
