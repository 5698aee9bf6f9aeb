// The screens of the game and the app shell, with the start-up call that registers their hooks.
#pragma once

#include "screens/ScreenHooks.h"
#include "screens/game/game.h"
#include "screens/shell/shell.h"
