// The tutorial's pictures: the focus frame, the pointing finger (also the replay's), the caption
// bubble and its arrow towards the mascot.
#include <string>

#include "tools/build_assets/Recipes.h"

namespace {

using namespace assets;

// The pointing hand, its fingertip at (14, 40) of the 200 x 160 frame (y down), pointing up and
// to the left; the code places the frames by that point. Frames 1-4 press a little more each time
// and the ripple under the tip grows.
Frame finger(int i) {
    return {"tutorial/finger_ani_" + std::to_string(i) + ".png", 200, 160, [i](Canvas& c) {
                const float press = (i - 1) / 3.0f, back = 3.0f * (i - 1);
                if (i > 1) c.fill(outline(circle(14, 40, 8 + 10 * press), 3), alpha(hex(0xFFFFFF), uint8_t(210 - 50 * press)));
                // Everything but the tip moves back a little as the finger presses.
                Shape hand = line(26 + back * 0.2f, 48 + back * 0.2f, 84 + back, 92 + back * 0.7f, 13);
                hand = unite(hand, ellipse(126 + back, 116 + back * 0.7f, 50, 40));
                hand = unite(hand, line(96 + back, 112 + back * 0.7f, 108 + back, 146 + back * 0.7f, 14));
                hand = unite(hand, line(120 + back, 120 + back * 0.7f, 134 + back, 150 + back * 0.7f, 13));
                hand = unite(hand, line(138 + back, 84 + back * 0.7f, 112 + back, 70 + back * 0.7f, 12));
                c.fill(grow(hand, 4), hex(0x1D2A44, 210));
                c.fill(hand, hex(0xFFFFFF));
                c.fill(line(22 + back * 0.2f, 45 + back * 0.2f, 32 + back * 0.2f, 52 + back * 0.2f, 6), hex(0xF2D6C4));
            }};
}

}  // namespace

ASSET_FRAMES(tutorial, assets::Sheet::kUi) {
    // The focus frame, white so the code tints it; cap insets (50, 36, 8, 8).
    out.push_back({"tutorial/focus_frame.png", 108, 80, [](Canvas& c) {
                       c.fill(outline(rect(5, 5, 98, 70, 16), 4), hex(0xFFFFFF));
                   }});
    for (int i = 1; i <= 4; ++i) out.push_back(finger(i));
    // The caption: a panel of the surface colour with a thin border (insets 24, 24, 24, 24), and
    // the arrow that sticks out of its left edge towards the mascot.
    out.push_back(panelFrame("tutorial/caption_bg.png", 72, 72, 22, p.surface, p.line, 2));
    out.push_back({"tutorial/caption_arrow.png", 26, 40, [&](Canvas& c) {
                       c.fill(polygon({{26, 0}, {0, 20}, {26, 40}}), p.line);
                       c.fill(polygon({{26, 3.2f}, {3.6f, 20}, {26, 36.8f}}), p.surface);
                   }});
}
