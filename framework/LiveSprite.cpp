// The live sprite.
#include "framework/LiveSprite.h"

#include "engine/render/TextureCache.h"

// Sprites are made here from a whole texture or a frame, and an init that fails is deleted and
// yields null. A later change by name tries an image file first and leaves the rest to the base
// class.
LiveSprite* LiveSprite::createWithTexture(engine::Texture2D* texture) {
    if (!texture) return nullptr;
    auto* sprite = new LiveSprite();
    if (!sprite->initWithTexture(texture, engine::Rect(engine::Vec2(), texture->getContentSize()))) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

LiveSprite* LiveSprite::createWithSpriteFrame(engine::SpriteFrame* frame) {
    if (!frame) return nullptr;
    auto* sprite = new LiveSprite();
    if (!sprite->initWithSpriteFrame(frame)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

void LiveSprite::setSpriteFrame(const std::string& name) {
    if (engine::Texture2D* texture = engine::TextureCache::shared().addImage(name)) {
        setTexture(texture);
        // The new texture may differ in size from the old one, so the rect is reset to cover it.
        setTextureRect(engine::Rect(engine::Vec2(), texture->getContentSize()));
        return;
    }
    engine::Sprite::setSpriteFrame(name);
}
