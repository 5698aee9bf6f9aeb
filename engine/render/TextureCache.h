// Textures by file name, so every sprite of one image shares one texture.
#pragma once

#include <map>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

namespace engine {

class TextureCache {
public:
    // The one cache of the process.
    static TextureCache& shared();
    // The texture of an image file (decoded on first use), or null when it cannot be read.
    Texture2D* addImage(const std::string& filename);
    // Registers a texture made in memory under a key.
    void addTexture(const std::string& key, Texture2D* texture);
    // The cached texture of a key or file name, or null.
    Texture2D* getTextureForKey(const std::string& key) const;
    // Drops the cache's reference to one texture.
    void removeTextureForKey(const std::string& key);
    // Drops every key that names this texture.
    void removeTexture(Texture2D* texture);
    // Drops every texture.
    void removeAllTextures() { textures_.clear(); }

private:
    std::map<std::string, RefPtr<Texture2D>> textures_;
};

}  // namespace engine
