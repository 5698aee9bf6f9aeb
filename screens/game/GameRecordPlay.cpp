// The replay of a recorded game: building it over the game screen in a sandbox, checking and
// playing each recorded action with the finger, pause and fast forward, and the way back.
//
// Index of this file:
// [SECTION] Building and leaving
// [SECTION] Playback
// [SECTION] Finger
// [SECTION] Game screen hooks
#include "screens/game/GameRecordPlay.h"

#include <algorithm>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/scene/ActionGroups.h"
#include "engine/scene/ActionInstants.h"
#include "engine/scene/ActionIntervals.h"
#include "engine/scene/Director.h"
#include "framework/AttributeValues.h"
#include "framework/FlatButton.h"
#include "framework/Format.h"
#include "framework/NodeHelpers.h"
#include "framework/SceneStack.h"
#include "framework/SceneState.h"
#include "framework/ShallowTouches.h"
#include "framework/StatefulScene.h"
#include "framework/Toast.h"
#include "framework/TransitionSlides.h"
#include "model/CellVisitors.h"
#include "screens/game/CellSprite.h"
#include "screens/game/Metrics.h"
#include "screens/game/WayBack.h"
#include "services/AdManager.h"
#include "services/Sounds.h"
#include "services/UserBehaviorStore.h"

using nlohmann::json;

namespace {

// Above the board and its dialogs' layer, under nothing of the replay's own.
constexpr int kBlockerZ = 600;
// The finger is drawn over the touch blocker, and the bar over both, so the finger can't cover the
// pause and forward buttons.
constexpr int kFingerZ = 601;
constexpr int kBarZ = 602;
// Recorded pauses longer than this are shown with a toast and played as kLongGapPlayed.
constexpr float kLongGap = 5.0f;
// A recorded pause of 12 s is waited for 3 s, and the other 9 s go straight onto the game's
// elapsed time.
constexpr float kLongGapPlayed = 3.0f;
// Reached by doubling: taps on the forward button give 2, then 4, and further taps stay at 4.
constexpr float kMaxSpeed = 4.0f;

// Writes digit only on success, so a caller's value survives a refusal. The number is
// range-checked as 64 bits before it is narrowed: 4294967301 is refused here, while as a 32-bit
// int it could pass for 5.
bool readDigit(const json& params, int& digit) {
    if (!params.is_object()) return false;
    auto it = params.find("number");
    if (it == params.end() || !it->is_number_integer()) return false;
    const int64_t n = it->get<int64_t>();
    if (n < 1 || n > 9) return false;
    digit = static_cast<int>(n);
    return true;
}

// A missing key, a value that isn't a boolean and a plain false all read as false; a recorded 1
// doesn't count as true.
bool readFlag(const json& params, const char* key) {
    if (!params.is_object()) return false;
    auto it = params.find(key);
    return it != params.end() && it->is_boolean() && it->get<bool>();
}

// The cell under key when it is an array of two integers on the board.
bool readCell(const json& params, const char* key, IVec2& cell) {
    if (!params.is_object()) return false;
    auto it = params.find(key);
    if (it == params.end() || !it->is_array() || it->size() != 2) return false;
    const json& x = (*it)[0];
    const json& y = (*it)[1];
    if (!x.is_number_integer() || !y.is_number_integer()) return false;
    // Checked at full width before narrowing, for the same reason as in readDigit; cell stays as
    // it was unless both coordinates lie in 0 to 8.
    const int64_t cx = x.get<int64_t>(), cy = y.get<int64_t>();
    if (cx < 0 || cx > 8 || cy < 0 || cy > 8) return false;
    cell = IVec2(static_cast<int>(cx), static_cast<int>(cy));
    return true;
}

}  // namespace

// [SECTION] Building and leaving

GameRecordPlay::~GameRecordPlay() { restorePlayer(); }

bool GameRecordPlay::init(const json& record) {
    record_ = record;
    speed_ = 1;
    pack_ = engine::RefPtr<UserBehvPack>::adopt(new UserBehvPack());
    from_json(record_, *pack_);
    // Must come before the player's game is closed and the replaying flag is raised: a record
    // without a puzzle then fails with nothing of theirs touched.
    if (!pack_->state.puzzle) {
        engine::log("replay: the record holds no game to play");
        return false;
    }
    startTime_ = pack_->startTime;
    actions_ = pack_->userBehavior;

    // The player's own game, when one is on screen, is saved and its recording closed before the
    // replay takes over; from then on nothing of the player's is saved, sent or recorded.
    if (GameScene* running = GameScene::getCurrent()) {
        // A running replay is no game of the player's, so it is not saved; neither is a game
        // already won.
        if (!dynamic_cast<GameRecordPlay*>(running) && !running->isWon()) {
            running->saveState();
            UserBehaviorStore::shared()->endSudoku();
        }
    }
    // Raised before GameScene::init so that the flag already holds while the screen is built.
    // Should that init fail, the destructor lowers it again through restorePlayer.
    UserBehaviorStore::shared()->replaying = true;
    sandbox_.emplace();

    auto game = engine::RefPtr<GameState>::adopt(new GameState(pack_->state));
    if (!GameScene::init(game.get(), false)) return false;
    // A recording of a tutorial game opens with its board shown: no overlay comes to reveal it.
    if (isTutorialStart()) {
        for (CellSprite* cell : cells_) cell->setOpacity(255);
        showOperatingUI();
    }
    AdManager::shared()->hideBanner();

    // Made without a parent and added by hand, because it needs its own z-order between the board
    // and the finger.
    auto* blocker = vantor::make<vantor::ShallowTouches>(nullptr);
    if (blocker) addChild(blocker, kBlockerZ);

    const engine::Rect& safe = vantor::getSafeAreaRect();
    auto* bar = engine::LayerColor::create(engine::Color4B(176, 196, 222, 255), 300, 100);
    if (bar) {
        bar->setName("replay_bar");
        // Set 100 below the top of the safe area, which is the bar's own height: an area starting
        // at 34 and 1200 high puts it at 1134.
        bar->setPosition(0, safe.origin.y + safe.size.height - 100);
        addChild(bar, kBarZ);
        if (auto* pause = vantor::make<vantor::FlatButton>(bar, "game/icon_pause.png")) {
            pause->setName("btn_replay_pause");
            pause->setPosition(50, 50);
            pause->setCallBack([this] { pauseRecord(); });
        }
        if (auto* forward = vantor::make<vantor::FlatButton>(bar, "statistics/icon_streak_best.png")) {
            forward->setName("btn_replay_forward");
            forward->setPosition(120, 50);
            // speed_ is read at the moment of the tap, so taps build on each other; fastForward
            // does the capping.
            forward->setCallBack([this] { fastForward(speed_ * 2); });
        }
    }
    // No action is current yet, so this call creates the finger and waits 1.6 s on the "begin"
    // timer before playback starts.
    showFinger([this] { playRecord(); }, 1.6f);
    return true;
}

// Undoes the two settings that reach beyond this scene, the director's time scale and the store's
// replaying flag. It runs from leave, onExit and the destructor, so it has to stay harmless when
// repeated.
void GameRecordPlay::restorePlayer() {
    engine::Director::shared().setTimeScale(1);
    UserBehaviorStore::shared()->replaying = false;
}

// Runs once, whoever calls first. Stopping the finger drops the callback waiting at the end of its
// sequence; a step still waiting on the "next" timer is turned away by the left_ test in
// playRecord or doBehavior.
void GameRecordPlay::leave() {
    if (left_) return;
    left_ = true;
    if (finger_) finger_->stopAllActions();
    unschedule("begin");
    restorePlayer();
    // The screen below is the player's again: it may save and report as usual.
    sandbox_.reset();
    engine::Scene* scene = nullptr;
    // An empty stack or a state without a factory leaves scene null, which leads to the fallback
    // below instead of a restore.
    if (vantor::SceneState* state = vantor::SceneStack::globalStack.pop()) scene = state->factory ? state->restore() : nullptr;
    if (scene) {
        if (auto* transition = vantor::TransitionPopOut::create(0.3f, scene)) engine::Director::shared().replaceScene(transition);
        else engine::Director::shared().replaceScene(scene);
        return;
    }
    engine::log("replay: no screen to go back to");
    popSceneOrHome("trans/fade_in");
}

void GameRecordPlay::onExit() {
    {
        // The recorded game stays the recording's, however the replay is left.
        PlaybackSandbox::Scope scope;
        GameScene::onExit();
    }
    restorePlayer();
}

// Goes straight to StatefulScene, so anything GameScene does in this hook is left out of a replay.
void GameRecordPlay::onEnterTransitionDidFinish() { vantor::StatefulScene::onEnterTransitionDidFinish(); }

// [SECTION] Playback

IVec2 GameRecordPlay::optCell(const json& j, const std::string& key) {
    // Returned for anything but an array of two integers. (0, 0) is also a real cell, so the
    // result doesn't tell a missing value from the corner, and the range is not checked as it is
    // in readCell.
    IVec2 cell(0, 0);
    if (!j.is_object() || !j.contains(key)) return cell;
    const json& v = j[key];
    if (!v.is_array() || v.size() != 2 || !v[0].is_number_integer() || !v[1].is_number_integer()) return cell;
    return IVec2(v[0].get<int>(), v[1].get<int>());
}

// Tests an action before the finger sets off for it, with the same readers doBehavior uses later,
// so an action that passes has the values it needs. reason is filled only when the answer is
// false.
bool GameRecordPlay::isUsable(const UserBehavior& b, std::string& reason) const {
    IVec2 cell;
    int digit = 0;
    switch (b.action) {
    case UserBehavior::kSelectCell:
        if (readCell(b.params, "pos", cell)) return true;
        reason = "no cell on the board under \"pos\"";
        return false;
    case UserBehavior::kHint:
        // These two kinds of hint concern no single cell: one only shows a toast, the other fills
        // notes across the board. Neither needs "pos" or "number".
        if (readFlag(b.params, "Ad") || readFlag(b.params, "fillNotes")) return true;
        if (!readCell(b.params, "pos", cell)) {
            reason = "no cell on the board under \"pos\"";
            return false;
        }
        if (!readDigit(b.params, digit)) {
            reason = "no digit 1 to 9 under \"number\"";
            return false;
        }
        return true;
    case UserBehavior::kNumber: {
        if (!readDigit(b.params, digit)) {
            reason = "no digit 1 to 9 under \"number\"";
            return false;
        }
        const auto& pad = numbers_ ? numbers_->getChildren() : std::vector<engine::Node*>();
        // The pad's children are taken in digit order, digit 1 at index 0. The size test must come
        // first to keep the index in range, and without a pad the list is empty and any digit is
        // refused. targetOfCurrent relies on this check.
        if (digit > static_cast<int>(pad.size()) || !dynamic_cast<vantor::FlatButton*>(pad[digit - 1])) {
            reason = "the number pad has no button for " + std::to_string(digit);
            return false;
        }
        return true;
    }
    default:
        // The notes switch, the eraser and the second chance take nothing; an action of an
        // unknown kind ends the replay where it stands.
        return true;
    }
}

// One half of the playback loop: it picks the next usable action and waits through showFinger,
// whose callback doBehavior performs the action and calls back here. The loop closes when the
// actions run out.
void GameRecordPlay::playRecord() {
    if (left_) return;
    // Skipped actions lose their recorded pause too; the wait comes from the action that is
    // finally chosen.
    while (next_ < actions_.size()) {
        std::string reason;
        if (isUsable(actions_[next_], reason)) break;
        engine::log("replay: action %d (%d) skipped: %s", static_cast<int>(next_), static_cast<int>(actions_[next_].action),
                    reason.c_str());
        ++next_;
    }
    if (next_ >= actions_.size()) {
        current_.reset();
        endRecord();
        return;
    }
    // next_ moves on at once, so while doBehavior runs it already points past the current action.
    current_ = actions_[next_++];
    // The recorded pause in seconds. The engine's time scale is the speed, so this wait passes in
    // the recorded time divided by the speed.
    float wait = std::max(0, current_->duration) / 1000.0f;
    if (wait > kLongGap) {
        vantor::Toast::show(vantor::format("User waitting for %.1f seconds", wait));
        // The part of the pause that won't be waited for is credited here, before wait is cut,
        // since the difference needs the recorded value.
        game_->elapsed += wait - kLongGapPlayed;
        wait = kLongGapPlayed;
    }
    showFinger([this] { doBehavior(); }, wait);
}

void GameRecordPlay::doBehavior() {
    if (left_) return;
    if (current_) {
        const UserBehavior& b = *current_;
        engine::log("doBehavior: %d, %s", static_cast<int>(b.action),
                    b.params.dump(-1, ' ', false, json::error_handler_t::replace).c_str());
        IVec2 cell;
        int digit = 0;
        switch (b.action) {
        case UserBehavior::kSelectCell:
            if (readCell(b.params, "pos", cell)) game_->setSelectedCell(cell);
            updateCells();
            break;
        case UserBehavior::kHint:
            if (readFlag(b.params, "Ad")) {
                vantor::Toast::show("User are watching ads");
                break;
            }
            vantor::Toast::show("User useing hint");
            if (readFlag(b.params, "fillNotes")) {
                for_all([this](const IVec2& c) {
                    // Cells whose notes are already filled are passed over, so fillNotes is called
                    // just for the rest.
                    if (!game_->isNotesFilled(c)) game_->fillNotes(c);
                });
            } else if (readCell(b.params, "pos", cell) && readDigit(b.params, digit)) {
                // fillCell takes a digit and no cell, so the hinted cell has to be selected first.
                game_->setSelectedCell(cell);
                fillCell(digit);
            }
            updateCells();
            break;
        case UserBehavior::kNotesSwitch:
            toggleNotes();
            break;
        case UserBehavior::kErase:
            erase();
            break;
        case UserBehavior::kNumber:
            if (readDigit(b.params, digit)) fillCell(digit);
            break;
        case UserBehavior::kSecondChance:
            vantor::Toast::show("User chose second chance");
            game_->secondChance();
            updateLife();
            break;
        default:
            engine::log("replay: action of unknown kind %d, the replay ends", static_cast<int>(b.action));
            endRecord();
            break;
        }
    }
    playRecord();
}

void GameRecordPlay::endRecord() {
    // A second call leaves the first timer alone, so the two seconds before leave are not started
    // afresh.
    if (ending_) return;
    ending_ = true;
    scheduleOnce([this](float) { leave(); }, 2.0f, "end");
}

void GameRecordPlay::pauseRecord() {
    // Pausing and resuming both fall back to normal speed: a replay paused at 4X resumes at 1X,
    // and the next forward tap gives 2X.
    speed_ = 1;
    engine::Director& director = engine::Director::shared();
    // The director's time scale itself is the pause flag. At 0 the waits and the finger's movement
    // stand still, and a second tap finds the 0 and resumes.
    if (director.getTimeScale() == 0) {
        director.setTimeScale(1);
        vantor::Toast::show("Play");
    } else {
        director.setTimeScale(0);
    }
}

void GameRecordPlay::fastForward(float factor) {
    // Keeps the factor within 1 to 4. As the scale set below is never 0, a forward tap during a
    // pause also resumes the replay, at 2X because pausing reset speed_ to 1.
    speed_ = factor < 1 ? 1 : std::min(factor, kMaxSpeed);
    vantor::Toast::show(vantor::format("%.1fX", speed_));
    engine::Director::shared().setTimeScale(speed_);
}

// [SECTION] Finger

engine::Vec2 GameRecordPlay::centreOf(const char* id) const {
    engine::Node* node = vantor::findChildById(content_, id);
    // A layout without that node yields the world origin, so the finger still has somewhere to go
    // and the action is still played.
    if (!node) return {0, 0};
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

// Needs current_ to be set; showFinger returns before calling this when it isn't. Results are in
// world space because the finger hangs on the scene, not on content_.
engine::Vec2 GameRecordPlay::targetOfCurrent() const {
    const UserBehavior& b = *current_;
    IVec2 cell;
    int digit = 0;
    switch (b.action) {
    case UserBehavior::kSelectCell:
        if (!readCell(b.params, "pos", cell)) return {0, 0};
        return content_->convertToWorldSpace(Metrics::shared()->getCellCenter(cell));
    // The finger taps the hint button even when the record names a cell; the cell itself is
    // selected later, in doBehavior.
    case UserBehavior::kHint: return centreOf("btn_hint");
    case UserBehavior::kNotesSwitch: return centreOf("btn_pencil");
    case UserBehavior::kErase: return centreOf("btn_eraser");
    case UserBehavior::kNumber: {
        if (!readDigit(b.params, digit) || !numbers_) return {0, 0};
        // Indexed without a size test, since isUsable has already refused digits the pad has no
        // button for.
        engine::Node* button = numbers_->getChildren()[digit - 1];
        const engine::Size size = button->getContentSize();
        return button->convertToWorldSpace({size.width / 2, size.height / 2});
    }
    case UserBehavior::kSecondChance: {
        // The second chance has no button on the board to point at, so the finger goes to the
        // selected cell.
        const IVec2 s = game_->getSelectedCell();
        return content_->convertToWorldSpace(Metrics::shared()->getCellCenter(s));
    }
    default: return {0, 0};
    }
}

// Calls callback after t seconds, using the finger's journey as the clock where possible. Both the
// finger's first position and its later targets get the same offset.
void GameRecordPlay::showFinger(std::function<void()> callback, float t) {
    const engine::Vec2 offset(kFingerDx, kFingerDy);
    if (!finger_) {
        finger_ = vantor::spriteFromName("tutorial/finger_ani_1.png");
        if (finger_) {
            finger_->setName("replay_finger");
            finger_->setScale(0.5f);
            finger_->setPosition(content_->convertToWorldSpace(Metrics::shared()->getCellCenter(game_->getSelectedCell())) + offset);
            addChild(finger_, kFingerZ);
        }
    }
    // With no action to point at, or no finger image, a plain timer keeps the timing so playback
    // goes on. The key "begin" is the one leave cancels.
    if (!current_ || !finger_) {
        scheduleOnce([callback](float) { callback(); }, t, current_ ? "next" : "begin");
        return;
    }
    const engine::Vec2 target = targetOfCurrent() + offset;
    // The last second is split into 0.8 moving and 0.2 resting, and shorter waits shrink in
    // proportion, so the parts add up to t: 3 s gives 2 + 0.8 + 0.2, and 0.5 s gives 0 + 0.4 +
    // 0.1.
    const float move = t < 1 ? 0.8f * t : 0.8f;
    const float rest = t < 1 ? 0.2f * t : 0.2f;
    // Leaves one sequence running, and so one pending callback; two would advance the playback
    // twice.
    finger_->stopAllActions();
    finger_->runAction(engine::Sequence::create({
        engine::DelayTime::create(std::max(0.0f, t - 1)),
        engine::MoveTo::create(move, target),
        engine::DelayTime::create(rest),
        engine::CallFunc::create(callback),
    }));
}

// [SECTION] Game screen hooks

void GameRecordPlay::showGameFailure() { vantor::Toast::show("User failure game"); }

void GameRecordPlay::showGameWin() {
    won_ = true;
    unschedule("update");
    Sounds::playEffect(Sounds::kEffectWin, false);
    const IVec2 s = game_->getSelectedCell();
    for (int i = 0; i < kCellCount; ++i) {
        const IVec2 c = cellAt(i);
        // The ripple spreads from the selected cell by steps across and down: from (4, 4) the cell
        // itself starts at once and the corner (0, 0), 8 steps away, after 0.4 s.
        cells_[i]->showFillAnimation(0.05f * (std::abs(c.x - s.x) + std::abs(c.y - s.y)));
    }
}
