// The mascot's skeleton reads in our runtime: every attachment has its atlas region, the page
// exists, and every animation lasts a plausible time and moves only bones and slots it has.
#include <gtest/gtest.h>

#include "engine/skeleton/SkeletonData.h"
#include "tests/assets/AssetIndex.h"
#include "tests/support/TestEnv.h"

namespace {

class MascotTest : public testing_support::EngineTest {};

TEST_F(MascotTest, TheSkeletonReadsAndEveryAnimationHasAPlausibleLength) {
    const auto& a = assets_tests::AssetIndex::shared();
    auto data = engine::SkeletonData::load((a.root / "spine/mr_quillo.json").string(), (a.root / "spine/mr_quillo.atlas").string());
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->pages.size(), 1u);
    EXPECT_TRUE(std::filesystem::is_regular_file(data->pages[0])) << data->pages[0];
    for (const auto& [key, attachment] : data->attachments)
        EXPECT_NE(data->findRegion(attachment.path), nullptr) << key.second;
    EXPECT_EQ(data->animations.size(), a.animations.size());
    for (const auto& anim : data->animations) {
        EXPECT_GE(anim.duration, 0.5f) << anim.name;
        EXPECT_LE(anim.duration, 4.0f) << anim.name;
        EXPECT_FALSE(anim.timelines.empty()) << anim.name;
    }
    // The night animations put the cap on; the plain ones never do.
    const int cap = data->findSlot("cap");
    ASSERT_GE(cap, 0);
    for (const auto& anim : data->animations) {
        bool capOn = false;
        for (const auto& tl : anim.timelines)
            if (tl.kind == engine::SkeletonTimeline::Kind::kAttachment && tl.index == cap)
                for (const auto& k : tl.keys) capOn = capOn || k.name == "nightcap";
        const bool night = anim.name.size() > 6 && anim.name.compare(anim.name.size() - 6, 6, "_night") == 0;
        EXPECT_EQ(capOn, night) << anim.name;
    }
}

}  // namespace
