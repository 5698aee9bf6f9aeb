// An offscreen framebuffer (colour, depth and stencil) that a frame can be drawn into and read
// back as an image, so any scene can be written as PNG without a window.
#pragma once

#include "engine/render/Image.h"

namespace engine {

class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Makes the buffers of w x h pixels; needs a current GL context. False with a log line on failure.
    bool init(int w, int h);
    // Draws go to this target until unbind.
    void bind();
    // Draws go to the window again.
    void unbind();
    // The target's pixels, top row first, straight alpha.
    Image readImage() const;
    int width() const { return w_; }
    int height() const { return h_; }

private:
    unsigned fbo_ = 0, color_ = 0, depthStencil_ = 0;
    int w_ = 0, h_ = 0;
    int previous_ = 0;
};

}  // namespace engine
