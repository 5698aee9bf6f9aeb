// PNG decoding and encoding through SDL_image.
#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

// Copies any SDL surface into straight RGBA bytes.
bool fromSurface(SDL_Surface* loaded, int& w, int& h, std::vector<uint8_t>& out) {
    // Takes ownership of the surface and frees it on every path. A null from a failed load is
    // accepted here, so callers can pass the loader's result straight in.
    if (!loaded) return false;
    // The format name describes a packed 32-bit value, so on a little-endian machine the bytes lie
    // in memory as R, G, B, A.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return false;
    w = rgba->w;
    h = rgba->h;
    out.resize(static_cast<size_t>(w) * h * 4);
    SDL_LockSurface(rgba);
    // Rows are copied one by one because the surface's pitch may be larger than w * 4, while the
    // output is tightly packed.
    for (int y = 0; y < h; ++y)
        std::memcpy(out.data() + static_cast<size_t>(y) * w * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace

bool Image::initWithImageFile(const std::string& filename) {
    Data d = FileUtils::shared().getDataFromFile(filename);
    if (!d.isPresent()) {
        log("image not found: %s", filename.c_str());
        return false;
    }
    if (!initWithImageData(d.getBytes(), d.getSize())) {
        log("cannot decode image %s: %s", filename.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

bool Image::initWithImageData(const uint8_t* bytes, size_t len) {
    if (!bytes || len == 0) return false;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(len));
    if (!rw) return false;
    // The 1 makes SDL_image close rw, even when decoding fails.
    return fromSurface(IMG_Load_RW(rw, 1), width_, height_, pixels_);
}

bool Image::saveToPNG(const std::string& fullPath) const {
    if (width_ <= 0 || height_ <= 0) return false;
    // The surface borrows pixels_ rather than copying it, so freeing it leaves the vector intact;
    // the cast is needed because SDL takes a non-const pointer.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels_.data()), width_, height_,
                                                        32, width_ * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!s) return false;
    bool ok = IMG_SavePNG(s, fullPath.c_str()) == 0;
    SDL_FreeSurface(s);
    if (!ok) log("cannot write %s: %s", fullPath.c_str(), IMG_GetError());
    return ok;
}

Image Image::fromFramebufferRows(const uint8_t* rows, int w, int h) {
    Image img(w, h);
    for (int row = 0; row < h; ++row) {
        // Flips the rows: with h = 3, output row 0 reads source row 2.
        const uint8_t* src = rows + static_cast<size_t>(h - 1 - row) * w * 4;
        uint8_t* dst = img.pixels_.data() + static_cast<size_t>(row) * w * 4;
        for (int i = 0; i < w * 4; i += 4) {
            unsigned a = src[i + 3];
            for (int c = 0; c < 3; ++c) {
                // Divides the alpha back out, rounding to nearest: colour 64 at alpha 128 gives
                // (16320 + 64) / 128 = 128. Zero alpha yields black instead of a division by zero,
                // and a colour above its alpha is clamped to 255.
                unsigned v = a == 0 ? 0 : a == 255 ? src[i + c] : (src[i + c] * 255u + a / 2) / a;
                dst[i + c] = uint8_t(v > 255 ? 255 : v);
            }
            dst[i + 3] = uint8_t(a);
        }
    }
    return img;
}

uint32_t Image::pixelAt(int x, int y) const {
    // Outside the image the result is 0, the same as a fully transparent black pixel.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    const uint8_t* p = pixels_.data() + (static_cast<size_t>(y) * width_ + x) * 4;
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

void Image::setPixel(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = pixels_.data() + (static_cast<size_t>(y) * width_ + x) * 4;
    p[0] = r; p[1] = g; p[2] = b; p[3] = a;
}

}  // namespace engine
