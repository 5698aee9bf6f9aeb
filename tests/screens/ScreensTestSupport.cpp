// Fixture assets and themes of the screen tests.
#include "tests/screens/ScreensTestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/engine.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "screens/shell/SkinManager.h"

namespace screens_tests {

// Builds a throwaway set of game assets for the screen tests. A temporary folder goes to the front
// of the file search paths, and sprite sheets and theme files are written into it, so ordinary
// lookups find them first. The theme fixture fills the folder and then resets the skin manager; a
// test loads a theme by name afterwards. Teardown goes the other way: skin manager and sprite
// frames are cleared while the folder still exists, then the search paths are restored and the
// folder is deleted.
FixtureAssets::FixtureAssets() {
    std::string pattern = (std::filesystem::temp_directory_path() / "sudoku-assets-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs the writable buffer of the string.
    // The slash added below lets file names be appended to dir_ directly.
    char* made = ::mkdtemp(pattern.data());
    dir_ = std::string(made ? made : pattern.c_str()) + "/";
    savedSearchPaths_ = engine::FileUtils::shared().getSearchPaths();
    engine::FileUtils::shared().addSearchPath(dir_, true);
}

FixtureAssets::~FixtureAssets() {
    engine::FileUtils::shared().setSearchPaths(savedSearchPaths_);
    // With an error code remove_all reports a failed deletion instead of throwing, which would end
    // the program inside a destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

void FixtureAssets::writeText(const std::string& relative, const std::string& text) const {
    std::filesystem::path path = std::filesystem::path(dir_) / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

void FixtureAssets::writeSheet(const std::string& plist, const std::vector<FixtureFrame>& frames, uint32_t rgba) const {
    // One pixel is kept free at the left edge, after each frame, and above and below the row.
    // Widths 80, 80, 20 and 8 give x = 1, 82, 163 and 184 in a picture 193 wide and 82 high.
    int width = 1, height = 1;
    for (const FixtureFrame& f : frames) {
        width += f.width + 1;
        height = std::max(height, f.height + 2);
    }
    engine::Image image(width, height);
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n<key>frames</key>\n<dict>\n";
    int x = 1;
    for (const FixtureFrame& f : frames) {
        // The colour is packed with red in the top byte and alpha in the lowest: 0x202020ff paints
        // an opaque dark grey.
        for (int py = 1; py <= f.height; ++py)
            for (int px = x; px < x + f.width; ++px)
                image.setPixel(px, py, rgba >> 24, (rgba >> 16) & 0xff, (rgba >> 8) & 0xff, rgba & 0xff);
        const std::string w = std::to_string(f.width), h = std::to_string(f.height);
        // Offset zero and a source size equal to the frame size describe an untrimmed picture, so
        // a sprite made from it has exactly the size given in the fixture.
        xml += "<key>" + f.name + "</key>\n<dict>\n<key>frame</key><string>{{" + std::to_string(x) + ",1},{" + w + "," +
               h + "}}</string>\n<key>offset</key><string>{0,0}</string>\n<key>rotated</key><false/>\n"
               "<key>sourceColorRect</key><string>{{0,0},{" + w + "," + h + "}}</string>\n"
               "<key>sourceSize</key><string>{" + w + "," + h + "}</string>\n</dict>\n";
        x += f.width + 1;
    }
    xml += "</dict>\n</dict>\n</plist>\n";
    writeText(plist, xml);
    // Cuts the six characters of ".plist", so the name must end in that: "skin/fx_light.plist"
    // gives "skin/fx_light.png".
    std::string png = plist.substr(0, plist.size() - 6) + ".png";
    std::filesystem::create_directories((std::filesystem::path(dir_) / png).parent_path());
    image.saveToPNG(dir_ + png);
    // The texture cache keys pictures by the name asked for: a sheet written anew under a name an
    // earlier test used must be read from this folder, not taken from the cache.
    engine::TextureCache::shared().removeTextureForKey(png);
}

nlohmann::json fixtureTheme(bool dark, const std::vector<std::string>& sheets) {
    // Each colour is distinct, so a test can tell which key a value came from.
    auto c = [dark](int n) {
        char text[16];
        // For n = 1 this gives "#F1E007C1" in light and "#F1100721" in dark. The first pair
        // repeats after 16 keys, but the third, n * 7, stays distinct, so colours differ even when
        // the last pair is ignored. The light last pair fits two digits up to n = 63.
        std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", 0xF0 + n % 16, dark ? 0x10 : 0xE0, n * 7 % 256,
                      dark ? 0x20 + n : 0xC0 + n);
        return std::string(text);
    };
    nlohmann::json theme = {{"plistFiles", sheets}};
    const char* keys[] = {
        "cellBgColorNormal", "cellBgColorSelected", "cellBgColorSecSelected", "cellBgColorNumSelected",
        "cellBgColorError", "cellTxtColorFix", "cellTxtColorFill", "cellTxtColorError", "cellTxtColorNote",
        "cellTxtColorNoteHigh", "dailyCirTrackColor", "dailyCirProgressColor", "achievementTxtColorNormal",
        "achievementTxtColorTabOn", "achievementTxtColorTabOff", "achievementTxtColorEventDone",
        "achievementTxtColorEventExpir", "achievementProgressBg", "achievementProgressTxt", "btnBlueTextColor",
        "btnWhiteTextColor", "cellBgColorEnterAnim", "cellBgColorFillAnim", "hintCellBgNormal", "hintCellBgGreen",
        "hintCellBgWhite", "hintHighlightLabelColor", "hintGreenNoteColor", "hintYellowNoteColor",
        "hintHighlightNoteColor", "hintNoteBgColorBlue", "hintNoteBgColorRed", "hintNoteBgColorYellow",
        "gridThinColor", "gridBoldColor", "gridBorderColor"};
    // The number follows the position in the list, so inserting a key shifts the colour of those
    // after it. Tests should compare with the theme's value, not with a literal.
    int n = 0;
    for (const char* key : keys) theme[key] = c(n++);
    theme["gridThinWeight"] = 1;
    theme["gridBoldWeight"] = 2;
    theme["gridBorderWeight"] = 3;
    theme["skinName"] = dark ? "midnight" : "default";
    return theme;
}

std::vector<FixtureFrame> boardFrames() {
    return {{"cell_white.png", 80, 80}, {"game/highlight.png", 80, 80}, {"hint/intro_dot_white.png", 20, 20}};
}

ThemeTest::ThemeTest() {
    std::vector<FixtureFrame> light = boardFrames(), dark = boardFrames();
    // One extra frame exists in a single sheet each, so a test can tell by name which theme's
    // sheet is loaded.
    light.push_back({"fx/only_light.png"});
    dark.push_back({"fx/only_dark.png"});
    assets.writeSheet("skin/fx_light.plist", light);
    assets.writeSheet("skin/fx_dark.plist", dark, 0x202020ff);
    assets.writeText("skin/skin_default.json", fixtureTheme(false, {"skin/fx_light.plist"}).dump());
    assets.writeText("skin/skin_midnight.json", fixtureTheme(true, {"skin/fx_dark.plist"}).dump());
    SkinManager::shared()->resetForTesting();
}

ThemeTest::~ThemeTest() {
    // The body of the destructor runs before the members are destroyed, so the fixture files can
    // still be found during the reset.
    SkinManager::shared()->resetForTesting();
    engine::SpriteFrameCache::shared().removeSpriteFrames();
}

}  // namespace screens_tests
