// The pictograms: simple geometric marks built from the shape functions.
#include "tools/build_assets/Icons.h"

#include <cmath>
#include <functional>
#include <map>

namespace assets {
namespace {

// Builds small marks out of signed-distance shapes, placing each inside a square of side s whose
// top left corner is (x, y). Coordinates are fractions of s, so a mark keeps its proportions at
// any size. A table maps each name to a function that makes a Shape in one piece; the name list is
// taken from the table's keys, and a lookup calls the matching function. Those shapes carry no
// colour, so the caller fills them. The diamond and the cup need several colours, so they paint
// straight onto a Canvas, where later fills cover earlier ones.
constexpr float kPi = 3.14159265358979f;
using Maker = std::function<Shape(float x, float y, float s)>;

// Stands in for a name that isn't in the table. The distance is hugely positive everywhere, which
// means outside, and the box has no area, so filling it leaves the canvas as it was.
Shape empty() {
    return Shape{[](float, float) { return 1e9f; }, 0, 0, 0, 0};
}

// The table is built on the first call and kept until the program ends, so references and
// iterators into it stay valid. The map keeps its keys sorted, and of two entries with the same
// key the first would win and the second be dropped silently.
const std::map<std::string, Maker>& makers() {
    static const std::map<std::string, Maker> m = {
        {"back", [](float x, float y, float s) {
             // This is a half-width, so the stroke is twice as thick: at s = 100 it is 13 pixels
             // wide.
             const float t = s * 0.065f;
             return polyline({{x + s * 0.62f, y + s * 0.2f}, {x + s * 0.32f, y + s * 0.5f}, {x + s * 0.62f, y + s * 0.8f}}, t);
         }},
        {"next", [](float x, float y, float s) {
             const float t = s * 0.065f;
             // Mirrors "back" about the vertical middle: 0.62 becomes 0.38 and 0.32 becomes 0.68.
             // Change the two together or they stop matching as a pair.
             return polyline({{x + s * 0.38f, y + s * 0.2f}, {x + s * 0.68f, y + s * 0.5f}, {x + s * 0.38f, y + s * 0.8f}}, t);
         }},
        {"up", [](float x, float y, float s) {
             const float t = s * 0.065f;
             // "down" is this chevron flipped about the horizontal middle, with 0.62 and 0.32
             // turned into 0.38 and 0.68.
             return polyline({{x + s * 0.2f, y + s * 0.62f}, {x + s * 0.5f, y + s * 0.32f}, {x + s * 0.8f, y + s * 0.62f}}, t);
         }},
        {"down", [](float x, float y, float s) {
             const float t = s * 0.065f;
             return polyline({{x + s * 0.2f, y + s * 0.38f}, {x + s * 0.5f, y + s * 0.68f}, {x + s * 0.8f, y + s * 0.38f}}, t);
         }},
        {"close", [](float x, float y, float s) {
             const float t = s * 0.06f, a = s * 0.25f, b = s * 0.75f;
             return unite(line(x + a, y + a, x + b, y + b, t), line(x + b, y + a, x + a, y + b, t));
         }},
        {"plus", [](float x, float y, float s) {
             const float t = s * 0.07f;
             return unite(line(x + s * 0.5f, y + s * 0.22f, x + s * 0.5f, y + s * 0.78f, t),
                          line(x + s * 0.22f, y + s * 0.5f, x + s * 0.78f, y + s * 0.5f, t));
         }},
        {"check", [](float x, float y, float s) {
             return polyline({{x + s * 0.22f, y + s * 0.52f}, {x + s * 0.42f, y + s * 0.72f}, {x + s * 0.8f, y + s * 0.3f}},
                             s * 0.075f);
         }},
        {"pause", [](float x, float y, float s) {
             return unite(rect(x + s * 0.28f, y + s * 0.22f, s * 0.15f, s * 0.56f, s * 0.04f),
                          rect(x + s * 0.57f, y + s * 0.22f, s * 0.15f, s * 0.56f, s * 0.04f));
         }},
        {"play", [](float x, float y, float s) {
             // Growing pushes the edges outwards, so the upright left side at 0.36 s ends up at
             // 0.33 s.
             return grow(polygon({{x + s * 0.36f, y + s * 0.24f}, {x + s * 0.76f, y + s * 0.5f}, {x + s * 0.36f, y + s * 0.76f}}),
                         s * 0.03f);
         }},
        {"gear", [](float x, float y, float s) {
             const float cx = x + s / 2, cy = y + s / 2;
             // The teeth are round-ended spokes that start at the centre, so they always overlap
             // the disc. With s = 100 a spoke runs 38 pixels and its cap adds 7, so a tooth
             // reaches 45 from the centre, against 30 for the disc.
             Shape teeth = circle(cx, cy, s * 0.3f);
             for (int i = 0; i < 8; ++i) {
                 const float a = i * kPi / 4;
                 teeth = unite(teeth, line(cx, cy, cx + std::cos(a) * s * 0.38f, cy + std::sin(a) * s * 0.38f, s * 0.07f));
             }
             // The hole has to be cut after the loop, since the spokes pass through the centre and
             // would fill it again.
             return subtract(teeth, circle(cx, cy, s * 0.13f));
         }},
        {"chart", [](float x, float y, float s) {
             // The three bars share a baseline at 0.8 s: 0.5 + 0.3, 0.22 + 0.58 and 0.38 + 0.42.
             // To change a bar's height, move its top by the same amount the other way.
             Shape a = rect(x + s * 0.2f, y + s * 0.5f, s * 0.14f, s * 0.3f, s * 0.03f);
             Shape b = rect(x + s * 0.43f, y + s * 0.22f, s * 0.14f, s * 0.58f, s * 0.03f);
             Shape c = rect(x + s * 0.66f, y + s * 0.38f, s * 0.14f, s * 0.42f, s * 0.03f);
             return unite(unite(a, b), c);
         }},
        {"theme", [](float x, float y, float s) {
             // A palette: a disc with a bite and three holes.
             Shape disc = subtract(circle(x + s * 0.5f, y + s * 0.5f, s * 0.34f), circle(x + s * 0.72f, y + s * 0.68f, s * 0.1f));
             // These centres keep the holes closed. The first lies about 0.2 s from the disc's
             // centre, so with its radius it reaches 0.25 s, well within 0.34 s. The bite reaches
             // about 0.38 s and so breaks through the rim.
             for (auto [u, v] : std::vector<std::pair<float, float>>{{0.36f, 0.36f}, {0.56f, 0.3f}, {0.34f, 0.58f}})
                 disc = subtract(disc, circle(x + s * u, y + s * v, s * 0.055f));
             return disc;
         }},
        {"eraser", [](float x, float y, float s) {
             const float t = s * 0.055f;
             // The short flat side at the bottom, from 0.52 s to 0.44 s, lies on the ground line
             // drawn below at the same height of 0.82 s.
             Shape body = polygon({{x + s * 0.2f, y + s * 0.58f}, {x + s * 0.52f, y + s * 0.26f}, {x + s * 0.8f, y + s * 0.54f},
                                   {x + s * 0.52f, y + s * 0.82f}, {x + s * 0.44f, y + s * 0.82f}});
             // The first line divides the body, and both its ends lie on the body's slanted edges,
             // so its round caps merge into the outline.
             return unite(outline(body, t), unite(line(x + s * 0.36f, y + s * 0.42f, x + s * 0.64f, y + s * 0.7f, t),
                                                 line(x + s * 0.44f, y + s * 0.82f, x + s * 0.82f, y + s * 0.82f, t)));
         }},
        {"pencil", [](float x, float y, float s) {
             const float t = s * 0.055f;
             Shape body = polygon({{x + s * 0.66f, y + s * 0.16f}, {x + s * 0.84f, y + s * 0.34f}, {x + s * 0.38f, y + s * 0.8f},
                                   {x + s * 0.16f, y + s * 0.84f}, {x + s * 0.2f, y + s * 0.62f}});
             // The band runs parallel to the blunt end, and its ends lie on the two long edges: x
             // + y is 0.82 along one and 1.18 along the other, in units of s.
             return unite(outline(body, t), line(x + s * 0.56f, y + s * 0.26f, x + s * 0.74f, y + s * 0.44f, t));
         }},
        {"hint", [](float x, float y, float s) {
             // A light bulb.
             const float t = s * 0.055f;
             Shape bulb = outline(circle(x + s * 0.5f, y + s * 0.42f, s * 0.22f), t);
             Shape base = unite(line(x + s * 0.41f, y + s * 0.74f, x + s * 0.59f, y + s * 0.74f, t),
                                line(x + s * 0.44f, y + s * 0.85f, x + s * 0.56f, y + s * 0.85f, t));
             // The cut is made in the ring alone, before the neck is joined. The left neck stroke
             // covers 0.355 to 0.465 s across and the cut starts at 0.4 s, so cutting after the
             // union would slice the neck as well.
             return unite(subtract(bulb, rect(x + s * 0.4f, y + s * 0.6f, s * 0.2f, s * 0.1f)),
                          unite(base, unite(line(x + s * 0.41f, y + s * 0.6f, x + s * 0.41f, y + s * 0.72f, t),
                                            line(x + s * 0.59f, y + s * 0.6f, x + s * 0.59f, y + s * 0.72f, t))));
         }},
        {"new", [](float x, float y, float s) {
             // A page with a plus.
             const float t = s * 0.055f;
             Shape page = outline(rect(x + s * 0.24f, y + s * 0.16f, s * 0.52f, s * 0.68f, s * 0.07f), t);
             return unite(page, unite(line(x + s * 0.5f, y + s * 0.36f, x + s * 0.5f, y + s * 0.64f, t),
                                      line(x + s * 0.36f, y + s * 0.5f, x + s * 0.64f, y + s * 0.5f, t)));
         }},
        {"home", [](float x, float y, float s) {
             // The roof's base at 0.48 s lies below the top of the walls at 0.44 s; this overlap
             // keeps a gap from showing between them.
             Shape roof = polygon({{x + s * 0.5f, y + s * 0.16f}, {x + s * 0.86f, y + s * 0.48f}, {x + s * 0.14f, y + s * 0.48f}});
             Shape body = rect(x + s * 0.24f, y + s * 0.44f, s * 0.52f, s * 0.4f, s * 0.04f);
             // The door ends at 0.86 s, past the bottom of the walls at 0.84 s, so it opens
             // through the lower edge instead of leaving a thin sill.
             return subtract(unite(roof, body), rect(x + s * 0.43f, y + s * 0.6f, s * 0.14f, s * 0.26f, s * 0.03f));
         }},
        {"calendar", [](float x, float y, float s) {
             const float t = s * 0.055f;
             Shape frame = outline(rect(x + s * 0.18f, y + s * 0.22f, s * 0.64f, s * 0.6f, s * 0.08f), t);
             Shape top = rect(x + s * 0.18f, y + s * 0.22f, s * 0.64f, s * 0.14f, s * 0.06f);
             // The rings start above the frame and end inside the solid top band. Being one shape
             // in one colour, they show only where they stick out above the frame.
             Shape rings = unite(line(x + s * 0.36f, y + s * 0.14f, x + s * 0.36f, y + s * 0.28f, t),
                                 line(x + s * 0.64f, y + s * 0.14f, x + s * 0.64f, y + s * 0.28f, t));
             Shape dots = circle(x + s * 0.38f, y + s * 0.55f, s * 0.05f);
             dots = unite(dots, circle(x + s * 0.62f, y + s * 0.55f, s * 0.05f));
             dots = unite(dots, circle(x + s * 0.38f, y + s * 0.7f, s * 0.05f));
             return unite(unite(frame, top), unite(rings, dots));
         }},
        {"me", [](float x, float y, float s) {
             Shape head = circle(x + s * 0.5f, y + s * 0.36f, s * 0.15f);
             // Without the cut at 0.84 s the circle would run down to 1.22 s, outside the icon's
             // square. Its top at 0.58 s leaves a gap below the head, which ends at 0.51 s.
             Shape body = intersect(circle(x + s * 0.5f, y + s * 0.9f, s * 0.32f), rect(x, y, s, s * 0.84f));
             return unite(head, body);
         }},
        {"star", [](float x, float y, float s) { return grow(star(x + s * 0.5f, y + s * 0.53f, s * 0.36f, s * 0.16f), s * 0.02f); }},
        {"clock", [](float x, float y, float s) {
             const float t = s * 0.055f;
             return unite(outline(circle(x + s * 0.5f, y + s * 0.5f, s * 0.32f), t),
                          polyline({{x + s * 0.5f, y + s * 0.3f}, {x + s * 0.5f, y + s * 0.5f}, {x + s * 0.64f, y + s * 0.6f}}, t));
         }},
        {"hourglass", [](float x, float y, float s) {
             const float t = s * 0.05f;
             // The corners go round the outline without crossing, leaving a waist 0.04 s wide. The
             // outline's stroke is wider than that, so the neck comes out solid.
             Shape glass = polygon({{x + s * 0.3f, y + s * 0.2f}, {x + s * 0.7f, y + s * 0.2f}, {x + s * 0.52f, y + s * 0.5f},
                                    {x + s * 0.7f, y + s * 0.8f}, {x + s * 0.3f, y + s * 0.8f}, {x + s * 0.48f, y + s * 0.5f}});
             return unite(outline(glass, t), polygon({{x + s * 0.38f, y + s * 0.76f}, {x + s * 0.62f, y + s * 0.76f}, {x + s * 0.5f, y + s * 0.6f}}));
         }},
        {"flame", [](float x, float y, float s) {
             // The triangle's lower corners fall just inside the circle, whose half-width at that
             // height is about 0.235 s against 0.23 s, so the sides flow into it without a step.
             // "drop" is joined the same way.
             Shape outer = unite(circle(x + s * 0.5f, y + s * 0.6f, s * 0.24f),
                                 polygon({{x + s * 0.27f, y + s * 0.55f}, {x + s * 0.52f, y + s * 0.12f}, {x + s * 0.73f, y + s * 0.55f}}));
             return subtract(outer, circle(x + s * 0.5f, y + s * 0.68f, s * 0.09f));
         }},
        {"bolt", [](float x, float y, float s) {
             return polygon({{x + s * 0.56f, y + s * 0.12f}, {x + s * 0.26f, y + s * 0.56f}, {x + s * 0.48f, y + s * 0.56f},
                             {x + s * 0.42f, y + s * 0.88f}, {x + s * 0.74f, y + s * 0.42f}, {x + s * 0.52f, y + s * 0.42f}});
         }},
        {"heart", [](float x, float y, float s) { return heart(x + s * 0.5f, y + s * 0.5f, s * 0.36f); }},
        {"crown", [](float x, float y, float s) {
             return polygon({{x + s * 0.16f, y + s * 0.76f}, {x + s * 0.16f, y + s * 0.3f}, {x + s * 0.34f, y + s * 0.5f},
                             {x + s * 0.5f, y + s * 0.22f}, {x + s * 0.66f, y + s * 0.5f}, {x + s * 0.84f, y + s * 0.3f},
                             {x + s * 0.84f, y + s * 0.76f}});
         }},
        {"target", [](float x, float y, float s) {
             const float t = s * 0.05f;
             // The rings cover radii of 0.27 to 0.37 s and 0.13 to 0.23 s, around a dot of 0.06 s.
             // A thicker t narrows both gaps between them.
             return unite(outline(circle(x + s * 0.5f, y + s * 0.5f, s * 0.32f), t),
                          unite(outline(circle(x + s * 0.5f, y + s * 0.5f, s * 0.18f), t), circle(x + s * 0.5f, y + s * 0.5f, s * 0.06f)));
         }},
        {"drop", [](float x, float y, float s) {
             return unite(circle(x + s * 0.5f, y + s * 0.6f, s * 0.22f),
                          polygon({{x + s * 0.29f, y + s * 0.54f}, {x + s * 0.5f, y + s * 0.14f}, {x + s * 0.71f, y + s * 0.54f}}));
         }},
        {"photo", [](float x, float y, float s) {
             const float t = s * 0.05f;
             Shape frame = outline(rect(x + s * 0.16f, y + s * 0.24f, s * 0.68f, s * 0.52f, s * 0.06f), t);
             Shape hills = polygon({{x + s * 0.24f, y + s * 0.7f}, {x + s * 0.42f, y + s * 0.46f}, {x + s * 0.54f, y + s * 0.6f},
                                    {x + s * 0.62f, y + s * 0.52f}, {x + s * 0.76f, y + s * 0.7f}});
             return unite(frame, unite(hills, circle(x + s * 0.64f, y + s * 0.38f, s * 0.06f)));
         }},
        {"info", [](float x, float y, float s) {
             const float t = s * 0.055f;
             // The dot ends at 0.396 s and the stem's cap begins at 0.405 s, so even a slightly
             // larger t would join them.
             return unite(outline(circle(x + s * 0.5f, y + s * 0.5f, s * 0.34f), t),
                          unite(line(x + s * 0.5f, y + s * 0.46f, x + s * 0.5f, y + s * 0.68f, t), circle(x + s * 0.5f, y + s * 0.33f, t * 1.2f)));
         }},
        {"help", [](float x, float y, float s) {
             const float t = s * 0.055f;
             return unite(outline(circle(x + s * 0.5f, y + s * 0.5f, s * 0.34f), t), textCentred("?", x + s * 0.5f, y + s * 0.5f, s * 0.34f, t));
         }},
        {"sound", [](float x, float y, float s) {
             const float t = s * 0.05f;
             Shape speaker = polygon({{x + s * 0.18f, y + s * 0.4f}, {x + s * 0.32f, y + s * 0.4f}, {x + s * 0.5f, y + s * 0.22f},
                                      {x + s * 0.5f, y + s * 0.78f}, {x + s * 0.32f, y + s * 0.6f}, {x + s * 0.18f, y + s * 0.6f}});
             // Both arcs are centred on the speaker's right edge and span 45 degrees either side
             // of straight right.
             return unite(speaker, unite(arc(x + s * 0.5f, y + s * 0.5f, s * 0.16f, -45, 45, t), arc(x + s * 0.5f, y + s * 0.5f, s * 0.3f, -45, 45, t)));
         }},
        {"rate", [](float x, float y, float s) {
             const float t = s * 0.05f;
             return outline(star(x + s * 0.5f, y + s * 0.53f, s * 0.36f, s * 0.16f), t);
         }},
        {"share", [](float x, float y, float s) {
             const float t = s * 0.05f;
             Shape dots = unite(circle(x + s * 0.28f, y + s * 0.5f, s * 0.09f), circle(x + s * 0.72f, y + s * 0.26f, s * 0.09f));
             dots = unite(dots, circle(x + s * 0.72f, y + s * 0.74f, s * 0.09f));
             return unite(dots, unite(line(x + s * 0.28f, y + s * 0.5f, x + s * 0.72f, y + s * 0.26f, t),
                                      line(x + s * 0.28f, y + s * 0.5f, x + s * 0.72f, y + s * 0.74f, t)));
         }},
        {"restart", [](float x, float y, float s) {
             const float t = s * 0.06f;
             // The arc sweeps 280 degrees and leaves an 80 degree gap near the top. The arrowhead
             // covers the end at -60 degrees, so moving that angle means moving the triangle too.
             return unite(arc(x + s * 0.5f, y + s * 0.52f, s * 0.26f, -60, 220, t),
                          polygon({{x + s * 0.55f, y + s * 0.1f}, {x + s * 0.78f, y + s * 0.26f}, {x + s * 0.54f, y + s * 0.4f}}));
         }},
        {"video", [](float x, float y, float s) {
             Shape body = rect(x + s * 0.14f, y + s * 0.3f, s * 0.5f, s * 0.4f, s * 0.07f);
             Shape lens = polygon({{x + s * 0.64f, y + s * 0.44f}, {x + s * 0.86f, y + s * 0.32f}, {x + s * 0.86f, y + s * 0.68f}, {x + s * 0.64f, y + s * 0.56f}});
             return unite(body, lens);
         }},
        {"lock", [](float x, float y, float s) {
             const float t = s * 0.06f;
             // With y pointing down, 180 to 360 degrees passes through the top, giving the upper
             // half circle. Its ends sink into the body.
             return unite(rect(x + s * 0.26f, y + s * 0.44f, s * 0.48f, s * 0.38f, s * 0.06f),
                          arc(x + s * 0.5f, y + s * 0.44f, s * 0.15f, 180, 360, t));
         }},
        {"list", [](float x, float y, float s) {
             const float t = s * 0.05f;
             Shape l = line(x + s * 0.36f, y + s * 0.3f, x + s * 0.8f, y + s * 0.3f, t);
             l = unite(l, line(x + s * 0.36f, y + s * 0.5f, x + s * 0.8f, y + s * 0.5f, t));
             l = unite(l, line(x + s * 0.36f, y + s * 0.7f, x + s * 0.8f, y + s * 0.7f, t));
             // The heights repeat those of the three lines above and must change with them.
             for (float v : {0.3f, 0.5f, 0.7f}) l = unite(l, circle(x + s * 0.22f, y + s * v, t * 1.4f));
             return l;
         }},
        {"moon", [](float x, float y, float s) {
             // The cutting circle is shifted 0.2 s up and to the right, which leaves a crescent
             // about 0.26 s thick at its lower left.
             return subtract(circle(x + s * 0.5f, y + s * 0.5f, s * 0.32f), circle(x + s * 0.66f, y + s * 0.38f, s * 0.26f));
         }},
        {"sun", [](float x, float y, float s) {
             const float cx = x + s / 2, cy = y + s / 2;
             Shape sun = circle(cx, cy, s * 0.17f);
             for (int i = 0; i < 8; ++i) {
                 const float a = i * kPi / 4;
                 // The rays stay detached: their inner caps begin at 0.22 s from the centre and
                 // the disc ends at 0.17 s.
                 sun = unite(sun, line(cx + std::cos(a) * s * 0.26f, cy + std::sin(a) * s * 0.26f, cx + std::cos(a) * s * 0.36f,
                                       cy + std::sin(a) * s * 0.36f, s * 0.04f));
             }
             return sun;
         }},
        {"trophy", [](float x, float y, float s) {
             const float t = s * 0.05f;
             // Only the top edge of this rectangle matters; it slices off the circle above 0.2 s,
             // and the rim added next covers the cut.
             Shape bowl = intersect(circle(x + s * 0.5f, y + s * 0.26f, s * 0.3f), rect(x, y + s * 0.2f, s, s));
             bowl = unite(bowl, rect(x + s * 0.2f, y + s * 0.16f, s * 0.6f, s * 0.12f));
             Shape handles = unite(outline(circle(x + s * 0.22f, y + s * 0.36f, s * 0.1f), t), outline(circle(x + s * 0.78f, y + s * 0.36f, s * 0.1f), t));
             Shape stem = unite(rect(x + s * 0.45f, y + s * 0.55f, s * 0.1f, s * 0.18f), rect(x + s * 0.3f, y + s * 0.72f, s * 0.4f, s * 0.1f, s * 0.03f));
             return unite(unite(bowl, handles), stem);
         }},
    };
    return m;
}

}  // namespace

// Collected once from the table, so a new entry appears here without further work. The order is
// the map's alphabetical one, not the order in which the entries are written.
const std::vector<std::string>& pictogramNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& [n, m] : makers()) out.push_back(n);
        return out;
    }();
    return names;
}

// The match is exact, including case. An unknown name gives an empty shape rather than an error,
// so a misspelt one simply draws nothing.
Shape pictogram(const std::string& name, float x, float y, float s) {
    auto it = makers().find(name);
    return it == makers().end() ? empty() : it->second(x, y, s);
}

// The facets are painted from back to front, so the order of the fills is part of the drawing. The
// muted variant swaps the three base tones and keeps the same geometry and highlight.
void drawDiamond(Canvas& c, float x, float y, float s, bool muted) {
    const Rgba light = muted ? hex(0xC9D3E4) : hex(0x8FE3FF), mid = muted ? hex(0xA9B6CC) : hex(0x3FB8F5),
               dark = muted ? hex(0x8794AC) : hex(0x1E86D6);
    const float top = y + s * 0.2f, girdle = y + s * 0.4f, bottom = y + s * 0.86f;
    const float l = x + s * 0.1f, r = x + s * 0.9f, il = x + s * 0.3f, ir = x + s * 0.7f, m = x + s * 0.5f;
    c.fill(polygon({{il, top}, {ir, top}, {r, girdle}, {l, girdle}}), light);
    c.fill(polygon({{l, girdle}, {r, girdle}, {m, bottom}}), mid);
    // Painted over the middle of the full lower triangle, leaving the mid tone visible as a facet
    // on either side.
    c.fill(polygon({{il, girdle}, {ir, girdle}, {m, bottom}}), dark);
    // White at 110 of 255, about 43 percent, so the light tone beneath still shows through.
    c.fill(polygon({{m, top}, {ir, girdle}, {il, girdle}}), alpha(hex(0xFFFFFF), 110));
}

void drawCup(Canvas& c, float x, float y, float s, Rgba body, Rgba shade) {
    Shape bowl = intersect(ellipse(x + s * 0.5f, y + s * 0.22f, s * 0.3f, s * 0.4f), rect(x, y + s * 0.14f, s, s));
    Shape rim = rect(x + s * 0.18f, y + s * 0.1f, s * 0.64f, s * 0.08f, s * 0.03f);
    Shape handles = unite(outline(circle(x + s * 0.2f, y + s * 0.32f, s * 0.1f), s * 0.035f),
                          outline(circle(x + s * 0.8f, y + s * 0.32f, s * 0.1f), s * 0.035f));
    c.fill(handles, shade);
    c.fill(rect(x + s * 0.44f, y + s * 0.58f, s * 0.12f, s * 0.16f), shade);
    c.fill(rect(x + s * 0.28f, y + s * 0.74f, s * 0.44f, s * 0.12f, s * 0.04f), shade);
    c.fill(bowl, body);
    c.fill(rim, shade);
    // Intersecting with the bowl keeps this shadow from spilling past its curved side. It takes
    // the shade colour at about 35 percent, replacing whatever alpha the caller gave it.
    c.fill(intersect(bowl, rect(x + s * 0.56f, y, s, s)), alpha(shade, 90));
}

}  // namespace assets
