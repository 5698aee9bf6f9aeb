// Small helpers shared by the drawing nodes: transformed, tinted quads sent to the renderer.
#pragma once

#include "engine/base/Transform.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws the local rectangle (x0, y0)-(x1, y1) with the texture coordinates uv (bottom-left,
// bottom-right, top-left, top-right) through nodeToWorld, in a premultiplied colour.
inline void drawTexturedQuad(Renderer* r, const Transform& nodeToWorld, Texture2D* texture, float x0, float y0,
                             float x1, float y1, const Vec2 uv[4], Color3B color, uint8_t opacity,
                             BlendMode blend = BlendMode::Premultiplied) {
    const Vec2 local[4] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
    Vertex q[4];
    for (int i = 0; i < 4; ++i) {
        Vec2 w = nodeToWorld.apply(local[i]);
        q[i].x = w.x;
        q[i].y = w.y;
        q[i].u = uv[i].x;
        q[i].v = uv[i].y;
        setVertexColor(q[i], color, opacity);
    }
    r->drawQuad(texture, q, blend);
}

// The product of two colours, channel by channel.
inline Color3B multiply(Color3B a, Color3B b) {
    return Color3B(uint8_t(a.r * b.r / 255), uint8_t(a.g * b.g / 255), uint8_t(a.b * b.b / 255));
}

}  // namespace engine
