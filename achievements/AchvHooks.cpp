// The achievement screens' layout kinds and hooks; none yet.
#include "achievements/AchvHooks.h"

void registerAchvHooks() {}
