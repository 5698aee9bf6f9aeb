// String tables read from the JSON files under "i18n/".
#include "framework/Strings.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JsonText.h"
#include "framework/Language.h"

namespace vantor {
namespace {

using Table = std::unordered_map<std::string, std::string>;

// Loads translations into two tables and resolves keys against them, with English as the fallback.
// The tables are function-local statics shared by the functions here. loadStrings has to run
// first, and again after a language change, because lookups read no files; before the first load
// L_STR returns the key itself.
Table& englishTable() {
    static Table table;
    return table;
}

Table& currentTable() {
    static Table table;
    return table;
}

void loadTable(int lang, Table& table) {
    // Cleared before reading, so a failed load leaves an empty table and not the previous
    // language's texts.
    table.clear();
    const std::string file = languageFileOf(lang);
    auto& files = engine::FileUtils::shared();
    const std::string text = files.getStringFromFile(file);
    nlohmann::json doc = engine::parseJsonText(text);
    if (doc.is_discarded() || !doc.is_object()) {
        std::string path = files.fullPathForFilename(file);
        engine::log("Failed to parse i18n file: %s", (path.empty() ? file : path).c_str());
        return;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        // Untranslated entries are left out so that the English text shows through.
        if (it.value().is_string() && !it.value().get_ref<const std::string&>().empty())
            table[it.key()] = it.value().get<std::string>();
    }
}

}  // namespace

void loadStrings() {
    loadTable(static_cast<int>(LanguageType::kEnglish), englishTable());
    int lang = getLang();
    if (lang != static_cast<int>(LanguageType::kEnglish)) {
        loadTable(lang, currentTable());
    } else {
        // An empty current table sends each lookup on to the English one.
        currentTable().clear();
    }
}

std::string L_STR(const std::string& key) {
    auto current = currentTable().find(key);
    if (current != currentTable().end()) return current->second;
    auto english = englishTable().find(key);
    if (english != englishTable().end()) return english->second;
    return key;
}

// Scans the whole current table, since several keys may share one translation. With English
// current that table is empty, and so is the result.
std::vector<std::string> englishTextsFor(const std::string& text) {
    std::vector<std::pair<std::string, std::string>> found;  // key, English text
    for (const auto& [key, translated] : currentTable()) {
        if (translated != text) continue;
        auto english = englishTable().find(key);
        found.emplace_back(key, english != englishTable().end() ? english->second : key);
    }
    // Hash map order is unspecified; sorting by key makes the result repeatable.
    std::sort(found.begin(), found.end());
    std::vector<std::string> texts;
    for (auto& entry : found) texts.push_back(std::move(entry.second));
    return texts;
}

}  // namespace vantor
