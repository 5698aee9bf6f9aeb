// Frames of the common sheet that look the same in both themes: the framework's close cross,
// toast and calendar selector, the blue button and tab, and the share targets.
#include "tools/build_assets/Recipes.h"

namespace {

using namespace assets;

// A rounded tile in the brand colour with a white mark.
Frame shareBadge(const std::string& name, Rgba c, const std::string& mark) {
    return {name, 64, 64, [=](Canvas& cv) {
                cv.fill(rect(0, 0, 64, 64, 14), c);
                cv.fill(pictogram(mark, 8, 8, 48), hex(0xFFFFFF));
            }};
}

}  // namespace

ASSET_FRAMES(common, assets::Sheet::kCommon) {
    out.push_back({"ic_close_white.png", 48, 48, [](Canvas& c) { c.fill(pictogram("close", 0, 0, 48), hex(0xFFFFFF)); }});
    out.push_back(panelFrame("toast_bg.png", 40, 40, 16, hex(0x1E1E1E, 220)));
    out.push_back({"calendar/selector.png", 80, 80, [&](Canvas& c) { c.fill(circle(40, 40, 39.5f), p.blue); }});
    // Stretched with cap insets (60, 50, 5, 8) and (35, 30, 2, 2): each frame is as large as its
    // insets make it, so the caps left and right (and top and bottom) are the same and the
    // stretched shape stays even.
    out.push_back(panelFrame("common/btn_blue.png", 125, 108, 28, p.blue));
    out.push_back(panelFrame("common/tab_blue.png", 72, 62, 20, p.blue));
    out.push_back(shareBadge("share/fb.png", hex(0x3B5998), "me"));
    out.push_back(shareBadge("share/twitter.png", hex(0x1DA1F2), "bolt"));
    out.push_back(shareBadge("share/qq.png", hex(0x12B7F5), "heart"));
    out.push_back(shareBadge("share/wx_chat.png", hex(0x09BB07), "list"));
    out.push_back(shareBadge("share/wx_moment.png", hex(0x50B43C), "target"));
    out.push_back(shareBadge("share/share.png", hex(0x787878), "share"));
}
