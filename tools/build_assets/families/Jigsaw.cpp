// Jigsaw pieces of the event photos. Each frame is 420 × 420 around a 300 × 300 body; tabs stick
// out of the body and blanks cut into it. The sides follow one rule over the whole grid: a piece
// whose row + column is even has tabs on its top and bottom and blanks on its left and right, an
// odd piece the opposite. The four shapes are drawn so that the turns and flips the pieces get
// (corner, two edges, interior) give exactly that, so neighbours always interlock.
#include <cmath>
#include <string>

#include "tools/build_assets/Recipes.h"

namespace {

using namespace assets;

constexpr float kFrame = 420, kBody = 300, kMargin = (kFrame - kBody) / 2;
constexpr float kKnob = 34, kKnobOut = 22, kNeck = 20;

enum Side { kFlat, kTab, kBlank };
struct Sides {
    Side top, right, bottom, left;
};

// The knob and neck that sit on one side, bulging outwards (dir = +1) or inwards (dir = -1).
Shape knob(int side, float dir) {
    const float m = kMargin, c = kFrame / 2, e0 = m, e1 = m + kBody;
    // Edge line and outward normal of each side: 0 top, 1 right, 2 bottom, 3 left.
    float ex = 0, ey = 0, nx = 0, ny = 0;
    switch (side) {
        case 0: ex = c, ey = e0, nx = 0, ny = -1; break;
        case 1: ex = e1, ey = c, nx = 1, ny = 0; break;
        case 2: ex = c, ey = e1, nx = 0, ny = 1; break;
        default: ex = e0, ey = c, nx = -1, ny = 0; break;
    }
    const float kx = ex + nx * kKnobOut * dir, ky = ey + ny * kKnobOut * dir;
    const float tx = -ny, ty = nx;  // along the edge
    // The neck runs from a little inside the edge (for tabs) or outside it (for blanks) to the knob.
    const float sx = ex - nx * 4 * dir, sy = ey - ny * 4 * dir;
    Shape neck = polygon({{sx + tx * kNeck, sy + ty * kNeck}, {kx + tx * kNeck, ky + ty * kNeck},
                          {kx - tx * kNeck, ky - ty * kNeck}, {sx - tx * kNeck, sy - ty * kNeck}});
    return unite(circle(kx, ky, kKnob), neck);
}

Shape pieceShape(Sides s) {
    Shape body = rect(kMargin, kMargin, kBody, kBody);
    const Side sides[4] = {s.top, s.right, s.bottom, s.left};
    for (int i = 0; i < 4; ++i)
        if (sides[i] == kTab) body = unite(body, knob(i, 1));
    for (int i = 0; i < 4; ++i)
        if (sides[i] == kBlank) body = subtract(body, knob(i, -1));
    return body;
}

// The four shapes unturned: corner (top-left), the two edges (top edge, odd and even column)
// and the interior piece of an even square.
const Sides kShapes[4] = {
    {kFlat, kBlank, kTab, kFlat},   // puzzle_piece_1: corner
    {kFlat, kTab, kBlank, kTab},    // puzzle_piece_2: edge of an odd square
    {kFlat, kBlank, kTab, kBlank},  // puzzle_piece_3: edge of an even square
    {kTab, kBlank, kTab, kBlank},   // puzzle_piece_4: interior
};

// The direction light comes from inside the frame, so that after the piece's turn (variant 1:
// none, 2: −90°, 3: 180°, 4: 90°, clockwise) every piece is lit from the top left on screen.
std::pair<float, float> lightFor(int variant) {
    const float k = 0.7071f;
    switch (variant) {
        case 2: return {-k, k};   // turned −90: screen up-left comes from frame bottom-left
        case 3: return {k, k};    // turned 180
        case 4: return {k, -k};   // turned 90
        default: return {-k, -k};
    }
}

// A band along the inside of the outline, brighter where it faces the light.
void bevel(Canvas& c, const Shape& s, Rgba base, float width, std::pair<float, float> light, uint8_t strength) {
    const Shape band = intersect(s, grow(outline(s, 0.0f), width));
    c.fill(band, [&](float x, float y) {
        const float gx = s.d(x + 1, y) - s.d(x - 1, y), gy = s.d(x, y + 1) - s.d(x, y - 1);
        const float len = std::hypot(gx, gy);
        const float dot = len > 0 ? (gx * light.first + gy * light.second) / len : 0;
        // The outward normal facing the light is bright.
        return alpha(dot > 0 ? mix(base, hex(0xFFFFFF), dot * 0.8f) : mix(base, hex(0x000000), -dot * 0.5f), strength);
    });
}

}  // namespace

ASSET_FRAMES(jigsaw, assets::Sheet::kPieces) {
    for (int i = 0; i < 4; ++i) {
        const std::string base = "puzzle_piece_" + std::to_string(i + 1);
        const Shape shape = pieceShape(kShapes[i]);
        // The bare shape, a stencil for the photo.
        out.push_back({base + ".png", int(kFrame), int(kFrame), [shape](Canvas& c) { c.fill(shape, hex(0xFFFFFF)); }, true});
        // The cover of a level not yet won; see-through enough that the next level's piece,
        // pulsing white beneath its cover, shows.
        out.push_back({base + "_not_done.png", int(kFrame), int(kFrame),
                       [shape, &p](Canvas& c) {
                           c.fill(shape, alpha(p.surface2, p.dark ? 175 : 150));
                           c.fill(circle(kFrame / 2, kFrame / 2, 26), alpha(p.text3, 120));
                           c.fill(outline(circle(kFrame / 2, kFrame / 2, 52), 3), alpha(p.text3, 90));
                           bevel(c, shape, p.dark ? hex(0x3A4256) : hex(0xC9D3E4), 10, lightFor(1), 255);
                       },
                       true});
        // Frames over won levels, one per turn so the light falls the same way on every piece.
        const int variants = i == 3 ? 2 : 4;
        for (int v = 1; v <= variants; ++v) {
            out.push_back({base + "_done_" + std::to_string(v) + ".png", int(kFrame), int(kFrame),
                           [shape, v, &p](Canvas& c) {
                               bevel(c, shape, p.dark ? hex(0x8C96AA) : hex(0xFFFFFF), 7, lightFor(v), 230);
                               c.fill(outline(shape, 1.0f), alpha(hex(0x000000), p.dark ? 140 : 70));
                           },
                           true});
        }
    }
}
