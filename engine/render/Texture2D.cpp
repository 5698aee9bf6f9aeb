// Texture pixels and their GL name's life.
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <atomic>
#include <cstddef>

#include "engine/base/LiveObjects.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/ImageDecoder.h"

namespace engine {

namespace {
// Keeps a picture's pixels in memory, either copied in at once or owed by a decode running
// elsewhere. Each init records the size first, so it can be asked for before the pixels exist.
// Reading or changing pixels goes through resolve(), which calls takePending() while a decode is
// outstanding, so even const reads may fill pixels_. The GL name outlives its texture in a shared
// list that the destructor adds to.
uint32_t nextTextureId = 1;
std::atomic<int64_t> liveTextures{0};
}  // namespace

int64_t liveTextureCount() { return liveTextures.load(); }

Texture2D::Texture2D() : id_(nextTextureId++) { ++liveTextures; }

Texture2D::~Texture2D() {
    --liveTextures;
    // A name of 0 means nothing was uploaded, so there is nothing to queue.
    if (glName_) pendingDeletes().push_back(glName_);
}

std::vector<unsigned>& Texture2D::pendingDeletes() {
    static std::vector<unsigned> names;
    return names;
}

bool Texture2D::init(const Image& image) { return init(image.pixels().data(), image.width(), image.height()); }

bool Texture2D::init(const uint8_t* rgba, int width, int height) {
    if (!rgba || width <= 0 || height <= 0) return false;
    width_ = width;
    height_ = height;
    // Drops a decode left from an earlier init, which would otherwise replace these pixels at the
    // next resolve().
    pending_ = {};
    pixels_.assign(rgba, rgba + static_cast<size_t>(width) * height * 4);
    premultiplyAlpha(pixels_.data(), pixels_.size() / 4);
    return true;
}

bool Texture2D::init(int width, int height, PendingPixels pending, std::string what) {
    if (width <= 0 || height <= 0 || !pending.valid()) return false;
    width_ = width;
    height_ = height;
    pixels_.clear();
    pending_ = std::move(pending);
    pendingWhat_ = std::move(what);
    return true;
}

void Texture2D::takePending() const {
    DecodedPixels decoded = pending_.take();
    const size_t size = static_cast<size_t>(width_) * height_ * 4;
    // Later indexing relies on width * height * 4 bytes, so the delivered sizes and the buffer
    // length must all match.
    if (decoded.width == width_ && decoded.height == height_ && decoded.premultiplied.size() == size) {
        pixels_ = std::move(decoded.premultiplied);
    } else {
        if (decoded.premultiplied.empty())
            log("cannot decode image %s: %s", pendingWhat_.c_str(), decoded.error.c_str());
        else
            log("image %s decodes to %dx%d, not the %dx%d its header says", pendingWhat_.c_str(), decoded.width,
                decoded.height, width_, height_);
        pixels_.assign(size, 0);
    }
}

void Texture2D::updatePixels(int x, int y, int w, int h, const uint8_t* rgba) {
    // A pending decode has to land first, or it would later overwrite the new region.
    resolve();
    if (!rgba || w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > width_ || y + h > height_) return;
    // Source rows are packed, target rows are width_ apart: in a texture 10 wide, x 2 and y 3
    // start at byte (3 * 10 + 2) * 4 = 128.
    for (int row = 0; row < h; ++row)
        std::copy(rgba + static_cast<size_t>(row) * w * 4, rgba + static_cast<size_t>(row + 1) * w * 4,
                  pixels_.begin() + (static_cast<std::ptrdiff_t>(y + row) * width_ + x) * 4);
    ++version_;
}

uint8_t Texture2D::alphaAt(int x, int y) const {
    resolve();
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return pixels_[(static_cast<size_t>(y) * width_ + x) * 4 + 3];
}

}  // namespace engine
