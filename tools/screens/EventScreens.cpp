// The timed events' screens: the event screen with no, one and every level won (drawn when the
// next piece's pulse is at its brightest), and the tips card on how events work and for an
// announced, running and ended event.
#include <filesystem>

#include "daily_events/EventScene.h"
#include "daily_events/EventStore.h"
#include "daily_events/EventTipsDialog.h"
#include "daily_events/SudokuEvent.h"
#include "engine/platform/AsyncWriter.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/scene/Director.h"
#include "framework/DialogBase.h"
#include "framework/SceneStack.h"
#include "framework/StatefulScene.h"
#include "model/PuzzleStore.h"
#include "screens/shell/HomeScene.h"
#include "tools/screens/ScreenRegistry.h"

namespace {

// A new player's files: nothing saved, no event touched. The theme stays loaded.
void freshProfile() {
    engine::AsyncWriter::shared().waitIdle();
    engine::MainThreadQueue::shared().drain();
    const std::string dir = engine::FileUtils::shared().getWritablePath();
    std::error_code ec;
    for (const char* name : {"drafts", "stats", "events", "achv", engine::KeyValueStore::kFileName})
        std::filesystem::remove(std::filesystem::path(dir) / name, ec);
    engine::KeyValueStore::shared().reload();
    PuzzleStore::shared()->reloadForTesting();
    EventStore::shared()->reloadForTesting();
    vantor::SceneStack::globalStack.clear();
}

// Event id running now with levels won (ended events before it, so it is the current one).
SudokuEvent* runningEvent(int id, int won) {
    EventStore* store = EventStore::shared();
    for (int before = 1; before < id; ++before) {
        SudokuEvent* e = store->getEventById(before);
        store->announceEvent(e);
        store->startEvent(e);
        store->expireEvent(e);
    }
    SudokuEvent* e = store->getEventById(id);
    store->announceEvent(e);
    store->startEvent(e);
    for (int i = 0; i < won; ++i) store->addEventFinishCount(id);
    return e;
}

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
    SudokuEvent* e = runningEvent(1, 0);
    EventStore::shared()->expireEvent(e);
    return tipsOver(e);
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
