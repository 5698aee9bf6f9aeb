// Shared fixture of the shell dialog tests: the fixture themes with a sheet of the frames the
// dialogs' layouts name, the theme colours they read, a running scene, and taps on nodes by id.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "framework/NodeHelpers.h"
#include "model/PuzzleStore.h"
#include "screens/shell/SkinManager.h"
#include "tests/screens/ScreensTestSupport.h"

namespace shell_dialog_test {

// The frames the dialogs and their layouts look up.
inline std::vector<screens_tests::FixtureFrame> dialogFrames() {
    // Frames with fixed names come first; the loops below add those whose names are put together
    // from parts.
    std::vector<screens_tests::FixtureFrame> frames = {
        {"tab_white.png", 40, 40}, {"dialog/bg.png", 80, 80}, {"common/btn_blue_nor.png", 80, 80},
        {"common/btn_blue_click.png", 80, 80}, {"common/btn_blue_disable.png", 80, 80},
        {"common/ic_close_nor.png", 32, 32}, {"common/ic_close_click.png", 32, 32}, {"common/ic_rate_click.png", 32, 32},
        {"setting/toggle_bg.png", 96, 56}, {"setting/toggle_dot.png", 48, 48},
        {"theme/icon_theme_light.png", 150, 250}, {"theme/icon_theme_dark.png", 150, 250}, {"theme/theme_tick.png", 48, 48},
        {"hint/slide_dot_blue.png", 16, 16}, {"hint/slide_dot_gray.png", 16, 16},
        {"how_to_play/label_with_arrow_blue.png", 96, 80}, {"how_to_play/label_with_arrow_orange.png", 96, 80},
        {"how_to_play/label_with_arrow_green.png", 96, 80}, {"how_to_play/label_with_arrow_blue_up.png", 96, 80},
        {"how_to_play/p1_mr_quillo.png", 40, 50}, {"how_to_play/p2_mr_quillo.png", 40, 50},
        {"how_to_play/p3_mr_quillo.png", 40, 50}};
    // Gives eight frames such as "statistics/icon_time_best.png".
    for (const char* icon : {"icon_game_started", "icon_game_won", "icon_game_win_rate", "icon_game_win_rate_cross",
                             "icon_time_best", "icon_time_average", "icon_streak_current", "icon_streak_best"})
        frames.push_back({std::string("statistics/") + icon + ".png", 32, 32});
    // Four icons in two looks give names such as "common/ic_theme_nor.png" and
    // "common/ic_theme_click.png".
    for (const char* icon : {"ic_sound", "ic_help", "ic_rate", "ic_theme"})
        for (const char* look : {"_nor.png", "_click.png"}) frames.push_back({std::string("common/") + icon + look, 32, 32});
    return frames;
}

// A theme with the dialog sheet and the colours the dialogs read by name.
inline nlohmann::json dialogTheme(bool dark, const std::vector<std::string>& sheets) {
    // The base theme already carries the sheet list; each assignment below adds its key or
    // overwrites one of the same name.
    nlohmann::json theme = screens_tests::fixtureTheme(dark, sheets);
    theme["txtPrimary"] = dark ? "#EEEEEE" : "#222222";
    theme["txtSecondary"] = dark ? "#AAAAAA" : "#666666";
    theme["statistSlideBgColor"] = dark ? "#334455" : "#DDEEFF";
    // The same in both themes, like the line colour and the three highlight colours below, so a
    // test cannot tell the themes apart by it.
    theme["statistResetTxtColor"] = "#E04040";
    theme["settingToggleColorOn"] = dark ? "#2288FF" : "#3399FF";
    theme["settingToggleColorOff"] = dark ? "#555555" : "#CCCCCC";
    theme["cardColor"] = dark ? "#1A1A1A" : "#FFFFFF";
    theme["surfaceColor"] = dark ? "#262626" : "#F2F2F2";
    theme["commonLineColor"] = "#888888";
    theme["howToPlayTxtColor"] = dark ? "#EEEEEE" : "#222222";
    theme["howToPlayYellowTxtColor"] = "#FFAA00";
    theme["howToPlayGreenTxtColor"] = "#22AA44";
    theme["howToPlayBlueTxtColor"] = "#2277FF";
    return theme;
}

// Builds two complete themes on disk, loads the default one and starts a plain scene, all in the
// constructor, so a derived test can open a dialog straight away. The order matters: sheets and
// theme files must exist before the skin manager loads them.
class DialogTest : public screens_tests::ThemeTest {
protected:
    DialogTest() {
        // The dark list is a copy of the light one, so both sheets use the same frame names and a
        // theme change finds each board frame again.
        std::vector<screens_tests::FixtureFrame> light = screens_tests::boardFrames(), dark = light;
        assets.writeSheet("skin/fx_light.plist", light);
        assets.writeSheet("skin/fx_dark.plist", dark, 0x202020ff);
        // One dialog sheet serves both themes, which each list it after their own board sheet.
        assets.writeSheet("skin/fx_dialogs.plist", dialogFrames());
        assets.writeText("skin/skin_default.json",
                         dialogTheme(false, {"skin/fx_light.plist", "skin/fx_dialogs.plist"}).dump());
        assets.writeText("skin/skin_midnight.json",
                         dialogTheme(true, {"skin/fx_dark.plist", "skin/fx_dialogs.plist"}).dump());
        SkinManager::shared()->load("default");
        // Drops what an earlier test may have left in the shared puzzle store.
        PuzzleStore::shared()->reloadForTesting();
        harness.runScene();
    }

    // Taps the centre of a node on screen; false when there is none.
    bool tapNode(engine::Node* node) {
        if (!node) return false;
        const engine::Size size = node->getContentSize();
        // The centre is taken in the node's own space and then converted, so parents' offsets and
        // scales count. A node of 96 by 56 is touched at its local point (48, 28).
        harness.tap(node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
        // True means only that the node existed, not that anything reacted to the touch; a test
        // has to check the effect itself.
        return true;
    }
    // An id that is not found arrives in tapNode as null and gives false.
    bool tapId(engine::Node* root, const std::string& id) { return tapNode(vantor::findChildById(root, id)); }

    // The running scene's children of type T.
    template <class T>
    std::vector<T*> onScreen() {
        std::vector<T*> found;
        for (engine::Node* child : harness.runningScene()->getChildren())
            if (auto* t = dynamic_cast<T*>(child)) found.push_back(t);
        // The pointers are borrowed from the scene, so they hold only while those children stay in
        // it.
        return found;
    }
};

}  // namespace shell_dialog_test
