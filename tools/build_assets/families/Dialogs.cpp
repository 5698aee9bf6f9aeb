// Dialog backgrounds, tabs and the other panels layouts stretch; close buttons.
#include "tools/build_assets/Recipes.h"

ASSET_FRAMES(dialogs, assets::Sheet::kUi) {
    using namespace assets;
    // The framework's dialog background, stretched with insets 30–35.
    out.push_back(panelFrame("dialog/bg.png", 80, 80, 24, p.surface));
    out.push_back(panelFrame("dialog/bg_title.png", 80, 80, 24, p.surface2));
    out.push_back(panelFrame("dialog/bg_inner.png", 64, 64, 16, p.bg));
    out.push_back(panelFrame("dialog/bg_card.png", 64, 64, 16, p.surface, p.line, 2));
    out.push_back({"dialog/line.png", 8, 2, [&](Canvas& c) { c.fill(rect(0, 0, 8, 2), p.line); }});
    // The statistics tabs' highlight, white so that the theme's tint is its colour; sized for the
    // cap insets (35, 30, 2, 2) it is stretched with.
    out.push_back(panelFrame("tab_white.png", 72, 62, 20, hex(0xFFFFFF)));
    out.push_back(panelFrame("common/tab_bg.png", 40, 40, 14, p.surface2));
    out.push_back(panelFrame("common/bg_page.png", 16, 16, 0, p.bg));
    out.push_back(panelFrame("common/mask.png", 16, 16, 0, hex(0x000000, 140)));
    // Close buttons: a cross on a disc (pressed: darker disc).
    for (const char* state : {"nor", "click"}) {
        const bool down = std::string(state) == "click";
        out.push_back({std::string("common/btn_close_") + state + ".png", 64, 64, [&, down](Canvas& c) {
                           c.fill(circle(32, 32, 28), down ? p.whiteDown : p.surface2);
                           c.fill(pictogram("close", 14, 14, 36), down ? p.blue : p.text2);
                       }});
    }
    out.push_back({"common/ic_close.png", 48, 48, [&](Canvas& c) { c.fill(pictogram("close", 0, 0, 48), p.text2); }});
    // The little red "new" dot on tiles and tabs.
    out.push_back({"common/red_point.png", 20, 20, [&](Canvas& c) { c.fill(circle(10, 10, 9.5f), p.red); }});
    // Pager dots.
    out.push_back({"hint/slide_dot_white.png", 16, 16, [](Canvas& c) { c.fill(circle(8, 8, 7.5f), hex(0xFFFFFF)); }});
    out.push_back({"hint/slide_dot_blue.png", 16, 16, [&](Canvas& c) { c.fill(circle(8, 8, 7.5f), p.blue); }});
    out.push_back({"hint/slide_dot_gray.png", 16, 16, [&](Canvas& c) { c.fill(circle(8, 8, 7.5f), p.text3); }});
}
