// Draws small scenes headless and checks pixels: a tinted, flipped sprite from a sheet, a
// nine-slice stretched to a new size, plain and inverted clipping, a radial progress at 25 %,
// a gradient's two ends, drawn shapes and labels.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/render/ClippingNode.h"
#include "engine/render/DrawNode.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/SceneCapture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using engine::Color4B;
using engine::Vec2;
using render_test::makeTexture;
using render_test::pixelAtWorld;

// Colours are written as red, green, blue, alpha from the highest byte down, which is why the
// gradient test shifts by 24 for red and by 8 for blue.
constexpr uint32_t kBlack = 0x000000FF, kWhite = 0xFFFFFFFF, kRed = 0xFF0000FF, kGreen = 0x00FF00FF,
                   kBlue = 0x0000FFFF, kClear = 0x00000000;

// Each test hangs its nodes under root(), draws that tree with drawNode and reads single pixels
// back by world position, where y grows upwards. Unpainted places read as opaque black.
class DrawNodesTest : public render_test::RenderFixture {
protected:
    // The frame cache is shared by the whole process, so names such as "pair.png" are dropped here
    // before the next test can find them.
    void TearDown() override {
        engine::SpriteFrameCache::shared().removeSpriteFrames();
        RenderFixture::TearDown();
    }
    // Made on first use. GoogleTest builds a new fixture object for every test, so each one starts
    // with an empty tree.
    engine::Node* root() {
        if (!root_) root_ = engine::createRef<engine::Node>();
        return root_;
    }
    engine::Node* root_ = nullptr;
};

TEST_F(DrawNodesTest, SpriteFromASheetIsTintedAndFlipped) {
    // A 4x2 sheet: frame "pair.png" is the left 2x2 block, white on its left column, red on its right.
    auto* sheet = makeTexture(4, 2, {kWhite, kRed, kBlue, kBlue, kWhite, kRed, kBlue, kBlue});
    auto* frame = engine::createRef<engine::SpriteFrame>(sheet, engine::Rect(0, 0, 2, 2));
    engine::SpriteFrameCache::shared().addSpriteFrame(frame, "pair.png");
    auto* tinted = engine::Sprite::createWithSpriteFrameName("pair.png");
    ASSERT_NE(tinted, nullptr);
    EXPECT_EQ(tinted->getContentSize(), engine::Size(2, 2));
    // The 2x2 frame becomes 32x32 and, centred on (16, 48), covers x 0 to 32 and y 32 to 64. Each
    // source column is 16 wide, so x = 8 samples the first and x = 24 the second.
    tinted->setScale(16);
    tinted->setPosition(16, 48);
    tinted->setColor(engine::Color3B(0, 255, 0));
    root()->addChild(tinted);
    auto* flipped = engine::Sprite::createWithSpriteFrameName("pair.png");
    flipped->setScale(16);
    flipped->setPosition(48, 16);
    flipped->setFlippedX(true);
    root()->addChild(flipped);

    auto img = drawNode(root());
    EXPECT_EQ(pixelAtWorld(img, 8, 48), kGreen);  // white x green
    EXPECT_EQ(pixelAtWorld(img, 24, 48), kBlack);  // red x green
    EXPECT_EQ(pixelAtWorld(img, 40, 16), kRed);  // flipped: red now on the left
    EXPECT_EQ(pixelAtWorld(img, 56, 16), kWhite);
    // This point is in the top right quarter, which neither sprite covers.
    EXPECT_EQ(pixelAtWorld(img, 48, 48), kBlack);
    // Both sprites use the same sheet, so they share one draw call although one is tinted and the
    // other flipped.
    EXPECT_EQ(renderer->lastFrameDrawCalls(), 1);
}

// Each factory returns null for a missing picture, so callers must check before using the result.
TEST_F(DrawNodesTest, MissingFrameMakesCreationFail) {
    EXPECT_EQ(engine::Sprite::createWithSpriteFrameName("nope.png"), nullptr);
    EXPECT_EQ(engine::Scale9Sprite::createWithSpriteFrameName("nope.png"), nullptr);
    EXPECT_EQ(engine::Sprite::create("no-such-image.png"), nullptr);
    EXPECT_TRUE(logs.contains("sprite frame not found: nope.png"));
}

TEST_F(DrawNodesTest, NineSliceKeepsCornersAndStretchesTheCentre) {
    // 3x3 cells of 2x2 pixels: corners red, edges blue, centre green.
    std::vector<uint32_t> px;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            // Columns and rows 0-1 and 4-5 are the border and 2-3 the centre. A pixel in both
            // borders is a corner, in just one an edge.
            bool edgeX = x < 2 || x >= 4, edgeY = y < 2 || y >= 4;
            px.push_back(edgeX && edgeY ? kRed : edgeX || edgeY ? kBlue : kGreen);
        }
    auto* frame = engine::createRef<engine::SpriteFrame>(makeTexture(6, 6, px), engine::Rect(0, 0, 6, 6));
    engine::SpriteFrameCache::shared().addSpriteFrame(frame, "box.png");
    // The second rectangle marks the centre cell that may stretch, leaving a 2 pixel border on
    // every side.
    auto* box = engine::Scale9Sprite::createWithSpriteFrameName("box.png", engine::Rect(2, 2, 2, 2));
    ASSERT_NE(box, nullptr);
    // With its lower left corner at (10, 10) the box covers x 10 to 50 and y 10 to 30. The corners
    // keep their 2x2 size, so the centre grows from 2x2 to 36x16.
    box->setContentSize(engine::Size(40, 20));
    box->setAnchorPoint(Vec2(0, 0));
    box->setPosition(10, 10);
    root()->addChild(box);
    auto img = drawNode(root());
    EXPECT_EQ(pixelAtWorld(img, 11, 11), kRed);   // corners stay 2 px
    // The top right corner starts at x = 10 + 40 - 2 = 48 and y = 10 + 20 - 2 = 28, so this is its
    // innermost pixel.
    EXPECT_EQ(pixelAtWorld(img, 48, 28), kRed);
    EXPECT_EQ(pixelAtWorld(img, 13, 13), kGreen);  // the centre starts right after them
    EXPECT_EQ(pixelAtWorld(img, 30, 11), kBlue);   // bottom edge stretched along x
    EXPECT_EQ(pixelAtWorld(img, 11, 20), kBlue);   // left edge stretched along y
    EXPECT_EQ(pixelAtWorld(img, 30, 20), kGreen);
    EXPECT_EQ(pixelAtWorld(img, 51, 20), kBlack);  // nothing outside 40 x 20
}

// One clipping setup, with the colours expected in the left and right halves of the view.
struct ClipCase {
    const char* name;
    bool inverted;
    uint32_t left, right;
};

class ClippingTest : public DrawNodesTest, public testing::WithParamInterface<ClipCase> {};

TEST_P(ClippingTest, ContentShowsInsideOrOutsideTheStencilsOpaquePart) {
    // The stencil sprite is opaque on its left half and transparent on the right.
    auto* stencil = engine::Sprite::createWithTexture(makeTexture(2, 1, {kWhite, kClear}));
    // The 2x1 texture is stretched to 64x64, so its opaque half covers x 0 to 32 and its clear
    // half the rest.
    stencil->setScale(32, 64);
    stencil->setPosition(32, 32);
    auto* clip = engine::ClippingNode::create(stencil);
    // The stencil's alpha is either 1 or 0, so a threshold of 0.5 separates its halves clearly.
    clip->setAlphaThreshold(0.5f);
    clip->setInverted(GetParam().inverted);
    auto* content = engine::Sprite::createWithTexture(makeTexture(1, 1, {kRed}));
    // The content alone would fill the whole view with red, so a black pixel can only come from
    // clipping.
    content->setScale(64);
    content->setPosition(32, 32);
    clip->addChild(content);
    root()->addChild(clip);
    auto img = drawNode(root());
    EXPECT_EQ(pixelAtWorld(img, 10, 32), GetParam().left);
    EXPECT_EQ(pixelAtWorld(img, 54, 32), GetParam().right);
}

// The last argument names each instance after its case. GoogleTest requires these names to be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Stencils, ClippingTest,
                         testing::Values(ClipCase{"Plain", false, kRed, kBlack}, ClipCase{"Inverted", true, kBlack, kRed}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawNodesTest, RadialProgressAtAQuarterFillsTheTopRightClockwiseFromTheTop) {
    auto* sprite = engine::Sprite::createWithTexture(makeTexture(1, 1, {kWhite}));
    sprite->setScale(1);
    sprite->setContentSize(engine::Size(1, 1));
    auto* timer = engine::ProgressTimer::create(sprite);
    // The unit sprite becomes 48x48 around (32, 32), covering 8 to 56 both ways. The sample points
    // lie in its four quarters.
    timer->setScale(48);
    timer->setPosition(32, 32);
    timer->setPercentage(25);
    root()->addChild(timer);
    auto img = drawNode(root());
    EXPECT_EQ(pixelAtWorld(img, 42, 42), kWhite);  // top right
    EXPECT_EQ(pixelAtWorld(img, 22, 42), kBlack);  // top left
    EXPECT_EQ(pixelAtWorld(img, 42, 22), kBlack);  // bottom right
    EXPECT_EQ(pixelAtWorld(img, 22, 22), kBlack);
    // 62.5 % of a turn is 225 degrees. Seen from the centre, (26, 12) lies at about 197 degrees
    // and is filled, while (20, 26) lies at about 243 and is not.
    timer->setPercentage(62.5f);  // through the bottom-left corner's diagonal
    img = drawNode(root());
    EXPECT_EQ(pixelAtWorld(img, 42, 22), kWhite);
    EXPECT_EQ(pixelAtWorld(img, 20, 26), kBlack);  // just past the diagonal sweep
    EXPECT_EQ(pixelAtWorld(img, 26, 12), kWhite);
    EXPECT_EQ(pixelAtWorld(img, 22, 42), kBlack);
}

TEST_F(DrawNodesTest, GradientRunsFromStartAtTheTopToEndAtTheBottom) {
    auto* g = engine::LayerGradient::create(Color4B(255, 0, 0, 255), Color4B(0, 0, 255, 255));
    g->setContentSize(engine::Size(64, 64));
    root()->addChild(g);
    auto img = drawNode(root());
    // Pixels are sampled at their centres, half a pixel inside the ends of the gradient, so the
    // colours come close to pure red and blue without reaching them. The checks allow 5 steps of
    // 255.
    uint32_t top = pixelAtWorld(img, 32, 63), bottom = pixelAtWorld(img, 32, 0);
    EXPECT_GE(int(top >> 24), 250);
    EXPECT_LE(int((top >> 8) & 0xFF), 5);
    EXPECT_LE(int(bottom >> 24), 5);
    EXPECT_GE(int((bottom >> 8) & 0xFF), 250);
    // Sideways, the start colour is on the left.
    g->setVector(Vec2(1, 0));
    img = drawNode(root());
    EXPECT_GE(int(pixelAtWorld(img, 0, 32) >> 24), 250);
    EXPECT_GE(int((pixelAtWorld(img, 63, 32) >> 8) & 0xFF), 250);
}

TEST_F(DrawNodesTest, ColourLayerIgnoresItsAnchorAndDrawNodeDrawsLinesAndPolygons) {
    auto* layer = engine::LayerColor::create(Color4B(0, 0, 255, 255), 20, 20);
    // The layer's lower left corner lands on the position, so it covers 0 to 20 both ways. Placed
    // by a centre anchor it would reach only 10, and (19, 19) would be black.
    layer->setPosition(0, 0);
    root()->addChild(layer);
    auto* shapes = engine::DrawNode::create();
    // At width 2 the line covers y 39 to 41, so y = 43 is clear of it.
    shapes->drawLine(Vec2(30, 40), Vec2(60, 40), engine::Color4F(1, 0, 0, 1));
    const Vec2 tri[3] = {{30, 0}, {60, 0}, {45, 20}};
    shapes->drawSolidPoly(tri, 3, engine::Color4F(0, 1, 0, 1));
    shapes->drawRect(Vec2(2, 40), Vec2(20, 60), engine::Color4F(1, 1, 1, 1));
    root()->addChild(shapes);
    auto img = drawNode(root());
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(pixelAtWorld(img, 1, 1), kBlue);
    EXPECT_EQ(pixelAtWorld(img, 19, 19), kBlue);
    EXPECT_EQ(pixelAtWorld(img, 45, 40), kRed);
    EXPECT_EQ(pixelAtWorld(img, 45, 43), kBlack);  // width 2
    EXPECT_EQ(pixelAtWorld(img, 45, 5), kGreen);
    EXPECT_EQ(pixelAtWorld(img, 2, 50), kWhite);
    EXPECT_EQ(pixelAtWorld(img, 11, 50), kBlack);  // outline only
    shapes->clear();
    EXPECT_EQ(shapes->triangleCount(), 0u);
}

// The label tests need this font installed at this path.
constexpr const char* kFixedFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

TEST_F(DrawNodesTest, LabelMeasuresItsTextAtOnceAndWrapsAtItsWidth) {
    auto* label = engine::Label::createWithTTF("Hello", kFixedFont, 20);
    ASSERT_NE(label, nullptr);
    // The expected size is measured from the same font file at the same size, so no pixel width is
    // written into the test.
    engine::Font* font = engine::Font::get(kFixedFont, 20);
    float width = engine::measureLine(*font, engine::utf8ToUtf32("Hello"));
    // Nothing has been drawn yet: the size must be right as soon as the label is created.
    EXPECT_EQ(label->getContentSize(), engine::Size(width, float(font->lineHeight())));
    EXPECT_EQ(label->getLabelType(), engine::Label::LabelType::TTF);
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
    label->setString("Hello Hello Hello");
    // One and a half word widths hold one "Hello" but not two, so three words take three lines. A
    // height of 0 lets the text set the height.
    label->setDimensions(width * 1.5f, 0);
    EXPECT_EQ(label->getStringNumLines(), 3);
    EXPECT_EQ(label->getContentSize().height, 3.f * float(font->lineHeight()));
    EXPECT_EQ(label->getContentSize().width, width * 1.5f);
    EXPECT_EQ(engine::Label::createWithTTF("x", "fonts/Missing.ttf", 20), nullptr);
}

TEST_F(DrawNodesTest, SystemFontLabelsMapTheirNamesAndSizesCanChange) {
    auto* regular = engine::Label::createWithSystemFont("Wide", "", 24);
    auto* bold = engine::Label::createWithSystemFont("Wide", "sans-serif-medium", 24);
    ASSERT_NE(regular, nullptr);
    ASSERT_NE(bold, nullptr);
    EXPECT_EQ(regular->getLabelType(), engine::Label::LabelType::STRING_TEXTURE);
    // The same text at the same size comes out wider only if the second name selects a different,
    // heavier face.
    EXPECT_GT(bold->getContentSize().width, regular->getContentSize().width);
    float h = regular->getContentSize().height;
    regular->setSystemFontSize(48);
    // Doubling the size should about double the height; 1.8 leaves room for rounding in the font's
    // line metrics.
    EXPECT_GT(regular->getContentSize().height, h * 1.8f);
    EXPECT_EQ(regular->getSystemFontSize(), 48);
}

TEST_F(DrawNodesTest, LabelDrawsColouredTextWithAnOutline) {
    auto* label = engine::Label::createWithTTF("H", kFixedFont, 40);
    label->setTextColor(Color4B(0, 255, 0, 255));
    label->enableOutline(Color4B(255, 0, 0, 255), 3);
    label->setPosition(32, 32);
    root()->addChild(label);
    auto img = drawNode(root());
    // Only pixels of exactly the text or outline colour are counted, as smoothed edges blend with
    // their surroundings. Counting avoids depending on where the glyph's strokes fall.
    int green = 0, red = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            uint32_t p = pixelAtWorld(img, x, y);
            if (p == kGreen) ++green;
            if (p == kRed) ++red;
        }
    EXPECT_GT(green, 50);
    EXPECT_GT(red, 50);
}

}  // namespace

namespace {

// Works without the render fixture, since captureNode draws offscreen and returns the image
// itself.
class SceneCaptureTest : public testing_support::EngineTest {};

TEST_F(SceneCaptureTest, CapturesATreeOffscreenScaledToThePixelSize) {
    if (!engine::GLContext::sharedHeadless()) GTEST_SKIP() << "no GL on this machine";
    auto* root = engine::createRef<engine::Node>();
    root->addChild(engine::LayerColor::create(engine::Color4B(0, 255, 0, 255), 375, 667));
    // A 750 x 1334 world drawn at half size: the green quarter is the bottom-left quarter.
    engine::Image img = engine::captureNode(root, engine::Size(750, 1334), 375, 667);
    ASSERT_EQ(img.width(), 375);
    // Image rows count from the top, so y = 660 of 667 is near the bottom. The layer shrinks to
    // about 187 x 333 pixels in the lower left, leaving (300, 10) on the opaque black background.
    EXPECT_EQ(img.pixelAt(10, 660), 0x00FF00FFu);
    EXPECT_EQ(img.pixelAt(300, 10), 0x000000FFu);
    EXPECT_TRUE(engine::captureNodeToPNG(root, engine::Size(750, 1334), 75, 133, dir.file("shot.png")));
}

}  // namespace
