// Settings over the engine's key-value store.
#include "model/Settings.h"

#include "engine/platform/KeyValueStore.h"

namespace {

// Looked up again on each use, so no pointer to the shared store is held in this file.
engine::KeyValueStore& store() { return engine::KeyValueStore::shared(); }

// Indexed by difficulty. The four names are aliases of one key, so all entries hold the same
// string.
const char* const kSequenceKeys[4] = {Settings::kPuzzleEasySequen, Settings::kPuzzleMediumSequen,
                                      Settings::kPuzzleHardSequen, Settings::kPuzzleExpertSequen};
// Four distinct keys, unlike the table above, so each difficulty keeps its own streak.
const char* const kFailStreakKeys[4] = {Settings::kPuzzleEasyFailStreak, Settings::kPuzzleMediumFailStreak,
                                        Settings::kPuzzleHardFailStreak, Settings::kPuzzleExpertFailStreak};

// Guards the index into both four-entry tables; the bound has to change together with their size.
bool validDifficulty(int difficulty) { return difficulty >= 0 && difficulty <= 3; }

}  // namespace

bool Settings::getBool(const char* key, bool defaultValue) { return store().getBoolForKey(key, defaultValue); }

int Settings::getInt(const char* key, int defaultValue) { return store().getIntegerForKey(key, defaultValue); }

std::string Settings::getString(const char* key) { return store().getStringForKey(key, ""); }

void Settings::set(const char* key, bool value) {
    store().setBoolForKey(key, value);
    store().flush();
}

void Settings::set(const char* key, int value) {
    store().setIntegerForKey(key, value);
    store().flush();
}

void Settings::set(const char* key, const std::string& value) {
    store().setStringForKey(key, value);
    store().flush();
}

bool Settings::isMusicOn(bool defaultValue) { return getBool(kMusicOn, defaultValue); }

// Only the default depends on the difficulty: with nothing stored, 0 reads 1 and 2 reads 0, but
// after setPuzzleSequen(2, 5) both read 5.
int Settings::getPuzzleSequen(int difficulty) {
    if (!validDifficulty(difficulty)) return 0;
    // Record 0 of the Easy file is the tutorial's, so Easy starts at 1.
    return getInt(kSequenceKeys[difficulty], difficulty == 0 ? 1 : 0);
}

void Settings::setPuzzleSequen(int difficulty, int value) {
    if (validDifficulty(difficulty)) set(kSequenceKeys[difficulty], value);
}

int Settings::getPuzzleFailStreak(int difficulty) {
    if (!validDifficulty(difficulty)) return 0;
    // An unset streak reads 0, the same result as an out-of-range difficulty.
    return getInt(kFailStreakKeys[difficulty], 0);
}

void Settings::setPuzzleFailStreak(int difficulty, int value) {
    // An out-of-range difficulty is dropped silently; the caller gets no sign of it.
    if (validDifficulty(difficulty)) set(kFailStreakKeys[difficulty], value);
}
