// The one renderer: batches textured triangles in world space into as few GL draw calls as the
// blend, clip and stencil state allow, on OpenGL 2.1. One batch samples up to four textures (a
// per-vertex slot picks one), so sprites of a sheet and the glyphs of their labels share a draw
// call. It can also run without GL (batching and counting only), which the benchmarks use to time
// the batching apart from the rasteriser.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

namespace engine {

// One corner: position in world points, premultiplied colour, texture coordinates (0..1, v down).
struct Vertex {
    float x, y;
    uint8_t r, g, b, a;
    float u, v;
};

enum class BlendMode : uint8_t {
    Premultiplied,  // ONE, ONE_MINUS_SRC_ALPHA (the default: textures hold premultiplied alpha)
    Additive,       // ONE, ONE (particles that glow)
};

// A premultiplied vertex colour from a tint and an opacity.
inline void setVertexColor(Vertex& v, Color3B c, uint8_t opacity) {
    v.r = uint8_t(c.r * opacity / 255);
    v.g = uint8_t(c.g * opacity / 255);
    v.b = uint8_t(c.b * opacity / 255);
    v.a = opacity;
}

class Renderer {
public:
    static constexpr int kTexturesPerBatch = 4;
    static constexpr int kMaxStencilDepth = 8;

    // With useGL the current GL context must be live; without, nothing is drawn but batches are
    // built and counted as they would be.
    explicit Renderer(bool useGL = true);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Compiles the shaders and makes the buffers; false (with a log line) when GL is not usable.
    bool init();
    bool usesGL() const { return useGL_; }

    // Starts a frame on the bound framebuffer of pixelW x pixelH that shows the world rectangle
    // (0, 0, world.width, world.height), cleared to clear.
    void beginFrame(int pixelW, int pixelH, Size world, Color4F clear = Color4F(0, 0, 0, 1));
    // The same, showing the world in the part viewport (pixels from the bottom-left corner) of
    // the framebuffer, the rest cleared (letterbox bars).
    void beginFrame(int pixelW, int pixelH, Size world, Color4F clear, const Rect& viewport);
    // Draws what is batched and ends the frame.
    void endFrame();

    // Appends one quad: corners bottom-left, bottom-right, top-left, top-right.
    void drawQuad(Texture2D* texture, const Vertex quad[4], BlendMode blend = BlendMode::Premultiplied);
    // Appends indexed triangles; a null texture draws plain colour.
    void drawTriangles(Texture2D* texture, const Vertex* verts, int vertexCount, const uint16_t* indices,
                       int indexCount, BlendMode blend = BlendMode::Premultiplied);
    // Appends a triangle fan around verts[0] (convex polygons).
    void drawFan(Texture2D* texture, const Vertex* verts, int vertexCount, BlendMode blend = BlendMode::Premultiplied);
    // Sends the batch to GL.
    void flush();

    // Clipping by stencil. beginStencil starts a mask: what is drawn until beginStencilContent sets
    // the mask where its alpha is above alphaThreshold (1 or more: everywhere it covers); inverted
    // keeps the outside instead. Content drawn until endStencil shows only inside the mask (and
    // inside every enclosing mask). Masks nest up to 8 deep; deeper ones clip nothing.
    void beginStencil(float alphaThreshold, bool inverted);
    void beginStencilContent();
    void endStencil();
    int stencilDepth() const { return stencilDepth_; }

    // Clipping by a world rectangle (scroll views); nested rectangles intersect.
    void pushClipRect(const Rect& world);
    void popClipRect();

    // The pixels of the bound framebuffer in pixels from the top-left corner, top row first
    // (empty without GL).
    Image readPixels(int x, int y, int w, int h);

    // GL draw calls in the current frame, and in the last finished one.
    int drawCalls() const { return drawCalls_; }
    int lastFrameDrawCalls() const { return lastFrameDrawCalls_; }
    // Quads and triangles sent in the last finished frame.
    int lastFrameTriangles() const { return lastFrameTriangles_; }
    // The 1x1 white texture that plain-colour triangles use.
    Texture2D* whiteTexture() const { return white_.get(); }
    // The world size and pixel size of the current frame.
    Size worldSize() const { return world_; }
    int pixelWidth() const { return pixelW_; }
    int pixelHeight() const { return pixelH_; }

    // The renderer drawing right now (set by beginFrame, cleared by endFrame), or null.
    static Renderer* current();

private:
    struct GpuVertex {
        float x, y, u, v;
        uint8_t r, g, b, a;
        float slot;
    };
    int slotFor(Texture2D* texture, BlendMode blend, int vertexCount);
    void upload(Texture2D* t);
    void applyStencilTest();
    void applyClipRect();
    void setThreshold(float t);

    bool useGL_;
    bool ready_ = false;
    unsigned program_ = 0;
    int uMatrix_ = -1, uThreshold_ = -1;
    unsigned vbo_ = 0, ibo_ = 0;
    std::vector<GpuVertex> verts_;
    std::vector<uint16_t> indices_;
    RefPtr<Texture2D> batchTextures_[kTexturesPerBatch];  // held until the batch is sent
    int batchTextureCount_ = 0;
    BlendMode batchBlend_ = BlendMode::Premultiplied;
    RefPtr<Texture2D> white_;
    float matrix_[16] = {};
    Size world_;
    int pixelW_ = 0, pixelH_ = 0;
    Rect viewport_;
    int drawCalls_ = 0, lastFrameDrawCalls_ = 0;
    int triangles_ = 0, lastFrameTriangles_ = 0;
    float threshold_ = -1;

    int stencilDepth_ = 0;  // masks open, including ignored ones beyond the limit
    bool writingStencil_ = false;
    float stencilThreshold_ = 1;
    std::vector<Rect> clipRects_;
};

}  // namespace engine
