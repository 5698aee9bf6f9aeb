// Achievement icons (99 items, coloured and grey) in the common sheet, and the achievement
// list's bars, arrow, section mark and night mask in the theme sheets.
#include <string>

#include "tools/build_assets/Recipes.h"

namespace {

using namespace assets;

struct Group {
    const char* prefix;
    int count;
    Rgba colour;
    const char* pictogram;
};

const Group kGroups[] = {
    {"rookie", 9, hex(0x35B57C), "star"},  {"ad", 6, hex(0x3FA7E0), "check"},     {"in", 6, hex(0x437AEE), "check"},
    {"ho", 6, hex(0x8E6CE8), "check"},     {"pro", 6, hex(0xE5534B), "crown"},    {"ins", 6, hex(0xF2B22E), "hint"},
    {"life", 3, hex(0xE8618C), "heart"},   {"speeder", 9, hex(0xF59A23), "bolt"}, {"perfect", 24, hex(0x1FB5A8), "target"},
    {"bw", 12, hex(0xB8323A), "drop"},     {"dc", 6, hex(0x2F6FD6), "calendar"},  {"pe", 6, hex(0x5FAE3A), "flame"},
};

// A hexagonal badge with the group's mark and the item's number on a ribbon.
void badge(Canvas& c, const Group& g, int n, bool earned) {
    const Rgba base = earned ? g.colour : mix(grey(g.colour), hex(0xB8BEC9), 0.5f);
    const Rgba dark = mix(base, hex(0x000000), 0.25f), light = mix(base, hex(0xFFFFFF), 0.3f);
    c.fill(ngon(50, 48, 46, 6, 8), dark);
    c.fill(ngon(50, 46, 42, 6, 7), [&](float, float y) { return mix(light, base, std::min(1.0f, y / 80)); });
    c.fill(outline(ngon(50, 46, 34, 6, 6), 1.5f), alpha(hex(0xFFFFFF), earned ? 120 : 90));
    c.fill(pictogram(g.pictogram, 26, 18, 48), alpha(hex(0xFFFFFF), earned ? 255 : 220));
    const std::string num = std::to_string(n);
    const float w = std::max(30.0f, textWidth(num, 14) + 18);
    c.fill(rect(50 - w / 2, 72, w, 22, 11), earned ? hex(0xFFFFFF) : hex(0xE6E9EE));
    c.fill(textCentred(num, 50, 83, 13, 1.6f), dark);
}

}  // namespace

ASSET_FRAMES(achievement_icons, assets::Sheet::kCommon) {
    for (const Group& g : kGroups) {
        for (int n = 1; n <= g.count; ++n) {
            const std::string base = std::string("icons/") + g.prefix + "_" + std::to_string(n);
            out.push_back({base + "_nor.png", 100, 100, [&g, n](Canvas& c) { badge(c, g, n, true); }});
            out.push_back({base + "_dis.png", 100, 100, [&g, n](Canvas& c) { badge(c, g, n, false); }});
        }
    }
}

ASSET_FRAMES(achievement_list, assets::Sheet::kUi) {
    out.push_back({"achv/icon_achievement_section.png", 48, 48, [&](Canvas& c) {
                       c.fill(pictogram("trophy", 0, 0, 48), p.gold);
                   }});
    // Progress bar track (insets 8, 9, 2, 2) and the toast background (insets 30, 30, 5, 8).
    out.push_back(panelFrame("achv/process_bar_bg.png", 18, 20, 9, p.surface));
    out.push_back(panelFrame("achv/process_bar.png", 18, 20, 9, p.blue));
    out.push_back(panelFrame("achv/bar_bg.png", 66, 70, 26, p.surface, p.line, 2));
    out.push_back({"achv/arrow.png", 32, 32, [&](Canvas& c) { c.fill(pictogram("next", 0, 0, 32), p.text3); }});
    out.push_back({"achv/icon_hand.png", 80, 80, [&](Canvas& c) {
                       Shape hand = unite(rect(26, 6, 18, 50, 9), rect(26, 40, 44, 36, 16));
                       c.fill(grow(hand, 3), hex(0x1D2A44, 180));
                       c.fill(hand, hex(0xFFFFFF));
                   }});
    // Laid over achievement icons in the dark theme: dims them to the night's brightness.
    out.push_back({"achv/ad_mask_night.png", 100, 100, [&](Canvas& c) {
                       c.fill(ngon(50, 48, 46, 6, 8), hex(0x000000, p.dark ? 110 : 0));
                   }});
    // The tile panel stands out from the card it lies on.
    out.push_back(panelFrame("achv/bg_item.png", 96, 96, 24, p.surface2));
    out.push_back({"achv/icon_diamond.png", 40, 40, [](Canvas& c) { drawDiamond(c, 0, 0, 40); }});
}
