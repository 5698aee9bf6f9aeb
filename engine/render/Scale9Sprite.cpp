// Nine quads from one frame; borders shrink in proportion when the size is smaller than both caps.
#include "engine/render/Scale9Sprite.h"

#include "engine/base/Log.h"
#include "engine/render/QuadDrawing.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace engine {

// Draws one sprite frame as a grid of three by three quads, so that the corners keep their size
// while the edges and the middle stretch. The creators and setters only store the frame and its
// cap insets and choose a content size; the cuts are worked out anew in each draw from the current
// size. The create functions return autoreleased objects, so a caller that keeps one must retain
// it.
Scale9Sprite* Scale9Sprite::create() { return createRef<Scale9Sprite>(); }

// A failed init deletes the object directly, since it has not yet been handed to autorelease.
Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets) {
    auto* s = new Scale9Sprite();
    if (s->initWithSpriteFrameName(frameName, capInsets)) return static_cast<Scale9Sprite*>(s->autorelease());
    delete s;
    return nullptr;
}

Scale9Sprite* Scale9Sprite::create(const std::string& imageFile, const Rect& capInsets) {
    Texture2D* t = TextureCache::shared().addImage(imageFile);
    if (!t) return nullptr;
    // The whole image becomes one frame. The reference from new belongs to this function and is
    // released only after the sprite has been given the frame.
    auto* f = new SpriteFrame();
    f->init(t);
    auto* s = new Scale9Sprite();
    bool ok = s->initWithSpriteFrame(f, capInsets);
    f->release();
    if (ok) return static_cast<Scale9Sprite*>(s->autorelease());
    delete s;
    return nullptr;
}

Scale9Sprite::Scale9Sprite() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

bool Scale9Sprite::init() {
    if (!Node::init()) return false;
    // Set after Node::init, so the centred anchor is the one that stands.
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Scale9Sprite::initWithSpriteFrameName(const std::string& frameName, const Rect& capInsets) {
    SpriteFrame* f = SpriteFrameCache::shared().getSpriteFrameByName(frameName);
    if (!f) {
        log("sprite frame not found: %s", frameName.c_str());
        return false;
    }
    return initWithSpriteFrame(f, capInsets);
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!frame || !init()) return false;
    setSpriteFrame(frame, capInsets);
    return true;
}

// An unknown name returns false and leaves the current frame and insets as they were.
bool Scale9Sprite::setSpriteFrame(const std::string& frameName, const Rect& capInsets) {
    SpriteFrame* f = SpriteFrameCache::shared().getSpriteFrameByName(frameName);
    if (!f) {
        log("sprite frame not found: %s", frameName.c_str());
        return false;
    }
    setSpriteFrame(f, capInsets);
    return true;
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!frame) return;
    // Read before the assignment below, which would make every frame look like a replacement.
    bool first = !frame_;
    frame_ = frame;
    capInsets_ = capInsets;
    // A fresh nine-slice takes the frame's size; one already sized keeps its size.
    if (first || getContentSize().width <= 0 || getContentSize().height <= 0) setContentSize(frame->getRect().size);
}

void Scale9Sprite::draw(Renderer* renderer, const Transform& nodeToWorld, uint32_t) {
    uint8_t opacity = getDisplayedOpacity();
    if (!renderer || !frame_ || opacity == 0) return;
    Size orig = frame_->getRect().size;
    Rect c = capInsets_;
    // Insets without an area fall back to thirds: a 90 x 60 frame gets the centre (30, 20, 30,
    // 20).
    if (c.size.width <= 0 || c.size.height <= 0) c = Rect(orig.width / 3, orig.height / 3, orig.width / 3, orig.height / 3);
    // Source cuts in the picture's pixels (top-left origin), columns and rows.
    float sx[4] = {0, c.getMinX(), c.getMaxX(), orig.width};
    float sy[4] = {0, c.getMinY(), c.getMaxY(), orig.height};
    const Size& size = getContentSize();
    float left = sx[1], right = orig.width - sx[2], top = sy[1], bottom = orig.height - sy[2];
    // When the two caps together are wider than the sprite, both shrink by the same factor. Caps
    // of 20 and 20 in a width of 30 give 0.75, so each becomes 15 wide and the middle column has
    // no width left. The height works the same way.
    float kx = left + right > size.width && left + right > 0 ? size.width / (left + right) : 1;
    float ky = top + bottom > size.height && top + bottom > 0 ? size.height / (top + bottom) : 1;
    // Destination cuts in local space (bottom-left origin).
    float dx[4] = {0, left * kx, size.width - right * kx, size.width};
    // Rows count from the top as in the picture, while local y points up, so these cuts descend
    // and row 0 lies between dy[1] and dy[0].
    float dy[4] = {size.height, size.height - top * ky, bottom * ky, 0};
    Color3B color = getDisplayedColor();
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            // Cells without area are skipped, both in the picture, such as a cap of zero width,
            // and on screen, such as a middle squeezed out by shrunken caps.
            if (sx[col + 1] <= sx[col] || sy[row + 1] <= sy[row]) continue;
            if (dx[col + 1] <= dx[col] || dy[row] <= dy[row + 1]) continue;
            Vec2 uv[4];
            frame_->texCoords(Rect(sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]), uv);
            drawTexturedQuad(renderer, nodeToWorld, frame_->getTexture(), dx[col], dy[row + 1], dx[col + 1], dy[row], uv,
                             color, opacity);
        }
}

}  // namespace engine
