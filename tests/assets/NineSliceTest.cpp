// Frames stretched as nine-slices, by the layouts (a background with its inset rectangle) and by
// the code: the insets leave caps of the same size on the left and right and at the top and
// bottom, so the stretched shape is even in every theme (a frame smaller than its insets made
// lopsided highlights and buttons).
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "engine/platform/PlistReader.h"
#include "tests/assets/AssetIndex.h"
#include "tests/support/TestEnv.h"

namespace {

using assets_tests::AssetIndex;
using assets_tests::filesIn;
using assets_tests::readText;

class NineSliceTest : public testing_support::EngineTest {};

struct Stretch {
    std::string where, frame;
    int x, y, w, h;
};

// The untrimmed size of a frame in the sheets a theme loads (its own and the common sheet);
// false when the frame is in none of them.
bool frameSize(const nlohmann::json& theme, const std::string& frame, int& w, int& h) {
    std::vector<std::string> sheets;
    for (const auto& s : theme["plistFiles"]) sheets.push_back(s.get<std::string>());
    sheets.push_back("res/common.plist");
    for (const std::string& plist : sheets) {
        const std::string text = readText(AssetIndex::shared().root / plist);
        const nlohmann::json doc = engine::readPlistData(text.data(), text.size());
        if (!doc.contains("frames") || !doc["frames"].contains(frame)) continue;
        const std::string size = doc["frames"][frame]["sourceSize"].get<std::string>();
        return std::sscanf(size.c_str(), "{%d,%d}", &w, &h) == 2;
    }
    return false;
}

// Every background with an inset rectangle in the layouts; a base name means its "_nor" frame.
std::vector<Stretch> layoutStretches() {
    std::vector<Stretch> out;
    const std::regex tag(R"re(<(?:Button|Scale9)\b[^>]*>)re");
    const std::regex picture(R"re(\b(?:bg|src)="([^"$]+)")re");
    const std::regex insets(R"re(\b(?:bgRect|rect)="(\d+),(\d+),(\d+),(\d+)")re");
    for (const auto& file : filesIn(AssetIndex::shared().root / "layout", ".xml")) {
        const std::string text = readText(file);
        for (auto it = std::sregex_iterator(text.begin(), text.end(), tag); it != std::sregex_iterator(); ++it) {
            const std::string element = it->str();
            std::smatch p, r;
            if (!std::regex_search(element, p, picture) || !std::regex_search(element, r, insets)) continue;
            std::string frame = p[1];
            if (frame.size() < 4 || frame.substr(frame.size() - 4) != ".png") frame += "_nor.png";
            out.push_back({file.filename().string(), frame, std::stoi(r[1]), std::stoi(r[2]), std::stoi(r[3]), std::stoi(r[4])});
        }
    }
    return out;
}

TEST_F(NineSliceTest, StretchedFramesHaveEvenCapsInBothThemes) {
    std::vector<Stretch> stretches = layoutStretches();
    ASSERT_FALSE(stretches.empty());
    // The ones the code makes with fixed insets.
    stretches.push_back({"HomeScene (new game without a saved game)", "common/btn_blue.png", 60, 50, 5, 8});
    stretches.push_back({"MeScene (page tab highlight)", "common/tab_blue.png", 35, 30, 2, 2});
    stretches.push_back({"StatisticsDialog (tab highlight)", "tab_white.png", 35, 30, 2, 2});
    for (const auto& [name, theme] : AssetIndex::shared().themes) {
        for (const Stretch& s : stretches) {
            SCOPED_TRACE(name + ": " + s.where + ": " + s.frame);
            int w = 0, h = 0;
            ASSERT_TRUE(frameSize(theme, s.frame, w, h));
            EXPECT_EQ(w - (s.x + s.w), s.x) << "left and right caps of a " << w << " x " << h << " frame";
            EXPECT_EQ(h - (s.y + s.h), s.y) << "top and bottom caps of a " << w << " x " << h << " frame";
        }
    }
}

}  // namespace
