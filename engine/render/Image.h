// A decoded picture in memory: RGBA bytes, top row first, read from PNG files and written back as PNG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Image {
public:
    Image() = default;
    Image(int w, int h) : width_(w), height_(h), pixels_(static_cast<size_t>(w) * h * 4, 0) {}

    // Decodes an image file found through the asset search path (or an absolute path).
    bool initWithImageFile(const std::string& filename);
    // Decodes an encoded image (PNG and the other formats SDL_image reads) held in memory.
    bool initWithImageData(const uint8_t* bytes, size_t len);
    // Takes premultiplied RGBA rows as GL reads them (bottom row first) and keeps them straight, top first.
    static Image fromFramebufferRows(const uint8_t* rows, int w, int h);
    // Writes the pixels as a PNG file; false (and a log line) when it cannot be written.
    bool saveToPNG(const std::string& fullPath) const;

    int width() const { return width_; }
    int height() const { return height_; }
    // Straight (not premultiplied) RGBA, row 0 at the top.
    std::vector<uint8_t>& pixels() { return pixels_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // The pixel at (x, y) counted from the top-left corner, as 0xRRGGBBAA.
    uint32_t pixelAt(int x, int y) const;
    void setPixel(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a);

private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace engine
