// What the engine reports about the device: the system language, from the usual locale variables.
#pragma once

#include <optional>
#include <string>

namespace engine {

// The engine's language numbers; the game stores and compares them as plain ints.
enum class LanguageType : int {
    kEnglish = 0,
    kChinese = 1,
    kFrench = 2,
    kItalian = 3,
    kGerman = 4,
    kSpanish = 5,
    kDutch = 6,
    kRussian = 7,
    kKorean = 8,
    kJapanese = 9,
    kHungarian = 10,
    kPortuguese = 11,
    kArabic = 12,
    kNorwegian = 13,
    kPolish = 14,
    kTurkish = 15,
    kUkrainian = 16,
    kRomanian = 17,
    kBulgarian = 18,
    kBelarusian = 19,
    kChineseTraditional = 20,
};

class Device {
public:
    // The system locale text: the first non-empty of LC_ALL, LC_MESSAGES and LANG ("C" when none),
    // or the test override when one is set.
    static std::string getSystemLocale();
    // The language number of the system locale.
    static int getCurrentLanguage();
    // The language number of a locale text such as "fr_FR", "zh_TW.UTF-8" or "zh-Hant"; 0 when unknown.
    static int languageOfLocale(const std::string& locale);
    // Replaces the locale variables for tests; nullopt goes back to the environment.
    static void setLocaleOverride(std::optional<std::string> locale);
};

}  // namespace engine
