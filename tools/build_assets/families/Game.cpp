// Game screen extras: the hint focus frame, the won dialog's badge and mask, the replay bar's
// pause, the hint counter's badge and the pencil switch.
#include <cmath>
#include <string>

#include "tools/build_assets/Recipes.h"

namespace {

using namespace assets;

}  // namespace

ASSET_FRAMES(game, assets::Sheet::kUi) {
    // The hint's focus border, white so the code tints it; insets (25, 25, 8, 8).
    out.push_back({"hint/focus_frame.png", 58, 58, [](Canvas& c) { c.fill(outline(rect(4, 4, 50, 50, 12), 3.5f), hex(0xFFFFFF)); }});
    // Won dialog: the mascot's badge for daily wins, and the disc that reveals and masks it.
    out.push_back({"win/icon_done_MrQuillo.png", 200, 200, [&](Canvas& c) {
                       c.fill(circle(100, 100, 98), p.gold);
                       c.fill(circle(100, 100, 86), mix(p.gold, hex(0xFFFFFF), 0.35f));
                       // The mascot's face: a round head with quills on top.
                       for (int k = 0; k < 7; ++k) {
                           const float a = (200 + k * 23) * 3.14159f / 180;
                           c.fill(polygon({{100 + 40 * std::cos(a - 0.2f), 110 + 40 * std::sin(a - 0.2f)},
                                           {100 + 74 * std::cos(a), 110 + 74 * std::sin(a)},
                                           {100 + 40 * std::cos(a + 0.2f), 110 + 40 * std::sin(a + 0.2f)}}),
                                  hex(0x7A4E2D));
                       }
                       c.fill(circle(100, 112, 46), hex(0xE9C9A0));
                       c.fill(circle(84, 104, 6), hex(0x2B2B2B));
                       c.fill(circle(116, 104, 6), hex(0x2B2B2B));
                       c.fill(arc(100, 118, 14, 20, 160, 3), hex(0x2B2B2B));
                       c.fill(circle(100, 126, 6), hex(0x4A2E1B));
                   }});
    out.push_back({"win/bg_mask.png", 200, 200, [](Canvas& c) { c.fill(circle(100, 100, 99.5f), hex(0xFFFFFF)); }});
    out.push_back({"win/light.png", 240, 240, [&](Canvas& c) {
                       for (int k = 0; k < 12; ++k) {
                           const float a = k * 3.14159f / 6, w = 0.13f;
                           c.fill(polygon({{120, 120},
                                           {120 + 120 * std::cos(a - w), 120 + 120 * std::sin(a - w)},
                                           {120 + 120 * std::cos(a + w), 120 + 120 * std::sin(a + w)}}),
                                  [](float x, float y) {
                                      const float d = std::hypot(x - 120, y - 120) / 120;
                                      return alpha(hex(0xFFE9A8), uint8_t(std::max(0.0f, 1 - d) * 200));
                                  });
                       }
                   }});
    // Replay bar pause, hint counter badge and the pencil's on/off label background.
    out.push_back({"game/icon_pause.png", 48, 48, [&](Canvas& c) { c.fill(pictogram("pause", 0, 0, 48), p.text2); }});
    out.push_back({"game/icon_play.png", 48, 48, [&](Canvas& c) { c.fill(pictogram("play", 0, 0, 48), p.text2); }});
    out.push_back({"game/bg_hint_count.png", 36, 36, [&](Canvas& c) { c.fill(circle(18, 18, 17.5f), p.red); }});
    out.push_back({"game/icon_hint_video.png", 36, 36, [&](Canvas& c) {
                       c.fill(circle(18, 18, 17.5f), p.orange);
                       c.fill(pictogram("play", 6, 6, 24), hex(0xFFFFFF));
                   }});
    out.push_back(panelFrame("game/bg_pencil_on.png", 56, 28, 14, p.blue));
    out.push_back(panelFrame("game/bg_pencil_off.png", 56, 28, 14, p.text3));
    out.push_back({"game/icon_heart.png", 40, 40, [&](Canvas& c) { c.fill(pictogram("heart", 0, 0, 40), p.red); }});
    out.push_back({"game/icon_heart_empty.png", 40, 40, [&](Canvas& c) {
                       c.fill(outline(pictogram("heart", 0, 0, 40), 1.8f), p.text3);
                   }});
    out.push_back({"game/pause_play.png", 120, 120, [&](Canvas& c) {
                       c.fill(circle(60, 60, 59), p.blue);
                       c.fill(pictogram("play", 22, 22, 76), hex(0xFFFFFF));
                   }});
}
