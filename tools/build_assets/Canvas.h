// Drawing for the asset builder: colours, shapes given by signed distance, and a canvas that
// composites shapes with antialiased edges. Every recipe draws through these, so art is reproducible.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace assets {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

// 0xRRGGBB, opaque; with an alpha of 0–255.
constexpr Rgba hex(uint32_t rgb, uint8_t a = 255) {
    return {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), a};
}
// The same colour with another alpha.
Rgba alpha(Rgba c, uint8_t a);
// Linear mix of two colours, t = 0 gives a.
Rgba mix(Rgba a, Rgba b, float t);
// A grey of the same brightness, for the grey (not yet earned) variants.
Rgba grey(Rgba c);
// "#RRGGBB" or "#AARRGGBB" (alpha first) as theme files write colours.
std::string toHex(Rgba c, bool withAlpha);

// A shape: signed distance in pixels (negative inside) and a box outside which it is empty.
struct Shape {
    std::function<float(float x, float y)> d;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// Shapes in pixel coordinates, y down.
Shape circle(float cx, float cy, float r);
Shape ellipse(float cx, float cy, float rx, float ry);
// Rectangle from (x, y) of size w × h with corner radius r.
Shape rect(float x, float y, float w, float h, float r = 0);
// A line of half-width t between two points, with round ends.
Shape line(float ax, float ay, float bx, float by, float t);
// A polyline of half-width t.
Shape polyline(const std::vector<std::pair<float, float>>& pts, float t);
// Arc of circle (cx, cy, r) from angle a0 to a1 in degrees (0 right, 90 down), half-width t.
Shape arc(float cx, float cy, float r, float a0, float a1, float t);
// Filled polygon (any simple outline).
Shape polygon(const std::vector<std::pair<float, float>>& pts);
// A star of n points between radii ro and ri, first point up.
Shape star(float cx, float cy, float ro, float ri, int n = 5);
// A regular polygon of n corners of radius r, first corner up, with rounded corners.
Shape ngon(float cx, float cy, float r, int n, float round = 0);
// A heart about 2r wide.
Shape heart(float cx, float cy, float r);
Shape unite(Shape a, Shape b);
Shape subtract(Shape a, Shape b);
Shape intersect(Shape a, Shape b);
// The outline of a shape, half-width t.
Shape outline(Shape a, float t);
// The shape grown by g pixels (shrunk when negative).
Shape grow(Shape a, float g);

class Canvas {
public:
    Canvas(int w, int h);
    int width() const { return w_; }
    int height() const { return h_; }
    // Paints the shape in one colour over what is there.
    void fill(const Shape& s, Rgba c);
    // Paints the shape with a colour that varies over the canvas.
    void fill(const Shape& s, const std::function<Rgba(float x, float y)>& paint);
    // Clears what lies under the shape (for holes).
    void erase(const Shape& s);
    // Draws another canvas at (x, y), over what is there.
    void draw(const Canvas& src, int x, int y);
    // Every pixel through f (e.g. greying).
    void map(const std::function<Rgba(Rgba)>& f);
    Rgba at(int x, int y) const;
    void set(int x, int y, Rgba c);

private:
    int w_, h_;
    std::vector<float> px_;  // premultiplied RGBA, 0–1
};

// Text in the builder's own stroke letters (digits, capitals and a few signs), so no font is read.
// Height h is the cap height in pixels; t the half-width of the strokes.
float textWidth(const std::string& s, float h);
Shape text(const std::string& s, float x, float y, float h, float t);
// Text centred on (cx, cy).
Shape textCentred(const std::string& s, float cx, float cy, float h, float t);

}  // namespace assets
