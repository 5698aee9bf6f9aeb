// The replay of a recorded game: the game screen plays back a recorded session on its board, a
// finger moving to each control the player touched in the recorded rhythm, with pause and fast
// forward. The replay saves, sends, shows and records nothing of the player's.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/RefPtr.h"
#include "model/PlaybackSandbox.h"
#include "screens/game/GameScene.h"
#include "services/UserBehavior.h"

namespace engine {
class Sprite;
}

class GameRecordPlay : public GameScene {
public:
    GameRecordPlay() = default;
    // Gives the player back the time scale 1, the recorder's reports and everything the replay held.
    ~GameRecordPlay() override;

    // Builds the replay of a recorded session {"state", "startTime", "userBehavior"}; false when
    // the record holds no playable game.
    bool init(const nlohmann::json& record);
    using GameScene::init;

    // [SECTION] Playback
    // Plays the next usable action, or ends the replay when none is left.
    void playRecord();
    // Applies the current action, then plays the next.
    void doBehavior();
    // Returns to the screen below on the scene stack 2.0 s later (once, however often asked).
    void endRecord();
    // Stops the replay, or resumes it at speed 1 when stopped.
    void pauseRecord();
    // Plays faster: the factor is held to 1..4 and becomes the engine's time scale.
    void fastForward(float factor);
    // Moves the finger to the current action's target and calls back after t seconds of the
    // replay's time (without a current action it only waits).
    void showFinger(std::function<void()> callback, float t);

    // [SECTION] Game screen hooks
    // A failed game shows a toast and the replay goes on.
    void showGameFailure() override;
    // A won game flashes and sounds as on the game screen; no dialog opens and nothing is recorded.
    void showGameWin() override;
    // No tutorial overlay and no free-hint offer open on a replay.
    void onEnterTransitionDidFinish() override;
    // Leaves the stage without saving the recorded game as the player's.
    void onExit() override;

    // [SECTION] What tests and tools read
    // The playback factor, the index of the next action, the recorded actions, the one being
    // played, the recording's start time, the finger, and whether the end is pending.
    float getSpeed() const { return speed_; }
    size_t getNext() const { return next_; }
    const std::vector<UserBehavior>& getActions() const { return actions_; }
    const std::optional<UserBehavior>& getCurrentAction() const { return current_; }
    int getStartTime() const { return startTime_; }
    engine::Sprite* getFinger() const { return finger_; }
    bool isEnding() const { return ending_; }
    // The finger's offset from the point it moves to.
    static constexpr float kFingerDx = 45, kFingerDy = -40;

    // The cell under key as [x, y], or (0, 0) when j is not an object, the key is missing or its
    // value cannot be read.
    static IVec2 optCell(const nlohmann::json& j, const std::string& key);
    // Whether the recorded action can be applied on this screen; why not in reason.
    bool isUsable(const UserBehavior& behavior, std::string& reason) const;

private:
    // The world point the finger moves to for the current action.
    engine::Vec2 targetOfCurrent() const;
    engine::Vec2 centreOf(const char* id) const;
    // The time scale back to 1 and the recorder's reports back on.
    void restorePlayer();
    // The end callback: back to the screen below.
    void leave();

    nlohmann::json record_;
    engine::RefPtr<UserBehvPack> pack_;
    int startTime_ = 0;
    std::vector<UserBehavior> actions_;
    size_t next_ = 0;
    std::optional<UserBehavior> current_;
    float speed_ = 1;
    engine::Sprite* finger_ = nullptr;
    bool ending_ = false;
    bool left_ = false;
    std::optional<PlaybackSandbox::Scope> sandbox_;
};
