// Shared fixture for drawing tests: a hidden GL context on the offscreen driver, a renderer and
// a small render target whose world is one point per pixel, read back as an image.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/render/GLContext.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "tests/support/TestEnv.h"

namespace render_test {

class RenderFixture : public testing_support::EngineTest {
protected:
    static constexpr int kW = 64, kH = 64;
    void SetUp() override;
    // Draws one frame (cleared to opaque black unless clear says otherwise) and reads it back.
    engine::Image draw(const std::function<void(engine::Renderer&)>& body,
                       engine::Color4F clear = engine::Color4F(0, 0, 0, 1));
    // Draws a node tree with the world one point per pixel.
    engine::Image drawNode(engine::Node* root, engine::Color4F clear = engine::Color4F(0, 0, 0, 1));
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::RenderTarget> target;
};

// 0xRRGGBBAA of a pixel counted from the bottom-left corner, like world points.
uint32_t pixelAtWorld(const engine::Image& img, int x, int y);
// A quad of plain colour covering the world rectangle (x, y, w, h).
void fillRect(engine::Renderer& r, float x, float y, float w, float h, engine::Color4B c);

// A texture from a grid of 0xRRGGBBAA pixels given top row first, drawn without filtering.
engine::Texture2D* makeTexture(int w, int h, const std::vector<uint32_t>& pixels);

}  // namespace render_test
