// The achievement store: the group lists, the saved state of every achievement (file "achv"),
// the arrival checks that announce newly reached achievements, and the reward claim.
#pragma once

#include <map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "achievements/CareerAchvItem.h"

class GameState;

// The saved state of one achievement.
enum kAchvState : int32_t {
    kAchvNone = 0,
    kAchvArrived = 1,
    kAchvClaimed = 2,
};

// Told after every claim.
class AchvListener {
public:
    virtual void onClaimedAchvReceived() = 0;

protected:
    ~AchvListener() = default;
};

class AchvHelper {
public:
    // The store, created on first use: builds the group lists and reads "achv".
    static AchvHelper* shared();

    // The items of a group in index order; an empty list for a value that is not a group.
    std::vector<CareerAchvItem>& getItems(CareerAchvGroup group);
    // The saved state; 0 when absent.
    int getState(const CareerAchvItem& item) const;
    // Whether the saved state is 2 (claimed).
    bool isClaimed(const CareerAchvItem& item) const;
    // Takes the reward of a reached item: state 2, file written, analytics, listeners told.
    // The diamonds themselves are added by the caller.
    void claimAchviement(const CareerAchvItem& item);

    // Reads "achv"; a damaged file is kept aside, the pairs read before the fault stay and are
    // written back at once.
    void loadStates();
    // Writes "achv" off the main thread.
    void saveStates();

    // The items that have just arrived over all groups, marked arrived and reported.
    std::vector<CareerAchvItem> checkNewArrived();
    // The same over one group.
    std::vector<CareerAchvItem> checkNewArrivedInGroup(CareerAchvGroup group);
    // The first-number, first-row, first-column and first-box items that the last right entry
    // of the game reached.
    std::vector<CareerAchvItem> checkFirstStepAchv(GameState* game);

    // Each runs its check and hands the new arrivals, when there are any, to the toast.
    void showNewAchvIfAny();
    void showAchvInGroupIfAny(CareerAchvGroup group);
    void showAchvInGroupIfAny(int group) { showAchvInGroupIfAny(static_cast<CareerAchvGroup>(group)); }
    void showFirstStepAchvIfAny(GameState* game);
    void showLoginAchvIfAny();

    // Appends a listener (duplicates allowed).
    void registerClaimedListener(AchvListener* listener);
    // Removes the first registration of the listener.
    void unregisterClaimedListener(AchvListener* listener);
    // Tells every listener.
    void dispatchListener();
    // Whether some item is reached and not claimed.
    bool hasUnclaimedAchv();
    // Runs checkNewArrived and drops the result.
    void checkLegency();

    // Forgets the states and reads the file of the current writable directory again (tests
    // simulate a restart with it).
    void reloadForTesting();

private:
    AchvHelper();
    // Marks arrived and reports; no save.
    void markArrived(const CareerAchvItem& item, std::vector<CareerAchvItem>& arrived);
    void checkItems(const std::vector<CareerAchvItem>& items, std::vector<CareerAchvItem>& arrived);
    // The states as the file holds them: [[id, state], ...] in ascending id order.
    nlohmann::json statesDocument() const;

    std::map<CareerAchvGroup, std::vector<CareerAchvItem>> groups_;
    std::map<CareerAchvType, int32_t> states_;
    std::vector<AchvListener*> listeners_;
};
