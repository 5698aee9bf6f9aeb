// Settings: defaults on a fresh store, the shared sequence counter, fail streaks, flushing.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/engine.h"
#include "model/Settings.h"
#include "tests/support/TestEnv.h"

namespace {

// Checks the typed settings on top of the key-value store. Values go in through Settings and come
// back either through it or straight from the store, which also pins the stored key. The four
// difficulties, 0 to 3, share one sequence counter but have a fail streak each, and numbers
// outside that range are ignored on both set and get.
class SettingsTest : public testing_support::EngineTest {};

TEST_F(SettingsTest, KeysAreTheStoredTexts) {
    // These texts are the keys of saved data, so a changed one would make the value stored under
    // it unreachable. The four sequence constants hold the same text, which is why their counter
    // is shared.
    const struct {
        const char* constant;
        const char* key;
    } cases[] = {
        {Settings::kMusicOn, "music"},
        {Settings::kSoundOn, "sound"},
        {Settings::kFirstUse, "first"},
        {Settings::kSkinName, "skin_name"},
        {Settings::kFirstDaily, "first_daily"},
        {Settings::kFirstGame, "first_game"},
        {Settings::kFirstAchv, "first_achv"},
        {Settings::kDidShowRateUs, "rateUs"},
        {Settings::kFirstLaunchTime, "firstLaunch"},
        {Settings::kLastLaunchTime, "lastLaunch"},
        {Settings::kLaunchDays, "launchDays"},
        {Settings::kUserSkillLevel, "skill"},
        {Settings::kUsetCurrentLevel, "currentLevel"},
        {Settings::kFreeHintTime, "freeHintTime"},
        {Settings::kPuzzleEasySequen, "puzzleEasySequen"},
        {Settings::kPuzzleMediumSequen, "puzzleEasySequen"},
        {Settings::kPuzzleHardSequen, "puzzleEasySequen"},
        {Settings::kPuzzleExpertSequen, "puzzleEasySequen"},
        {Settings::kPuzzleEasyFailStreak, "puzzleEasyFailStreak"},
        {Settings::kPuzzleMediumFailStreak, "puzzleMediumFailStreak"},
        {Settings::kPuzzleHardFailStreak, "puzzleHardFailStreak"},
        {Settings::kPuzzleExpertFailStreak, "puzzleExpertFailStreak"},
    };
    // Compares the characters; == on two const char* would compare addresses.
    for (const auto& c : cases) EXPECT_STREQ(c.constant, c.key);
}

TEST_F(SettingsTest, FreshStoreGivesTheDefaults) {
    EXPECT_TRUE(Settings::isMusicOn(true));
    EXPECT_FALSE(Settings::isMusicOn(false));
    EXPECT_TRUE(Settings::getBool(Settings::kSoundOn, true));
    EXPECT_EQ(Settings::getString(Settings::kSkinName), "");
    EXPECT_EQ(Settings::getInt(Settings::kFirstLaunchTime, 0), 0);
    // The default differs by difficulty though the key is shared: 1 for difficulty 0 and 0 for the
    // others, until a value is stored.
    EXPECT_EQ(Settings::getPuzzleSequen(0), 1);
    EXPECT_EQ(Settings::getPuzzleSequen(1), 0);
    EXPECT_EQ(Settings::getPuzzleSequen(2), 0);
    EXPECT_EQ(Settings::getPuzzleSequen(3), 0);
    for (int d = 0; d < 4; ++d) EXPECT_EQ(Settings::getPuzzleFailStreak(d), 0);
}

TEST_F(SettingsTest, AllDifficultiesShareOneSequenceCounter) {
    Settings::setPuzzleSequen(0, 5);
    EXPECT_EQ(Settings::getPuzzleSequen(1), 5);
    EXPECT_EQ(Settings::getPuzzleSequen(3), 5);
    Settings::setPuzzleSequen(1, 9);
    EXPECT_EQ(Settings::getPuzzleSequen(0), 9);
    // The last write wins whichever difficulty made it, and it lands under the one shared key.
    EXPECT_EQ(engine::KeyValueStore::shared().getIntegerForKey("puzzleEasySequen", 0), 9);
}

TEST_F(SettingsTest, DifficultyOutsideTheFourIsIgnored) {
    // The nearest values on both sides of 0 to 3, and one far out.
    for (int d : {-1, 4, 100}) {
        SCOPED_TRACE(d);
        Settings::setPuzzleFailStreak(d, 2);
        Settings::setPuzzleSequen(d, 7);
        EXPECT_EQ(Settings::getPuzzleFailStreak(d), 0);
        EXPECT_EQ(Settings::getPuzzleSequen(d), 0);
    }
    // Still the fresh default 1, so the 7 did not reach the shared counter.
    EXPECT_EQ(Settings::getPuzzleSequen(0), 1);
    for (int d = 0; d < 4; ++d) EXPECT_EQ(Settings::getPuzzleFailStreak(d), 0);
}

TEST_F(SettingsTest, FailStreaksAreKeptPerDifficulty) {
    Settings::setPuzzleFailStreak(2, 3);
    EXPECT_EQ(Settings::getPuzzleFailStreak(2), 3);
    EXPECT_EQ(Settings::getPuzzleFailStreak(1), 0);
    EXPECT_EQ(engine::KeyValueStore::shared().getIntegerForKey("puzzleHardFailStreak", 0), 3);
}

TEST_F(SettingsTest, EverySetIsOnDiskAtOnce) {
    Settings::set(Settings::kSkinName, std::string("midnight"));
    // Read back below with true as the default, so a result of false must come from the store.
    Settings::set(Settings::kFirstUse, false);
    Settings::set("sessionEnter", 4);
    // Overload resolution prefers bool to std::string for a const char*, so a literal could easily
    // end up stored as true.
    Settings::set("lastVersion", "1.2.3");  // a literal stays a string
    // Reads the store again, so a set still waiting to be written would show up as a missing
    // value.
    engine::KeyValueStore::shared().reload();
    EXPECT_EQ(Settings::getString(Settings::kSkinName), "midnight");
    EXPECT_FALSE(Settings::getBool(Settings::kFirstUse, true));
    EXPECT_EQ(Settings::getInt("sessionEnter", 0), 4);
    EXPECT_EQ(Settings::getString("lastVersion"), "1.2.3");
}

}  // namespace
