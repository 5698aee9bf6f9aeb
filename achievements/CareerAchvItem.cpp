// The achievement catalogue's tables and the questions each item answers from the records.
#include "achievements/CareerAchvItem.h"

#include <algorithm>

#include "achievements/AchvHelper.h"
#include "engine/render/SpriteFrameCache.h"
#include "framework/Format.h"
#include "framework/Strings.h"
#include "model/PuzzleStore.h"
#include "model/Settings.h"

namespace {

// Works out an achievement's goal, progress, reward, text and icon from an id that holds group *
// 1000 + index. Table lookups are guarded by inCatalogue, after which group and index pick the
// entry from the constant tables. Progress is read afresh from PuzzleStore, Settings and
// AchvHelper on each call; the item itself holds no more than its id. A saved state outranks the
// records. A change to a group's size has to be matched in the reward, goal and description
// tables.
struct GroupInfo {
    const char* name;
    const char* iconPrefix;
    int size;
};

// Indexed by CareerAchvGroup, so the rows must stay in enum order. The size is the bound that
// inCatalogue checks an index against.
const GroupInfo kGroups[kAchvGroupCount] = {
    {"First Move Rookie", "rookie", 9}, {"Advanced", "ad", 6},      {"Intermediate", "in", 6},
    {"HighOrder", "ho", 6},             {"Professor", "pro", 6},    {"Inspiration", "ins", 6},
    {"Life", "life", 3},                {"Speeder", "speeder", 9},  {"Perfect", "perfect", 24},
    {"Blood War", "bw", 12},            {"Ranger", "dc", 6},        {"Perseverance", "pe", 6},
};

// Rewards in diamonds, group by group in index order.
const int kRewards[kAchvGroupCount][24] = {
    {1, 1, 1, 1, 2, 2, 2, 2, 2},
    {2, 2, 3, 5, 5, 10},
    {3, 3, 3, 3, 5, 10},
    {3, 3, 3, 3, 5, 10},
    {3, 3, 3, 3, 5, 10},
    {3, 3, 3, 3, 3, 10},
    {3, 3, 5},
    {3, 5, 3, 5, 3, 5, 3, 3, 10},
    {2, 2, 5, 5, 5, 10, 3, 3, 5, 10, 20, 25, 3, 3, 3, 5, 20, 25, 3, 3, 3, 5, 20, 25},
    {1, 1, 3, 1, 1, 3, 1, 1, 3, 3, 3, 5},
    {10, 10, 10, 15, 20, 50},
    {7, 10, 15, 15, 30, 50},
};

// The goal table, in its six runs.
const int kGoals[33] = {1, 5, 10, 20, 50, 100,        // hints
                        1, 5, 10,                     // revivals
                        3, 5, 10, 20, 50, 100,        // wins
                        1, 3, 5,                      // last-life wins
                        7, 14, 30, 60, 180, 365,      // days
                        10, 5, 15, 12, 20, 15, 30, 25, 18};  // Speeder minutes
// Each pointer marks where its run starts in kGoals, so inserting a value shifts the offsets of
// the runs after it. The revivals start at 6 because six hint goals come before them.
const int* const kHintGoals = kGoals;
const int* const kRevivalGoals = kGoals + 6;
const int* const kWinGoals = kGoals + 9;
const int* const kLastLifeGoals = kGoals + 15;
const int* const kDayGoals = kGoals + 18;
const int* const kSpeederMinutes = kGoals + 24;

bool inCatalogue(CareerAchvType id) {
    // Negative ids must go first: -1 / 1000 is 0 and -1 % 1000 is -1, which would pass as group 0
    // and index before the table. Otherwise 1005 is in, being index 5 of a group of 6, while 1006
    // and 12000 are out.
    if (id < 0) return false;
    int group = id / 1000;
    return group < kAchvGroupCount && id % 1000 < kGroups[group].size;
}

std::string iconName(const CareerAchvItem& item, const char* suffix) {
    if (!inCatalogue(item.getType())) return "";
    // File names count from 1, indexes from 0: id 7002 with the suffix nor gives
    // icons/speeder_3_nor.png.
    return vantor::format(std::string("icons/%s_%d_%s.png"), kGroups[item.getGroup()].iconPrefix,
                          item.getIndex() + 1, suffix);
}

int savedState(CareerAchvType id) { return AchvHelper::shared()->getState(CareerAchvItem(id)); }

}  // namespace

int getAchvGroupSize(CareerAchvGroup group) {
    return group >= 0 && group < kAchvGroupCount ? kGroups[group].size : 0;
}

std::string getAchvGroupName(CareerAchvGroup group) {
    return group >= 0 && group < kAchvGroupCount ? kGroups[group].name : "";
}

int getFirstMoveAchievedCount(CareerAchvType id) {
    PuzzleStore* store = PuzzleStore::shared();
    if (id >= 4 && id <= 7) return store->getStats(static_cast<Difficulty>(id - 4))->won > 0 ? 1 : 0;
    if (id == 8) return store->getDailyStats()->won > 0 ? 1 : 0;
    // Ids 0 to 3 can arrive while a board is still being filled, before a win is recorded. One
    // finished puzzle implies them; until then the state saved by checkFirstStepAchv has to tell.
    if (store->getTotalDoneCount() > 0) return 1;
    return savedState(id) != 0 ? 1 : 0;
}

Difficulty CareerAchvItem::getDifficulty() const {
    if (!inCatalogue(type)) return static_cast<Difficulty>(-1);
    int index = getIndex();
    switch (getGroup()) {
        // Speeder has two time limits for each of difficulties 0 to 2 and three for difficulty 3:
        // indexes 0 to 5 halve to 0, 0, 1, 1, 2, 2, and 6 to 8 give 3.
        case kAchvSpeeder: return static_cast<Difficulty>(index < 6 ? index / 2 : 3);
        // Six goals per difficulty: index 13 is difficulty 2, and its goal, from 13 % 6, is the
        // second win goal, 5.
        case kAchvPerfect: return static_cast<Difficulty>(index / 6);
        case kAchvBloodWar: return static_cast<Difficulty>(index / 3);
        default: return static_cast<Difficulty>(-1);
    }
}

int CareerAchvItem::getGoal() const {
    if (!inCatalogue(type)) return 1;
    int index = getIndex();
    switch (getGroup()) {
        case kAchvAdvanced:
        case kAchvIntermediate:
        case kAchvHighOrder:
        case kAchvProfessor: return kWinGoals[index];
        case kAchvInspiration: return kHintGoals[index];
        case kAchvLife: return kRevivalGoals[index];
        case kAchvPerfect: return kWinGoals[index % 6];
        case kAchvBloodWar: return kLastLifeGoals[index % 3];
        case kAchvRanger:
        case kAchvPerseverance: return kDayGoals[index];
        default: return 1;
    }
}

// Rows shorter than 24 are padded with zeros by the language; the inCatalogue test keeps lookups
// within the group's real size. Id 8011 pays 25.
int CareerAchvItem::getReward() const { return inCatalogue(type) ? kRewards[getGroup()][getIndex()] : 0; }

int CareerAchvItem::getAchievedCount() const {
    if (!inCatalogue(type)) return 0;
    PuzzleStore* store = PuzzleStore::shared();
    int c = 0;
    switch (getGroup()) {
        case kAchvFirstMove: return getFirstMoveAchievedCount(type);
        // isAchieved decides Speeder from the best time without calling back here, so the two
        // methods do not recurse.
        case kAchvSpeeder: return isAchieved() ? 1 : 0;
        case kAchvAdvanced:
        case kAchvIntermediate:
        case kAchvHighOrder:
        case kAchvProfessor: c = store->getStats(static_cast<Difficulty>(getGroup() - 1))->won; break;
        case kAchvInspiration: c = store->getHintUsedCount(); break;
        case kAchvLife: c = store->getRevivialCount(); break;
        case kAchvPerfect: c = store->getStats(getDifficulty())->nomistake; break;
        case kAchvBloodWar: c = store->getStats(getDifficulty())->lastLife; break;
        case kAchvRanger: c = store->getTotalDailyCount(); break;
        case kAchvPerseverance: c = Settings::getInt(Settings::kLaunchDays, 0); break;
    }
    // The cap is what lets isAchieved compare with ==: 12 wins towards a goal of 10 are reported
    // as 10.
    return std::min(c, getGoal());
}

bool CareerAchvItem::isAchieved() const {
    // A saved state settles the answer before the records are read, so a later drop in a record
    // cannot take the item back.
    if (savedState(type) != 0) return true;
    if (!inCatalogue(type)) return getAchievedCount() == getGoal();
    if (getGroup() == kAchvSpeeder) {
        // A best of 0 or less, or of 2e9 and more, turns into 0, which the b > 0 test below
        // refuses. The upper bound also keeps the cast within a 32-bit long.
        float best = PuzzleStore::shared()->getStats(getDifficulty())->best;
        // Whole seconds, truncated: 600.9 s still meets a ten-minute limit.
        long b = best > 0 && best < 2e9f ? static_cast<long>(best) : 0;
        return b > 0 && b <= long(kSpeederMinutes[getIndex()]) * 60;
    }
    return getAchievedCount() == getGoal();
}

bool CareerAchvItem::isClaimed() const { return AchvHelper::shared()->isClaimed(*this); }

std::string CareerAchvItem::getDesc() const {
    if (!inCatalogue(type)) return "";
    static const char* const kFirstMove[9] = {
        "First number solved",        "First row solved",           "First column solved",
        "First box solved",           "First easy Sudoku solved",   "First medium Sudoku solved",
        "First hard Sudoku solved",   "First expert Sudoku solved", "First daily challenge solved",
    };
    int n = getGoal();
    int index = getIndex();
    switch (getGroup()) {
        case kAchvFirstMove: return vantor::L_STR(kFirstMove[index]);
        case kAchvAdvanced: return vantor::format(vantor::L_STR("%d easy Sudoku solved"), n);
        case kAchvIntermediate: return vantor::format(vantor::L_STR("%d medium Sudoku solved"), n);
        case kAchvHighOrder: return vantor::format(vantor::L_STR("%d hard Sudoku solved"), n);
        case kAchvProfessor: return vantor::format(vantor::L_STR("%d expert Sudoku solved"), n);
        case kAchvInspiration:
            return index == 0 ? vantor::L_STR("1 hint used") : vantor::format(vantor::L_STR("%d hints used"), n);
        case kAchvLife:
            return index == 0 ? vantor::L_STR("1 revival used")
                              : vantor::format(vantor::L_STR("%d revivals used"), n);
        case kAchvSpeeder:
            return vantor::format(vantor::L_STR("Solve %s Sudoku in %d mins"), getName(getDifficulty()),
                                  kSpeederMinutes[index]);
        case kAchvPerfect:
            return vantor::format(vantor::L_STR("No mistake to solve %d %s Sudoku"), n, getName(getDifficulty()));
        case kAchvBloodWar:
            return vantor::format(vantor::L_STR("Solve %d %s Sudoku with last blood"), n, getName(getDifficulty()));
        case kAchvRanger: return vantor::format(vantor::L_STR("Play daily challenge for %d days"), n);
        case kAchvPerseverance: return vantor::format(vantor::L_STR("Play Sudoku for %d days"), n);
    }
    return "";
}

std::string CareerAchvItem::getColorIcon() const { return iconName(*this, "nor"); }

std::string CareerAchvItem::getGreyIcon() const { return iconName(*this, "dis"); }

engine::SpriteFrame* CareerAchvItem::getIcon() const {
    bool reached = isAchieved();
    auto& cache = engine::SpriteFrameCache::shared();
    if (auto* frame = cache.getSpriteFrameByName(reached ? getColorIcon() : getGreyIcon())) return frame;
    return cache.getSpriteFrameByName(reached ? "icons/ad_1_nor.png" : "icons/ad_1_dis.png");
}
