// Shared fixture of the screen tests: a headless director, a recording Java side, and two small
// themes of our own (theme files and sprite sheets written to a temporary asset folder searched
// first), so that the readers are tested without the game's real theme assets.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/RecordingJavaSide.h"
#include "tests/support/SceneHarness.h"

namespace screens_tests {

// One frame of a fixture sheet: its name and size.
struct FixtureFrame {
    std::string name;
    int width = 8, height = 8;
};

// A folder of fixture assets searched before the game's own assets while the object lives.
class FixtureAssets {
public:
    FixtureAssets();
    ~FixtureAssets();
    FixtureAssets(const FixtureAssets&) = delete;
    FixtureAssets& operator=(const FixtureAssets&) = delete;

    const std::string& dir() const { return dir_; }
    // Writes a text file at a path relative to the folder (creating its folders).
    void writeText(const std::string& relative, const std::string& text) const;
    // Writes a sprite sheet: plist (e.g. "skin/light.plist") and its texture beside it, with
    // frames laid out in one row, each a solid square of colour.
    void writeSheet(const std::string& plist, const std::vector<FixtureFrame>& frames,
                    uint32_t rgba = 0xffffffff) const;

private:
    std::string dir_;
    std::vector<std::string> savedSearchPaths_;
};

// A complete fixture theme JSON: the 21 typed colours, the cell and grid colours read by name,
// grid weights and the given sheets. Light and dark differ in every colour.
nlohmann::json fixtureTheme(bool dark, const std::vector<std::string>& sheets);

// The frames the board code needs from a theme sheet.
std::vector<FixtureFrame> boardFrames();

// A headless scene at 750 x 1334 with a recording Java side, both fixture themes written to
// "skin/skin_default.json" and "skin/skin_midnight.json" (sheets "skin/fx_light.plist" and
// "skin/fx_dark.plist" holding the board frames), and a theme manager reset before and after.
class ThemeTest : public testing_support::SceneTest {
protected:
    ThemeTest();
    ~ThemeTest() override;

    FixtureAssets assets;
    testing_support::InstalledRecordingJavaSide side;
};

}  // namespace screens_tests
