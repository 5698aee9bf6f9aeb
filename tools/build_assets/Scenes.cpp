// Event scenes from plain shapes and gradients.
#include "tools/build_assets/Scenes.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace assets {
namespace {

// Paints small pictures back to front, each shape covering what lies under it, so the order of the
// fills is part of the picture. Positions and sizes are fractions of the target box, which lets
// one scene serve at different sizes. paintScene() picks the painter by number, and the painters
// take their skies from vertical(), which blends two colours by y alone and holds the end colours
// outside its range; its height must not be 0.
std::function<Rgba(float, float)> vertical(Rgba top, Rgba bottom, float y0, float h) {
    return [=](float, float y) { return mix(top, bottom, std::clamp((y - y0) / h, 0.0f, 1.0f)); };
}

void breakfast(Canvas& c, float x, float y, float w, float h) {
    c.fill(rect(x, y, w, h), vertical(hex(0xFFE7A8), hex(0xFFC46B), y, h));
    // The table starts at 0.62 of the height and takes the remaining 0.38, so the two numbers must
    // change together.
    c.fill(rect(x, y + h * 0.62f, w, h * 0.38f), hex(0xC98A4B));
    c.fill(ellipse(x + w * 0.42f, y + h * 0.66f, w * 0.3f, h * 0.12f), hex(0xFFFFFF));
    c.fill(ellipse(x + w * 0.42f, y + h * 0.64f, w * 0.18f, h * 0.07f), hex(0xFFF8EC));
    // Circle radii use the width only, so circles stay round when the box is not square.
    c.fill(circle(x + w * 0.44f, y + h * 0.63f, w * 0.06f), hex(0xF7B21A));
    c.fill(rect(x + w * 0.72f, y + h * 0.45f, w * 0.14f, h * 0.2f, w * 0.02f), hex(0x4E7BD8));
    // The ring's centre lies just right of the cup, whose edge is at 0.86 w, so its left side
    // meets the cup and reads as a handle.
    c.fill(outline(circle(x + w * 0.88f, y + h * 0.54f, w * 0.04f), w * 0.012f), hex(0x4E7BD8));
    c.fill(circle(x + w * 0.2f, y + h * 0.22f, w * 0.1f), hex(0xFFF4C9));
}

void brunch(Canvas& c, float x, float y, float w, float h) {
    c.fill(rect(x, y, w, h), vertical(hex(0xFFD9DE), hex(0xF7A8B8), y, h));
    c.fill(rect(x, y + h * 0.66f, w, h * 0.34f), hex(0x9B6B4E));
    // Drawn from the bottom up, at 0.64, 0.585, 0.53 and 0.475 of the height. The step is smaller
    // than an ellipse's height, so each one overlaps the one below.
    for (int i = 0; i < 4; ++i)
        c.fill(ellipse(x + w * 0.4f, y + h * (0.64f - i * 0.055f), w * 0.2f, h * 0.04f), i % 2 ? hex(0xE2A55A) : hex(0xF2C27B));
    c.fill(rect(x + w * 0.33f, y + h * 0.43f, w * 0.14f, h * 0.03f, h * 0.015f), hex(0xFFF3D6));
    c.fill(polygon({{x + w * 0.36f, y + h * 0.44f}, {x + w * 0.44f, y + h * 0.44f}, {x + w * 0.4f, y + h * 0.52f}}), hex(0xB5542E));
    c.fill(rect(x + w * 0.7f, y + h * 0.5f, w * 0.12f, h * 0.16f, w * 0.02f), hex(0xFFFFFF));
    c.fill(rect(x + w * 0.71f, y + h * 0.52f, w * 0.1f, h * 0.04f), hex(0xF28C28));
    for (int i = 0; i < 3; ++i) c.fill(circle(x + w * (0.15f + 0.08f * i), y + h * 0.6f, w * 0.035f), hex(0xE23E57));
}

void afternoon(Canvas& c, float x, float y, float w, float h) {
    // The gradient ends at 0.6 of the height; below that the bottom colour continues.
    c.fill(rect(x, y, w, h), vertical(hex(0x8ED1FF), hex(0xD8F1FF), y, h * 0.6f));
    c.fill(circle(x + w * 0.78f, y + h * 0.2f, w * 0.09f), hex(0xFFE066));
    c.fill(ellipse(x + w * 0.3f, y + h * 0.95f, w * 0.7f, h * 0.4f), hex(0x6CC26B));
    c.fill(ellipse(x + w * 0.85f, y + h * 1.0f, w * 0.6f, h * 0.38f), hex(0x58AE57));
    // The trunk comes after the hills so its foot shows on the grass, and before the crown, which
    // hides its top.
    c.fill(rect(x + w * 0.18f, y + h * 0.38f, w * 0.04f, h * 0.24f), hex(0x7A5230));
    c.fill(circle(x + w * 0.2f, y + h * 0.34f, w * 0.12f), hex(0x3F9442));
    c.fill(polygon({{x + w * 0.42f, y + h * 0.8f}, {x + w * 0.78f, y + h * 0.76f}, {x + w * 0.84f, y + h * 0.88f}, {x + w * 0.46f, y + h * 0.93f}}),
           hex(0xE5534B));
    c.fill(ellipse(x + w * 0.36f, y + h * 0.16f, w * 0.1f, h * 0.035f), hex(0xFFFFFF));
    c.fill(ellipse(x + w * 0.44f, y + h * 0.14f, w * 0.08f, h * 0.04f), hex(0xFFFFFF));
}

void paris(Canvas& c, float x, float y, float w, float h) {
    c.fill(rect(x, y, w, h), vertical(hex(0x6B5BA8), hex(0xF7A58A), y, h));
    c.fill(circle(x + w * 0.25f, y + h * 0.3f, w * 0.06f), hex(0xFFF0C8));
    const float cx = x + w * 0.55f, top = y + h * 0.12f, base = y + h * 0.88f;
    const Rgba iron = hex(0x3A2E4F);
    c.fill(polygon({{cx - w * 0.02f, top}, {cx + w * 0.02f, top}, {cx + w * 0.07f, y + h * 0.5f}, {cx - w * 0.07f, y + h * 0.5f}}), iron);
    // Starts at 0.48, a little above the upper part's end at 0.5, so no seam shows between the
    // two.
    c.fill(polygon({{cx - w * 0.07f, y + h * 0.48f}, {cx + w * 0.07f, y + h * 0.48f}, {cx + w * 0.22f, base}, {cx - w * 0.22f, base}}), iron);
    c.fill(ellipse(cx, base, w * 0.11f, h * 0.13f), hex(0xF7A58A));
    // The arch is not cut out but painted over the legs in the sky's colour at 85% of the way
    // down, about where the arch stands. A change to the sky colours must be repeated here.
    c.fill(intersect(ellipse(cx, base, w * 0.11f, h * 0.13f), rect(x, y, w, base - y)), mix(hex(0x6B5BA8), hex(0xF7A58A), 0.85f));
    c.fill(rect(cx - w * 0.12f, y + h * 0.62f, w * 0.24f, h * 0.025f), iron);
    // The ground goes last and covers the lower half of the arch ellipse.
    c.fill(rect(x, base, w, y + h - base), hex(0x2E2540));
}

void newYork(Canvas& c, float x, float y, float w, float h) {
    c.fill(rect(x, y, w, h), vertical(hex(0x0F1B3D), hex(0x3A4F8C), y, h));
    for (int i = 0; i < 20; ++i) {
        // The remainders scatter the stars without random numbers, so each run paints the same
        // sky. For i = 3, x is 1.001 - 1 = 0.001 and y is 0.519 - 0.45 = 0.069; y stays in the top
        // 45%.
        const float sx = x + w * std::fmod(i * 0.317f + 0.05f, 1.0f), sy = y + h * std::fmod(i * 0.173f, 0.45f);
        c.fill(circle(sx, sy, w * 0.005f), hex(0xFFFFFF, 200));
    }
    const float heights[] = {0.35f, 0.5f, 0.42f, 0.7f, 0.55f, 0.38f, 0.62f, 0.45f};
    // Eight columns of 0.125 fill the width, so the count, the step and the heights table belong
    // together.
    for (int i = 0; i < 8; ++i) {
        const float bx = x + w * (i * 0.125f), bh = h * heights[i], by = y + h - bh;
        c.fill(rect(bx + w * 0.005f, by, w * 0.115f, bh), i % 2 ? hex(0x1B2447) : hex(0x232E57));
        // One window row per 0.05 of the scene's height, less one: a tower of 0.42 gets 8 - 1 = 7
        // rows. Every fourth window in reading order stays dark, and adding i shifts that pattern
        // from tower to tower.
        for (int r = 0; r < int(bh / (h * 0.05f)) - 1; ++r)
            for (int k = 0; k < 3; ++k)
                if ((r * 3 + k + i) % 4)
                    c.fill(rect(bx + w * (0.02f + k * 0.032f), by + h * (0.03f + r * 0.05f), w * 0.016f, h * 0.022f), hex(0xFFD66B));
        // The spire stands on the tallest tower, index 3 in the table, and must move if the
        // heights do.
        if (i == 3) c.fill(polygon({{bx + w * 0.06f, by - h * 0.12f}, {bx + w * 0.09f, by}, {bx + w * 0.03f, by}}), hex(0x232E57));
    }
}

}  // namespace

void paintScene(Canvas& c, int scene, float x, float y, float w, float h) {
    switch (scene) {
        case 1: breakfast(c, x, y, w, h); break;
        case 2: brunch(c, x, y, w, h); break;
        case 3: afternoon(c, x, y, w, h); break;
        case 4: paris(c, x, y, w, h); break;
        // Scene 5 comes here, and so does any number outside 1 to 4.
        default: newYork(c, x, y, w, h); break;
    }
}

}  // namespace assets
