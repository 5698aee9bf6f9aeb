// The game screen's layout kinds and hooks; none yet.
#include "screens/game/GameHooks.h"

void registerGameHooks() {}
