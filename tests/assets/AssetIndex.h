// What the asset tree holds, read once for the asset tests: the frames of each theme's sheets
// and of the common sheet, the string tables, the theme files and the mascot's animations.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace assets_tests {

struct AssetIndex {
    std::filesystem::path root;                              // the assets folder
    std::set<std::string> common;                            // frames of res/common.plist
    std::map<std::string, std::set<std::string>> themeFrames;  // theme name → frames of its sheets
    std::map<std::string, nlohmann::json> themes;            // theme name → its theme file
    std::map<std::string, nlohmann::json> tables;            // language code → string table
    std::set<std::string> animations;                        // animations of spine/mr_quillo

    static const AssetIndex& shared();
    // Frame names in a sheet's plist (empty when it cannot be read).
    static std::set<std::string> framesOf(const std::filesystem::path& plist);
    // Whether a frame is in the sheets loaded with the theme (its own and the common sheet).
    bool hasFrame(const std::string& theme, const std::string& name) const;
    // Whether a file exists under the assets folder.
    bool hasFile(const std::string& relative) const;
    // Whether a layout's picture name shows something: a frame of every theme, or a file.
    bool showsPicture(const std::string& name) const;
    // The English table has the key.
    bool hasKey(const std::string& key) const;
};

// Every file under the folder (recursive) with the extension, sorted.
std::vector<std::filesystem::path> filesIn(const std::filesystem::path& dir, const std::string& extension);
// The whole file as text ("" when unreadable).
std::string readText(const std::filesystem::path& file);
// The whole numbers in a plist geometry string such as "{{1,2},{3,4}}", in order.
std::vector<int> numbers(const std::string& s);

}  // namespace assets_tests
