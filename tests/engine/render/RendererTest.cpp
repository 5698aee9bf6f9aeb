// Tests the renderer on software GL: colour, blending, batching by texture, stencil masks
// (plain, inverted, alpha threshold, nested), clip rectangles and reading pixels back.
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <array>

#include "tests/engine/render/RenderFixture.h"

namespace {

using engine::Color4B;
using engine::Renderer;
using render_test::fillRect;
using render_test::pixelAtWorld;

// Draws small scenes through the fixture's renderer and checks single pixels of the image read
// back, or the number of draw calls the frame took. A drawing test hands a callback to draw(),
// which wraps it in one complete frame, so the callback only issues quads, masks and clips. Sample
// points lie well inside the areas they stand for, away from edges. Mask calls must come in the
// order begin, mask shapes, content, end, and clip rectangles must be popped as often as they are
// pushed. The last two tests build their own renderer without GL and check only counts and empty
// results.
class RendererTest : public render_test::RenderFixture {};

TEST_F(RendererTest, DrawsPlainColourAndBlendsPremultipliedAlpha) {
    auto img = draw([](Renderer& r) {
        fillRect(r, 0, 0, 32, 64, Color4B(255, 0, 0, 255));
        fillRect(r, 0, 0, 64, 32, Color4B(0, 0, 255, 128));  // half-transparent blue over red and black
    });
    // Three regions are sampled: red alone at (10, 50), the untouched black clear colour at (50,
    // 50), and blue over red at (10, 10).
    EXPECT_EQ(pixelAtWorld(img, 10, 50), 0xFF0000FFu);
    EXPECT_EQ(pixelAtWorld(img, 50, 50), 0x000000FFu);
    // Blue at alpha 128 covers 128/255, about 0.502, of the red: red keeps 255 * 0.498 = 127 and
    // blue adds 128. The tolerance of 2 allows for rounding in the driver.
    uint32_t mixed = pixelAtWorld(img, 10, 10);
    EXPECT_NEAR(int(mixed >> 24), 127, 2);
    EXPECT_NEAR(int((mixed >> 8) & 0xFF), 128, 2);
}

// The texel colours differ, so a quad sampling the wrong slot would show the other quad's colour
// even if the draw call count were right.
TEST_F(RendererTest, SamplesTexturesWithTheirOwnPixelsInOneDrawCall) {
    const uint8_t green[4] = {0, 255, 0, 255}, yellow[4] = {255, 255, 0, 255};
    engine::RefPtr<engine::Texture2D> a = engine::RefPtr<engine::Texture2D>::adopt(new engine::Texture2D());
    engine::RefPtr<engine::Texture2D> b = engine::RefPtr<engine::Texture2D>::adopt(new engine::Texture2D());
    a->init(green, 1, 1);
    b->init(yellow, 1, 1);
    // One 16-point square with white vertex colour, which leaves the texel's own colour unchanged.
    auto quad = [](float x) {
        std::array<engine::Vertex, 4> q{{{x, 0, 255, 255, 255, 255, 0, 1}, {x + 16, 0, 255, 255, 255, 255, 1, 1},
                                         {x, 16, 255, 255, 255, 255, 0, 0}, {x + 16, 16, 255, 255, 255, 255, 1, 0}}};
        return q;
    };
    auto img = draw([&](Renderer& r) {
        // Alternating textures still fit one batch of four slots.
        for (int i = 0; i < 4; ++i) r.drawQuad(i % 2 ? b.get() : a.get(), quad(float(i * 16)).data());
        // A quad without a texture has to join the same batch; otherwise the count below would be
        // 2.
        fillRect(r, 0, 40, 8, 8, Color4B(255, 255, 255, 255));
    });
    EXPECT_EQ(renderer->lastFrameDrawCalls(), 1);
    EXPECT_EQ(pixelAtWorld(img, 8, 8), 0x00FF00FFu);
    // Quad i starts at x = 16 * i, so x = 24 falls in quad 1, which uses the yellow texture.
    EXPECT_EQ(pixelAtWorld(img, 24, 8), 0xFFFF00FFu);
    EXPECT_EQ(pixelAtWorld(img, 4, 44), 0xFFFFFFFFu);
}

// Four textures fill the first batch, the fifth opens a second, and drawing that same fifth
// texture again with another blend mode opens a third.
TEST_F(RendererTest, FifthTextureOrBlendChangeStartsANewBatch) {
    std::vector<engine::RefPtr<engine::Texture2D>> textures;
    const uint8_t px[4] = {255, 255, 255, 255};
    for (int i = 0; i < 5; ++i) {
        textures.push_back(engine::RefPtr<engine::Texture2D>::adopt(new engine::Texture2D()));
        textures.back()->init(px, 1, 1);
    }
    // All corners coincide at the origin, so nothing visible is drawn; only the batch count
    // matters here.
    engine::Vertex q[4] = {};
    draw([&](Renderer& r) {
        for (auto& t : textures) r.drawQuad(t.get(), q);
        r.drawQuad(textures[4].get(), q, engine::BlendMode::Additive);
    });
    EXPECT_EQ(renderer->lastFrameDrawCalls(), 3);
}

// One row of the parameterised mask test. The name becomes part of the test's name, so it must be
// unique and made of letters, digits or underscores.
struct StencilCase {
    const char* name;
    bool inverted;
    uint32_t inside, outside;  // the content's colour where the mask covers and where it does not
};

// Joins the drawing fixture with the parameter source, so a TEST_P body has both draw() and
// GetParam().
class RendererStencilTest : public RendererTest, public testing::WithParamInterface<StencilCase> {};

TEST_P(RendererStencilTest, ContentShowsOnlyWhereTheMaskAllows) {
    const auto& c = GetParam();
    // The mask is a 2x1 texture: left texel opaque, right texel transparent, stretched over the frame.
    const uint8_t maskPixels[8] = {255, 255, 255, 255, 255, 255, 255, 0};
    auto mask = engine::RefPtr<engine::Texture2D>::adopt(new engine::Texture2D());
    mask->init(maskPixels, 2, 1);
    // Without filtering the mask's alpha jumps from 1 to 0 at x = 32 instead of fading across the
    // middle.
    mask->setAntiAlias(false);
    engine::Vertex q[4] = {{0, 0, 255, 255, 255, 255, 0, 1}, {64, 0, 255, 255, 255, 255, 1, 1},
                           {0, 64, 255, 255, 255, 255, 0, 0}, {64, 64, 255, 255, 255, 255, 1, 0}};
    auto img = draw([&](Renderer& r) {
        // With a threshold of 0.5 the left texel (alpha 1) counts as covered and the right one
        // (alpha 0) does not; inverting swaps the two halves.
        r.beginStencil(0.5f, c.inverted);
        r.drawQuad(mask.get(), q);
        r.beginStencilContent();
        fillRect(r, 0, 0, 64, 64, Color4B(255, 0, 0, 255));
        r.endStencil();
        fillRect(r, 0, 0, 4, 4, Color4B(0, 0, 255, 255));  // after the clip nothing is masked
    });
    // x = 10 lies in the opaque left half of the mask and x = 50 in the transparent right half.
    EXPECT_EQ(pixelAtWorld(img, 10, 30), c.inside);
    EXPECT_EQ(pixelAtWorld(img, 50, 30), c.outside);
    EXPECT_EQ(pixelAtWorld(img, 1, 1), 0x0000FFFFu);
    // Every beginStencil was matched by an endStencil, so no mask level may be left open for later
    // drawing.
    EXPECT_EQ(renderer->stencilDepth(), 0);
}

// Both cases share the mask and the red content and only swap the two expected colours. The lambda
// replaces the numeric suffix of the test names with the case's name.
INSTANTIATE_TEST_SUITE_P(Masks, RendererStencilTest,
                         testing::Values(StencilCase{"Plain", false, 0xFF0000FFu, 0x000000FFu},
                                         StencilCase{"Inverted", true, 0x000000FFu, 0xFF0000FFu}),
                         [](const auto& info) { return std::string(info.param.name); });

// The outer mask covers x 0 to 40 and the inner one x 20 to 64, so green content may appear only
// from x 20 to 40. The red strip drawn after the inner mask ends must reach x = 10 again but still
// stop before x = 50.
TEST_F(RendererTest, NestedMasksIntersect) {
    auto img = draw([](Renderer& r) {
        r.beginStencil(1, false);
        fillRect(r, 0, 0, 40, 64, Color4B(255, 255, 255, 255));
        r.beginStencilContent();
        r.beginStencil(1, false);
        fillRect(r, 20, 0, 44, 64, Color4B(255, 255, 255, 255));
        r.beginStencilContent();
        fillRect(r, 0, 0, 64, 64, Color4B(0, 255, 0, 255));
        r.endStencil();
        fillRect(r, 0, 0, 64, 10, Color4B(255, 0, 0, 255));  // only the outer mask applies again
        r.endStencil();
    });
    EXPECT_EQ(pixelAtWorld(img, 10, 30), 0x000000FFu);
    EXPECT_EQ(pixelAtWorld(img, 30, 30), 0x00FF00FFu);
    EXPECT_EQ(pixelAtWorld(img, 50, 30), 0x000000FFu);
    EXPECT_EQ(pixelAtWorld(img, 10, 5), 0xFF0000FFu);
    EXPECT_EQ(pixelAtWorld(img, 50, 5), 0x000000FFu);
}

// The second rectangle spans x 16 to 64 and y 0 to 32; cut by the first it leaves x 16 to 32, y 0
// to 32. Each black sample breaks a different bound: x = 10 is left of the second, x = 40 is right
// of the first, and y = 40 is above the second.
TEST_F(RendererTest, ClipRectanglesIntersectAndPop) {
    auto img = draw([](Renderer& r) {
        r.pushClipRect(engine::Rect(0, 0, 32, 64));
        r.pushClipRect(engine::Rect(16, 0, 48, 32));
        fillRect(r, 0, 0, 64, 64, Color4B(255, 255, 255, 255));
        r.popClipRect();
        r.popClipRect();
        // This corner lies outside both rectangles, so red appears here only if both pops took
        // effect.
        fillRect(r, 60, 60, 4, 4, Color4B(255, 0, 0, 255));
    });
    EXPECT_EQ(pixelAtWorld(img, 20, 10), 0xFFFFFFFFu);
    EXPECT_EQ(pixelAtWorld(img, 10, 10), 0x000000FFu);
    EXPECT_EQ(pixelAtWorld(img, 40, 10), 0x000000FFu);
    EXPECT_EQ(pixelAtWorld(img, 20, 40), 0x000000FFu);
    EXPECT_EQ(pixelAtWorld(img, 62, 62), 0xFF0000FFu);
}

// The same texture object is drawn in two separate frames with its pixels changed in between. A
// renderer that kept using its first upload would show red twice.
TEST_F(RendererTest, ChangedTexturePixelsAreUploadedAgain) {
    const uint8_t red[4] = {255, 0, 0, 255}, blue[4] = {0, 0, 255, 255};
    auto t = engine::RefPtr<engine::Texture2D>::adopt(new engine::Texture2D());
    t->init(red, 1, 1);
    engine::Vertex q[4] = {{0, 0, 255, 255, 255, 255, 0, 1}, {64, 0, 255, 255, 255, 255, 1, 1},
                           {0, 64, 255, 255, 255, 255, 0, 0}, {64, 64, 255, 255, 255, 255, 1, 0}};
    EXPECT_EQ(pixelAtWorld(draw([&](Renderer& r) { r.drawQuad(t.get(), q); }), 5, 5), 0xFF0000FFu);
    t->updatePixels(0, 0, 1, 1, blue);
    EXPECT_EQ(pixelAtWorld(draw([&](Renderer& r) { r.drawQuad(t.get(), q); }), 5, 5), 0x0000FFFFu);
}

// This is a plain TEST, so it also runs on machines where the fixture skips. The two draw calls
// are the rectangle and the mask shape; the content section is empty and adds none. Reading back
// gives an image without pixels.
TEST(RendererWithoutGL, BatchesAndCountsWithoutAContext) {
    Renderer r(false);
    ASSERT_TRUE(r.init());
    r.beginFrame(10, 10, engine::Size(10, 10));
    fillRect(r, 0, 0, 5, 5, Color4B(255, 255, 255, 255));
    r.beginStencil(1, false);
    fillRect(r, 0, 0, 5, 5, Color4B(255, 255, 255, 255));
    r.beginStencilContent();
    r.endStencil();
    r.endFrame();
    EXPECT_EQ(r.lastFrameDrawCalls(), 2);
    EXPECT_TRUE(r.readPixels(0, 0, 4, 4).pixels().empty());
}

TEST(RendererWithoutGL, TrianglesWithAnIndexOutOfRangeAreDroppedWhole) {
    Renderer r(false);
    r.beginFrame(10, 10, engine::Size(10, 10));
    engine::Vertex v[3] = {};
    // Three vertices allow indices 0 to 2. The first triangle is valid, but the 7 in the second
    // makes the renderer drop the whole call, so the triangle count is 0 and not 1.
    const uint16_t bad[6] = {0, 1, 2, 0, 2, 7};
    r.drawTriangles(nullptr, v, 3, bad, 6);
    r.endFrame();
    EXPECT_EQ(r.lastFrameDrawCalls(), 0);
    EXPECT_EQ(r.lastFrameTriangles(), 0);
}

}  // namespace
