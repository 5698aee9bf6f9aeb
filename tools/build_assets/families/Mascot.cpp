// Mr. Quillo, the mascot: his skeleton (spine/mr_quillo.json, .atlas and the page picture) with
// every animation the screens and themes name, and the still pictures of him in the theme sheets.
// The "_night" animations are the same moves wearing a night cap.
#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/build_assets/Recipes.h"
#include "tools/build_assets/SheetWriter.h"

namespace {

using namespace assets;
using nlohmann::json;

// Draws the mascot from ten separate part pictures and rigs them for animation. The table in
// parts() feeds everything else: pageLayout() places the parts on one page, the mascot step writes
// that page with its atlas text, and skeleton() takes the attachment sizes from it and adds the
// output of animations(). The still pictures skip the skeleton and compose the same parts through
// drawStanding(). Part, slot, bone and animation names are plain strings that tie these outputs
// together, so a rename must be made in each place.
const Rgba kQuill = hex(0x6B4428), kQuillTip = hex(0x9A6A45), kFace = hex(0xF1D3AE), kBelly = hex(0xE3B98A),
           kInk = hex(0x2B2118), kCap = hex(0x3C5BB5);

// One picture of the page: its region name, size and drawing (in its own box).
struct Part {
    const char* name;
    int w, h;
    // ox, oy is the top-left of the part's box. The same function draws at a place on the shared
    // page or at 0, 0 on a canvas of its own, so its coordinates must all be offset by them.
    void (*draw)(Canvas&, float ox, float oy);
};

void quills(Canvas& c, float ox, float oy) {
    for (int k = 0; k < 11; ++k) {
        // Angles run from 180 to 360 degrees in steps of 18; y points down, so that is the upper
        // half. At k = 5 the spike stands straight up, its tip at y = 150 - 128 * 1.08, about 12,
        // just inside the box.
        const float a = (180 + k * 18) * 3.14159f / 180;
        const float bx = ox + 130 + 70 * std::cos(a), by = oy + 150 + 70 * std::sin(a);
        const float tx = ox + 130 + 128 * std::cos(a), ty = oy + 150 + 128 * std::sin(a) * 1.08f;
        // A vector at right angles to the spike, 22 long, gives its root a width of 44.
        const float nx = -std::sin(a) * 22, ny = std::cos(a) * 22;
        c.fill(polygon({{bx + nx, by + ny}, {tx, ty}, {bx - nx, by - ny}}), k % 2 ? kQuill : kQuillTip);
    }
    // Drawn last to cover the roots of the spikes.
    c.fill(ellipse(ox + 130, oy + 150, 100, 50), kQuill);
}
void body(Canvas& c, float ox, float oy) {
    c.fill(ellipse(ox + 90, oy + 80, 88, 78), kQuill);
    c.fill(ellipse(ox + 90, oy + 90, 62, 62), kBelly);
}
void head(Canvas& c, float ox, float oy) { c.fill(ellipse(ox + 85, oy + 75, 83, 73), kFace); }
void eyesOpen(Canvas& c, float ox, float oy) {
    for (float x : {22.0f, 68.0f}) {
        c.fill(ellipse(ox + x, oy + 20, 11, 14), kInk);
        c.fill(circle(ox + x + 4, oy + 14, 4), hex(0xFFFFFF));
    }
}
void eyesClosed(Canvas& c, float ox, float oy) {
    // Same centres, 22 and 68, and same 90 × 40 box as the open eyes, so a blink does not shift
    // them sideways.
    for (float x : {22.0f, 68.0f}) c.fill(arc(ox + x, oy + 26, 11, 200, 340, 3), kInk);
}
void mouthSmile(Canvas& c, float ox, float oy) {
    c.fill(ellipse(ox + 25, oy + 8, 9, 6), hex(0x4A2E1B));
    c.fill(arc(ox + 25, oy + 10, 14, 30, 150, 2.5f), kInk);
}
void mouthOpen(Canvas& c, float ox, float oy) {
    c.fill(ellipse(ox + 25, oy + 8, 9, 6), hex(0x4A2E1B));
    // Cutting the circle at y = 18 gives the open mouth a straight upper edge.
    c.fill(intersect(ellipse(ox + 25, oy + 20, 14, 14), rect(ox, oy + 18, 50, 20)), hex(0x8E2E2E));
}
void arm(Canvas& c, float ox, float oy) { c.fill(rect(ox + 2, oy + 2, 46, 76, 23), kQuill); }
void foot(Canvas& c, float ox, float oy) { c.fill(ellipse(ox + 35, oy + 20, 34, 18), hex(0x5A3820)); }
void nightcap(Canvas& c, float ox, float oy) {
    c.fill(polygon({{ox + 8, oy + 100}, {ox + 112, oy + 100}, {ox + 96, oy + 20}}), kCap);
    // The brim follows the cone to hide its lower edge, from 88 to 108 over a base at 100.
    c.fill(rect(ox + 2, oy + 88, 116, 20, 10), hex(0xFFFFFF));
    c.fill(circle(ox + 96, oy + 18, 15), hex(0xFFFFFF));
    for (int k = 0; k < 3; ++k) c.fill(star(ox + 40 + k * 22, oy + 70 - k * 10, 6, 2.5f), hex(0xF7D35A));
}

const std::vector<Part>& parts() {
    // Static, so the Part pointers that pageLayout() hands out stay valid. The order here is also
    // the packing order.
    static const std::vector<Part> p = {
        {"quills", 260, 200, quills},     {"body", 180, 160, body},         {"head", 170, 150, head},
        {"eyes_open", 90, 40, eyesOpen},  {"eyes_closed", 90, 40, eyesClosed}, {"mouth_smile", 50, 30, mouthSmile},
        {"mouth_open", 50, 40, mouthOpen}, {"arm", 50, 80, arm},            {"foot", 70, 40, foot},
        {"nightcap", 120, 110, nightcap},
    };
    return p;
}

// Where each part sits in the page (top-left), packed by hand in rows.
struct Placed {
    const Part* part;
    int x, y;
};
std::vector<Placed> pageLayout() {
    std::vector<Placed> out;
    int x = 2, y = 2, shelf = 0;
    for (const Part& p : parts()) {
        // Starts a new row when the part would pass the page's right edge; y must grow by the old
        // row height before shelf is cleared. The head, for example, would need 446 + 170 + 2 =
        // 618, so it moves to (2, 204). Only the width is tested: the rows must fit the page
        // height too, and the last one ends at 356 + 110 = 466 of 512.
        if (x + p.w + 2 > 512) x = 2, y += shelf + 2, shelf = 0;
        out.push_back({&p, x, y});
        // The 2 px gap keeps linear filtering from picking up a neighbour's pixels.
        x += p.w + 2;
        shelf = std::max(shelf, p.h);
    }
    return out;
}

// ---- animations ----
json key(float t, const char* k1, float v1, const char* k2 = nullptr, float v2 = 0) {
    json k = {{"time", t}, {k1, v1}};
    // Rotation keys carry one value, so the second field is left out for them.
    if (k2) k[k2] = v2;
    return k;
}
json rotate(std::vector<std::pair<float, float>> keys) {
    json a = json::array();
    for (auto [t, v] : keys) a.push_back(key(t, "angle", v));
    return a;
}
// Serves both translate and scale tracks, since both store x and y. Keys must be given in rising
// time.
json move(std::vector<std::tuple<float, float, float>> keys) {
    json a = json::array();
    for (auto [t, x, y] : keys) a.push_back(key(t, "x", x, "y", y));
    return a;
}
json attach(std::vector<std::pair<float, const char*>> keys) {
    json a = json::array();
    // A null name is written as JSON null, which empties the slot from that time on.
    for (auto [t, n] : keys) a.push_back(json{{"time", t}, {"name", n ? json(n) : json(nullptr)}});
    return a;
}

// Every move the mascot makes; the night variants add the cap.
json animations() {
    json anims;
    const float bob = 8;
    // The body widens by depth while it flattens by the same amount, and the head sinks with it:
    // at depth 0.03 by 8 * 0.03 * 20 = 4.8, besides what it inherits from the body. First and last
    // keys are equal, so the move loops without a jump.
    auto breathe = [&](float len, float depth) {
        json a;
        a["bones"]["body"]["scale"] = move({{0, 1, 1}, {len / 2, 1 + depth, 1 - depth}, {len, 1, 1}});
        a["bones"]["head"]["translate"] = move({{0, 0, 0}, {len / 2, 0, -bob * depth * 20}, {len, 0, 0}});
        return a;
    };
    auto blinkAt = [&](json& a, float t) {
        // Attachments switch at their key instead of blending, so the eyes stay shut for exactly
        // 0.15 s.
        a["slots"]["eyes"]["attachment"] = attach({{0, "eyes_open"}, {t, "eyes_closed"}, {t + 0.15f, "eyes_open"}});
    };
    json loading = breathe(1.2f, 0.03f);
    loading["bones"]["root"]["translate"] = move({{0, 0, 0}, {0.6f, 0, bob}, {1.2f, 0, 0}});
    blinkAt(loading, 0.7f);
    anims["initial_01_loading"] = loading;

    json jump;
    jump["bones"]["root"]["translate"] = move({{0, 0, 0}, {0.15f, 0, -6}, {0.5f, 0, 90}, {0.85f, 0, 0}, {1.0f, 0, 0}});
    // Uses the key times of the translation above: squashed at 0.15 before take-off, stretched at
    // the 0.5 peak, squashed again on landing at 0.85. Move one track and the other must follow.
    jump["bones"]["root"]["scale"] = move({{0, 1, 1}, {0.15f, 1.08f, 0.9f}, {0.5f, 0.95f, 1.06f}, {0.85f, 1.08f, 0.92f}, {1.0f, 1, 1}});
    // The arms hang down and positive angles turn anticlockwise, so opposite signs swing both
    // outwards.
    jump["bones"]["arm_l"]["rotate"] = rotate({{0, 0}, {0.5f, -60}, {1.0f, 0}});
    jump["bones"]["arm_r"]["rotate"] = rotate({{0, 0}, {0.5f, 60}, {1.0f, 0}});
    jump["slots"]["mouth"]["attachment"] = attach({{0, "mouth_open"}, {0.9f, "mouth_smile"}});
    anims["initial_03_jump"] = jump;

    json intro = breathe(2.0f, 0.02f);
    intro["bones"]["arm_r"]["rotate"] = rotate({{0, 0}, {0.3f, 70}, {0.6f, 40}, {0.9f, 70}, {1.2f, 40}, {1.6f, 0}, {2.0f, 0}});
    intro["slots"]["mouth"]["attachment"] = attach({{0, "mouth_open"}, {1.6f, "mouth_smile"}});
    anims["sudoku_tutorial_1_intro"] = intro;

    json lookUp;
    // Two equal keys, at 0.4 and 1.2, hold the pose between them.
    lookUp["bones"]["head"]["rotate"] = rotate({{0, 0}, {0.4f, 8}, {1.2f, 8}, {1.6f, 0}});
    lookUp["bones"]["eyes"]["translate"] = move({{0, 0, 0}, {0.4f, 4, 7}, {1.2f, 4, 7}, {1.6f, 0, 0}});
    anims["sudoku_tutorial_2_look_up"] = lookUp;

    json feelGood = breathe(1.6f, 0.03f);
    feelGood["bones"]["arm_l"]["rotate"] = rotate({{0, 0}, {0.4f, -110}, {1.2f, -100}, {1.6f, 0}});
    feelGood["bones"]["arm_r"]["rotate"] = rotate({{0, 0}, {0.4f, 110}, {1.2f, 100}, {1.6f, 0}});
    feelGood["slots"]["eyes"]["attachment"] = attach({{0, "eyes_closed"}, {1.5f, "eyes_open"}});
    feelGood["slots"]["mouth"]["attachment"] = attach({{0, "mouth_open"}, {1.5f, "mouth_smile"}});
    anims["sudoku_tutorial_3_feel_good"] = feelGood;

    json idle = breathe(2.0f, 0.025f);
    blinkAt(idle, 1.4f);
    anims["sudoku_tutorial_5_idle"] = idle;

    json still;
    // Nothing moves, but the key at 1.0 gives the animation a length of one second.
    still["bones"]["root"]["translate"] = move({{0, 0, 0}, {1.0f, 0, 0}});
    anims["home_still"] = still;

    json blink;
    // The repeated last key only extends the animation to 0.6 s, leaving a pause with open eyes.
    blink["slots"]["eyes"]["attachment"] = attach({{0, "eyes_open"}, {0.2f, "eyes_closed"}, {0.35f, "eyes_open"}, {0.6f, "eyes_open"}});
    anims["home_blink"] = blink;

    anims["home_feel_good"] = feelGood;
    json happy = jump;
    happy["bones"]["root"]["translate"] = move({{0, 0, 0}, {0.3f, 0, 40}, {0.6f, 0, 0}, {0.9f, 0, 30}, {1.2f, 0, 0}});
    // happy starts as a copy of jump, and the squash keys timed for its single leap would not
    // match the two hops, peaking at 0.3 and 0.9.
    happy["bones"]["root"].erase("scale");
    happy["slots"]["mouth"]["attachment"] = attach({{0, "mouth_open"}, {1.1f, "mouth_smile"}});
    anims["home_happy"] = happy;
    anims["home_loading"] = loading;

    json look;
    look["bones"]["head"]["rotate"] = rotate({{0, 0}, {0.5f, 10}, {1.1f, 10}, {1.6f, -10}, {2.1f, -10}, {2.4f, 0}});
    look["bones"]["eyes"]["translate"] = move({{0, 0, 0}, {0.5f, -8, 2}, {1.1f, -8, 2}, {1.6f, 8, 2}, {2.1f, 8, 2}, {2.4f, 0, 0}});
    anims["home_look_around"] = look;

    json sleepy = breathe(2.4f, 0.04f);
    sleepy["bones"]["head"]["rotate"] = rotate({{0, 0}, {0.8f, -9}, {2.0f, -9}, {2.4f, 0}});
    sleepy["slots"]["eyes"]["attachment"] = attach({{0, "eyes_open"}, {0.5f, "eyes_closed"}, {2.2f, "eyes_open"}});
    anims["home_sleepy"] = sleepy;

    // Keeps the hops and mouth of happy and replaces the arm tracks with a higher raise that peaks
    // with the first hop.
    json done = happy;
    done["bones"]["arm_l"]["rotate"] = rotate({{0, 0}, {0.3f, -120}, {0.9f, -100}, {1.2f, 0}});
    done["bones"]["arm_r"]["rotate"] = rotate({{0, 0}, {0.3f, 120}, {0.9f, 100}, {1.2f, 0}});
    anims["done_happy"] = done;

    for (const char* name : {"home_still", "home_blink", "home_feel_good", "home_happy", "home_loading", "home_look_around",
                             "home_sleepy", "sudoku_tutorial_1_intro", "sudoku_tutorial_2_look_up",
                             "sudoku_tutorial_3_feel_good", "done_happy"}) {
        // A copy, so the day version stays without a cap. The name must already be in anims:
        // indexing a missing one would add a null entry and give a night move with nothing but the
        // cap.
        json night = anims[name];
        night["slots"]["cap"]["attachment"] = attach({{0, "nightcap"}});
        anims[std::string(name) + "_night"] = night;
    }
    return anims;
}

json skeleton() {
    json s;
    s["skeleton"] = {{"width", 280}, {"height", 330}};
    auto bone = [](const char* n, const char* parent, float x, float y) {
        json b = {{"name", n}, {"x", x}, {"y", y}};
        if (parent) b["parent"] = parent;
        return b;
    };
    // Positions are relative to the parent, with y up, and parents come before their children. The
    // eyes, for example, end up at 100 + 85 + 6 = 191 above the feet.
    s["bones"] = {bone("root", nullptr, 0, 0),      bone("body", "root", 0, 100),   bone("head", "body", 0, 85),
                  bone("quills", "head", 0, 20),    bone("eyes", "head", 0, 6),     bone("mouth", "head", 0, -34),
                  bone("cap", "head", 10, 78),      bone("arm_l", "body", -78, 10), bone("arm_r", "body", 78, 10),
                  bone("foot_l", "root", -42, 18), bone("foot_r", "root", 42, 18)};
    auto slot = [](const char* n, const char* b, const char* a) {
        json j = {{"name", n}, {"bone", b}};
        if (a) j["attachment"] = a;
        return j;
    };
    // The slot order is the drawing order from back to front: quills behind everything, the right
    // arm over the body, the cap on top. The cap slot starts empty, so it shows only where an
    // animation attaches it.
    s["slots"] = {slot("quills", "quills", "quills"), slot("foot_l", "foot_l", "foot"), slot("foot_r", "foot_r", "foot"),
                  slot("arm_l", "arm_l", "arm"),      slot("body", "body", "body"),     slot("head", "head", "head"),
                  slot("eyes", "eyes", "eyes_open"),  slot("mouth", "mouth", "mouth_smile"),
                  slot("arm_r", "arm_r", "arm"),      slot("cap", "cap", nullptr)};
    // Takes the size from parts() so that it agrees with the atlas; an unknown name yields a JSON
    // null.
    auto region = [](const char* n, float x, float y, float rot = 0) {
        for (const Part& p : parts())
            if (std::string(p.name) == n) return json{{"x", x}, {"y", y}, {"rotation", rot}, {"width", p.w}, {"height", p.h}};
        return json();
    };
    json& d = s["skins"]["default"];
    d["quills"]["quills"] = region("quills", 0, 0);
    d["foot_l"]["foot"] = region("foot", 0, 0);
    d["foot_r"]["foot"] = region("foot", 0, 0);
    // Arms hang down from the shoulder.
    d["arm_l"]["arm"] = region("arm", 0, -30, 0);
    d["arm_r"]["arm"] = region("arm", 0, -30, 0);
    d["body"]["body"] = region("body", 0, 0);
    d["head"]["head"] = region("head", 0, 0);
    d["eyes"]["eyes_open"] = region("eyes_open", 0, 0);
    d["eyes"]["eyes_closed"] = region("eyes_closed", 0, 0);
    d["mouth"]["mouth_smile"] = region("mouth_smile", 0, 0);
    // The open mouth's box is 10 taller. Lowering it by 4 puts its top at 20 - 4 = 16 against 15
    // for the smile, so the oval above the mouth barely moves on a swap.
    d["mouth"]["mouth_open"] = region("mouth_open", 0, -4);
    d["cap"]["nightcap"] = region("nightcap", 0, 0, -12);
    s["animations"] = animations();
    return s;
}

// The whole mascot standing, for still pictures: the parts placed as in the set-up pose.
void drawStanding(Canvas& c, float cx, float baseY, float scale, bool night) {
    struct At {
        const char* part;
        float x, y;
    };
    // Centres in the pose's coordinates (y up from the feet).
    const At pose[] = {{"quills", 0, 205}, {"foot", -42, 18}, {"foot", 42, 18}, {"arm", -78, 80}, {"body", 0, 100},
                       {"head", 0, 185},   {"eyes_open", 0, 191}, {"mouth_smile", 0, 151}, {"arm", 78, 80}};
    // Paints in table order, which matches the skeleton's slots. The coordinates are the bone
    // chains summed by hand (head 100 + 85 = 185), so a change to the bones has to be repeated
    // there.
    for (const At& at : pose) {
        for (const Part& p : parts()) {
            if (std::string(p.name) != at.part) continue;
            Canvas piece(p.w, p.h);
            p.draw(piece, 0, 0);
            const float w = p.w * scale, h = p.h * scale;
            // Turns a centre measured upwards into a top-left corner measured downwards. With
            // scale 0.7 and baseY 246 the head's centre is at 246 - 129.5 = 116.5 and its top at
            // 64.
            const float x0 = cx + at.x * scale - w / 2, y0 = baseY - at.y * scale - h / 2;
            c.fill(rect(x0, y0, w, h), [&](float x, float y) {
                // Maps the position back to an unscaled pixel; the clamp catches samples just
                // outside the box, which can occur because x0 and y0 are fractional.
                const int sx = std::clamp(int((x - x0) / scale), 0, p.w - 1), sy = std::clamp(int((y - y0) / scale), 0, p.h - 1);
                return piece.at(sx, sy);
            });
        }
    }
    if (night) {
        Canvas cap(120, 110);
        nightcap(cap, 0, 0);
        // The cap bone's place, 10 across and 100 + 85 + 78 = 263 up, less half of the 120 × 110
        // picture.
        const float x0 = cx + 10 * scale - 60 * scale, y0 = baseY - 263 * scale - 55 * scale;
        c.fill(rect(x0, y0, 120 * scale, 110 * scale), [&](float x, float y) {
            return cap.at(std::clamp(int((x - x0) / scale), 0, 119), std::clamp(int((y - y0) / scale), 0, 109));
        });
    }
}

}  // namespace

ASSET_FILES(mascot) {
    // One layout drives both the drawing and the atlas text, which keeps the listed coordinates on
    // the right pixels.
    const std::vector<Placed> layout = pageLayout();
    Canvas page(512, 512);
    std::string atlas = "mr_quillo.png\nsize: 512,512\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
    for (const Placed& p : layout) {
        p.part->draw(page, float(p.x), float(p.y));
        atlas += std::string(p.part->name) + "\n  rotate: false\n  xy: " + std::to_string(p.x) + ", " + std::to_string(p.y) +
                 "\n  size: " + std::to_string(p.part->w) + ", " + std::to_string(p.part->h) + "\n  orig: " +
                 std::to_string(p.part->w) + ", " + std::to_string(p.part->h) + "\n  offset: 0, 0\n  index: -1\n";
    }
    // Stops at the first failure, so the files after it are not written.
    return savePng(page, dir + "/spine/mr_quillo.png") && saveText(atlas, dir + "/spine/mr_quillo.atlas") &&
           saveText(skeleton().dump(1) + "\n", dir + "/spine/mr_quillo.json");
}

ASSET_FRAMES(mascot_pictures, assets::Sheet::kUi) {
    // The how-to-play pages show the mascot beside each tip.
    for (int i = 1; i <= 3; ++i)
        out.push_back({"how_to_play/p" + std::to_string(i) + "_mr_quillo.png", 160, 200,
                       [i, &p](Canvas& c) { drawStanding(c, 80, 196, 0.55f - 0.02f * i, p.dark); }});
    // A dark palette selects the night cap. Its top is 263 + 55 = 318 up, or about 223 px at scale
    // 0.7, which fits above the base line at 246.
    out.push_back({"common/mr_quillo.png", 200, 250, [&p](Canvas& c) { drawStanding(c, 100, 246, 0.7f, p.dark); }});
}
