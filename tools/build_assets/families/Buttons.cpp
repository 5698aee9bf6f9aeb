// Button backgrounds (nine-slices in three states) and the icon pairs of the toolbar buttons.
#include <string>

#include "tools/build_assets/Recipes.h"

ASSET_FRAMES(buttons, assets::Sheet::kUi) {
    using namespace assets;
    // Drawn 80 × 80 with corners of 28 (or round ends), so cap insets of 30 on each side work.
    buttonFamily(out, "common/btn_blue", 80, 80, 28, p.blue, p.blueDown, p.blueOff);
    buttonFamily(out, "common/btn_white", 80, 80, 28, p.white, p.whiteDown, p.whiteOff, p.line);
    buttonFamily(out, "common/btn_green", 80, 80, 28, p.green, mix(p.green, hex(0x000000), 0.2f), mix(p.green, p.bg, 0.6f));
    buttonFamily(out, "common/btn_orange", 80, 80, 28, p.orange, mix(p.orange, hex(0x000000), 0.2f),
                 mix(p.orange, p.bg, 0.6f));
    buttonFamily(out, "common/btn_round_blue", 80, 80, 40, p.blue, p.blueDown, p.blueOff);
    buttonFamily(out, "common/btn_round_white", 80, 80, 40, p.white, p.whiteDown, p.whiteOff, p.line);
    // A flat background for list rows and plain text buttons: clear until pressed.
    buttonFamily(out, "common/btn_flat", 40, 40, 10, alpha(p.surface, 0), alpha(p.blue, 40), alpha(p.surface, 0));
    // Toolbar and navigation icons, normal in the secondary text colour, pressed in blue.
    for (const char* name : {"back", "next", "close", "gear", "chart", "theme", "pause", "play", "new", "eraser",
                             "pencil", "hint", "info", "help", "home", "calendar", "me", "sound", "rate", "share",
                             "restart", "video", "check", "plus", "list", "star", "clock", "lock", "up", "down"}) {
        const std::string n = name;
        const std::string file = n == "gear" ? "settings" : n == "chart" ? "statistics" : n;
        iconPair(out, "common/ic_" + file, 64, n, p.text2, p.blue);
        // White variants for icons on blue buttons.
        out.push_back(iconFrame("common/ic_" + file + "_white.png", 64, n, hex(0xFFFFFF)));
    }
}
