// Shared fixture for drawing tests.
#include "tests/engine/render/RenderFixture.h"

// Mesa keeps driver allocations until the process ends; they are not this program's leaks.
extern "C" const char* __lsan_default_suppressions() {
    // The sanitizer looks this hook up by its unmangled name. Each line's pattern is matched as a
    // substring of the names in a leak's call stack, so a short one like dri covers many modules.
    return "leak:libLLVM\nleak:swrast_dri\nleak:libgallium\nleak:libGLX_mesa\nleak:libEGL_mesa\nleak:dri\n";
}

namespace render_test {

// The skip returns before anything is built, and a skipped or failed SetUp keeps the test body
// from running, so draw() can use both pointers unchecked.
void RenderFixture::SetUp() {
    if (!engine::GLContext::sharedHeadless()) GTEST_SKIP() << "no GL on this machine";
    renderer = std::make_unique<engine::Renderer>(true);
    ASSERT_TRUE(renderer->init());
    target = std::make_unique<engine::RenderTarget>();
    ASSERT_TRUE(target->init(kW, kH));
}

engine::Image RenderFixture::draw(const std::function<void(engine::Renderer&)>& body, engine::Color4F clear) {
    target->bind();
    renderer->beginFrame(kW, kH, engine::Size(kW, kH), clear);
    body(*renderer);
    renderer->endFrame();
    // Read after endFrame has closed the frame and before unbind, while the target is still the
    // bound one.
    engine::Image img = target->readImage();
    target->unbind();
    return img;
}

engine::Image RenderFixture::drawNode(engine::Node* root, engine::Color4F clear) {
    return draw([&](engine::Renderer& r) { root->visit(&r, engine::Transform::identity(), engine::kNodeFlagTransformDirty); },
                clear);
}

engine::Texture2D* makeTexture(int w, int h, const std::vector<uint32_t>& pixels) {
    std::vector<uint8_t> rgba;
    for (uint32_t p : pixels) {
        // Bytes go out from the highest down, so 0xFF000080 becomes FF 00 00 80 on any host byte
        // order.
        rgba.push_back(uint8_t(p >> 24));
        rgba.push_back(uint8_t(p >> 16));
        rgba.push_back(uint8_t(p >> 8));
        rgba.push_back(uint8_t(p));
    }
    auto* t = engine::createRef<engine::Texture2D>(rgba.data(), w, h);
    t->setAntiAlias(false);
    return t;
}

// Image rows count from the top: in a 64-high image, world y 0 is row 63.
uint32_t pixelAtWorld(const engine::Image& img, int x, int y) { return img.pixelAt(x, img.height() - 1 - y); }

void fillRect(engine::Renderer& r, float x, float y, float w, float h, engine::Color4B c) {
    // Corners run bottom-left, bottom-right, top-left, top-right, with v = 1 at the bottom.
    engine::Vertex q[4] = {{x, y, 0, 0, 0, 0, 0, 1}, {x + w, y, 0, 0, 0, 0, 1, 1},
                           {x, y + h, 0, 0, 0, 0, 0, 0}, {x + w, y + h, 0, 0, 0, 0, 1, 0}};
    for (auto& v : q) engine::setVertexColor(v, c.rgb(), c.a);
    r.drawQuad(nullptr, q);
}

}  // namespace render_test
