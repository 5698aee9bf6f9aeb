// A 2D affine transform (a 3x2 matrix), used for node <-> parent <-> world conversions and drawing.
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/base/Types.h"

namespace engine {

// Maps (x, y) to (a*x + c*y + tx, b*x + d*y + ty). Composition with concat(): the result of
// t.concat(parent) first applies t, then parent, so nodeToWorld = nodeToParent.concat(parentToWorld).
struct Transform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr Transform identity() { return {}; }
    static constexpr Transform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }

    // Applies the transform to a point.
    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Applies only the linear part (for directions and sizes).
    constexpr Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // The axis-aligned box around the transformed rectangle.
    Rect apply(const Rect& r) const {
        Vec2 p0 = apply(r.origin);
        Vec2 p1 = apply({r.getMaxX(), r.getMinY()});
        Vec2 p2 = apply({r.getMinX(), r.getMaxY()});
        Vec2 p3 = apply({r.getMaxX(), r.getMaxY()});
        float minX = std::min({p0.x, p1.x, p2.x, p3.x}), maxX = std::max({p0.x, p1.x, p2.x, p3.x});
        float minY = std::min({p0.y, p1.y, p2.y, p3.y}), maxY = std::max({p0.y, p1.y, p2.y, p3.y});
        return {minX, minY, maxX - minX, maxY - minY};
    }
    // This transform followed by then.
    constexpr Transform concat(const Transform& then) const {
        return {a * then.a + b * then.c,          a * then.b + b * then.d,
                c * then.a + d * then.c,          c * then.b + d * then.d,
                tx * then.a + ty * then.c + then.tx, tx * then.b + ty * then.d + then.ty};
    }
    // The inverse; a singular transform (a zero scale) gives the identity rather than infinities.
    Transform inverse() const {
        float det = a * d - b * c;
        if (det == 0 || !std::isfinite(det)) return {};
        float inv = 1.0f / det;
        return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    }
    constexpr bool operator==(const Transform&) const = default;
};

}  // namespace engine
