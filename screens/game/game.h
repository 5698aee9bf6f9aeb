// The game screen: the board's geometry, the cell view and the screen's start-up hooks.
#pragma once

#include "screens/game/CellSprite.h"
#include "screens/game/GameHooks.h"
#include "screens/game/Metrics.h"
