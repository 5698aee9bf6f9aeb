// Batch node creation.
#include "engine/render/SpriteBatchNode.h"

#include "engine/render/TextureCache.h"

namespace engine {

// Creates batch nodes around one texture; when the texture is null, initWithTexture fails, and the
// new node is deleted and null returned.
SpriteBatchNode* SpriteBatchNode::create(const std::string& imageFile, int capacity) {
    return createWithTexture(TextureCache::shared().addImage(imageFile), capacity);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, int capacity) {
    auto* b = new SpriteBatchNode();
    if (b->initWithTexture(texture, capacity)) return static_cast<SpriteBatchNode*>(b->autorelease());
    delete b;
    return nullptr;
}

bool SpriteBatchNode::initWithTexture(Texture2D* texture, int capacity) {
    if (!texture || !Node::init()) return false;
    texture_ = texture;
    // The capacity is only stored for getCapacity; the class does not limit its children by it.
    capacity_ = capacity;
    return true;
}

}  // namespace engine
