// The hint-credit diamonds: the shop's gem (in the first theme sheet, the diamond batch's
// texture), the counter's icon with a plus and the counter's pill background.
#include "tools/build_assets/Recipes.h"

ASSET_FRAMES(diamonds, assets::Sheet::kUi) {
    using namespace assets;
    out.push_back({"shop/pic_diamond_1.png", 80, 80, [](Canvas& c) { drawDiamond(c, 0, 0, 80); }});
    out.push_back({"game/icon_diamond_with_plus.png", 64, 56, [&](Canvas& c) {
                       drawDiamond(c, 0, 2, 50);
                       c.fill(circle(50, 40, 13), p.green);
                       c.fill(pictogram("plus", 39, 29, 22), hex(0xFFFFFF));
                   }});
    // Stretched with insets (40, 35, 2, 2) to 198 × 78.
    out.push_back(panelFrame("game/btn_status_fill.png", 84, 78, 36, p.surface2, p.line, 2));
}
