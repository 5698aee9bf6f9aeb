// Texture pixels and their GL name's life.
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cstddef>

#include "engine/render/Image.h"

namespace engine {

namespace {
uint32_t nextTextureId = 1;
}

Texture2D::Texture2D() : id_(nextTextureId++) {}

Texture2D::~Texture2D() {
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
    pixels_.assign(rgba, rgba + static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        unsigned a = pixels_[i + 3];
        if (a == 255) continue;
        pixels_[i] = uint8_t((pixels_[i] * a + 127) / 255);
        pixels_[i + 1] = uint8_t((pixels_[i + 1] * a + 127) / 255);
        pixels_[i + 2] = uint8_t((pixels_[i + 2] * a + 127) / 255);
    }
    return true;
}

void Texture2D::updatePixels(int x, int y, int w, int h, const uint8_t* rgba) {
    if (!rgba || w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > width_ || y + h > height_) return;
    for (int row = 0; row < h; ++row)
        std::copy(rgba + static_cast<size_t>(row) * w * 4, rgba + static_cast<size_t>(row + 1) * w * 4,
                  pixels_.begin() + (static_cast<std::ptrdiff_t>(y + row) * width_ + x) * 4);
    ++version_;
}

uint8_t Texture2D::alphaAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return pixels_[(static_cast<size_t>(y) * width_ + x) * 4 + 3];
}

}  // namespace engine
