// Tests sprite-sheet loading: frame rectangles, rotation, trimming, removal by sheet, bad sheets.
#include "engine/render/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/base/LiveObjects.h"
#include "engine/base/RefPtr.h"
#include "engine/base/ReleasePool.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "tests/support/TestEnv.h"

namespace {

using engine::SpriteFrameCache;

// Writes small plist sheets beside a blank 64x32 picture, loads them into the shared sprite frame
// cache and checks which frames, textures and log lines result. frameEntry() makes the text for
// one frame, sheet() wraps such entries into a complete plist that names sheet.png, and
// writeFile() stores it and returns the path, which is also the key for removing that sheet later.
// The frame and texture caches are shared by the whole process, so TearDown empties both and each
// test starts with none of the previous one's entries.
class SpriteFrameCacheTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        // The picture's content does not matter, but its size does: frame rectangles are checked
        // against 64x32.
        engine::Image img(64, 32);
        ASSERT_TRUE(img.saveToPNG(dir.file("sheet.png")));
    }
    void TearDown() override {
        // Frames hold on to their texture, so they are dropped before the texture cache is
        // emptied; the base class tears down last.
        SpriteFrameCache::shared().removeSpriteFrames();
        engine::TextureCache::shared().removeAllTextures();
        EngineTest::TearDown();
    }
    std::string writeFile(const std::string& name, const std::string& text) {
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before its path is returned.
        std::ofstream(dir.file(name)) << text;
        return dir.file(name);
    }
    static std::string frameEntry(const std::string& name, const std::string& rect, bool rotated,
                                  const std::string& offset, const std::string& source) {
        // The rectangle, offset and size are passed as ready plist text such as {{2,4},{10,12}},
        // while the rotated flag becomes an empty true or false element. Nothing is escaped, so
        // names must not contain XML markup characters.
        return "<key>" + name + "</key><dict><key>frame</key><string>" + rect + "</string><key>offset</key><string>" +
               offset + "</string><key>rotated</key><" + (rotated ? "true" : "false") +
               "/><key>sourceSize</key><string>" + source + "</string></dict>";
    }
    std::string sheet(const std::string& name, const std::string& entries) {
        // The texture is given by bare file name and is found in the plist's own folder, where
        // SetUp saved it.
        return writeFile(name, "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>" +
                                   entries +
                                   "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
                                   "<key>textureFileName</key><string>sheet.png</string></dict></dict></plist>");
    }
};

TEST_F(SpriteFrameCacheTest, ReadsRectanglesRotationAndTrimming) {
    // The first frame is a 14x18 picture trimmed to 10x12, so its rectangle, offset and original
    // size all differ and a mix-up between them would show. The second is untrimmed and only tests
    // the rotation flag.
    std::string plist = sheet("a.plist", frameEntry("a.png", "{{2,4},{10,12}}", false, "{1,-2}", "{14,18}") +
                                             frameEntry("b.png", "{{20,0},{8,6}}", true, "{0,0}", "{8,6}"));
    auto& cache = SpriteFrameCache::shared();
    cache.addSpriteFramesWithFile(plist);
    auto* a = cache.getSpriteFrameByName("a.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getRect(), engine::Rect(2, 4, 10, 12));
    EXPECT_EQ(a->getOffset(), engine::Vec2(1, -2));
    EXPECT_EQ(a->getOriginalSize(), engine::Size(14, 18));
    EXPECT_FALSE(a->isRotated());
    // The frame refers to the whole sheet's texture, hence 64 and not the frame's own width of 10.
    EXPECT_EQ(a->getTexture()->getPixelsWide(), 64);
    auto* b = cache.getSpriteFrameByName("b.png");
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->isRotated());
    EXPECT_EQ(cache.getSpriteFrameByName("c.png"), nullptr);
}

// Both sheets define x.png, and the one loaded later wins. Removing the first sheet must therefore
// take out only1.png but leave x.png, which by then belongs to the second.
TEST_F(SpriteFrameCacheTest, RemovingOneSheetKeepsFramesAnotherSheetReplaced) {
    std::string p1 = sheet("one.plist", frameEntry("x.png", "{{0,0},{4,4}}", false, "{0,0}", "{4,4}") +
                                            frameEntry("only1.png", "{{0,0},{4,4}}", false, "{0,0}", "{4,4}"));
    std::string p2 = sheet("two.plist", frameEntry("x.png", "{{8,8},{4,4}}", false, "{0,0}", "{4,4}"));
    auto& cache = SpriteFrameCache::shared();
    cache.addSpriteFramesWithFile(p1);
    cache.addSpriteFramesWithFile(p2);
    cache.removeSpriteFramesFromFile(p1);
    EXPECT_EQ(cache.getSpriteFrameByName("only1.png"), nullptr);
    ASSERT_NE(cache.getSpriteFrameByName("x.png"), nullptr);
    // The origin (8, 8) appears only in the second sheet, which shows whose frame survived.
    EXPECT_EQ(cache.getSpriteFrameByName("x.png")->getRect().origin, engine::Vec2(8, 8));
    // Removing the sheet that now owns the name finally takes the frame out.
    cache.removeSpriteFramesFromFile(p2);
    EXPECT_EQ(cache.getSpriteFrameByName("x.png"), nullptr);
}

// The live texture count is followed through the whole life of a sheet: one more after loading,
// still one more after removal while a frame is held, and back to the start once that frame is let
// go.
TEST_F(SpriteFrameCacheTest, RemovingASheetWithItsTextureFreesItOnceNoFrameShowsIt) {
    std::string plist = sheet("a.plist", frameEntry("a.png", "{{0,0},{4,4}}", false, "{0,0}", "{4,4}") +
                                             frameEntry("b.png", "{{4,0},{4,4}}", false, "{0,0}", "{4,4}"));
    auto& cache = SpriteFrameCache::shared();
    // The count covers the whole process, so the checks compare with this starting value and not
    // with zero.
    const int64_t before = engine::liveTextureCount();
    cache.addSpriteFramesWithFile(plist);
    // The texture cache's key is the picture's full path, not the bare name written in the plist.
    ASSERT_NE(engine::TextureCache::shared().getTextureForKey(dir.file("sheet.png")), nullptr);
    EXPECT_EQ(engine::liveTextureCount(), before + 1);
    // A sprite still showing a frame of the sheet.
    engine::RefPtr<engine::SpriteFrame> shown(cache.getSpriteFrameByName("a.png"));
    cache.removeSpriteFramesAndTextureFromFile(plist);
    EXPECT_EQ(cache.getSpriteFrameByName("a.png"), nullptr);
    EXPECT_FALSE(cache.isSpriteFramesWithFileLoaded(plist));
    // The cache has forgotten the texture, yet the held frame keeps it alive and usable, so the
    // live count does not fall yet.
    EXPECT_EQ(engine::TextureCache::shared().getTextureForKey(dir.file("sheet.png")), nullptr);
    EXPECT_EQ(shown->getTexture()->getPixelsWide(), 64);
    EXPECT_EQ(engine::liveTextureCount(), before + 1);
    shown.reset();
    // The release pool may still hold references from loading; draining it lets the last ones go
    // before the count is read.
    engine::ReleasePool::shared().drain();
    EXPECT_EQ(engine::liveTextureCount(), before);
    // Loading it again reads the picture again.
    cache.addSpriteFramesWithFile(plist);
    ASSERT_NE(cache.getSpriteFrameByName("b.png"), nullptr);
    EXPECT_EQ(cache.getSpriteFrameByName("b.png")->getTexture()->getPixelsWide(), 64);
    // A sheet that is not loaded: nothing happens.
    cache.removeSpriteFramesAndTextureFromFile(dir.file("none.plist"));
}

TEST_F(SpriteFrameCacheTest, BadSheetsAddNothingAndLog) {
    auto& cache = SpriteFrameCache::shared();
    cache.addSpriteFramesWithFile(dir.file("missing.plist"));
    // This text stops with its elements still open, so the parser has to give up on it.
    cache.addSpriteFramesWithFile(writeFile("broken.plist", "<plist><dict><key>frames</key><dict>"));
    // A frame reaching past the texture's edge is dropped; its neighbour stays.
    cache.addSpriteFramesWithFile(sheet("edge.plist", frameEntry("out.png", "{{60,0},{10,10}}", false, "{0,0}", "{10,10}") +
                                                          frameEntry("in.png", "{{0,0},{10,10}}", false, "{0,0}", "{10,10}")));
    // The first frame would end at x = 60 + 10 = 70, beyond the width of 64, while its neighbour
    // ends at 10. One bad frame must not cost the sheet its good ones.
    EXPECT_EQ(cache.getSpriteFrameByName("out.png"), nullptr);
    EXPECT_NE(cache.getSpriteFrameByName("in.png"), nullptr);
    // Each bad input has its own message, so a failure here tells which of the three went
    // unreported.
    EXPECT_TRUE(logs.contains("plist not found"));
    EXPECT_TRUE(logs.contains("malformed plist"));
    EXPECT_TRUE(logs.contains("outside its texture"));
}

TEST_F(SpriteFrameCacheTest, MissingTextureAddsNoFrames) {
    // Written out by hand because sheet() names the picture that SetUp creates, and this test
    // needs one that does not exist.
    std::string plist = writeFile("nopng.plist",
                                  "<plist><dict><key>frames</key><dict>" +
                                      frameEntry("z.png", "{{0,0},{4,4}}", false, "{0,0}", "{4,4}") +
                                      "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
                                      "<key>textureFileName</key><string>absent.png</string></dict></dict></plist>");
    SpriteFrameCache::shared().addSpriteFramesWithFile(plist);
    EXPECT_EQ(SpriteFrameCache::shared().getSpriteFrameByName("z.png"), nullptr);
    // A sheet whose picture failed to load must not be recorded as loaded either.
    EXPECT_FALSE(SpriteFrameCache::shared().isSpriteFramesWithFileLoaded(plist));
}

}  // namespace
