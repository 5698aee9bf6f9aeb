// A textured rectangle: one frame of a sprite sheet or a whole image, tinted, faded and flipped.
#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite : public Node {
public:
    // An empty sprite (no texture, draws nothing).
    static Sprite* create();
    // The sprite of an image file; null when it cannot be read.
    static Sprite* create(const std::string& imageFile);
    // The sprite of a cached frame; null when no loaded sheet has the name.
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // A sprite showing the whole texture, or a rectangle of it (pixels from the top-left corner).
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);

    Sprite();
    bool init() override;
    virtual bool initWithFile(const std::string& imageFile);
    virtual bool initWithSpriteFrameName(const std::string& frameName);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);

    // Shows another cached frame; an unknown name logs and keeps the current one.
    virtual void setSpriteFrame(const std::string& frameName);
    // Shows another frame; the content size becomes its untrimmed size.
    virtual void setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    // Shows a whole texture (or the image file's texture) instead.
    virtual void setTexture(Texture2D* texture);
    void setTexture(const std::string& imageFile);
    Texture2D* getTexture() const { return frame_ ? frame_->getTexture() : nullptr; }
    // Shows a rectangle of the current texture, untrimmed (the offset goes back to zero).
    virtual void setTextureRect(const Rect& rect, bool rotated = false);

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }
    // Additive blending (glowing effects) instead of the normal premultiplied blend.
    void setAdditiveBlend(bool additive) { additive_ = additive; }

    void draw(Renderer* renderer, const Transform& nodeToWorld, uint32_t flags) override;
    void showAnimationFrame(Ref* frame) override;

    // The drawn quad in local space (the trimmed picture inside the content box), bottom-left first.
    Rect getQuadRect() const;
    // Draws the sprite's picture through any transform with a given colour and opacity
    // (progress timers and batch owners draw it this way).
    void drawWith(Renderer* renderer, const Transform& nodeToWorld, Color3B color, uint8_t opacity) const;

private:
    RefPtr<SpriteFrame> frame_;
    bool flippedX_ = false, flippedY_ = false;
    bool additive_ = false;
};

}  // namespace engine
