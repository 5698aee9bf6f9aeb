// The result of the hint search: which technique found the next step, where, and what the
// walkthrough needs to show it.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "engine/base/Ref.h"
#include "model/IVec2.h"

class GameScene;

class SmartHint : public engine::Ref {
public:
    // The kind of unit a hint is about.
    enum GroupType : int32_t {
        kColumn = 0,
        kRow = 1,
        kBox = 2,
        kSingleCell = 3,
    };

    // The technique of a hint, the value of `type`.
    enum Type : int32_t {
        kLastFreeCell = 0,
        kLastRemainingCell = 1,
        kLastPossibleNumber = 2,
        kFillAllNotes = 3,
        kObviousSingle = 4,
        kHiddenSingle = 5,
        kHiddenPairs = 6,
        kPointingPairs = 7,
        kBowmansBingo = 8,
    };

    SmartHint() = default;
    ~SmartHint() override = default;

    // Empties rows, columns and boxes; every other field stays.
    void reset();
    // Starts the walkthrough of this hint over the game screen's board (defined by the game
    // screen); false when none started (an unknown type, or nothing could be shown).
    bool apply(GameScene* scene);

    std::vector<int> rows;
    std::vector<int> columns;
    // Boxes by box coordinates (0..2, 0..2).
    std::vector<IVec2> boxes;
    // Bowman's bingo: the cells of the contradiction and the digit at each.
    std::map<IVec2, int> clashCells;
    // Bowman's bingo: note digits removed from each cell during the trial.
    std::map<IVec2, std::set<int>> removedNotes;
    // Bowman's bingo: digits written into each cell during the trial.
    std::map<IVec2, std::set<int>> writtenNumbers;
    // Hidden subsets: the subset's digits; pointing pairs: the digit that points.
    std::set<int> digits;
    IVec2 target;
    GroupType groupType = kColumn;
    int number = 0;
    // Bowman's bingo: the digit tried in target.
    int wrongNumber = 0;
    int type = 0;
};
