// Images decoded on the workers: the size read from a PNG header, the same premultiplied pixels as
// the synchronous decode for every picture the game ships, a damaged file kept safe, and the
// workers' start after the first frame.
#include "engine/render/ImageDecoder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "tests/support/TestEnv.h"

namespace {

std::vector<uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

class ImageDecoderTest : public testing_support::EngineTest {
protected:
    void TearDown() override {
        engine::TextureCache::shared().removeAllTextures();
        EngineTest::TearDown();
    }
};

TEST_F(ImageDecoderTest, PngSizeComesFromTheHeaderAndOtherBytesAreRefused) {
    engine::Image img(37, 5);
    ASSERT_TRUE(img.saveToPNG(dir.file("a.png")));
    std::vector<uint8_t> good = readBytes(dir.file("a.png"));
    int w = 0, h = 0;
    ASSERT_TRUE(engine::readPngSize(good.data(), good.size(), w, h));
    EXPECT_EQ(w, 37);
    EXPECT_EQ(h, 5);

    struct Case {
        const char* what;
        size_t at;     // byte to change (or the length to cut to, for "cut")
        uint8_t value;
    };
    const Case cases[] = {
        {"signature", 1, 'Q'},
        {"chunk length", 11, 12},
        {"chunk type", 12, 'X'},
        {"zero width", 19, 0},
        {"huge height", 20, 0x7F},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bad = good;
        if (std::string(c.what) == "zero width") std::fill(bad.begin() + 16, bad.begin() + 20, 0);
        else bad[c.at] = c.value;
        EXPECT_FALSE(engine::readPngSize(bad.data(), bad.size(), w, h)) << c.what;
    }
    EXPECT_FALSE(engine::readPngSize(good.data(), 20, w, h)) << "cut short";
    EXPECT_FALSE(engine::readPngSize(nullptr, 0, w, h));
}

// Every PNG under the assets: the texture has its size at once, and its pixels are the ones the
// synchronous decode and premultiplication give.
TEST_F(ImageDecoderTest, TexturesOfEveryShippedPictureMatchTheSynchronousDecode) {
    int checked = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(SUDOKU_ASSET_DIR)) {
        if (entry.path().extension() != ".png") continue;
        const std::string path = entry.path().string();
        engine::Image img;
        ASSERT_TRUE(img.initWithImageFile(path)) << path;
        engine::Texture2D expected;
        ASSERT_TRUE(expected.init(img)) << path;

        engine::Texture2D* t = engine::TextureCache::shared().addImage(path);
        ASSERT_NE(t, nullptr) << path;
        EXPECT_EQ(t->getPixelsWide(), img.width()) << path;
        EXPECT_EQ(t->getPixelsHigh(), img.height()) << path;
        EXPECT_TRUE(t->pixels() == expected.pixels()) << path;
        EXPECT_TRUE(t->isResolved());
        ++checked;
    }
    EXPECT_GT(checked, 10);
    EXPECT_TRUE(logs.lines().empty());
}

TEST_F(ImageDecoderTest, DamagedPngBodyGivesATransparentTextureOfItsSizeAndALogLine) {
    engine::Image img(16, 8);
    for (int x = 0; x < 16; ++x) img.setPixel(x, 0, 255, 0, 0, 255);
    ASSERT_TRUE(img.saveToPNG(dir.file("whole.png")));
    std::vector<uint8_t> bytes = readBytes(dir.file("whole.png"));
    // The header stays, the compressed rows are overwritten.
    for (size_t i = 40; i < bytes.size() - 12; ++i) bytes[i] = 0xA5;
    std::ofstream(dir.file("damaged.png"), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                                    std::streamsize(bytes.size()));

    engine::Texture2D* t = engine::TextureCache::shared().addImage(dir.file("damaged.png"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getPixelsWide(), 16);
    EXPECT_EQ(t->getPixelsHigh(), 8);
    EXPECT_EQ(t->alphaAt(0, 0), 0);
    EXPECT_EQ(t->pixels(), std::vector<uint8_t>(16 * 8 * 4, 0));
    EXPECT_TRUE(logs.contains("cannot decode image"));

    // Bytes that are no PNG at all are still refused at once.
    std::ofstream(dir.file("text.png")) << "not a picture";
    EXPECT_EQ(engine::TextureCache::shared().addImage(dir.file("text.png")), nullptr);
}

// Before the director's second frame no worker runs: a decode asked for waits, and the thread that
// takes it decodes it; the second frame starts the workers.
TEST_F(ImageDecoderTest, WorkersStartWithTheSecondFrameAndATakeBeforeDecodesOnTheSpot) {
    auto& decoder = engine::ImageDecoder::shared();
    if (decoder.workersStarted()) GTEST_SKIP() << "an earlier test of this process started the workers";
    engine::Image img(6, 3);
    img.setPixel(0, 0, 10, 20, 30, 255);
    ASSERT_TRUE(img.saveToPNG(dir.file("early.png")));
    engine::PendingPixels early = decoder.decode(readBytes(dir.file("early.png")));
    engine::DecodedPixels d = early.take();
    EXPECT_EQ(d.width, 6);
    EXPECT_EQ(d.premultiplied[1], 20);

    auto& director = engine::Director::shared();
    director.reset();
    director.stepFrame(1.0f / 60);
    EXPECT_FALSE(decoder.workersStarted());
    director.stepFrame(1.0f / 60);
    EXPECT_TRUE(decoder.workersStarted());
    director.reset();
}

// Many decodes at once on the workers, waited for in another order than they were asked.
TEST_F(ImageDecoderTest, ManyDecodesAtOnceEachGetTheirOwnPixels) {
    engine::ImageDecoder::shared().startWorkers();
    std::vector<engine::PendingPixels> pending;
    for (int i = 0; i < 12; ++i) {
        engine::Image img(8 + i, 4);
        img.setPixel(0, 0, uint8_t(i * 20), 0, 0, 255);
        ASSERT_TRUE(img.saveToPNG(dir.file("p" + std::to_string(i) + ".png")));
        pending.push_back(engine::ImageDecoder::shared().decode(readBytes(dir.file("p" + std::to_string(i) + ".png"))));
    }
    for (int i = 11; i >= 0; --i) {
        engine::DecodedPixels d = pending[size_t(i)].take();
        EXPECT_FALSE(pending[size_t(i)].valid());
        EXPECT_EQ(d.width, 8 + i);
        EXPECT_EQ(d.height, 4);
        ASSERT_EQ(d.premultiplied.size(), size_t(8 + i) * 4 * 4);
        EXPECT_EQ(d.premultiplied[0], uint8_t(i * 20));
    }
}

}  // namespace
