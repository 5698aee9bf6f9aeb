// The shell's event links, filled with the event screens.
#include "daily_events/EventHooks.h"

#include "daily_events/EventScene.h"
#include "daily_events/SudokuEvent.h"
#include "daily_events/EventTipsDialog.h"
#include "framework/DialogBase.h"
#include "framework/SceneReplace.h"
#include "screens/shell/ShellLinks.h"

void registerEventHooks() {
    ShellLinks& links = shellLinks();
    links.openEventScene = [](SudokuEvent* event) {
        if (event) vantor::replaceSceneWithAnim<EventScene>("trans/fade_in", event);
    };
    links.showEventTips = [](SudokuEvent* event, std::function<void()> onClosed) {
        if (EventTipsDialog* dialog = vantor::show<EventTipsDialog>(event)) {
            dialog->setOnClosedCallback(std::move(onClosed));
            return;
        }
        // Without a dialog the opener still learns that nothing is open any more.
        if (onClosed) onClosed();
    };
}
