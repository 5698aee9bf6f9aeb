// Home, tab bar, loading, statistics, theme chooser and how-to-play frames.
#include <string>

#include "tools/build_assets/Recipes.h"

namespace {

using namespace assets;

// A speech bubble with a small arrow (down, or up), stretched by its middle.
Frame bubble(const std::string& name, Rgba c, bool up) {
    // The drawing function is kept in the returned Frame and runs after this call has ended, so it
    // copies c and up. References to these parameters would dangle by then.
    return {name, 96, 80, [=](Canvas& cv) {
                // The body is 66 of the 80 rows high, and the other 14 are left for the arrow:
                // above it when up is true (the body covers 14 to 80), below it otherwise (0 to
                // 66). In both cases the arrow's base reaches 2 pixels into the body, so that no
                // seam shows between the two shapes.
                const float top = up ? 14 : 0;
                cv.fill(rect(0, top, 96, 66, 18), c);
                if (up)
                    cv.fill(polygon({{36, 16}, {48, 1}, {60, 16}}), c);
                else
                    cv.fill(polygon({{36, 64}, {48, 79}, {60, 64}}), c);
            }};
}

}  // namespace

// Adds the frames to out in the colours of the palette p. Many drawing functions capture by
// reference and read p when they run, so the palette must still exist when the frames are drawn.
// Functions that need a loop's local values copy them instead.
ASSET_FRAMES(shell, assets::Sheet::kUi) {
    // Tab bar: line icons for the tabs not shown, filled ones for the selected tab.
    for (const char* tab : {"home", "daily", "me"}) {
        // The file name keeps the tab's own name while the picture may differ: "daily" gives
        // nav_daily_fill.png and nav_daily_line.png, both drawn with the calendar pictogram.
        const std::string t = tab, pic = t == "daily" ? "calendar" : t;
        out.push_back(iconFrame("navigation/nav_" + t + "_fill.png", 64, pic, p.blue));
        // Copies its captures, because pic is gone after this turn of the loop while the frame
        // lives on in out.
        out.push_back({"navigation/nav_" + t + "_line.png", 64, 64, [=](Canvas& c) {
                           c.fill(outline(pictogram(pic, 0, 0, 64), 1.6f), p.text3);
                       }});
    }
    out.push_back(panelFrame("navigation/bg_bar.png", 40, 40, 0, p.surface));
    // Home cards and their marks.
    out.push_back(panelFrame("home/bg_card.png", 96, 96, 32, p.surface));
    out.push_back(panelFrame("home/bg_card_blue.png", 96, 96, 32, p.blue));
    out.push_back({"home/icon_star_on_card.png", 56, 56, [&](Canvas& c) { c.fill(pictogram("star", 0, 0, 56), p.text3); }});
    out.push_back({"home/icon_star_on_card_done.png", 56, 56, [&](Canvas& c) { c.fill(pictogram("star", 0, 0, 56), p.gold); }});
    // The running event's clock, in the theme's colour of the countdown beside it.
    out.push_back({"timer_on_card.png", 32, 32, [&](Canvas& c) {
                       c.fill(pictogram("clock", 0, 0, 32), p.dark ? hex(0xA9B4C8) : hex(0x13294D));
                   }});
    // The announced event's clock: light on the dark card, dark on the light one.
    out.push_back({"timer_on_card_2.png", 32, 32, [&](Canvas& c) {
                       c.fill(pictogram("clock", 0, 0, 32), p.dark ? hex(0xE8EEFA) : p.text);
                   }});
    // The event card's ribbon, under both names layouts use.
    for (const char* name : {"ic_ribbon.png", "home/ic_ribbon.png"}) {
        // Capturing by reference works inside this loop because the drawing reads p and not name,
        // which changes with each turn.
        out.push_back({name, 150, 48, [&](Canvas& c) {
                           // Both ends are notched 14 pixels deep at half height, at x = 14 and x
                           // = 136. The light strip below runs between these same two positions
                           // (14 + 122 = 136), so it stays clear of the notches.
                           c.fill(polygon({{0, 0}, {150, 0}, {136, 24}, {150, 48}, {0, 48}, {14, 24}}), p.orange);
                           c.fill(rect(14, 6, 122, 2), alpha(hex(0xFFFFFF), 90));
                       }});
    }
    out.push_back({"bg_me_card.png", 690, 200, [&](Canvas& c) {
                       // The blend weight depends on x alone and runs from 0 at the left edge to 1
                       // at the right, so x = 345 gets an equal mix of both colours.
                       c.fill(rect(0, 0, 690, 200, 32), [&](float x, float) { return mix(p.blue, p.purple, x / 690); });
                       c.fill(circle(600, 40, 90), alpha(hex(0xFFFFFF), 28));
                       c.fill(circle(660, 170, 60), alpha(hex(0xFFFFFF), 20));
                   }});
    out.push_back({"loading.png", 80, 80, [&](Canvas& c) {
                       c.fill(arc(40, 40, 30, 200, 470, 6), hex(0xFFFFFF));
                       c.fill(circle(40 + 30 * 0.34f, 40 - 30 * 0.94f, 6), hex(0xFFFFFF));
                   }});
    // Statistics rows.
    const std::pair<const char*, const char*> stats[] = {
        {"icon_game_started", "play"},   {"icon_game_won", "trophy"},          {"icon_game_win_rate", "target"},
        {"icon_game_win_rate_cross", "check"}, {"icon_time_best", "bolt"}, {"icon_time_average", "clock"},
        {"icon_streak_current", "flame"}, {"icon_streak_best", "crown"}};
    // Matched to stats by position, so a row added or moved there needs the same change here. The
    // loop's fixed count of 8 must follow the length of both arrays.
    const Rgba tints[] = {p.blue, p.gold, p.green, p.green, p.orange, p.blue, p.red, p.purple};
    for (size_t i = 0; i < 8; ++i) {
        const Rgba tint = tints[i];
        const std::string pic = stats[i].second;
        out.push_back({std::string("statistics/") + stats[i].first + ".png", 64, 64, [=](Canvas& c) {
                           // The disc has an alpha of 40 out of 255, about 16 percent, so the
                           // pictogram stands out on it in the same tint. The pictogram is
                           // centred: 12 + 40 + 12 = 64.
                           c.fill(circle(32, 32, 31), alpha(tint, 40));
                           c.fill(pictogram(pic, 12, 12, 40), tint);
                       }});
    }
    // Theme chooser: a small phone preview of each theme and the chosen tick.
    for (int dark = 0; dark < 2; ++dark) {
        // Index 0 is the light palette and 1 the dark one, matching the file names below. The
        // preview uses t and not p, so both pictures look the same whichever theme is being built.
        // The function keeps a reference to t, so the palettes must outlive this call.
        const Palette& t = palettes()[dark];
        out.push_back({dark ? "theme/icon_theme_dark.png" : "theme/icon_theme_light.png", 150, 250, [&t](Canvas& c) {
                           c.fill(rect(0, 0, 150, 250, 20), t.line);
                           c.fill(rect(4, 4, 142, 242, 17), t.bg);
                           c.fill(rect(15, 58, 120, 120, 6), t.surface);
                           // Two lines each way split the 120-pixel board into cells of 40: the
                           // upright ones at x = 55 and 95, the level ones at y = 98 and 138.
                           for (int i = 1; i < 3; ++i) {
                               c.fill(rect(15 + 40.0f * i, 58, 2, 120), t.text3);
                               c.fill(rect(15, 58 + 40.0f * i, 120, 2), t.text3);
                           }
                           // Fills the middle cell, whose corner is where the first two lines
                           // cross. It is drawn after the lines and covers the parts that run
                           // through that cell.
                           c.fill(rect(55, 98, 40, 40), t.blue);
                           for (int i = 0; i < 5; ++i) c.fill(circle(27 + 24.0f * i, 208, 8), t.text2);
                           c.fill(rect(15, 20, 66, 12, 6), t.text2);
                       }});
    }
    out.push_back({"theme/theme_tick.png", 48, 48, [&](Canvas& c) {
                       c.fill(circle(24, 24, 23), p.blue);
                       c.fill(pictogram("check", 8, 8, 32), hex(0xFFFFFF));
                   }});
    // How to play: caption bubbles and the mascot beside each page.
    out.push_back(bubble("how_to_play/label_with_arrow_blue.png", p.blue, false));
    out.push_back(bubble("how_to_play/label_with_arrow_orange.png", p.orange, false));
    out.push_back(bubble("how_to_play/label_with_arrow_green.png", p.green, false));
    out.push_back(bubble("how_to_play/label_with_arrow_blue_up.png", p.blue, true));
    out.push_back(bubble("common/bubble_white.png", p.surface, false));
    out.push_back(bubble("common/bubble_white_up.png", p.surface, true));
    // Settings toggle.
    out.push_back(panelFrame("setting/toggle_bg.png", 96, 56, 28, hex(0xFFFFFF)));
    out.push_back({"setting/toggle_dot.png", 48, 48, [&](Canvas& c) {
                       // The shadow goes first, so that the knob covers most of it. It ends at y =
                       // 26 + 22 = 48, exactly the frame's height, and shows for 3 pixels below
                       // the knob, which ends at 45.
                       c.fill(circle(24, 26, 22), hex(0x000000, 40));
                       c.fill(circle(24, 24, 21), hex(0xFFFFFF));
                   }});
}
