// The player's skill level, chosen on the first-use screen or derived once from the won games.
#pragma once

#include <cstdint>

enum UserSkillLevel : int32_t {
    kSkillNone = 0,
    kSkillBeginner = 1,
    kSkillMedium = 2,
    kSkillPro = 3,
};
