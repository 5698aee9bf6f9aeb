// The app shell: themes and the shell's start-up hooks.
#pragma once

#include "screens/shell/ShellHooks.h"
#include "screens/shell/Skin.h"
#include "screens/shell/SkinManager.h"
