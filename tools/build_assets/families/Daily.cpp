// Daily challenges: the 36 cups of the months and the calendar's day marks (theme sheets).
#include <string>

#include "tools/build_assets/Recipes.h"

ASSET_FRAMES(cups, assets::Sheet::kUi) {
    using namespace assets;
    for (int m = 1; m <= 12; ++m) {
        const std::string n = std::to_string(m), base = "icon_cup_" + n;
        // Won: gold; not yet won: a silver outline cup; past month missed: grey.
        // The calendar's cups are drawn large; the cup history shows the gold one at 0.52 beside
        // the small grey one.
        out.push_back({base + "_on.png", 200, 220, [n](Canvas& c) {
                           drawCup(c, 7, 17, 186, hex(0xF5C542), hex(0xD69B28));
                           c.fill(textCentred(n, 100, 80, 40, 4.3f), hex(0xFFFFFF));
                       }});
        out.push_back({base + "_off.png", 200, 220, [n](Canvas& c) {
                           drawCup(c, 7, 17, 186, hex(0xDDE6F3), hex(0xAFC0DA));
                           c.fill(textCentred(n, 100, 80, 40, 4.3f), hex(0x8FA3C4));
                       }});
        // As big as the gold cup shown at 0.52.
        out.push_back({base + "_off_gray.png", 104, 114, [n](Canvas& c) {
                           drawCup(c, 3.5f, 8.5f, 97, hex(0xC9CDD3), hex(0xA2A7AF));
                           c.fill(textCentred(n, 52, 41.5f, 21, 2.3f), hex(0xEEEEEE));
                       }});
    }
}

ASSET_FRAMES(calendar, assets::Sheet::kUi) {
    using namespace assets;
    out.push_back({"calendar/calendar_coin.png", 60, 60, [&](Canvas& c) {
                       c.fill(circle(30, 30, 29), p.gold);
                       c.fill(circle(30, 30, 23), mix(p.gold, hex(0xFFFFFF), 0.3f));
                       c.fill(pictogram("star", 14, 13, 32), p.gold);
                   }});
    // Tinted by the code: the selected day's disc and the progress ring's track (radii 34–39).
    out.push_back({"calendar_focus_white.png", 72, 72, [](Canvas& c) { c.fill(circle(36, 36, 35.5f), hex(0xFFFFFF)); }});
    out.push_back({"calendar_circle_white.png", 80, 80, [](Canvas& c) {
                       c.fill(subtract(circle(40, 40, 39), circle(40, 40, 34)), hex(0xFFFFFF));
                   }});
    // The glint that sweeps over the gold cup.
    // As tall as the calendar's cup, a slanted band brightest along its middle.
    out.push_back({"light_flash.png", 160, 300, [](Canvas& c) {
                       c.fill(polygon({{70, 0}, {130, 0}, {60, 300}, {0, 300}}), [](float x, float y) {
                           const float u = (x - (100 - 70 * y / 300)) / 30;
                           return alpha(hex(0xFFFFFF), uint8_t(std::max(0.0f, 1 - u * u) * 220));
                       });
                   }});
    out.push_back({"calendar/bg_calendar.png", 96, 96, [&](Canvas& c) { c.fill(rect(0, 0, 96, 96, 30), p.surface); }});
    out.push_back({"calendar/cup_shadow.png", 160, 40, [&](Canvas& c) { c.fill(ellipse(80, 20, 78, 18), hex(0x000000, p.dark ? 90 : 40)); }});
}
