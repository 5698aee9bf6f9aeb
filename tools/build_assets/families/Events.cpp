// Timed events: each event's icon and pop-up picture and the empty-list picture (common sheet),
// the photo frame and countdown cards (theme sheets), and the five jigsaw photos (files).
#include <string>

#include "tools/build_assets/Recipes.h"
#include "tools/build_assets/Scenes.h"
#include "tools/build_assets/SheetWriter.h"

// Queues drawing recipes for two sheets and writes five photos straight to disk. One scene number,
// 1 to 5, ties an event's icon, pop-up and photo together: each calls paintScene with that number
// at a different size. The frame recipes are lambdas stored in out, so the loop's number is
// captured by value.
ASSET_FRAMES(event_pictures, assets::Sheet::kCommon) {
    using namespace assets;
    for (int e = 1; e <= 5; ++e) {
        const std::string dir = "event_" + std::to_string(e) + "/";
        out.push_back({dir + "event_img_popup_1.png", 140, 140, [e](Canvas& c) {
                           // The scene gets a canvas of its own, which then serves as the colour
                           // source of a fill, so the disc crops the picture.
                           Canvas scene(140, 140);
                           paintScene(scene, e, 0, 0, 140, 140);
                           const Shape disc = circle(70, 70, 68);
                           // Radius 70 against the photo's 68 leaves a white rim 2 px wide, so it
                           // has to be painted first.
                           c.fill(circle(70, 70, 70), hex(0xFFFFFF));
                           c.fill(disc, [&](float x, float y) { return scene.at(int(x), int(y)); });
                       }});
        out.push_back({dir + "event_img_popup_2.png", 480, 280, [e](Canvas& c) {
                           Canvas scene(480, 280);
                           paintScene(scene, e, 0, 0, 480, 280);
                           c.fill(rect(0, 0, 480, 280, 24), [&](float x, float y) { return scene.at(int(x), int(y)); });
                       }});
    }
    out.push_back({"event_img_popup_how.png", 480, 280, [&](Canvas& c) {
                       c.fill(rect(0, 0, 480, 280, 24), hex(0xEAF0FA));
                       // Three pieces fitting together and a photo mark.
                       c.fill(rect(60, 80, 110, 110, 14), hex(0x437AEE));
                       c.fill(rect(185, 80, 110, 110, 14), hex(0x35B57C));
                       c.fill(rect(310, 80, 110, 110, 14), hex(0xB4C6EE));
                       // Each 70 px mark sits 20 px inside its 110 px tile: 60 + 20 = 80 across,
                       // 80 + 20 = 100 down.
                       c.fill(pictogram("check", 80, 100, 70), hex(0xFFFFFF));
                       c.fill(pictogram("check", 205, 100, 70), hex(0xFFFFFF));
                       c.fill(pictogram("photo", 330, 100, 70), hex(0xFFFFFF));
                   }});
    out.push_back({"event_empty.png", 300, 240, [](Canvas& c) {
                       c.fill(rect(40, 30, 220, 170, 20), hex(0xD3DBE8));
                       c.fill(rect(52, 42, 196, 146, 12), hex(0xEEF2F8));
                       c.fill(pictogram("photo", 100, 65, 100), hex(0xB4C0D4));
                   }});
}

ASSET_FRAMES(event_frames, assets::Sheet::kUi) {
    using namespace assets;
    out.push_back({"event/frame.png", 96, 96, [&](Canvas& c) {
                       c.fill(rect(0, 0, 96, 96, 20), p.surface);
                       // Opens a window with a 12 px border (12 + 72 + 12 = 96). In the dark theme
                       // it stays empty; without the cut the frame would be a solid tile.
                       c.erase(rect(12, 12, 72, 72, 8));
                       // In the light theme the photo lies in a grey-blue well: the next level's
                       // piece pulses white beneath its cover, which over a white ground would not show.
                       if (!p.dark) c.fill(rect(12, 12, 72, 72, 8), hex(0xAEB9CC));
                       c.fill(outline(rect(12, 12, 72, 72, 8), 1), p.line);
                   }});
    out.push_back(panelFrame("event/bg_card.png", 96, 96, 28, p.surface));
    out.push_back(panelFrame("event/time_tab.png", 60, 44, 22, alpha(hex(0x000000), 110)));
    out.push_back({"event/time_icon.png", 32, 32, [](Canvas& c) { c.fill(pictogram("clock", 0, 0, 32), hex(0xFFFFFF)); }});
    out.push_back({"event/shadows.png", 96, 96, [&](Canvas& c) {
                       // Eight faint layers shrink towards the middle and add up: the rim gets one
                       // layer of alpha 6, the core all eight, about 44 of 255. The extra 2 in y
                       // drops the shadow slightly below its card.
                       for (int i = 8; i >= 1; --i) c.fill(rect(8 - i, 10 - i, 80 + 2 * i, 80 + 2 * i, 10 + i), hex(0x000000, 6));
                   }});
    out.push_back({"event/icon_tick.png", 48, 48, [&](Canvas& c) {
                       c.fill(circle(24, 24, 23), p.green);
                       c.fill(pictogram("check", 8, 8, 32), hex(0xFFFFFF));
                   }});
    // Countdown digits sit on cards split in two halves (left and right digit).
    out.push_back(panelFrame("bg_countdown_number.png", 60, 80, 12, p.blue));
    out.push_back(panelFrame("bg_countdown_number_disabled.png", 60, 80, 12, p.blueOff));
    out.push_back(panelFrame("event/time_card_l.png", 60, 80, 12, p.surface2, p.line, 2));
    out.push_back(panelFrame("event/time_card_r.png", 60, 80, 12, p.surface2, p.line, 2));
}

ASSET_FILES(event_photos) {
    using namespace assets;
    // The position is the link to the scene: entry e - 1 receives scene e, so scene 3 becomes
    // Picnic.png.
    const char* files[] = {"event_large_1.png", "event_large_2.png", "Picnic.png", "Pairs.png", "NewYork.png"};
    bool ok = true;
    for (int e = 1; e <= 5; ++e) {
        Canvas c(534, 534);
        paintScene(c, e, 0, 0, 534, 534);
        // Saving comes before && ok so that one failed file does not keep the later ones from
        // being written.
        ok = savePng(c, dir + "/res/events/" + files[e - 1]) && ok;
    }
    return ok;
}
