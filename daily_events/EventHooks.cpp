// The shell's event links, filled with the event screens.
#include "daily_events/EventHooks.h"

#include "daily_events/EventDoneDialog.h"
#include "daily_events/EventScene.h"
#include "daily_events/EventStatisView.h"
#include "daily_events/EventTipsDialog.h"
#include "daily_events/SudokuEvent.h"
#include "framework/DialogBase.h"
#include "framework/SceneReplace.h"
#include "screens/shell/ShellLinks.h"

namespace {

// The ended-events list of that size, autoreleased; null when it cannot be made.
engine::Node* makeEndedEventsPage(const engine::Size& size) {
    auto* view = new EventStatisView();
    if (!view->init(size)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

}  // namespace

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
    // Page 1 of the Me screen is the ended-events list; the other pages stay with their owners.
    links.makeMePage = [others = links.makeMePage](int page, const engine::Size& size) -> engine::Node* {
        if (page == 1) return makeEndedEventsPage(size);
        if (others) return others(page, size);
        engine::Node* node = engine::Node::create();
        if (node) node->setContentSize(size);
        return node;
    };
    links.focusEndedEvent = [](engine::Node* page, int eventId) {
        if (auto* list = dynamic_cast<EventStatisView*>(page)) list->replaceToEventById(eventId);
    };
    links.showEventDone = [](SudokuEvent* event, engine::Node* page) {
        auto* list = dynamic_cast<EventStatisView*>(page);
        if (!event || !list) return;
        if (EventDoneDialog* dialog = vantor::show<EventDoneDialog>(event, list->getWorldPosByEventId(event->id)))
            dialog->showFlower();
    };
}
