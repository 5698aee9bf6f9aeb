// The timed events' screens: the event screen with no, one and every level won (drawn when the
// next piece's pulse is at its brightest), and the tips card on how events work and for an
// announced, running and ended event.
#include "daily_events/EventScene.h"
#include "daily_events/EventStore.h"
#include "daily_events/EventTipsDialog.h"
#include "daily_events/SudokuEvent.h"
#include "engine/scene/Director.h"
#include "framework/DialogBase.h"
#include "framework/StatefulScene.h"
#include "screens/shell/HomeScene.h"
#include "tools/screens/ScreenProfile.h"
#include "tools/screens/ScreenRegistry.h"

namespace {

using screens_tool::endedEvent;
using screens_tool::freshProfile;
using screens_tool::runningEvent;

engine::Scene* eventScreen(int id, int won) {
    freshProfile();
    return vantor::createScene<EventScene>(runningEvent(id, won));
}

// The tips card over the home screen.
engine::Scene* tipsOver(SudokuEvent* event) {
    engine::Scene* home = vantor::createScene<HomeScene>();
    if (!home) return nullptr;
    engine::Director::shared().runWithScene(home);
    screens_tool::settle(0.1f);
    // The home screen may have opened the card of an event it announced; only ours is drawn.
    for (engine::Node* child : home->getChildren())
        if (dynamic_cast<EventTipsDialog*>(child)) child->removeFromParent();
    return vantor::show<EventTipsDialog>(event) ? home : nullptr;
}

engine::Scene* tipsHowItWorks() {
    freshProfile();
    EventStore::shared()->announceEvent(EventStore::shared()->getEventById(1));
    return tipsOver(nullptr);
}

engine::Scene* tipsAnnounced() {
    freshProfile();
    SudokuEvent* e = EventStore::shared()->getEventById(1);
    EventStore::shared()->announceEvent(e);
    return tipsOver(e);
}

engine::Scene* tipsRunning() {
    freshProfile();
    return tipsOver(runningEvent(2, 3));
}

engine::Scene* tipsEnded() {
    freshProfile();
    return tipsOver(endedEvent(1, 0));
}

const screens_tool::ScreenRegistration kEventScreens({
    {"event_scene_none_won", "the event screen of a 2 x 2 event with no level won: covers, the first piece pulsing",
     [] { return eventScreen(1, 0); }, 1.3f},
    {"event_scene_one_won", "the event screen of a 3 x 3 event with one level won", [] { return eventScreen(2, 1); }, 1.3f},
    {"event_scene_all_won", "the event screen of a 4 x 4 event with every level won: the whole photo",
     [] { return eventScreen(3, 16); }, 0.5f},
    {"event_tips_how", "the tips card on how events work", tipsHowItWorks, 0.5f},
    {"event_tips_announced", "the tips card of an announced event counting down to its start", tipsAnnounced, 0.5f},
    {"event_tips_running", "the tips card of a running event with its start date", tipsRunning, 0.5f},
    {"event_tips_ended", "the tips card of an expired event: time out, grey cards", tipsEnded, 0.5f},
});

}  // namespace
