// The system language from the locale variables.
#include "engine/platform/Device.h"

#include <cctype>
#include <cstdlib>
#include <mutex>

namespace engine {
namespace {

// Guards localeOverride(): getSystemLocale copies the text and setLocaleOverride replaces it while
// holding this mutex. As a function-local static it is built on first use, whatever the order of
// other statics.
std::mutex& overrideMutex() {
    static std::mutex m;
    return m;
}

// No value means the environment decides; a set but empty string still counts as an override, and
// languageOfLocale maps it to English.
std::optional<std::string>& localeOverride() {
    static std::optional<std::string> value;
    return value;
}

struct CodeLanguage {
    const char* code;
    LanguageType lang;
};

// Two-letter (and the Norwegian variant) codes with a language number of their own.
constexpr CodeLanguage kCodes[] = {
    {"en", LanguageType::kEnglish},    {"zh", LanguageType::kChinese},    {"fr", LanguageType::kFrench},
    {"it", LanguageType::kItalian},    {"de", LanguageType::kGerman},     {"es", LanguageType::kSpanish},
    {"nl", LanguageType::kDutch},      {"ru", LanguageType::kRussian},    {"ko", LanguageType::kKorean},
    {"ja", LanguageType::kJapanese},   {"hu", LanguageType::kHungarian},  {"pt", LanguageType::kPortuguese},
    {"ar", LanguageType::kArabic},     {"nb", LanguageType::kNorwegian},  {"no", LanguageType::kNorwegian},
    {"nn", LanguageType::kNorwegian},  {"pl", LanguageType::kPolish},     {"tr", LanguageType::kTurkish},
    {"uk", LanguageType::kUkrainian},  {"ro", LanguageType::kRomanian},   {"bg", LanguageType::kBulgarian},
    {"be", LanguageType::kBelarusian},
};

}  // namespace

std::string Device::getSystemLocale() {
    {
        std::lock_guard<std::mutex> lock(overrideMutex());
        if (localeOverride()) return *localeOverride();
    }
    // LC_ALL outranks LC_MESSAGES, which outranks LANG; a variable set to nothing is passed over
    // like an unset one.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        if (value && *value) return value;
    }
    return "C";
}

int Device::getCurrentLanguage() { return languageOfLocale(getSystemLocale()); }

int Device::languageOfLocale(const std::string& locale) {
    // The language code is what comes before the territory, codeset or modifier.
    std::string code;
    for (char c : locale) {
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        // The cast keeps bytes above 127 from reaching tolower as negative values, which it does
        // not accept.
        code.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    for (const auto& entry : kCodes) {
        // The whole code must match, so "eng" does not pass for "en".
        if (code != entry.code) continue;
        // The loop above cut the territory and script from code, so the full text is searched:
        // "zh_TW.UTF-8" gives 20, "zh_CN.UTF-8" gives 1.
        if (entry.lang == LanguageType::kChinese &&
            (locale.find("TW") != std::string::npos || locale.find("Hant") != std::string::npos))
            return static_cast<int>(LanguageType::kChineseTraditional);
        return static_cast<int>(entry.lang);
    }
    // The "C" fallback ends here too: its code "c" is not in the table.
    return static_cast<int>(LanguageType::kEnglish);
}

void Device::setLocaleOverride(std::optional<std::string> locale) {
    std::lock_guard<std::mutex> lock(overrideMutex());
    localeOverride() = std::move(locale);
}

}  // namespace engine
