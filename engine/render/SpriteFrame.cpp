// Sprite frame set-up.
#include "engine/render/SpriteFrame.h"

namespace engine {

// Records where a picture lies in its texture and converts parts of it to texture coordinates;
// texCoords divides by the texture's size, so init must have succeeded first.
bool SpriteFrame::init(Texture2D* texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize) {
    if (!texture) return false;
    texture_ = texture;
    rect_ = rect;
    rotated_ = rotated;
    offset_ = offset;
    // An original size with a side of zero or less counts as not given, and the picture is treated
    // as untrimmed.
    originalSize_ = originalSize.width > 0 && originalSize.height > 0 ? originalSize : rect.size;
    return true;
}

void SpriteFrame::texCoords(const Rect& part, Vec2 out[4]) const {
    float tw = float(texture_->getPixelsWide()), th = float(texture_->getPixelsHigh());
    float px0 = part.getMinX(), px1 = part.getMaxX(), py0 = part.getMinY(), py1 = part.getMaxY();
    if (!rotated_) {
        float l = (rect_.origin.x + px0) / tw, r = (rect_.origin.x + px1) / tw;
        float t = (rect_.origin.y + py0) / th, b = (rect_.origin.y + py1) / th;
        out[0] = {l, b}; out[1] = {r, b}; out[2] = {l, t}; out[3] = {r, t};
        return;
    }
    // Stored turned 90 degrees clockwise: picture x runs down the texture, picture y runs leftwards
    // from the region's right edge.
    float regionRight = rect_.origin.x + rect_.size.height;
    // For a 60 x 40 picture at (10, 20), regionRight is 50: its top-left corner maps to pixel (50,
    // 20) and its bottom-left corner to (10, 20).
    auto at = [&](float x, float y) { return Vec2((regionRight - y) / tw, (rect_.origin.y + x) / th); };
    out[0] = at(px0, py1); out[1] = at(px1, py1); out[2] = at(px0, py0); out[3] = at(px1, py0);
}

}  // namespace engine
