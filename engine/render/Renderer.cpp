// Batching, the shader, texture upload, stencil masks and clip rectangles on OpenGL 2.1.
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/base/Log.h"
#include "engine/render/GLFunctions.h"

namespace engine {
namespace {

// Collects triangles in world space into one batch in memory and sends it to OpenGL through a
// single shader program. The drawing methods end in drawTriangles, which gets a texture slot and
// appends vertices and indices; flush uploads changed textures, fills the buffers and issues one
// draw call. Blend, stencil and scissor state takes effect when a batch is sent, so whatever
// changes it must flush first. A frame runs from beginFrame, which resets batch and state, to
// endFrame. Without GL the same batching and counting runs and the GL steps are skipped.
Renderer* currentRenderer = nullptr;

// Vertices of one batch stay addressable by 16-bit indices.
constexpr size_t kMaxBatchVertices = 65000;

// The slot travels as a varying, yet it stays constant over a triangle because drawTriangles gives
// all vertices of a call the same slot. The fragment shader therefore compares against halves
// (0.5, 1.5, 2.5), which leaves room for rounding.
const char* kVertexShader = R"(#version 120
uniform mat4 u_matrix;
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
attribute float a_slot;
varying vec2 v_texCoord;
varying vec4 v_color;
varying float v_slot;
void main() {
    gl_Position = u_matrix * vec4(a_position, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
    v_slot = a_slot;
}
)";

// Sampler arrays cannot be indexed by a varying in GLSL 1.20, hence the chain.
const char* kFragmentShader = R"(#version 120
uniform sampler2D u_tex0;
uniform sampler2D u_tex1;
uniform sampler2D u_tex2;
uniform sampler2D u_tex3;
uniform float u_threshold;
varying vec2 v_texCoord;
varying vec4 v_color;
varying float v_slot;
void main() {
    vec4 t;
    if (v_slot < 0.5) t = texture2D(u_tex0, v_texCoord);
    else if (v_slot < 1.5) t = texture2D(u_tex1, v_texCoord);
    else if (v_slot < 2.5) t = texture2D(u_tex2, v_texCoord);
    else t = texture2D(u_tex3, v_texCoord);
    vec4 c = t * v_color;
    if (c.a <= u_threshold) discard;
    gl_FragColor = c;
}
)";

// Returns 0 after logging the compiler's message; GL never uses 0 as a shader name, so callers can
// test for it.
unsigned compile(GLenum kind, const char* source) {
    GLuint s = gl::CreateShader(kind);
    gl::ShaderSource(s, 1, &source, nullptr);
    gl::CompileShader(s);
    GLint ok = 0;
    gl::GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        gl::GetShaderInfoLog(s, sizeof info, nullptr, info);
        log("shader does not compile: %s", info);
        gl::DeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

Renderer* Renderer::current() { return currentRenderer; }

// Makes no GL calls itself: the white pixel stays in memory until a batch first uses it, and the
// GL objects wait for init.
Renderer::Renderer(bool useGL) : useGL_(useGL) {
    static const uint8_t whitePixel[4] = {255, 255, 255, 255};
    white_ = RefPtr<Texture2D>::adopt(new Texture2D());
    white_->init(whitePixel, 1, 1);
    verts_.reserve(4096);
    indices_.reserve(6144);
}

Renderer::~Renderer() {
    if (currentRenderer == this) currentRenderer = nullptr;
    // Without a completed init there are no buffers to delete. Past this point the GL context must
    // still be current.
    if (!ready_) return;
    if (white_->glName()) {
        GLuint name = white_->glName();
        glDeleteTextures(1, &name);
        // Clearing the name keeps the texture object from referring to a GL texture that is
        // already gone.
        white_->setGLName(0);
    }
    gl::DeleteBuffers(1, &vbo_);
    gl::DeleteBuffers(1, &ibo_);
    gl::DeleteProgram(program_);
}

bool Renderer::init() {
    // Success without GL leaves ready_ false, and the GL paths test both flags, so they stay
    // switched off.
    if (!useGL_) return true;
    if (ready_) return true;
    if (!gl::loadFunctions()) return false;
    GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader);
    GLuint fs = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (!vs || !fs) return false;
    program_ = gl::CreateProgram();
    gl::AttachShader(program_, vs);
    gl::AttachShader(program_, fs);
    // Attribute locations take effect only at linking, so they are bound before it. The numbers 0
    // to 3 must match the pointers set up in flush.
    gl::BindAttribLocation(program_, 0, "a_position");
    gl::BindAttribLocation(program_, 1, "a_texCoord");
    gl::BindAttribLocation(program_, 2, "a_color");
    gl::BindAttribLocation(program_, 3, "a_slot");
    gl::LinkProgram(program_);
    gl::DeleteShader(vs);
    gl::DeleteShader(fs);
    GLint ok = 0;
    gl::GetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        gl::GetProgramInfoLog(program_, sizeof info, nullptr, info);
        log("shader program does not link: %s", info);
        return false;
    }
    // Uniform calls act on the program in use, so it is made current before the samplers are tied
    // to texture units 0 to 3.
    gl::UseProgram(program_);
    uMatrix_ = gl::GetUniformLocation(program_, "u_matrix");
    uThreshold_ = gl::GetUniformLocation(program_, "u_threshold");
    const char* samplers[kTexturesPerBatch] = {"u_tex0", "u_tex1", "u_tex2", "u_tex3"};
    for (int i = 0; i < kTexturesPerBatch; ++i) gl::Uniform1i(gl::GetUniformLocation(program_, samplers[i]), i);
    // Written directly because setThreshold skips values equal to threshold_. A new uniform starts
    // at 0, which would discard fully transparent fragments, while the -1 held here discards none.
    gl::Uniform1f(uThreshold_, threshold_);
    gl::GenBuffers(1, &vbo_);
    gl::GenBuffers(1, &ibo_);
    ready_ = true;
    return true;
}

void Renderer::beginFrame(int pixelW, int pixelH, Size world, Color4F clear) {
    beginFrame(pixelW, pixelH, world, clear, Rect(0, 0, float(pixelW), float(pixelH)));
}

// Anything still batched is dropped, not drawn, and open masks and clip rectangles are forgotten.
// A viewport without a positive width and height falls back to the whole framebuffer.
void Renderer::beginFrame(int pixelW, int pixelH, Size world, Color4F clear, const Rect& viewport) {
    currentRenderer = this;
    viewport_ = viewport.size.width > 0 && viewport.size.height > 0 ? viewport : Rect(0, 0, float(pixelW), float(pixelH));
    pixelW_ = pixelW;
    pixelH_ = pixelH;
    world_ = world;
    drawCalls_ = 0;
    triangles_ = 0;
    verts_.clear();
    indices_.clear();
    for (auto& t : batchTextures_) t.reset();
    batchTextureCount_ = 0;
    stencilDepth_ = 0;
    writingStencil_ = false;
    clipRects_.clear();
    // Orthographic projection of the world rectangle, y up.
    std::fill(std::begin(matrix_), std::end(matrix_), 0.f);
    // The matrix is stored by columns, so elements 12 and 13 are the translation. With a world 480
    // wide, x = 0 maps to -1, x = 240 to 240 * 2 / 480 - 1 = 0, and x = 480 to 1.
    matrix_[0] = world.width > 0 ? 2.f / world.width : 1.f;
    matrix_[5] = world.height > 0 ? 2.f / world.height : 1.f;
    matrix_[10] = -1.f;
    matrix_[12] = -1.f;
    matrix_[13] = -1.f;
    matrix_[15] = 1.f;
    if (!useGL_ || !ready_) return;

    // GL names waiting for deletion are freed here, where the GL context is current and no batch
    // is pending.
    auto& dead = Texture2D::pendingDeletes();
    if (!dead.empty()) {
        glDeleteTextures(GLsizei(dead.size()), dead.data());
        dead.clear();
    }
    glViewport(GLint(std::lround(viewport_.origin.x)), GLint(std::lround(viewport_.origin.y)),
               GLsizei(std::lround(viewport_.size.width)), GLsizei(std::lround(viewport_.size.height)));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // glClear obeys the scissor, the colour mask and the stencil mask, so these are reset first;
    // applyStencilTest may have left the stencil mask at 0. The viewport does not limit the clear,
    // so the bars around it are cleared too.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_BLEND);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    // The framebuffer holds premultiplied colour, so the clear colour is multiplied by its alpha
    // as well: red 1 at alpha 0.5 is stored as 0.5.
    glClearColor(clear.r * clear.a, clear.g * clear.a, clear.b * clear.a, clear.a);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl::UseProgram(program_);
    gl::UniformMatrix4fv(uMatrix_, 1, GL_FALSE, matrix_);
    setThreshold(-1);
}

void Renderer::endFrame() {
    // The last batch must go out before the counts are copied, since flush is what adds to
    // drawCalls_.
    flush();
    lastFrameDrawCalls_ = drawCalls_;
    lastFrameTriangles_ = triangles_;
    if (useGL_ && ready_) {
        glDisable(GL_STENCIL_TEST);
        glDisable(GL_SCISSOR_TEST);
    }
    if (currentRenderer == this) currentRenderer = nullptr;
}

// Returns the batch slot of a texture, sending the current batch first if the blend mode differs,
// the vertices would not fit or all four slots hold other textures. With 64998 vertices batched, a
// quad would make 65002, over the limit of 65000, so it opens a new batch.
int Renderer::slotFor(Texture2D* texture, BlendMode blend, int vertexCount) {
    if (!texture) texture = white_.get();
    if (blend != batchBlend_ || verts_.size() + size_t(vertexCount) > kMaxBatchVertices) {
        flush();
        batchBlend_ = blend;
    }
    for (int i = 0; i < batchTextureCount_; ++i)
        if (batchTextures_[i].get() == texture) return i;
    if (batchTextureCount_ == kTexturesPerBatch) {
        flush();
        batchBlend_ = blend;
    }
    batchTextures_[batchTextureCount_] = texture;
    return batchTextureCount_++;
}

// The corners run bottom-left, bottom-right, top-left, top-right, so the two triangles share the
// diagonal between corners 1 and 2.
void Renderer::drawQuad(Texture2D* texture, const Vertex quad[4], BlendMode blend) {
    static const uint16_t kQuad[6] = {0, 1, 2, 2, 1, 3};
    drawTriangles(texture, quad, 4, kQuad, 6, blend);
}

void Renderer::drawTriangles(Texture2D* texture, const Vertex* verts, int vertexCount, const uint16_t* indices,
                             int indexCount, BlendMode blend) {
    // Empty or malformed calls return before slotFor, so they neither flush the batch nor take a
    // slot.
    if (!verts || vertexCount <= 0 || !indices || indexCount <= 0) return;
    if (size_t(vertexCount) > kMaxBatchVertices || indexCount % 3 != 0) return;
    // A bad index would shift every later triangle, so such a call draws nothing.
    for (int i = 0; i < indexCount; ++i)
        if (indices[i] >= vertexCount) return;
    // This must come before base is read, because slotFor may flush and empty verts_. Indices are
    // then shifted by base: with 8 vertices batched, a quad's index 3 becomes 11.
    float slot = float(slotFor(texture, blend, vertexCount));
    auto base = uint16_t(verts_.size());
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = verts[i];
        verts_.push_back({v.x, v.y, v.u, v.v, v.r, v.g, v.b, v.a, slot});
    }
    for (int i = 0; i < indexCount; ++i) indices_.push_back(uint16_t(base + indices[i]));
    triangles_ += indexCount / 3;
}

// Five vertices give the triangles (0,1,2), (0,2,3) and (0,3,4). Fewer than three draw nothing,
// and counts beyond the batch limit are turned away by drawTriangles.
void Renderer::drawFan(Texture2D* texture, const Vertex* verts, int vertexCount, BlendMode blend) {
    if (vertexCount < 3) return;
    std::vector<uint16_t> idx;
    idx.reserve(size_t(vertexCount - 2) * 3);
    for (int i = 1; i + 1 < vertexCount; ++i) {
        idx.push_back(0);
        idx.push_back(uint16_t(i));
        idx.push_back(uint16_t(i + 1));
    }
    drawTriangles(texture, verts, vertexCount, idx.data(), int(idx.size()), blend);
}

void Renderer::upload(Texture2D* t) {
    // A matching version means GL already has these pixels. The filter is set only past this
    // check, so a changed setting reaches GL together with a new version.
    if (t->glName() && t->glVersion() == t->version()) return;
    bool fresh = t->glName() == 0;
    GLuint name = t->glName();
    if (fresh) {
        glGenTextures(1, &name);
        t->setGLName(name);
    }
    glBindTexture(GL_TEXTURE_2D, name);
    GLint filter = t->isAntiAlias() ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The first upload allocates storage; later ones overwrite it in place, which relies on the
    // texture keeping its size.
    if (fresh)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, t->getPixelsWide(), t->getPixelsHigh(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, t->pixels().data());
    else
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t->getPixelsWide(), t->getPixelsHigh(), GL_RGBA, GL_UNSIGNED_BYTE,
                        t->pixels().data());
    t->setGLVersion(t->version());
}

void Renderer::flush() {
    // With no triangles there is nothing to count or send, but the texture references are still
    // let go.
    if (indices_.empty()) {
        verts_.clear();
        for (int i = 0; i < batchTextureCount_; ++i) batchTextures_[i].reset();
        batchTextureCount_ = 0;
        return;
    }
    ++drawCalls_;
    if (useGL_ && ready_) {
        for (int i = 0; i < batchTextureCount_; ++i) {
            // The unit is selected before upload, which binds to the active unit. The bind after
            // it is needed because upload returns without binding when the texture is current.
            gl::ActiveTexture(GL_TEXTURE0 + i);
            upload(batchTextures_[i].get());
            glBindTexture(GL_TEXTURE_2D, batchTextures_[i]->glName());
        }
        gl::ActiveTexture(GL_TEXTURE0);
        if (batchBlend_ == BlendMode::Additive)
            glBlendFunc(GL_ONE, GL_ONE);
        else
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // The attribute offsets and the null index pointer below are positions inside the bound
        // buffers, so both must be bound and filled first.
        gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
        gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts_.size() * sizeof(GpuVertex)), verts_.data(), GL_STREAM_DRAW);
        gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices_.size() * sizeof(uint16_t)), indices_.data(),
                       GL_STREAM_DRAW);
        auto stride = GLsizei(sizeof(GpuVertex));
        for (GLuint a = 0; a < 4; ++a) gl::EnableVertexAttribArray(a);
        gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, x)));
        gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, u)));
        // GL_TRUE scales the colour bytes from 0..255 to 0..1 for the shader.
        gl::VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, r)));
        gl::VertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, slot)));
        glDrawElements(GL_TRIANGLES, GLsizei(indices_.size()), GL_UNSIGNED_SHORT, nullptr);
    }
    verts_.clear();
    indices_.clear();
    for (int i = 0; i < batchTextureCount_; ++i) batchTextures_[i].reset();
    batchTextureCount_ = 0;
}

// Callers flush first, because the uniform applies to everything in a batch. Fragments with alpha
// at or below the value are discarded, so -1 lets all of them through.
void Renderer::setThreshold(float t) {
    if (t == threshold_) return;
    threshold_ = t;
    if (useGL_ && ready_) gl::Uniform1f(uThreshold_, t);
}

// Level i of the mask owns stencil bit i. Content passes where the bits of every open level are set.
void Renderer::beginStencil(float alphaThreshold, bool inverted) {
    flush();
    ++stencilDepth_;
    writingStencil_ = true;
    stencilThreshold_ = alphaThreshold;
    // Levels beyond the limit are still counted, so that each endStencil closes its own
    // beginStencil.
    if (stencilDepth_ > kMaxStencilDepth || !useGL_ || !ready_) return;
    // The second level gets bit 2. Limiting the stencil mask to that bit lets the clear and the
    // mask shapes leave the bits of enclosing masks alone.
    GLuint bit = 1u << (stencilDepth_ - 1);
    glEnable(GL_STENCIL_TEST);
    // Start the level's bit as "inside" everywhere for an inverted mask, "outside" for a plain one.
    glStencilMask(bit);
    glClearStencil(inverted ? GLint(bit) : 0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glClearStencil(0);
    // Every fragment the mask covers fails the test and replaces the bit; colour stays untouched.
    glStencilFunc(GL_NEVER, inverted ? 0 : GLint(bit), bit);
    glStencilOp(GL_REPLACE, GL_KEEP, GL_KEEP);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // A threshold of 1 or more would discard every fragment, so it is turned into -1, which makes
    // the whole drawn area count.
    setThreshold(alphaThreshold >= 1 ? -1.f : alphaThreshold);
}

void Renderer::beginStencilContent() {
    flush();
    writingStencil_ = false;
    if (!useGL_ || !ready_) return;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    setThreshold(-1);
    applyStencilTest();
}

// The flush sends the content while its mask is still in force. The closed level's bit stays in
// the buffer but is no longer tested, and the next mask at that depth clears it.
void Renderer::endStencil() {
    flush();
    if (stencilDepth_ > 0) --stencilDepth_;
    writingStencil_ = false;
    if (!useGL_ || !ready_) return;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    setThreshold(-1);
    applyStencilTest();
}

void Renderer::applyStencilTest() {
    int levels = std::min(stencilDepth_, kMaxStencilDepth);
    if (levels == 0) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    // Two open levels give (1 << 2) - 1 = 3, so content passes only where both bits are set. The
    // zero stencil mask below keeps content from changing them.
    GLuint bits = (1u << levels) - 1;
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0);
    glStencilFunc(GL_EQUAL, GLint(bits), bits);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

// Each stored rectangle is already cut to the ones around it, so only the top one matters. (0, 0,
// 100, 100) followed by (50, 50, 100, 100) stores (50, 50, 50, 50); rectangles that do not meet
// store a zero size, which hides everything.
void Renderer::pushClipRect(const Rect& world) {
    flush();
    Rect r = world;
    if (!clipRects_.empty()) {
        const Rect& o = clipRects_.back();
        float x0 = std::max(r.getMinX(), o.getMinX()), y0 = std::max(r.getMinY(), o.getMinY());
        float x1 = std::min(r.getMaxX(), o.getMaxX()), y1 = std::min(r.getMaxY(), o.getMaxY());
        r = Rect(x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0));
    }
    clipRects_.push_back(r);
    applyClipRect();
}

void Renderer::popClipRect() {
    flush();
    if (!clipRects_.empty()) clipRects_.pop_back();
    applyClipRect();
}

// Scissor boxes are in framebuffer pixels, so world units are scaled and the viewport's origin is
// added. For a world 480 wide in a viewport 960 wide starting at pixel 100, world x = 10 becomes
// 100 + 10 * 2 = 120.
void Renderer::applyClipRect() {
    if (!useGL_ || !ready_) return;
    if (clipRects_.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const Rect& r = clipRects_.back();
    float sx = world_.width > 0 ? viewport_.size.width / world_.width : 1.f;
    float sy = world_.height > 0 ? viewport_.size.height / world_.height : 1.f;
    glEnable(GL_SCISSOR_TEST);
    glScissor(GLint(std::floor(viewport_.origin.x + r.getMinX() * sx)), GLint(std::floor(viewport_.origin.y + r.getMinY() * sy)),
              GLsizei(std::ceil(r.size.width * sx)), GLsizei(std::ceil(r.size.height * sy)));
}

Image Renderer::readPixels(int x, int y, int w, int h) {
    if (!useGL_ || !ready_ || w <= 0 || h <= 0) return Image();
    // Triangles still in the batch would otherwise be absent from the picture. The row flip below
    // uses the height given to beginFrame: in 600 rows, the top 100 start at GL row 500.
    flush();
    std::vector<uint8_t> rows(static_cast<size_t>(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL counts rows from the bottom.
    glReadPixels(x, pixelH_ - y - h, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    return Image::fromFramebufferRows(rows.data(), w, h);
}

}  // namespace engine
