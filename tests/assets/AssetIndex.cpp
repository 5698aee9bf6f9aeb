// Reads the asset tree for the asset tests.
#include "tests/assets/AssetIndex.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/platform/PlistReader.h"

namespace assets_tests {

// Searches subfolders too and compares the extension with its dot, as in ".json". A folder that
// does not exist gives an empty list. Directory iteration has no fixed order, so the result is
// sorted to keep it the same between runs.
std::vector<std::filesystem::path> filesIn(const std::filesystem::path& dir, const std::string& extension) {
    std::vector<std::filesystem::path> out;
    if (!std::filesystem::is_directory(dir)) return out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
        if (e.is_regular_file() && e.path().extension() == extension) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, not an error.
std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Pulls the integers out of a text in order, with the characters between them as separators:
// "{{10,-4},{3,2}}" gives 10, -4, 3, 2. A decimal point separates too, so "1.5" gives 1 and 5.
std::vector<int> numbers(const std::string& s) {
    std::vector<int> out;
    const char* p = s.c_str();
    while (*p) {
        if ((*p >= '0' && *p <= '9') || *p == '-') {
            char* end = nullptr;
            out.push_back(int(std::strtol(p, &end, 10)));
            p = end;
        } else {
            ++p;
        }
    }
    return out;
}

// The frame names are the keys of the plist's "frames" dictionary. A document without one gives an
// empty set.
std::set<std::string> AssetIndex::framesOf(const std::filesystem::path& plist) {
    std::set<std::string> out;
    const std::string text = readText(plist);
    nlohmann::json doc = engine::readPlistData(text.data(), text.size());
    if (doc.is_object() && doc.contains("frames") && doc["frames"].is_object())
        for (auto& [name, v] : doc["frames"].items()) out.insert(name);
    return out;
}

// Built on the first call and kept until the process ends, so later changes on disk are not seen.
const AssetIndex& AssetIndex::shared() {
    static const AssetIndex index = [] {
        AssetIndex a;
        a.root = SUDOKU_ASSET_DIR;
        a.common = framesOf(a.root / "res/common.plist");
        for (const char* theme : {"default", "midnight"}) {
            // With exceptions turned off, bad JSON becomes a discarded value. It is still stored,
            // so a test can find it, and the is_object check below skips it.
            nlohmann::json t = nlohmann::json::parse(readText(a.root / ("skin/skin_" + std::string(theme) + ".json")), nullptr, false);
            a.themes[theme] = t;
            std::set<std::string>& frames = a.themeFrames[theme];
            if (t.is_object() && t.contains("plistFiles") && t["plistFiles"].is_array())
                for (const auto& p : t["plistFiles"])
                    if (p.is_string())
                        for (const std::string& f : framesOf(a.root / p.get<std::string>())) frames.insert(f);
        }
        // The file name without its extension is the key: en.json becomes "en", the table hasKey
        // looks in.
        for (const auto& file : filesIn(a.root / "i18n", ".json"))
            a.tables[file.stem().string()] = nlohmann::json::parse(readText(file), nullptr, false);
        nlohmann::json skeleton = nlohmann::json::parse(readText(a.root / "spine/mr_quillo.json"), nullptr, false);
        if (skeleton.is_object() && skeleton.contains("animations") && skeleton["animations"].is_object())
            for (auto& [name, v] : skeleton["animations"].items()) a.animations.insert(name);
        return a;
    }();
    return index;
}

// A common frame counts for whichever theme is asked about; an unknown theme has only those.
bool AssetIndex::hasFrame(const std::string& theme, const std::string& name) const {
    auto it = themeFrames.find(theme);
    return common.count(name) || (it != themeFrames.end() && it->second.count(name));
}

// The path is joined to the asset root. An absolute path would replace the root instead.
bool AssetIndex::hasFile(const std::string& relative) const {
    return !relative.empty() && std::filesystem::is_regular_file(root / relative);
}

// A frame has to exist under both themes, or the picture would be missing in one of them. A plain
// file does not depend on the theme.
bool AssetIndex::showsPicture(const std::string& name) const {
    return (hasFrame("default", name) && hasFrame("midnight", name)) || hasFile(name);
}

// Only the English table is asked, so a key found just in another language counts as missing.
bool AssetIndex::hasKey(const std::string& key) const {
    auto it = tables.find("en");
    return it != tables.end() && it->second.is_object() && it->second.contains(key);
}

}  // namespace assets_tests
