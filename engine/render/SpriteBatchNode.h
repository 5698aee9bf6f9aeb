// A container for many sprites of one texture (the board's cells). The renderer already merges
// neighbouring sprites that share textures into one draw call, so the node keeps the texture and
// lets its children, labels included, draw as usual.
#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

class SpriteBatchNode : public Node {
public:
    // A batch on the texture of an image file with room for capacity children; null when the
    // image cannot be read.
    static SpriteBatchNode* create(const std::string& imageFile, int capacity = 29);
    static SpriteBatchNode* createWithTexture(Texture2D* texture, int capacity = 29);
    bool initWithTexture(Texture2D* texture, int capacity);
    Texture2D* getTexture() const { return texture_.get(); }
    int getCapacity() const { return capacity_; }

private:
    RefPtr<Texture2D> texture_;
    int capacity_ = 0;
};

}  // namespace engine
