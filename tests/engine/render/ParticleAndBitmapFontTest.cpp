// Tests particle systems read from a description (emission for the duration, removal when done,
// unreadable files) and bitmap-font labels read from a ".fnt" file.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "engine/render/ParticleSystem.h"
#include "tests/support/TestEnv.h"

namespace {

// Checks particle systems and bitmap-font labels through their state alone, without drawing a
// frame. Particle time moves only through update calls of 1/60 second, so the number of calls
// decides what has been emitted and what has died. Descriptions come from JSON built in the test
// or from files written to the fixture's folder, and a file that cannot be read gives a null
// object.
class ParticleAndBitmapFontTest : public testing_support::EngineTest {};

// Only the duration varies. The lifespan is 0.5 seconds with no variance given, so the last
// particle should be gone about half a second after emission ends.
nlohmann::json burst(float duration) {
    return {{"maxParticles", 50}, {"duration", duration}, {"particleLifespan", 0.5}, {"emitterType", 0},
            {"speed", 100}, {"angle", 90}, {"angleVariance", 30}, {"startParticleSize", 8},
            {"finishParticleSize", 2}, {"startColorRed", 1}, {"startColorGreen", 1}, {"startColorBlue", 1},
            {"startColorAlpha", 1}, {"finishColorAlpha", 0}, {"gravityy", -50}, {"blendFuncDestination", 1}};
}

TEST_F(ParticleAndBitmapFontTest, EmitsForItsDurationThenRemovesItselfWhenTheLastParticleDies) {
    auto* parent = engine::createRef<engine::Node>();
    auto* p = engine::ParticleSystem::createWithDictionary(burst(1.0f));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getDuration(), 1.0f);
    p->setAutoRemoveOnFinish(true);
    parent->addChild(p);
    // Thirty steps are half a second, half of the duration, so the system must still be emitting.
    for (int i = 0; i < 30; ++i) p->update(1.0f / 60);
    EXPECT_TRUE(p->isActive());
    EXPECT_GT(p->getParticleCount(), 10);
    EXPECT_LE(p->getParticleCount(), 50);
    for (int i = 0; i < 60; ++i) p->update(1.0f / 60);  // the duration is over
    EXPECT_FALSE(p->isActive());
    // Finishing takes the system out of its parent, which may drop the last reference. This one
    // keeps p valid for the checks below and is given back by the release at the end.
    p->retain();
    for (int i = 0; i < 60; ++i) p->update(1.0f / 60);  // every particle has lived out its life
    EXPECT_EQ(p->getParticleCount(), 0);
    EXPECT_EQ(p->getParent(), nullptr);
    // A finished system can be started again, even after it has left its parent.
    p->resetSystem();
    EXPECT_TRUE(p->isActive());
    p->release();
}

TEST_F(ParticleAndBitmapFontTest, ReadsADescriptionFileWithItsTextureBesideIt) {
    engine::Image dot(4, 4);
    // Saved under the name the description gives and in the same folder, where the system looks
    // for it.
    ASSERT_TRUE(dot.saveToPNG(dir.file("spark.png")));
    std::ofstream(dir.file("spark.plist"))
        << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
           "<key>maxParticles</key><real>20</real><key>duration</key><real>2.8</real>"
           "<key>particleLifespan</key><real>1</real><key>emitterType</key><real>1</real>"
           "<key>maxRadius</key><real>50</real><key>minRadius</key><real>0</real>"
           "<key>rotatePerSecond</key><real>90</real><key>startParticleSize</key><real>6</real>"
           "<key>startColorAlpha</key><real>1</real><key>textureFileName</key><string>spark.png</string>"
           "</dict></plist>";
    auto* p = engine::ParticleSystem::create(dir.file("spark.plist"));
    ASSERT_NE(p, nullptr);
    // 2.8 has no exact binary form, so this compares with a tolerance; the 1.0 of the test above
    // is exact.
    EXPECT_FLOAT_EQ(p->getDuration(), 2.8f);
    EXPECT_EQ(p->getTotalParticles(), 20);
    EXPECT_NE(p->getTexture(), nullptr);
    for (int i = 0; i < 30; ++i) p->update(1.0f / 60);
    EXPECT_GT(p->getParticleCount(), 0);
    // Only half a second of the 2.8 has passed, so it is this call that ends the emission.
    p->stopSystem();
    EXPECT_FALSE(p->isActive());
}

TEST_F(ParticleAndBitmapFontTest, UnreadableParticleFileGivesNull) {
    EXPECT_EQ(engine::ParticleSystem::create(dir.file("none.plist")), nullptr);
    EXPECT_TRUE(logs.contains("particle file not readable"));
}

TEST_F(ParticleAndBitmapFontTest, BitmapFontLabelUsesTheFilesAdvancesAndLineHeight) {
    engine::Image page(32, 32);
    // The page can stay blank because the test checks measurements, not pixels.
    ASSERT_TRUE(page.saveToPNG(dir.file("digits.png")));
    // Character ids are code points: 49 is "1" and 50 is "2".
    std::ofstream(dir.file("digits.fnt")) << "info face=\"d\" size=20\n"
                                             "common lineHeight=24 base=20 scaleW=32 scaleH=32 pages=1\n"
                                             "page id=0 file=\"digits.png\"\n"
                                             "char id=49 x=0 y=0 width=10 height=20 xoffset=1 yoffset=2 xadvance=12 page=0\n"
                                             "char id=50 x=10 y=0 width=10 height=20 xoffset=1 yoffset=2 xadvance=14 page=0\n";
    auto* label = engine::Label::createWithBMFont(dir.file("digits.fnt"), "1212");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getLabelType(), engine::Label::LabelType::BMFONT);
    // The advances of "1212" add up to 12 + 14 + 12 + 14 = 52. The height is the line height of
    // 24, not the glyph height of 20.
    EXPECT_EQ(label->getContentSize(), engine::Size(52, 24));
    EXPECT_EQ(engine::Label::createWithBMFont(dir.file("missing.fnt"), "1"), nullptr);
}

}  // namespace
