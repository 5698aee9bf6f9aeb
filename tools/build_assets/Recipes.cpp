// Panels, button families and icon pairs.
#include "tools/build_assets/Recipes.h"

namespace assets {

// Turns sizes and colours into frames whose drawing runs later, when the sheet is made. The
// closures capture by value because the arguments are gone by then. buttonFamily() builds its
// states from panelFrame() and iconPair() builds its two from iconFrame(), while shadow() paints
// into a canvas at once.
Frame panelFrame(const std::string& name, int w, int h, float radius, Rgba fill, Rgba border, float borderWidth) {
    return {name, w, h, [=](Canvas& c) {
                c.fill(rect(0, 0, float(w), float(h), radius), borderWidth > 0 ? border : fill);
                // The inner radius shrinks with the inset so both corners share a centre: radius
                // 26 with a border of 2 gives 24 inside.
                if (borderWidth > 0)
                    c.fill(rect(borderWidth, borderWidth, w - 2 * borderWidth, h - 2 * borderWidth, radius - borderWidth), fill);
            }};
}

void buttonFamily(std::vector<Frame>& out, const std::string& base, int w, int h, float radius, Rgba nor, Rgba click,
                  Rgba disable, Rgba border) {
    // A border with alpha 0 gives width 0, which makes panelFrame() skip the border pass.
    const float bw = border.a ? 2.0f : 0.0f;
    out.push_back(panelFrame(base + "_nor.png", w, h, radius, nor, border, bw));
    out.push_back(panelFrame(base + "_click.png", w, h, radius, click, border, bw));
    out.push_back(panelFrame(base + "_disable.png", w, h, radius, disable, alpha(border, border.a / 2), bw));
}

Frame iconFrame(const std::string& name, int size, const std::string& pictogramName, Rgba colour) {
    return {name, size, size, [=](Canvas& c) { c.fill(pictogram(pictogramName, 0, 0, float(size)), colour); }};
}

void iconPair(std::vector<Frame>& out, const std::string& base, int size, const std::string& pictogramName, Rgba nor,
              Rgba click) {
    out.push_back(iconFrame(base + "_nor.png", size, pictogramName, nor));
    out.push_back(iconFrame(base + "_click.png", size, pictogramName, click));
}

void shadow(Canvas& c, float x, float y, float w, float h, float radius, uint8_t strength) {
    // Larger, fainter boxes go first: strength 70 gives alpha 10 at i = 6 and 35 at i = 1. The + 3
    // shifts the shadow down.
    for (int i = 6; i >= 1; --i)
        c.fill(rect(x - i, y - i + 3, w + 2 * i, h + 2 * i, radius + i), hex(0x000000, uint8_t(strength / (i + 1))));
}

}  // namespace assets
