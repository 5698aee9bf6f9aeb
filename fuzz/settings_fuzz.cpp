// Fuzzes the settings file "UserDefault.json": reading it, every typed read, and writing it back.
#include "engine/platform/KeyValueStore.h"
#include "fuzz/support/FuzzEnv.h"
#include "model/Difficulty.h"
#include "model/Settings.h"

// Each run overwrites the settings file with the input, reloads the shared store from it and does
// the reads, then sets one key and flushes. setUp has to come first, because it chooses the
// directory the file is written to.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    fuzz::writeFile(engine::KeyValueStore::kFileName, data, size);
    auto& store = engine::KeyValueStore::shared();
    store.reload();
    for (const char* key : {"a", "music", "lang", "hintTime", "enableRecprd", ""}) {
        // Every key is read as all five types, so a stored value also meets getters of other
        // types.
        store.getBoolForKey(key, false);
        store.getIntegerForKey(key, 0);
        store.getFloatForKey(key, 0);
        store.getDoubleForKey(key, 0);
        store.getStringForKey(key, "");
    }
    for (int d = 0; d < 4; ++d) {
        Settings::getPuzzleSequen(Difficulty(d));
        Settings::getPuzzleFailStreak(Difficulty(d));
    }
    Settings::getUserSkillLevel();
    store.setIntegerForKey("written", 1);
    store.flush();
    return 0;
}
