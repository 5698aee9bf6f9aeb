// Signed-distance shapes, the compositing canvas and the stroke letters of the asset builder.
#include "tools/build_assets/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace assets {
namespace {

// Builds shapes as signed-distance functions and paints them, antialiased, onto a float canvas. A
// shape pairs a function, negative inside and positive outside, with a box that bounds the pixels
// to visit; combining shapes combines both. Canvas::fill turns the distance at a pixel centre into
// coverage and blends the paint with it. Text takes the same path: letters are polylines and arcs
// in a unit-high box, scaled, thickened and united into one shape. Pixels are held premultiplied
// by alpha, and only at() and set() convert from and to plain 8-bit colours.
constexpr float kPi = 3.14159265358979f;

// Projects the point onto the segment and clamps to its ends. For the segment (0,0) to (10,0) and
// the point (13,4), u is 1.3, clamped to 1, and the distance is 5. A segment of no length counts
// as a point.
float segDist(float px, float py, float ax, float ay, float bx, float by) {
    const float vx = bx - ax, vy = by - ay;
    const float len = vx * vx + vy * vy;
    const float u = len > 0 ? std::clamp(((px - ax) * vx + (py - ay) * vy) / len, 0.0f, 1.0f) : 0.0f;
    return std::hypot(px - (ax + u * vx), py - (ay + u * vy));
}

// The box must enclose the shape, because fill() and erase() look no further than about one pixel
// outside it.
Shape boxed(std::function<float(float, float)> d, float x0, float y0, float x1, float y1) {
    return Shape{std::move(d), x0, y0, x1, y1};
}

// Clamps before rounding, so slight overshoot from float arithmetic cannot wrap around in the
// byte.
uint8_t byte(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

Rgba alpha(Rgba c, uint8_t a) { return {c.r, c.g, c.b, a}; }

// Blends the four channels, alpha included, without weighting colour by alpha. t must stay within
// 0 to 1, or the byte conversion can wrap; 200 to 100 at 0.25 gives 175.
Rgba mix(Rgba a, Rgba b, float t) {
    auto m = [t](uint8_t x, uint8_t y) { return uint8_t(std::lround(x + (y - x) * t)); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// The weights add up to 1, so white stays 255 and greys keep their value; alpha is kept.
Rgba grey(Rgba c) {
    const uint8_t l = uint8_t(std::lround(0.3 * c.r + 0.59 * c.g + 0.11 * c.b));
    return {l, l, l, c.a};
}

// With alpha the order is alpha, red, green, blue, so opaque red is "#FFFF0000".
std::string toHex(Rgba c, bool withAlpha) {
    char buf[16];
    if (withAlpha)
        std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", c.a, c.r, c.g, c.b);
    else
        std::snprintf(buf, sizeof buf, "#%02X%02X%02X", c.r, c.g, c.b);
    return buf;
}

Shape circle(float cx, float cy, float r) {
    return boxed([=](float x, float y) { return std::hypot(x - cx, y - cy) - r; }, cx - r, cy - r, cx + r, cy + r);
}

Shape ellipse(float cx, float cy, float rx, float ry) {
    // Distance scaled by the smaller radius: good enough at the edge for antialiasing.
    const float m = std::min(rx, ry);
    // The value is exact on the edge but too small along the longer axis: with radii 10 and 5, a
    // point 2 beyond the long end gives 1.
    return boxed([=](float x, float y) { return (std::hypot((x - cx) / rx, (y - cy) / ry) - 1.0f) * m; }, cx - rx,
                 cy - ry, cx + rx, cy + ry);
}

// A box with corners of radius r, made from an inner box smaller by r on each side. r must not
// exceed half the shorter side, or hw or hh turns negative.
Shape rect(float x, float y, float w, float h, float r) {
    const float cx = x + w / 2, cy = y + h / 2, hw = w / 2 - r, hh = h / 2 - r;
    return boxed(
        [=](float px, float py) {
            const float qx = std::abs(px - cx) - hw, qy = std::abs(py - cy) - hh;
            // The first term measures outside the inner box and the second inside it. For a 20 by
            // 10 box with r = 2, hw is 8 and hh is 3: the centre gives -3 - 2 = -5, and a point 2
            // to the right of the box gives 4 - 2 = 2.
            return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
        },
        x, y, x + w, y + h);
}

// t is half the thickness, and the ends are round because the distance is taken to the segment's
// end points.
Shape line(float ax, float ay, float bx, float by, float t) {
    return boxed([=](float x, float y) { return segDist(x, y, ax, ay, bx, by) - t; }, std::min(ax, bx) - t,
                 std::min(ay, by) - t, std::max(ax, bx) + t, std::max(ay, by) + t);
}

// The points are copied into the function, which may outlive the caller's list. Taking the minimum
// over the segments gives round joints.
Shape polyline(const std::vector<std::pair<float, float>>& pts, float t) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (auto [x, y] : pts) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
    return boxed(
        [pts, t](float x, float y) {
            float d = 1e9f;
            for (size_t i = 1; i < pts.size(); ++i)
                d = std::min(d, segDist(x, y, pts[i - 1].first, pts[i - 1].second, pts[i].first, pts[i].second));
            // One point has no segment, so it becomes a dot of radius t; the glyphs use this for
            // the dots of ':' and '!'.
            if (pts.size() == 1) d = std::hypot(x - pts[0].first, y - pts[0].second);
            return d - t;
        },
        x0 - t, y0 - t, x1 + t, y1 + t);
}

// Angles are in degrees, and with y running downwards, growing angles turn clockwise. a1 may be
// below a0 or beyond 360.
Shape arc(float cx, float cy, float r, float a0, float a1, float t) {
    std::vector<std::pair<float, float>> pts;
    // About one straight piece per 8 degrees and at least four: a quarter circle gets 11.
    const int n = std::max(4, int(std::abs(a1 - a0) / 8));
    for (int i = 0; i <= n; ++i) {
        const float a = (a0 + (a1 - a0) * i / n) * kPi / 180;
        pts.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    return polyline(pts, t);
}

// The outline closes itself from the last point to the first. The distance to the nearest edge
// gives the size, and an even-odd test gives the sign.
Shape polygon(const std::vector<std::pair<float, float>>& pts) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (auto [x, y] : pts) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
    return boxed(
        [pts](float x, float y) {
            float d = 1e9f;
            bool inside = false;
            // j trails i by one and starts at the last point, which adds the closing edge.
            for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                const auto [xi, yi] = pts[i];
                const auto [xj, yj] = pts[j];
                d = std::min(d, segDist(x, y, xi, yi, xj, yj));
                // Flips for each edge crossed by a ray to the right. Comparing with > on both ends
                // counts a shared corner once and skips level edges, so the division never meets a
                // zero height.
                if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
            }
            return inside ? -d : d;
        },
        x0, y0, x1, y1);
}

// Outer and inner corners alternate, starting with an outer one at the top; for n = 5 the step is
// 36 degrees.
Shape star(float cx, float cy, float ro, float ri, int n) {
    std::vector<std::pair<float, float>> pts;
    for (int i = 0; i < 2 * n; ++i) {
        const float a = -kPi / 2 + i * kPi / n, r = i % 2 ? ri : ro;
        pts.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    return polygon(pts);
}

// The corners are drawn in by round and the polygon is then grown by it, so the rounded tips still
// reach exactly r from the centre.
Shape ngon(float cx, float cy, float r, int n, float round) {
    std::vector<std::pair<float, float>> pts;
    for (int i = 0; i < n; ++i) {
        const float a = -kPi / 2 + i * 2 * kPi / n;
        pts.emplace_back(cx + (r - round) * std::cos(a), cy + (r - round) * std::sin(a));
    }
    return grow(polygon(pts), round);
}

Shape heart(float cx, float cy, float r) {
    const float s = r * 0.55f;
    Shape lobes = unite(circle(cx - s * 0.82f, cy - s * 0.35f, s), circle(cx + s * 0.82f, cy - s * 0.35f, s));
    Shape tip = polygon({{cx - s * 1.68f, cy - s * 0.05f}, {cx + s * 1.68f, cy - s * 0.05f}, {cx, cy + r * 1.05f}});
    return unite(lobes, tip);
}

// The smaller distance wins, so a point inside either shape is inside the result; the box spans
// both. The captures keep only the two distance functions.
Shape unite(Shape a, Shape b) {
    return boxed([a = a.d, b = b.d](float x, float y) { return std::min(a(x, y), b(x, y)); }, std::min(a.x0, b.x0),
                 std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1));
}

// Negating b's distance swaps its inside and outside. The box of a is enough, since cutting cannot
// extend a shape.
Shape subtract(Shape a, Shape b) {
    return boxed([a = a.d, b = b.d](float x, float y) { return std::max(a(x, y), -b(x, y)); }, a.x0, a.y0, a.x1, a.y1);
}

// The box is the overlap of the two. For shapes far apart it comes out inverted, and the fill
// loops then visit no pixel.
Shape intersect(Shape a, Shape b) {
    return boxed([a = a.d, b = b.d](float x, float y) { return std::max(a(x, y), b(x, y)); }, std::max(a.x0, b.x0),
                 std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1));
}

// Turns the edge into a band reaching t to either side, 2t thick in total, so the box grows by t
// as well.
Shape outline(Shape a, float t) {
    return boxed([d = a.d, t](float x, float y) { return std::abs(d(x, y)) - t; }, a.x0 - t, a.y0 - t, a.x1 + t,
                 a.y1 + t);
}

// Moves the edge outwards by g, which rounds outer corners when the distance is exact; a negative
// g shrinks the shape.
Shape grow(Shape a, float g) {
    return boxed([d = a.d, g](float x, float y) { return d(x, y) - g; }, a.x0 - g, a.y0 - g, a.x1 + g, a.y1 + g);
}

// Four floats per pixel, starting at zero, which is fully transparent. Widening w first keeps the
// product from overflowing int.
Canvas::Canvas(int w, int h) : w_(w), h_(h), px_(size_t(w) * h * 4, 0.0f) {}

void Canvas::fill(const Shape& s, Rgba c) {
    fill(s, [c](float, float) { return c; });
}

// paint is asked for a colour at pixel centres, in canvas coordinates, and only where the shape
// covers something.
void Canvas::fill(const Shape& s, const std::function<Rgba(float, float)>& paint) {
    // The box is widened by a pixel for the soft edge and clipped to the canvas, so shapes may
    // hang over its sides.
    const int x0 = std::max(0, int(std::floor(s.x0)) - 1), y0 = std::max(0, int(std::floor(s.y0)) - 1);
    const int x1 = std::min(w_, int(std::ceil(s.x1)) + 1), y1 = std::min(h_, int(std::ceil(s.y1)) + 1);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            // A centre on the edge is half covered; from half a pixel inside it is fully covered,
            // from half a pixel outside not at all.
            const float cov = std::clamp(0.5f - s.d(px, py), 0.0f, 1.0f);
            if (cov <= 0) continue;
            const Rgba c = paint(px, py);
            const float a = c.a / 255.0f * cov;
            float* p = &px_[(size_t(y) * w_ + x) * 4];
            // Source-over blending on premultiplied values: the new colour is weighted by a and
            // the old one by what a leaves. Opaque white at half coverage over opaque black gives
            // 0.5 in the colour channels and alpha 1.
            p[0] = c.r / 255.0f * a + p[0] * (1 - a);
            p[1] = c.g / 255.0f * a + p[1] * (1 - a);
            p[2] = c.b / 255.0f * a + p[2] * (1 - a);
            p[3] = a + p[3] * (1 - a);
        }
    }
}

void Canvas::erase(const Shape& s) {
    const int x0 = std::max(0, int(std::floor(s.x0)) - 1), y0 = std::max(0, int(std::floor(s.y0)) - 1);
    const int x1 = std::min(w_, int(std::ceil(s.x1)) + 1), y1 = std::min(h_, int(std::ceil(s.y1)) + 1);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const float cov = std::clamp(0.5f - s.d(x + 0.5f, y + 0.5f), 0.0f, 1.0f);
            float* p = &px_[(size_t(y) * w_ + x) * 4];
            // Colour and alpha shrink by the same factor, so what remains keeps its hue; scaling
            // alpha alone would brighten it in at().
            for (int i = 0; i < 4; ++i) p[i] *= 1 - cov;
        }
    }
}

// Lays src over this canvas with its top left corner at (ox, oy); pixels that fall outside are
// skipped, so offsets may be negative.
void Canvas::draw(const Canvas& src, int ox, int oy) {
    for (int y = 0; y < src.h_; ++y) {
        for (int x = 0; x < src.w_; ++x) {
            const int tx = ox + x, ty = oy + y;
            if (tx < 0 || ty < 0 || tx >= w_ || ty >= h_) continue;
            const float* s = &src.px_[(size_t(y) * src.w_ + x) * 4];
            float* p = &px_[(size_t(ty) * w_ + tx) * 4];
            // s is premultiplied already, so it is added without weighting by its own alpha again.
            for (int i = 0; i < 4; ++i) p[i] = s[i] + p[i] * (1 - s[3]);
        }
    }
}

// f receives and returns plain 8-bit colours, so a pass rounds the stored values even when f
// changes nothing.
void Canvas::map(const std::function<Rgba(Rgba)>& f) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) set(x, y, f(at(x, y)));
}

// Divides the colour by alpha to undo the premultiplying; an empty pixel has nothing to divide by
// and returns zeros. x and y must lie within the canvas.
Rgba Canvas::at(int x, int y) const {
    const float* p = &px_[(size_t(y) * w_ + x) * 4];
    if (p[3] <= 0) return {0, 0, 0, 0};
    return {byte(p[0] / p[3]), byte(p[1] / p[3]), byte(p[2] / p[3]), byte(p[3])};
}

// Replaces the pixel instead of blending, so a transparent colour clears it.
void Canvas::set(int x, int y, Rgba c) {
    float* p = &px_[(size_t(y) * w_ + x) * 4];
    const float a = c.a / 255.0f;
    p[0] = c.r / 255.0f * a, p[1] = c.g / 255.0f * a, p[2] = c.b / 255.0f * a, p[3] = a;
}

// ---- stroke letters ----
namespace {

// One glyph in a box 1 unit high; strokes are polylines, arcs are written as 'A' entries.
struct Stroke {
    // Selects which fields count: the points for a polyline, or the centre, radii and angles for
    // an arc.
    bool isArc = false;
    std::vector<std::pair<float, float>> pts;  // polyline
    float cx = 0, cy = 0, rx = 0, ry = 0, a0 = 0, a1 = 0;
};
struct Glyph {
    // A fraction of the letter height, without the gap to the next letter.
    float width = 0.56f;
    std::vector<Stroke> strokes;
};

// Shorthands for the table below: P makes a polyline, or a dot from a single point; A is an arc of
// a circle, A2 of an ellipse, and E a full ellipse.
Stroke P(std::vector<std::pair<float, float>> pts) { return Stroke{false, std::move(pts)}; }
Stroke A(float cx, float cy, float r, float a0, float a1) { return Stroke{true, {}, cx, cy, r, r, a0, a1}; }
Stroke A2(float cx, float cy, float rx, float ry, float a0, float a1) { return Stroke{true, {}, cx, cy, rx, ry, a0, a1}; }
Stroke E(float cx, float cy, float rx, float ry) { return Stroke{true, {}, cx, cy, rx, ry, 0, 360}; }

// Coordinates run from 0 at the top to 1 at the bottom. Arc angles may pass 360 to go over the
// top: the '2' sweeps from 190 to 395 and ends at about (0.485, 0.413), where its next stroke
// begins. In the 'S' the upper arc runs backwards from 330 to 90.
const std::map<char, Glyph>& glyphs() {
    // Built on first use and then shared. Letters are capitals, apart from 'x', which is a smaller
    // sign of its own.
    static const std::map<char, Glyph> g = {
        {'0', {0.56f, {E(0.28f, 0.5f, 0.26f, 0.48f)}}},
        {'1', {0.40f, {P({{0.08f, 0.2f}, {0.28f, 0.02f}, {0.28f, 0.98f}})}}},
        {'2', {0.56f, {A(0.28f, 0.27f, 0.25f, 190, 395), P({{0.487f, 0.413f}, {0.03f, 0.98f}, {0.54f, 0.98f}})}}},
        {'3', {0.56f, {A(0.28f, 0.25f, 0.23f, 200, 450), A(0.28f, 0.73f, 0.25f, 270, 520)}}},
        {'4', {0.58f, {P({{0.42f, 0.98f}, {0.42f, 0.02f}, {0.02f, 0.68f}, {0.56f, 0.68f}})}}},
        {'5', {0.56f, {P({{0.50f, 0.02f}, {0.11f, 0.02f}, {0.08f, 0.45f}}), A(0.28f, 0.68f, 0.27f, 232, 505)}}},
        {'6', {0.56f, {E(0.28f, 0.71f, 0.26f, 0.27f), P({{0.46f, 0.02f}, {0.05f, 0.64f}})}}},
        {'7', {0.56f, {P({{0.02f, 0.02f}, {0.54f, 0.02f}, {0.18f, 0.98f}})}}},
        {'8', {0.56f, {E(0.28f, 0.26f, 0.22f, 0.24f), E(0.28f, 0.73f, 0.26f, 0.25f)}}},
        {'9', {0.56f, {E(0.28f, 0.29f, 0.26f, 0.27f), P({{0.51f, 0.36f}, {0.10f, 0.98f}})}}},
        {'A', {0.62f, {P({{0.02f, 0.98f}, {0.31f, 0.02f}, {0.60f, 0.98f}}), P({{0.13f, 0.64f}, {0.49f, 0.64f}})}}},
        {'B', {0.56f, {P({{0.05f, 0.5f}, {0.05f, 0.02f}, {0.30f, 0.02f}}), A(0.30f, 0.26f, 0.24f, 270, 450),
                       P({{0.05f, 0.5f}, {0.05f, 0.98f}, {0.30f, 0.98f}}), A(0.30f, 0.74f, 0.24f, 270, 450),
                       P({{0.05f, 0.5f}, {0.30f, 0.5f}})}}},
        {'C', {0.56f, {A2(0.32f, 0.5f, 0.30f, 0.48f, 50, 310)}}},
        {'D', {0.58f, {P({{0.27f, 0.02f}, {0.05f, 0.02f}, {0.05f, 0.98f}, {0.27f, 0.98f}}),
                       A2(0.27f, 0.5f, 0.27f, 0.48f, 270, 450)}}},
        {'E', {0.50f, {P({{0.48f, 0.02f}, {0.05f, 0.02f}, {0.05f, 0.98f}, {0.48f, 0.98f}}),
                       P({{0.05f, 0.5f}, {0.40f, 0.5f}})}}},
        {'F', {0.48f, {P({{0.48f, 0.02f}, {0.05f, 0.02f}, {0.05f, 0.98f}}), P({{0.05f, 0.5f}, {0.40f, 0.5f}})}}},
        {'G', {0.60f, {A2(0.32f, 0.5f, 0.30f, 0.48f, 40, 320), P({{0.32f, 0.55f}, {0.56f, 0.55f}, {0.56f, 0.8f}})}}},
        {'H', {0.56f, {P({{0.05f, 0.02f}, {0.05f, 0.98f}}), P({{0.51f, 0.02f}, {0.51f, 0.98f}}),
                       P({{0.05f, 0.5f}, {0.51f, 0.5f}})}}},
        {'I', {0.20f, {P({{0.10f, 0.02f}, {0.10f, 0.98f}})}}},
        {'K', {0.56f, {P({{0.05f, 0.02f}, {0.05f, 0.98f}}), P({{0.52f, 0.02f}, {0.05f, 0.6f}}),
                       P({{0.2f, 0.45f}, {0.54f, 0.98f}})}}},
        {'L', {0.48f, {P({{0.05f, 0.02f}, {0.05f, 0.98f}, {0.46f, 0.98f}})}}},
        {'M', {0.70f, {P({{0.05f, 0.98f}, {0.05f, 0.02f}, {0.35f, 0.6f}, {0.65f, 0.02f}, {0.65f, 0.98f}})}}},
        {'N', {0.58f, {P({{0.05f, 0.98f}, {0.05f, 0.02f}, {0.53f, 0.98f}, {0.53f, 0.02f}})}}},
        {'O', {0.64f, {E(0.32f, 0.5f, 0.30f, 0.48f)}}},
        {'P', {0.54f, {P({{0.05f, 0.98f}, {0.05f, 0.02f}, {0.28f, 0.02f}}), A(0.28f, 0.28f, 0.26f, 270, 450),
                       P({{0.28f, 0.54f}, {0.05f, 0.54f}})}}},
        {'R', {0.56f, {P({{0.05f, 0.98f}, {0.05f, 0.02f}, {0.28f, 0.02f}}), A(0.28f, 0.28f, 0.26f, 270, 450),
                       P({{0.28f, 0.54f}, {0.05f, 0.54f}}), P({{0.30f, 0.54f}, {0.54f, 0.98f}})}}},
        {'S', {0.54f, {A(0.27f, 0.26f, 0.24f, 330, 90), A(0.28f, 0.74f, 0.25f, 270, 510)}}},
        {'T', {0.56f, {P({{0.02f, 0.02f}, {0.54f, 0.02f}}), P({{0.28f, 0.02f}, {0.28f, 0.98f}})}}},
        {'U', {0.56f, {P({{0.05f, 0.02f}, {0.05f, 0.70f}}), A(0.28f, 0.70f, 0.23f, 180, 0),
                       P({{0.51f, 0.70f}, {0.51f, 0.02f}})}}},
        {'V', {0.60f, {P({{0.02f, 0.02f}, {0.30f, 0.98f}, {0.58f, 0.02f}})}}},
        {'W', {0.80f, {P({{0.02f, 0.02f}, {0.20f, 0.98f}, {0.40f, 0.3f}, {0.60f, 0.98f}, {0.78f, 0.02f}})}}},
        {'X', {0.56f, {P({{0.03f, 0.02f}, {0.53f, 0.98f}}), P({{0.53f, 0.02f}, {0.03f, 0.98f}})}}},
        {'Y', {0.56f, {P({{0.02f, 0.02f}, {0.28f, 0.5f}, {0.54f, 0.02f}}), P({{0.28f, 0.5f}, {0.28f, 0.98f}})}}},
        {'Z', {0.54f, {P({{0.03f, 0.02f}, {0.51f, 0.02f}, {0.03f, 0.98f}, {0.51f, 0.98f}})}}},
        {'+', {0.56f, {P({{0.05f, 0.5f}, {0.51f, 0.5f}}), P({{0.28f, 0.27f}, {0.28f, 0.73f}})}}},
        {'-', {0.40f, {P({{0.05f, 0.5f}, {0.35f, 0.5f}})}}},
        {'x', {0.50f, {P({{0.08f, 0.38f}, {0.42f, 0.92f}}), P({{0.42f, 0.38f}, {0.08f, 0.92f}})}}},
        {'?', {0.52f, {A(0.26f, 0.27f, 0.24f, 190, 420), P({{0.35f, 0.49f}, {0.26f, 0.56f}, {0.26f, 0.70f}}),
                       P({{0.26f, 0.95f}})}}},
        {'!', {0.20f, {P({{0.10f, 0.02f}, {0.10f, 0.68f}}), P({{0.10f, 0.95f}})}}},
        {'%', {0.62f, {E(0.14f, 0.18f, 0.12f, 0.16f), E(0.48f, 0.82f, 0.12f, 0.16f), P({{0.52f, 0.02f}, {0.10f, 0.98f}})}}},
        {':', {0.20f, {P({{0.10f, 0.3f}}), P({{0.10f, 0.9f}})}}},
        {'/', {0.40f, {P({{0.36f, 0.02f}, {0.04f, 0.98f}})}}},
        {' ', {0.36f, {}}},
    };
    return g;
}

}  // namespace

// Adds the gap of 0.16 h between letters but not after the last: "10" at height 100 is 40 + 16 +
// 56 = 112. The stroke thickness is not included.
float textWidth(const std::string& s, float h) {
    float w = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        auto it = glyphs().find(s[i]);
        // A character without a glyph counts as 0.5 wide; with the gap this is the 0.66 that
        // text() advances for it, and the two must agree or centred text shifts.
        w += (it == glyphs().end() ? 0.5f : it->second.width) * h;
        if (i + 1 < s.size()) w += 0.16f * h;
    }
    return w;
}

// (x, y) is the top left of the first letter's box. t is half the stroke thickness in canvas units
// and does not scale with h, so heavy strokes can reach beyond the box.
Shape text(const std::string& s, float x, float y, float h, float t) {
    std::vector<Shape> parts;
    float pen = x;
    for (char ch : s) {
        auto it = glyphs().find(ch);
        if (it == glyphs().end()) {
            pen += 0.66f * h;
            continue;
        }
        for (const Stroke& st : it->second.strokes) {
            if (!st.isArc) {
                std::vector<std::pair<float, float>> pts;
                for (auto [px, py] : st.pts) pts.emplace_back(pen + px * h, y + py * h);
                parts.push_back(polyline(pts, t));
            } else {
                std::vector<std::pair<float, float>> pts;
                // About one piece per 9 degrees and at least eight, so a full ellipse gets 40.
                const int n = std::max(8, int(std::abs(st.a1 - st.a0) / 9));
                for (int i = 0; i <= n; ++i) {
                    const float a = (st.a0 + (st.a1 - st.a0) * i / n) * kPi / 180;
                    pts.emplace_back(pen + (st.cx + st.rx * std::cos(a)) * h, y + (st.cy + st.ry * std::sin(a)) * h);
                }
                parts.push_back(polyline(pts, t));
            }
        }
        // The same gap follows the last letter too, but nothing is drawn after it, so the shape's
        // box is unaffected.
        pen += (it->second.width + 0.16f) * h;
    }
    // An empty string or one of spaces has no strokes; the constant large distance makes fill()
    // paint nothing, and parts[0] below needs an entry.
    if (parts.empty()) return Shape{[](float, float) { return 1e9f; }, 0, 0, 0, 0};
    Shape all = parts[0];
    // Each step wraps the union so far, so one distance query runs through the strokes of the
    // whole string; long texts cost more per pixel.
    for (size_t i = 1; i < parts.size(); ++i) all = unite(all, parts[i]);
    return all;
}

// Centres the letter boxes on (cx, cy); the stroke thickness is left out of both measures.
Shape textCentred(const std::string& s, float cx, float cy, float h, float t) {
    return text(s, cx - textWidth(s, h) / 2, cy - h / 2, h, t);
}

}  // namespace assets
