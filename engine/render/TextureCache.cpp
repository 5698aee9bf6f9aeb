// Texture lookup by full path.
#include "engine/render/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/ImageDecoder.h"

namespace engine {

// Maps names to shared textures, loading a file only when neither the given name nor its full path
// is known. A new texture is stored under both, so either finds it again. The map holds counted
// references while callers get plain pointers, so a caller that must outlast a removal needs its
// own reference.
TextureCache& TextureCache::shared() {
    static TextureCache cache;
    return cache;
}

Texture2D* TextureCache::addImage(const std::string& filename) {
    if (filename.empty()) return nullptr;
    if (auto it = textures_.find(filename); it != textures_.end()) return it->second.get();
    std::string full = FileUtils::shared().fullPathForFilename(filename);
    if (full.empty()) {
        log("texture file not found: %s", filename.c_str());
        return nullptr;
    }
    // Two names can resolve to one path; this second lookup keeps the file from being loaded
    // twice.
    if (auto it = textures_.find(full); it != textures_.end()) return it->second.get();
    Data bytes = FileUtils::shared().getDataFromFile(full);
    if (!bytes.isPresent()) {
        log("image not found: %s", full.c_str());
        return nullptr;
    }
    Texture2D* t = nullptr;
    int w = 0, h = 0;
    if (readPngSize(bytes.getBytes(), bytes.getSize(), w, h)) {
        // A PNG's size is in its header: the texture exists at once, its pixels follow from a
        // worker and are waited for where they are first read (drawing, alpha tests).
        t = createRef<Texture2D>(w, h, ImageDecoder::shared().decode(std::move(bytes.bytes())), full);
    } else {
        // Other formats are decoded right here, so a failure gives null and caches nothing, while
        // a PNG with a readable header is cached before its pixels are known to decode.
        Image img;
        if (!img.initWithImageData(bytes.getBytes(), bytes.getSize())) {
            log("cannot decode image %s", full.c_str());
            return nullptr;
        }
        t = createRef<Texture2D>(img);
    }
    if (!t) return nullptr;
    textures_[full] = t;
    textures_[filename] = t;
    return t;
}

void TextureCache::addTexture(const std::string& key, Texture2D* texture) {
    // An existing entry under the key is replaced; a null texture leaves it as it was.
    if (texture) textures_[key] = texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = textures_.find(key);
    if (it == textures_.end()) {
        // The key is tried as given first, which finds textures registered under names that are no
        // files.
        std::string full = FileUtils::shared().fullPathForFilename(key);
        it = full.empty() ? textures_.end() : textures_.find(full);
    }
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeTextureForKey(const std::string& key) { removeTexture(getTextureForKey(key)); }

void TextureCache::removeTexture(Texture2D* t) {
    if (!t) return;
    RefPtr<Texture2D> keep(t);  // alive until every key naming it is gone
    for (auto it = textures_.begin(); it != textures_.end();)
        it = it->second.get() == t ? textures_.erase(it) : std::next(it);
}

}  // namespace engine
