// Framebuffer objects for drawing into an image.
#include "engine/render/RenderTarget.h"

#include <algorithm>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/GLFunctions.h"

namespace engine {
namespace {
// Builds an offscreen framebuffer from a colour texture and one shared depth-stencil buffer, then
// redirects drawing into it and reads its pixels back. A successful init must come before bind,
// and each unbind goes back to the framebuffer that the last bind found. Creating and reading also
// restore the earlier binding, so neither disturbs a frame aimed elsewhere.
constexpr GLenum kDepth24Stencil8 = 0x88F0;
}

// Only names that were created are deleted, so a target that never got past init's first check
// makes no GL calls here. Otherwise the GL context must be current.
RenderTarget::~RenderTarget() {
    if (fbo_) gl::DeleteFramebuffers(1, &fbo_);
    if (depthStencil_) gl::DeleteRenderbuffers(1, &depthStencil_);
    if (color_) glDeleteTextures(1, &color_);
}

// A null gl::GenFramebuffers means the framebuffer functions are not loaded, so nothing is
// created. If a later step fails, the names made so far stay in the members for the destructor.
bool RenderTarget::init(int w, int h) {
    if (w <= 0 || h <= 0 || !gl::GenFramebuffers) {
        log("render target: no GL or an empty size %dx%d", w, h);
        return false;
    }
    w_ = w;
    h_ = h;
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    // GL's default minifying filter expects mipmaps, which this single-level texture does not
    // have.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    gl::GenRenderbuffers(1, &depthStencil_);
    gl::BindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
    gl::RenderbufferStorage(GL_RENDERBUFFER, kDepth24Stencil8, w, h);
    GLint prev = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &prev);
    gl::GenFramebuffers(1, &fbo_);
    gl::BindFramebuffer(GL_FRAMEBUFFER, fbo_);
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    // One packed buffer serves both attachments: 24 bits of depth and 8 of stencil.
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
    GLenum status = gl::CheckFramebufferStatus(GL_FRAMEBUFFER);
    gl::BindFramebuffer(GL_FRAMEBUFFER, GLuint(prev));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log("render target %dx%d incomplete: 0x%x", w, h, status);
        return false;
    }
    return true;
}

// There is room for one saved binding, so bind and unbind must alternate on the same target.
void RenderTarget::bind() {
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous_);
    gl::BindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

void RenderTarget::unbind() { gl::BindFramebuffer(GL_FRAMEBUFFER, GLuint(previous_)); }

Image RenderTarget::readImage() const {
    if (!fbo_) return Image();
    GLint prev = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &prev);
    gl::BindFramebuffer(GL_FRAMEBUFFER, fbo_);
    // The cast comes first so that the product is computed in size_t and not in int; each pixel
    // takes 4 bytes.
    std::vector<uint8_t> rows(static_cast<size_t>(w_) * h_ * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w_, h_, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    gl::BindFramebuffer(GL_FRAMEBUFFER, GLuint(prev));
    return Image::fromFramebufferRows(rows.data(), w_, h_);
}

}  // namespace engine
