// The daily screens' links into the shell.
#include "daily_events/DailyHooks.h"

#include <string>

#include "daily_events/DailyScene.h"
#include "framework/SceneReplace.h"
#include "screens/shell/ShellLinks.h"

void registerDailyHooks() {
    // The tab bar opens the calendar at once; the home card, the new-game menu and the others
    // behind their transition, having recorded their own screen first.
    shellLinks().openDailyCalendar = [](const std::string& transition) {
        if (transition.empty()) vantor::replaceSceneWithoutAnim<DailyScene>();
        else vantor::replaceSceneWithAnim<DailyScene>(transition);
    };
}
