// The achievement states and the file "achv", the arrival checks and the claim.
#include "achievements/AchvHelper.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "achievements/NewAchvToast.h"
#include "engine/base/Log.h"
#include "model/JsonNumbers.h"
#include "model/PlaybackSandbox.h"
#include "model/RecordFile.h"
#include "services/Stats.h"

using nlohmann::json;

namespace {
// Keeps one state number per achievement id in states_ and mirrors it in a record file. The
// constructor fills the group lists and then loads the saved states. Arrival checks run through
// checkItems and markArrived, save once per batch and hand the new items to the toast, while a
// claim overwrites the state, saves and tells the listeners. In playback mode neither the checks
// over the groups nor the claim change anything.
const char* const kAchvFile = "achv";
}

// The instance is never deleted, so it stays usable while other statics are destroyed at exit.
AchvHelper* AchvHelper::shared() {
    static AchvHelper* instance = new AchvHelper();
    return instance;
}

AchvHelper::AchvHelper() {
    for (int g = 0; g < kAchvGroupCount; ++g) {
        auto group = static_cast<CareerAchvGroup>(g);
        auto& items = groups_[group];
        // Group 2, index 5 is built from 2005; numbers of different groups stay apart while no
        // group exceeds 1000 items.
        for (int i = 0; i < getAchvGroupSize(group); ++i) items.emplace_back(g * 1000 + i);
    }
    loadStates();
}

// The group lists stay as built, but listeners are dropped too and have to register again.
void AchvHelper::reloadForTesting() {
    states_.clear();
    listeners_.clear();
    loadStates();
}

// For an unknown group, operator[] inserts the empty list, so the returned reference is to a
// stored vector and stays valid as the map grows.
std::vector<CareerAchvItem>& AchvHelper::getItems(CareerAchvGroup group) { return groups_[group]; }

int AchvHelper::getState(const CareerAchvItem& item) const {
    auto it = states_.find(item.getType());
    return it == states_.end() ? 0 : it->second;
}

bool AchvHelper::isClaimed(const CareerAchvItem& item) const {
    auto it = states_.find(item.getType());
    return it != states_.end() && it->second == kAchvClaimed;
}

void AchvHelper::loadStates() {
    json doc;
    records::ReadResult result = records::readRecord(kAchvFile, doc);
    // No file means no saved states, which is normal and not logged.
    if (result == records::ReadResult::kMissing) return;
    if (result == records::ReadResult::kDamaged) {
        engine::log("%s", records::kParseFailureLine);
        return;
    }
    if (!doc.is_array()) {
        engine::log("%s", records::kParseFailureLine);
        records::setAside(kAchvFile, "it does not hold a list of states");
        return;
    }
    for (const auto& pair : doc) {
        int32_t id = 0, state = 0;
        // The tests run left to right: the array and size checks must pass before pair[0] and
        // pair[1] are read. Elements after the second are ignored.
        if (!pair.is_array() || pair.size() < 2 || !jsonToInt32(pair[0], id) || !jsonToInt32(pair[1], state)) {
            // The states read so far stay, and are written back at once beside a copy of the file,
            // so that a claimed achievement stays claimed at every later start.
            engine::log("%s", records::kParseFailureLine);
            records::keepAsideAndRewrite(kAchvFile, "a state entry is malformed", statesDocument());
            return;
        }
        // emplace keeps an existing entry, so with [5, 2] followed by [5, 1] id 5 stays at 2.
        states_.emplace(id, state);
    }
}

json AchvHelper::statesDocument() const {
    json doc = json::array();
    for (const auto& [id, state] : states_) doc.push_back(json::array({id, state}));
    return doc;
}

void AchvHelper::saveStates() {
    records::writeRecord(kAchvFile, statesDocument(), "achivement is saved");
}

void AchvHelper::markArrived(const CareerAchvItem& item, std::vector<CareerAchvItem>& arrived) {
    arrived.push_back(item);
    states_[item.getType()] = kAchvArrived;
    Stats::onEvent("Achievement_arrived", json{{"type", item.getType()}});
}

void AchvHelper::checkItems(const std::vector<CareerAchvItem>& items, std::vector<CareerAchvItem>& arrived) {
    for (const auto& item : items) {
        // Presence counts, not the value: an item with any saved entry, even 0, is not announced
        // again, and a claimed one cannot fall back to arrived.
        if (states_.count(item.getType())) continue;
        if (item.isAchieved()) markArrived(item, arrived);
    }
}

std::vector<CareerAchvItem> AchvHelper::checkNewArrived() {
    std::vector<CareerAchvItem> arrived;
    // A game played back from a recording earns the player nothing.
    if (PlaybackSandbox::isOn()) return arrived;
    for (const auto& entry : groups_) checkItems(entry.second, arrived);
    // One write covers the whole batch, and a check that finds nothing leaves the file alone.
    if (!arrived.empty()) saveStates();
    return arrived;
}

std::vector<CareerAchvItem> AchvHelper::checkNewArrivedInGroup(CareerAchvGroup group) {
    std::vector<CareerAchvItem> arrived;
    if (PlaybackSandbox::isOn()) return arrived;
    checkItems(getItems(group), arrived);
    if (!arrived.empty()) saveStates();
    return arrived;
}

void AchvHelper::showNewAchvIfAny() {
    auto arrived = checkNewArrived();
    if (!arrived.empty()) NewAchvToast::show(arrived);
}

void AchvHelper::showAchvInGroupIfAny(CareerAchvGroup group) {
    auto arrived = checkNewArrivedInGroup(group);
    if (!arrived.empty()) NewAchvToast::show(arrived);
}

void AchvHelper::showFirstStepAchvIfAny(GameState* game) {
    auto arrived = checkFirstStepAchv(game);
    if (!arrived.empty()) NewAchvToast::show(arrived);
}

void AchvHelper::showLoginAchvIfAny() { showAchvInGroupIfAny(kAchvPerseverance); }

// Callers first test that the item is not claimed yet, as AchievementCell::claimReward does. The
// new state is stored before the listeners run, so one that asks hasUnclaimedAchv gets the answer
// after the claim.
void AchvHelper::claimAchviement(const CareerAchvItem& item) {
    if (!item.isAchieved() || PlaybackSandbox::isOn()) return;
    states_[item.getType()] = kAchvClaimed;
    saveStates();
    Stats::onEvent("Achievement_reward_get", json{{"type", item.getType()}, {"diamond", item.getReward()}});
    dispatchListener();
}

void AchvHelper::registerClaimedListener(AchvListener* listener) { listeners_.push_back(listener); }

// A listener registered twice needs two calls to be gone; an unknown one is ignored.
void AchvHelper::unregisterClaimedListener(AchvListener* listener) {
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it != listeners_.end()) listeners_.erase(it);
}

void AchvHelper::dispatchListener() {
    // Indexing with a fresh size each pass lets a callback register another listener, which could
    // invalidate iterators; the newcomer is told in the same round.
    for (size_t i = 0; i < listeners_.size(); ++i) listeners_[i]->onClaimedAchvReceived();
}

// Tests isAchieved itself rather than the arrived state, so a reached item counts even before a
// check has marked it.
bool AchvHelper::hasUnclaimedAchv() {
    for (const auto& entry : groups_)
        for (const auto& item : entry.second)
            if (item.isAchieved() && !isClaimed(item)) return true;
    return false;
}

void AchvHelper::checkLegency() { checkNewArrived(); }
