// Texts drawn in a theme colour over a picture tinted or plain: in both themes the text must stand
// out from what it sits on (the contrast of their relative luminances, as for readable text). And
// the event photo's next piece, pulsing white beneath its cover, must show in both themes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/platform/PlistReader.h"
#include "engine/render/Image.h"
#include "framework/AttributeValues.h"
#include "tests/assets/AssetIndex.h"
#include "tests/support/TestEnv.h"

namespace {

using assets_tests::AssetIndex;
using assets_tests::numbers;
using assets_tests::readText;

struct Rgb {
    float r = 0, g = 0, b = 0;  // 0 to 1
};

class ThemeContrastTest : public testing_support::EngineTest {};

// The pixel at a share (fx, fy) of a frame's rectangle in the sheets the theme loads, as RGBA
// from 0 to 1; false when the frame is in none of them.
bool framePixel(const nlohmann::json& theme, const std::string& frame, float fx, float fy, Rgb& out, float& alpha) {
    std::vector<std::string> sheets;
    for (const auto& s : theme["plistFiles"]) sheets.push_back(s.get<std::string>());
    sheets.push_back("res/common.plist");
    const AssetIndex& a = AssetIndex::shared();
    for (const std::string& plist : sheets) {
        const std::string text = readText(a.root / plist);
        const nlohmann::json doc = engine::readPlistData(text.data(), text.size());
        if (!doc.contains("frames") || !doc["frames"].contains(frame)) continue;
        const std::vector<int> r = numbers(doc["frames"][frame]["frame"].get<std::string>());
        if (r.size() != 4) return false;
        engine::Image sheet;
        std::string png = plist.substr(0, plist.size() - 6) + ".png";
        if (!sheet.initWithImageFile((a.root / png).string())) return false;
        const uint32_t p = sheet.pixelAt(r[0] + int(r[2] * fx), r[1] + int(r[3] * fy));
        out = {float(p >> 24) / 255, float((p >> 16) & 0xFF) / 255, float((p >> 8) & 0xFF) / 255};
        alpha = float(p & 0xFF) / 255;
        return true;
    }
    return false;
}

// The colour at the middle of a frame in the sheets the theme loads (its own, then the common
// sheet); false when the frame is in none of them.
bool frameMiddle(const nlohmann::json& theme, const std::string& frame, Rgb& out) {
    float alpha = 0;
    return framePixel(theme, frame, 0.5f, 0.5f, out, alpha);
}

Rgb themeColor(const nlohmann::json& theme, const std::string& key) {
    const engine::Color4B c = vantor::getColor(theme, key);
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f};
}

// Relative luminance of an sRGB colour.
float luminance(const Rgb& c) {
    auto lin = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}

float contrast(const Rgb& a, const Rgb& b) {
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// A text colour key over a frame, the frame tinted by a theme colour key (none: drawn as it is).
struct TextOnFrame {
    const char* what;
    const char* textKey;
    const char* frame;
    const char* tintKey;
    float least;  // the contrast it needs
};

TEST_F(ThemeContrastTest, TextsStandOutFromWhatTheySitOnInBothThemes) {
    const TextOnFrame cases[] = {
        // The selected statistics tab: its title over the sliding highlight.
        {"selected statistics tab", "btnBlueTextColor", "tab_white.png", "statistSlideBgColor", 3.0f},
        // The running event's countdown on the home screen's event card.
        {"running event clock", "eventCardClockColor", "home/bg_card.png", nullptr, 4.5f},
        {"announced event clock", "eventCardAnnounceClockColor", "home/bg_card.png", nullptr, 4.5f},
    };
    for (const auto& [name, theme] : AssetIndex::shared().themes) {
        for (const TextOnFrame& c : cases) {
            SCOPED_TRACE(name + ": " + c.what);
            ASSERT_TRUE(theme.contains(c.textKey)) << c.textKey;
            Rgb under;
            ASSERT_TRUE(frameMiddle(theme, c.frame, under)) << c.frame;
            if (c.tintKey) {
                ASSERT_TRUE(theme.contains(c.tintKey)) << c.tintKey;
                const Rgb tint = themeColor(theme, c.tintKey);
                under = {under.r * tint.r, under.g * tint.g, under.b * tint.b};
            }
            EXPECT_GE(contrast(themeColor(theme, c.textKey), under), c.least);
        }
    }
}

Rgb mix(const Rgb& a, const Rgb& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// The event screen lays the next level's piece, white at opacity 229 and fading to 0 and back,
// beneath that piece's see-through cover, over the photo frame's inside (the screen's background
// where the frame is clear). Between the two ends of the pulse the cover must change by enough to
// be seen.
TEST_F(ThemeContrastTest, TheNextJigsawPiecePulsesVisiblyBeneathItsCoverInBothThemes) {
    const Rgb white{1, 1, 1};
    for (const auto& [name, theme] : AssetIndex::shared().themes) {
        SCOPED_TRACE(name);
        Rgb well;
        float wellAlpha = 0;
        ASSERT_TRUE(framePixel(theme, "event/frame.png", 0.5f, 0.5f, well, wellAlpha));
        well = mix(themeColor(theme, "bgColor"), well, wellAlpha);
        for (int piece = 1; piece <= 4; ++piece) {
            const std::string frame = "puzzle_piece_" + std::to_string(piece) + "_not_done.png";
            SCOPED_TRACE(frame);
            Rgb cover;
            float coverAlpha = 0;
            // A point of the piece's body away from its middle ring, its bevel and its knobs.
            ASSERT_TRUE(framePixel(theme, frame, 0.3f, 0.3f, cover, coverAlpha));
            ASSERT_GT(coverAlpha, 0.0f);
            const Rgb lit = mix(mix(well, white, 229.0f / 255), cover, coverAlpha);
            const Rgb dark = mix(well, cover, coverAlpha);
            const float change = std::max({std::abs(lit.r - dark.r), std::abs(lit.g - dark.g), std::abs(lit.b - dark.b)});
            EXPECT_GE(change * 255, 20.0f);
        }
    }
}

}  // namespace
