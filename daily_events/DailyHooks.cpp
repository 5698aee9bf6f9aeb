// The daily screens' links into the shell.
#include "daily_events/DailyHooks.h"

#include <string>

#include "daily_events/DailyScene.h"
#include "daily_events/DailyStatisView.h"
#include "framework/NodeHelpers.h"
#include "framework/SceneReplace.h"
#include "screens/shell/ShellLinks.h"

void registerDailyHooks() {
    // The tab bar opens the calendar at once; the home card, the new-game menu and the others
    // behind their transition, having recorded their own screen first.
    shellLinks().openDailyCalendar = [](const std::string& transition) {
        if (transition.empty()) vantor::replaceSceneWithoutAnim<DailyScene>();
        else vantor::replaceSceneWithAnim<DailyScene>(transition);
    };
    // Page 2 of the Me screen; the other pages stay with whoever makes them.
    ShellLinks& links = shellLinks();
    links.makeMePage = [others = links.makeMePage](int page, const engine::Size& size) -> engine::Node* {
        if (page == 2) return vantor::create<DailyStatisView>(size);
        if (others) return others(page, size);
        engine::Node* empty = engine::Node::create();
        if (empty) empty->setContentSize(size);
        return empty;
    };
}
