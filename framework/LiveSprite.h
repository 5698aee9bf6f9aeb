// A sprite whose picture can be set by name from an image file or from a frame of a loaded sheet.
#pragma once

#include <string>

#include "engine/render/Sprite.h"

class LiveSprite : public engine::Sprite {
public:
    // A live sprite showing the whole texture, or a frame; null when it cannot be made.
    static LiveSprite* createWithTexture(engine::Texture2D* texture);
    static LiveSprite* createWithSpriteFrame(engine::SpriteFrame* frame);
    using engine::Sprite::setSpriteFrame;
    // The image file of that name when it loads (the whole texture), else the cached frame.
    void setSpriteFrame(const std::string& name) override;
};
