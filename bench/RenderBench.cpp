// A frame of the busiest screen: 1,000 sprites from one sheet and 900 labels (the board with every
// note shown). Measures the CPU cost of the visit and the batching (renderer without GL), the
// draw calls it needs, and the whole frame on software GL.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <string>
#include <vector>

#include "engine/base/ReleasePool.h"
#include "engine/render/GLContext.h"
#include "engine/render/Label.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// 81 cells with a digit and 9 notes each (891 labels), 9 more labels around the board, and the
// rest of the 1,000 sprites as the screen's decorations; every sprite uses one 256 x 256 sheet.
engine::Node* buildBoard() {
    static std::vector<uint8_t> pixels(256 * 256 * 4, 255);
    auto* sheet = engine::createRef<engine::Texture2D>(pixels.data(), 256, 256);
    auto* root = engine::createRef<engine::Node>();
    root->retain();
    auto frame = [&](int i) {
        return engine::createRef<engine::SpriteFrame>(sheet, engine::Rect(float(i % 8) * 32, float(i / 8 % 8) * 32, 30, 30));
    };
    int sprites = 0, labels = 0;
    for (int cell = 0; cell < 81; ++cell) {
        auto* s = engine::Sprite::createWithSpriteFrame(frame(cell));
        s->setContentSize(engine::Size(80, 80));
        s->setPosition(float(cell % 9) * 82 + 40, float(cell / 9) * 82 + 300);
        root->addChild(s);
        ++sprites;
        auto* digit = engine::Label::createWithTTF(std::to_string(cell % 9 + 1), kFont, 62);
        digit->setPosition(40, 40);
        s->addChild(digit);
        ++labels;
        for (int n = 0; n < 9; ++n) {
            auto* note = engine::Label::createWithTTF(std::to_string(n + 1), kFont, 24);
            note->setPosition(float(n % 3) * 26 + 14, float(n / 3) * 26 + 14);
            s->addChild(note);
            ++labels;
        }
    }
    for (; labels < 900; ++labels) {
        auto* l = engine::Label::createWithTTF("Mistakes: 0/3", kFont, 28);
        l->setPosition(375, float(1200 - labels % 9 * 30));
        root->addChild(l);
    }
    for (; sprites < 1000; ++sprites) {
        auto* s = engine::Sprite::createWithSpriteFrame(frame(sprites));
        s->setPosition(float(sprites * 37 % 750), float(sprites * 53 % 1334));
        root->addChild(s);
    }
    engine::ReleasePool::shared().drain();
    return root;
}

void BM_BoardFrameBatchingCpu(benchmark::State& state) {
    engine::Node* root = buildBoard();
    engine::Renderer renderer(false);
    renderer.init();
    for (auto _ : state) {
        renderer.beginFrame(750, 1334, engine::Size(750, 1334));
        root->visit(&renderer, engine::Transform::identity(), 0);
        renderer.endFrame();
    }
    state.counters["draw_calls"] = renderer.lastFrameDrawCalls();
    state.counters["triangles"] = renderer.lastFrameTriangles();
    root->release();
}
BENCHMARK(BM_BoardFrameBatchingCpu)->Unit(benchmark::kMillisecond);

void BM_BoardFrameSoftwareGL(benchmark::State& state) {
    if (!engine::GLContext::sharedHeadless()) {
        state.SkipWithError("no GL");
        return;
    }
    engine::Node* root = buildBoard();
    engine::Renderer renderer(true);
    engine::RenderTarget target;
    if (!renderer.init() || !target.init(750, 1334)) {
        state.SkipWithError("no render target");
        root->release();
        return;
    }
    target.bind();
    for (auto _ : state) {
        renderer.beginFrame(750, 1334, engine::Size(750, 1334));
        root->visit(&renderer, engine::Transform::identity(), 0);
        renderer.endFrame();
        glFinish();
    }
    target.unbind();
    state.counters["draw_calls"] = renderer.lastFrameDrawCalls();
    root->release();
}
BENCHMARK(BM_BoardFrameSoftwareGL)->Unit(benchmark::kMillisecond);

}  // namespace
