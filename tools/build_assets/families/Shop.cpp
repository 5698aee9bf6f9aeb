// Shop and reward dialogs: diamond packs, the free-reward and video marks, and the reward glow.
#include <cmath>
#include <string>

#include "tools/build_assets/Recipes.h"

ASSET_FRAMES(shop, assets::Sheet::kUi) {
    using namespace assets;
    // Packs of more gems for the bigger offers.
    for (int n = 2; n <= 4; ++n) {
        out.push_back({"shop/pic_diamond_" + std::to_string(n) + ".png", 120, 100, [n](Canvas& c) {
                           const float s = 56;
                           // Spreads the gems evenly from x = 4 to x = 60, so the last one ends at
                           // 116 of the 120 pixels. For n = 3 they start at 4, 32 and 60. Odd ones
                           // sit 30 pixels higher, at y = 10 instead of 40. The divisor n - 1
                           // requires at least two gems.
                           for (int k = 0; k < n; ++k) drawDiamond(c, 4 + k * (112 - s) / (n - 1), 40 - (k % 2) * 30, s);
                       }});
    }
    out.push_back(panelFrame("shop/bg_item.png", 96, 96, 24, p.surface2, p.line, 2));
    out.push_back({"shop/icon_video.png", 56, 56, [&](Canvas& c) {
                       c.fill(circle(28, 28, 27), p.orange);
                       c.fill(pictogram("video", 10, 10, 36), hex(0xFFFFFF));
                   }});
    out.push_back({"shop/icon_free.png", 56, 56, [&](Canvas& c) {
                       c.fill(circle(28, 28, 27), p.green);
                       c.fill(pictogram("plus", 10, 10, 36), hex(0xFFFFFF));
                   }});
    out.push_back({"reward/bg_glow.png", 240, 240, [](Canvas& c) {
                       c.fill(circle(120, 120, 119), [](float x, float y) {
                           const float d = std::hypot(x - 120, y - 120) / 119;
                           // Fades from alpha 200 in the centre to 0 at radius 119. Without the
                           // max(), rim points beyond the radius would give a negative number to
                           // convert.
                           return alpha(hex(0xFFE9A8), uint8_t(std::max(0.0f, 1 - d) * 200));
                       });
                   }});
    out.push_back({"reward/icon_diamond_big.png", 160, 160, [](Canvas& c) { drawDiamond(c, 0, 0, 160); }});
}
