// Language selection over the key-value store and the engine's system language.
#include "framework/Language.h"

#include "engine/platform/KeyValueStore.h"
#include "framework/Strings.h"

namespace vantor {
namespace {

constexpr const char* kLangKey = "lang";
constexpr int kFollowSystem = -1;

struct LanguageRow {
    int lang;
    const char* code;
};

// Only these languages ship a string file; every other number reads the English one.
constexpr LanguageRow kLanguages[] = {
    {0, "en"}, {1, "zh"}, {2, "fr"}, {3, "it"}, {4, "de"},  {5, "es"},
    {7, "ru"}, {8, "ko"}, {9, "jp"}, {11, "pt"}, {20, "zh_TW"},
};

}  // namespace

const char* languageCodeOf(int lang) {
    for (const auto& row : kLanguages)
        if (row.lang == lang) return row.code;
    return "en";
}

std::string languageFileOf(int lang) { return std::string("i18n/") + languageCodeOf(lang) + ".json"; }

int getLang() {
    int stored = engine::KeyValueStore::shared().getIntegerForKey(kLangKey, kFollowSystem);
    if (stored != kFollowSystem) return stored;
    return engine::Device::getCurrentLanguage();
}

std::string getLanguageCode() { return languageCodeOf(getLang()); }

void setLang(LanguageType lang) {
    int value = static_cast<int>(lang);
    if (value == getLang()) return;
    auto& store = engine::KeyValueStore::shared();
    store.setIntegerForKey(kLangKey, value);
    store.flush();
    loadStrings();
}

}  // namespace vantor
