// A new player's files and events moved on for the screens.
#include "tools/screens/ScreenProfile.h"

#include <filesystem>
#include <string>

#include "daily_events/EventStore.h"
#include "daily_events/SudokuEvent.h"
#include "engine/platform/AsyncWriter.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/MainThreadQueue.h"
#include "framework/SceneStack.h"
#include "model/PuzzleStore.h"
#include "model/Settings.h"
#include "screens/shell/SkinManager.h"

namespace screens_tool {

void freshProfile() {
    engine::AsyncWriter::shared().waitIdle();
    engine::MainThreadQueue::shared().drain();
    const std::string dir = engine::FileUtils::shared().getWritablePath();
    std::error_code ec;
    for (const char* name : {"drafts", "stats", "events", "achv", engine::KeyValueStore::kFileName})
        std::filesystem::remove(std::filesystem::path(dir) / name, ec);
    engine::KeyValueStore::shared().reload();
    // The stored theme name goes with the settings, yet the theme stays loaded: what reads the
    // name (the event card's caption colour, the achievements' night masks) must see the theme
    // that is shown.
    Settings::set(Settings::kSkinName, SkinManager::shared()->getSkinName());
    PuzzleStore::shared()->reloadForTesting();
    EventStore::shared()->reloadForTesting();
    vantor::SceneStack::globalStack.clear();
}

SudokuEvent* startedEvent(int id, int won) {
    EventStore* store = EventStore::shared();
    SudokuEvent* e = store->getEventById(id);
    store->announceEvent(e);
    store->startEvent(e);
    for (int i = 0; i < won; ++i) store->addEventFinishCount(id);
    return e;
}

SudokuEvent* endedEvent(int id, int won) {
    SudokuEvent* e = startedEvent(id, won);
    EventStore::shared()->expireEvent(e);
    return e;
}

SudokuEvent* runningEvent(int id, int won) {
    for (int before = 1; before < id; ++before) endedEvent(before, 0);
    return startedEvent(id, won);
}

}  // namespace screens_tool
