// The how-to-play pages' pictures, one set per theme (res/<theme>/p1_pic.png … p3_pic.png): a
// block, a row and a column of the board with the numbers 1–9.
#include <string>

#include "tools/build_assets/Recipes.h"
#include "tools/build_assets/SheetWriter.h"

namespace {

using namespace assets;

// A 9 × 9 board picture with one unit picked out: 0 a block, 1 a row, 2 a column.
Canvas page(const Palette& p, int unit) {
    const int s = 56, side = 9 * s + 8;
    Canvas c(side, side);
    c.fill(rect(0, 0, float(side), float(side), 12), p.surface);
    const Rgba mark = unit == 0 ? p.orange : unit == 1 ? p.green : p.blue;
    const int digits[9] = {5, 3, 8, 1, 9, 6, 2, 7, 4};
    for (int i = 0; i < 9; ++i) {
        const int x = unit == 0 ? 3 + i % 3 : unit == 1 ? i : 4, y = unit == 0 ? 3 + i / 3 : unit == 1 ? 4 : i;
        c.fill(rect(4.0f + x * s, 4.0f + y * s, float(s), float(s)), alpha(mark, 70));
        c.fill(textCentred(std::to_string(digits[i]), 4.0f + x * s + s / 2.0f, 4.0f + y * s + s / 2.0f, 30, 2.2f), p.text);
    }
    for (int i = 0; i <= 9; ++i) {
        const float w = i % 3 == 0 ? 2.5f : 1.0f;
        const Rgba line = i % 3 == 0 ? p.text2 : p.line;
        c.fill(rect(4.0f + i * s - w / 2, 4, w, 9.0f * s), line);
        c.fill(rect(4, 4.0f + i * s - w / 2, 9.0f * s, w), line);
    }
    return c;
}

}  // namespace

ASSET_FILES(how_to_play_pictures) {
    bool ok = true;
    for (const Palette& p : palettes())
        for (int i = 0; i < 3; ++i)
            ok = savePng(page(p, i), dir + "/res/" + p.name + "/p" + std::to_string(i + 1) + "_pic.png") && ok;
    return ok;
}
