// The swept part of the sprite's quad as a triangle fan around the midpoint.
#include "engine/render/ProgressTimer.h"

#include <cmath>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {
namespace {
// Draws only the part of a sprite that a percentage uncovers, either as a bar or as a clockwise or
// reversed sweep. draw builds the visible outline as points in the sprite's quad, maps each one to
// a texture coordinate and sends them as a fan that starts at the first point. Frame, colour and
// opacity are read from the sprite on each draw, while the content size is copied only in
// setSprite.
constexpr float kTwoPi = 6.28318530718f;

// The clockwise angle from straight up, in [0, 2pi).
float clockAngle(Vec2 d) {
    // Passing x before y measures from straight up instead of from the right: (1, 0) gives a
    // quarter turn, and (-1, 0) gives minus a quarter, which is shifted to three quarters.
    float a = std::atan2(d.x, d.y);
    return a < 0 ? a + kTwoPi : a;
}
}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) { return createRef<ProgressTimer>(sprite); }

bool ProgressTimer::init(Sprite* sprite) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    sprite_ = sprite;
    // A null sprite keeps the previous size, and draw then returns early.
    if (sprite) setContentSize(sprite->getContentSize());
}

void ProgressTimer::setPercentage(float p) { percentage_ = p < 0 ? 0 : p > 100 ? 100 : p; }

void ProgressTimer::draw(Renderer* renderer, const Transform& nodeToWorld, uint32_t) {
    if (!renderer || !sprite_ || !sprite_->getSpriteFrame() || percentage_ <= 0) return;
    uint8_t opacity = sprite_->getDisplayedOpacity();
    if (opacity == 0) return;
    SpriteFrame* frame = sprite_->getSpriteFrame();
    Rect q = sprite_->getQuadRect();
    Vec2 uv[4];
    frame->texCoords(Rect(Vec2(), frame->getRect().size), uv);
    // Texture coordinates of a local point inside the quad (an affine map of the corners).
    auto uvAt = [&](Vec2 p) {
        float s = q.size.width > 0 ? (p.x - q.getMinX()) / q.size.width : 0;
        float t = q.size.height > 0 ? (p.y - q.getMinY()) / q.size.height : 0;
        // Three corners are enough, since the fourth follows from the two edge vectors.
        return uv[0] + (uv[1] - uv[0]) * s + (uv[2] - uv[0]) * t;
    };
    Color3B color = sprite_->getDisplayedColor();
    std::vector<Vec2> pts;
    if (type_ == Type::BAR) {
        // A rate of 1 makes the axis follow the percentage and 0 keeps it at full length: width
        // 200 at 25 percent gives 50 or 200.
        float w = q.size.width * (1 - barRate_.x + barRate_.x * percentage_ / 100);
        float h = q.size.height * (1 - barRate_.y + barRate_.y * percentage_ / 100);
        // The midpoint shares out the uncovered space: for that width of 50, 0 keeps the bar at
        // the left edge and 1 starts it 150 further right.
        float x0 = q.getMinX() + (q.size.width - w) * midpoint_.x, y0 = q.getMinY() + (q.size.height - h) * midpoint_.y;
        pts = {{x0, y0}, {x0 + w, y0}, {x0 + w, y0 + h}, {x0, y0 + h}};
    } else {
        Vec2 c(q.getMinX() + q.size.width * midpoint_.x, q.getMinY() + q.size.height * midpoint_.y);
        float sweep = kTwoPi * percentage_ / 100;
        // The quad's outline from straight up, clockwise: top middle, then the corners.
        Vec2 top(c.x, q.getMaxY());
        Vec2 corners[4] = {{q.getMaxX(), q.getMaxY()}, {q.getMaxX(), q.getMinY()}, {q.getMinX(), q.getMinY()},
                           {q.getMinX(), q.getMaxY()}};
        if (reverse_)
            for (auto& p : corners) p.x = 2 * c.x - p.x;
        pts.push_back(c);
        pts.push_back(top);
        Vec2 prev = top;
        for (int i = 0; i <= 4; ++i) {
            Vec2 next = i < 4 ? corners[i] : top;
            Vec2 dn = next - c;
            // Undoes the mirroring, so angles still grow from corner to corner and compare with
            // sweep as in the clockwise case.
            if (reverse_) dn.x = -dn.x;
            // The outline closes at the top point, whose angle would read as 0, so a full turn is
            // set by hand.
            float a = i < 4 ? clockAngle(dn) : kTwoPi;
            if (a < sweep) {
                pts.push_back(next);
                prev = next;
                continue;
            }
            // The sweep ends on the edge prev-next: intersect the ray at the sweep angle with it.
            float dirX = std::sin(sweep) * (reverse_ ? -1.f : 1.f), dirY = std::cos(sweep);
            Vec2 e = next - prev;
            float den = dirX * e.y - dirY * e.x;
            // Position of the cut along the edge, from 0 at prev to 1 at next. At 25 percent of a
            // centred square, the ray points right and meets the right edge at 0.5. An edge nearly
            // parallel to the ray has no usable crossing and takes next.
            float t = std::fabs(den) > 1e-6f ? (dirX * (prev.y - c.y) - dirY * (prev.x - c.x)) / -den : 1;
            t = t < 0 ? 0 : t > 1 ? 1 : t;
            pts.push_back(prev + e * t);
            break;
        }
    }
    std::vector<Vertex> verts(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) {
        Vec2 w = nodeToWorld.apply(pts[i]);
        Vec2 t = uvAt(pts[i]);
        verts[i] = {w.x, w.y, 0, 0, 0, 0, t.x, t.y};
        setVertexColor(verts[i], color, opacity);
    }
    renderer->drawFan(frame->getTexture(), verts.data(), int(verts.size()));
}

}  // namespace engine
