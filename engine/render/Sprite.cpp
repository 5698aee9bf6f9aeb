// Sprite creation from frames, files and textures, and its one quad.
#include "engine/render/Sprite.h"

#include "engine/base/Log.h"
#include "engine/render/QuadDrawing.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace engine {

// Builds sprites and draws each as one textured quad. The factories allocate, run an init method
// and return an autoreleased object, or delete it and return null when init fails. Textures and
// rectangles are first wrapped in a SpriteFrame, so picture changes end in the setSpriteFrame
// overload that takes a frame, which also resets the content size. For drawing, getQuadRect places
// the trimmed picture in the content box, and drawWith adds texture coordinates, flips, colour and
// blending.
Sprite* Sprite::create() { return createRef<Sprite>(); }

Sprite* Sprite::create(const std::string& imageFile) {
    auto* s = new Sprite();
    if (s->initWithFile(imageFile)) return static_cast<Sprite*>(s->autorelease());
    delete s;
    return nullptr;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    auto* s = new Sprite();
    if (s->initWithSpriteFrameName(frameName)) return static_cast<Sprite*>(s->autorelease());
    delete s;
    return nullptr;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto* s = new Sprite();
    if (s->initWithSpriteFrame(frame)) return static_cast<Sprite*>(s->autorelease());
    delete s;
    return nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    // Tested here because the content size is read from the texture before initWithTexture can
    // check it.
    if (!texture) return nullptr;
    return createWithTexture(texture, Rect(Vec2(), texture->getContentSize()));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    auto* s = new Sprite();
    if (s->initWithTexture(texture, rect, rotated)) return static_cast<Sprite*>(s->autorelease());
    delete s;
    return nullptr;
}

Sprite::Sprite() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Sprite::initWithFile(const std::string& imageFile) {
    Texture2D* t = TextureCache::shared().addImage(imageFile);
    if (!t) return false;
    return initWithTexture(t, Rect(Vec2(), t->getContentSize()));
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
    SpriteFrame* f = SpriteFrameCache::shared().getSpriteFrameByName(frameName);
    if (!f) {
        log("sprite frame not found: %s", frameName.c_str());
        return false;
    }
    return initWithSpriteFrame(f);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !init()) return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!texture || !init()) return false;
    auto* f = new SpriteFrame();
    f->init(texture, rect, rotated);
    setSpriteFrame(f);
    // Drops the reference that came with new; from here on frame_ keeps the frame alive.
    f->release();
    return true;
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* f = SpriteFrameCache::shared().getSpriteFrameByName(frameName);
    if (!f) {
        log("sprite frame not found: %s", frameName.c_str());
        return;
    }
    setSpriteFrame(f);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    frame_ = frame;
    // This replaces a size set earlier, so a stretched sprite needs its content size set again
    // after a change of frame.
    setContentSize(frame->getOriginalSize());
}

void Sprite::setTexture(Texture2D* texture) {
    if (!texture) return;
    auto* f = new SpriteFrame();
    f->init(texture);
    setSpriteFrame(f);
    f->release();
}

void Sprite::setTexture(const std::string& imageFile) { setTexture(TextureCache::shared().addImage(imageFile)); }

void Sprite::setTextureRect(const Rect& rect, bool rotated) {
    // The rectangle is cut from the current frame's texture, so a sprite that has no frame yet
    // stays empty.
    Texture2D* t = getTexture();
    if (!t) return;
    auto* f = new SpriteFrame();
    f->init(t, rect, rotated);
    setSpriteFrame(f);
    f->release();
}

void Sprite::showAnimationFrame(Ref* frame) {
    if (auto* f = dynamic_cast<SpriteFrame*>(frame)) setSpriteFrame(f);
}

Rect Sprite::getQuadRect() const {
    if (!frame_) return Rect();
    const Size& orig = frame_->getOriginalSize();
    const Size& trimmed = frame_->getRect().size;
    const Size& content = getContentSize();
    // The trimmed picture sits at the centre of its untrimmed box, moved by the offset; the box
    // is stretched onto the content size.
    float sx = orig.width > 0 ? content.width / orig.width : 1, sy = orig.height > 0 ? content.height / orig.height : 1;
    // For example, an original width of 100, a trimmed width of 60 and an offset of 5 give x = 20
    // + 5 = 25. With a content width of 200, sx is 2, so the quad starts at 50 and is 120 wide.
    float x = (orig.width - trimmed.width) / 2 + frame_->getOffset().x;
    float y = (orig.height - trimmed.height) / 2 + frame_->getOffset().y;
    return Rect(x * sx, y * sy, trimmed.width * sx, trimmed.height * sy);
}

void Sprite::drawWith(Renderer* renderer, const Transform& nodeToWorld, Color3B color, uint8_t opacity) const {
    if (!renderer || !frame_ || opacity == 0) return;
    Rect q = getQuadRect();
    Vec2 uv[4];
    // The part starts at zero, not at the picture's place in the texture, because texCoords adds
    // the frame's origin itself.
    frame_->texCoords(Rect(Vec2(), frame_->getRect().size), uv);
    float x0 = q.getMinX(), x1 = q.getMaxX(), y0 = q.getMinY(), y1 = q.getMaxY();
    const Size& content = getContentSize();
    // Mirrors about the middle of the content box, not of the trimmed picture: with a content
    // width of 100, edges 25 and 85 become 75 and 15. The edges swap sides while uv stays as it
    // is, and that turns the picture round.
    if (flippedX_) {
        x0 = content.width - x0;
        x1 = content.width - x1;
    }
    if (flippedY_) {
        y0 = content.height - y0;
        y1 = content.height - y1;
    }
    drawTexturedQuad(renderer, nodeToWorld, frame_->getTexture(), x0, y0, x1, y1, uv, color, opacity,
                     additive_ ? BlendMode::Additive : BlendMode::Premultiplied);
}

void Sprite::draw(Renderer* renderer, const Transform& nodeToWorld, uint32_t) {
    drawWith(renderer, nodeToWorld, getDisplayedColor(), getDisplayedOpacity());
}

}  // namespace engine
