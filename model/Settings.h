// Typed access to the persisted key-value store under the game's setting keys; every write is
// flushed to disk at once.
#pragma once

#include <string>

#include "model/UserSkillLevel.h"

class Settings {
public:
    static constexpr const char* kMusicOn = "music";
    static constexpr const char* kSoundOn = "sound";
    static constexpr const char* kFirstUse = "first";
    static constexpr const char* kSkinName = "skin_name";
    static constexpr const char* kFirstDaily = "first_daily";
    static constexpr const char* kFirstGame = "first_game";
    static constexpr const char* kFirstAchv = "first_achv";
    static constexpr const char* kDidShowRateUs = "rateUs";
    static constexpr const char* kFirstLaunchTime = "firstLaunch";
    static constexpr const char* kLastLaunchTime = "lastLaunch";
    static constexpr const char* kLaunchDays = "launchDays";
    static constexpr const char* kUserSkillLevel = "skill";
    static constexpr const char* kUsetCurrentLevel = "currentLevel";
    static constexpr const char* kFreeHintTime = "freeHintTime";
    // One counter shared by every difficulty: stored counters of existing players live under this key.
    static constexpr const char* kPuzzleEasySequen = "puzzleEasySequen";
    static constexpr const char* kPuzzleMediumSequen = kPuzzleEasySequen;
    static constexpr const char* kPuzzleHardSequen = kPuzzleEasySequen;
    static constexpr const char* kPuzzleExpertSequen = kPuzzleEasySequen;
    static constexpr const char* kPuzzleEasyFailStreak = "puzzleEasyFailStreak";
    static constexpr const char* kPuzzleMediumFailStreak = "puzzleMediumFailStreak";
    static constexpr const char* kPuzzleHardFailStreak = "puzzleHardFailStreak";
    static constexpr const char* kPuzzleExpertFailStreak = "puzzleExpertFailStreak";

    // The stored bool, or defaultValue when the key is absent.
    static bool getBool(const char* key, bool defaultValue);
    // The stored int, or defaultValue when the key is absent.
    static int getInt(const char* key, int defaultValue);
    // The stored string, "" when absent.
    static std::string getString(const char* key);

    // Stores the value and flushes the store.
    static void set(const char* key, bool value);
    static void set(const char* key, int value);
    static void set(const char* key, const std::string& value);
    // A string literal is a string, not a bool (the pointer would otherwise convert to bool).
    static void set(const char* key, const char* value) { set(key, std::string(value ? value : "")); }

    // Whether background music is on ("music").
    static bool isMusicOn(bool defaultValue);
    // The music switch: stores "music", then starts or stops the background music (services/Sounds).
    static void setMusicOn(bool on);

    // The puzzle sequence counter of a difficulty (0..3): 1 for Easy and 0 for the others while unset.
    static int getPuzzleSequen(int difficulty);
    // Stores the sequence counter of a difficulty; outside 0..3 nothing is stored.
    static void setPuzzleSequen(int difficulty, int value);
    // The classic fail streak of a difficulty (0..3); 0 outside that range.
    static int getPuzzleFailStreak(int difficulty);
    // Stores the fail streak of a difficulty; outside 0..3 nothing is stored.
    static void setPuzzleFailStreak(int difficulty, int value);

    // The stored skill level, or one derived from the won games (stored once it is not none).
    static UserSkillLevel getUserSkillLevel();
    // Stores the skill level under "skill" and flushes the store.
    static void setUserSkillLevel(UserSkillLevel level);
};
