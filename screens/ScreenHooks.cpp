// Start-up registration of the screens' hooks, one call per screen folder so that each folder
// adds its own kinds in its own file.
#include "screens/ScreenHooks.h"

#include "achievements/AchvHooks.h"
#include "daily_events/DailyHooks.h"
#include "daily_events/EventHooks.h"
#include "screens/game/GameHooks.h"
#include "screens/shell/ShellHooks.h"

void registerScreenHooks() {
    registerGameHooks();
    registerShellHooks();
    registerAchvHooks();
    registerDailyHooks();
    registerEventHooks();
}
