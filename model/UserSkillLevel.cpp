// The player's skill level: stored under "skill", or derived once from the won games.
#include "model/UserSkillLevel.h"

#include "model/PuzzleStore.h"
#include "model/Settings.h"

// Returns a non-zero stored level as it is; otherwise it tests the won games from the hardest
// difficulty down, so wins on both kEasy and kExpert give kSkillPro.
UserSkillLevel Settings::getUserSkillLevel() {
    int stored = getInt(kUserSkillLevel, 0);
    if (stored != 0) return static_cast<UserSkillLevel>(stored);
    PuzzleStore* store = PuzzleStore::shared();
    UserSkillLevel level = kSkillNone;
    if (store->getStats(kHard)->won > 0 || store->getStats(kExpert)->won > 0) {
        level = kSkillPro;
    } else if (store->getStats(kMedium)->won > 0) {
        level = kSkillMedium;
    } else if (store->getStats(kEasy)->won >= 1) {
        level = kSkillBeginner;
    }
    // With no wins nothing is stored, so a later call looks at the statistics again.
    if (level != kSkillNone) setUserSkillLevel(level);
    return level;
}

void Settings::setUserSkillLevel(UserSkillLevel level) { set(kUserSkillLevel, static_cast<int>(level)); }
