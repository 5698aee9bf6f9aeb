// The built-in catalogue of 99 career achievements in 12 groups: goals, progress, rewards,
// descriptions and icons, answered from the records at the moment they are asked.
#pragma once

#include <cstdint>
#include <string>

#include "model/Difficulty.h"

class GameState;

namespace engine {
class SpriteFrame;
}

// The 12 achievement groups.
enum CareerAchvGroup : int32_t {
    kAchvFirstMove = 0,
    kAchvAdvanced = 1,
    kAchvIntermediate = 2,
    kAchvHighOrder = 3,
    kAchvProfessor = 4,
    kAchvInspiration = 5,
    kAchvLife = 6,
    kAchvSpeeder = 7,
    kAchvPerfect = 8,
    kAchvBloodWar = 9,
    kAchvRanger = 10,
    kAchvPerseverance = 11,
};
constexpr int kAchvGroupCount = 12;

// The id of an achievement: group * 1000 + index within the group.
using CareerAchvType = int32_t;

class CareerAchvItem {
public:
    explicit CareerAchvItem(CareerAchvType id) : type(id) {}

    CareerAchvType getType() const { return type; }
    CareerAchvGroup getGroup() const { return static_cast<CareerAchvGroup>(type / 1000); }
    int getIndex() const { return type % 1000; }
    // The difficulty the item is about (groups 7, 8 and 9); -1 for the other groups.
    Difficulty getDifficulty() const;
    // The count the progress must reach.
    int getGoal() const;
    // The diamonds offered; 0 for an id outside the catalogue.
    int getReward() const;
    // The progress towards the goal, never above it.
    int getAchievedCount() const;
    // Whether the item is reached (once arrived or claimed it stays reached).
    bool isAchieved() const;
    // Whether its reward has been taken.
    bool isClaimed() const;
    // The localised description; "" for an id outside the catalogue.
    std::string getDesc() const;
    // The sprite-frame names of the coloured and the grey icon.
    std::string getColorIcon() const;
    std::string getGreyIcon() const;
    // The frame to show now: coloured when reached, grey otherwise, a stand-in when missing.
    engine::SpriteFrame* getIcon() const;

    bool operator==(const CareerAchvItem& o) const { return type == o.type; }

private:
    CareerAchvType type;
};

// The number of items of a group; 0 for a value that is not a group.
int getAchvGroupSize(CareerAchvGroup group);
// The English name of a group, "" for a value outside 0..11.
std::string getAchvGroupName(CareerAchvGroup group);
// The 0 or 1 progress of a first-move item (group 0).
int getFirstMoveAchievedCount(CareerAchvType id);
// Whether the game has enough player-filled cells for the first-number item (more than three in
// the tutorial, which fills its first cells for the player; at least one otherwise).
bool isFirstNumberAchieved(GameState* game);
