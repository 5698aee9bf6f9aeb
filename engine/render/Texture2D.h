// A picture ready for drawing: premultiplied RGBA pixels kept in memory, uploaded to GL on first use.
// The pixels may still be decoding on a worker thread: the size is known at once, and the first
// read of the pixels waits for them.
#pragma once

#include <cstdint>
#include <future>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/render/ImageDecoder.h"

namespace engine {

class Image;

class Texture2D : public Ref {
public:
    Texture2D();
    ~Texture2D() override;

    // From a decoded image; the alpha is premultiplied here.
    bool init(const Image& image);
    // From straight RGBA bytes, row 0 at the top.
    bool init(const uint8_t* rgba, int width, int height);
    // Of width x height pixels that a decode elsewhere delivers (premultiplied). Should the decode
    // fail or give another size, the texture stays transparent at this size, with a log line naming
    // what (the file).
    bool init(int width, int height, PendingPixels pending, std::string what);
    // Whether the pixels are in (false while a decode is still to be waited for).
    bool isResolved() const { return !pending_.valid(); }

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    // The size in points (one point per pixel).
    Size getContentSize() const { return Size(float(width_), float(height_)); }
    // Premultiplied RGBA, row 0 at the top.
    const std::vector<uint8_t>& pixels() const {
        resolve();
        return pixels_;
    }
    // Premultiplied alpha at a pixel (0 outside).
    uint8_t alphaAt(int x, int y) const;
    // A process-unique number, so batches can compare textures cheaply.
    uint32_t getId() const { return id_; }

    // The GL name, 0 before the renderer uploads it.
    unsigned glName() const { return glName_; }
    void setGLName(unsigned name) { glName_ = name; }
    // Overwrites a region with premultiplied RGBA rows (row 0 at the top); the renderer uploads it again.
    void updatePixels(int x, int y, int w, int h, const uint8_t* premultipliedRgba);
    // Counts pixel changes, so the renderer knows when its GL copy is stale.
    uint32_t version() const { return version_; }
    uint32_t glVersion() const { return glVersion_; }
    void setGLVersion(uint32_t v) { glVersion_ = v; }
    // Linear (default) or nearest filtering.
    void setAntiAlias(bool on) { linear_ = on; }
    bool isAntiAlias() const { return linear_; }

    // GL names of destroyed textures, deleted by the renderer at the start of its next frame.
    static std::vector<unsigned>& pendingDeletes();

private:
    // Takes the pending decode's pixels, waiting for them if need be.
    void resolve() const {
        if (pending_.valid()) takePending();
    }
    void takePending() const;

    mutable std::vector<uint8_t> pixels_;
    mutable PendingPixels pending_;
    std::string pendingWhat_;
    int width_ = 0, height_ = 0;
    uint32_t id_;
    unsigned glName_ = 0;
    uint32_t version_ = 1, glVersion_ = 0;
    bool linear_ = true;
};

}  // namespace engine
