// Fuzzes skeletal animations: the skeleton JSON, then a "----" line, then the atlas text; what
// reads is then played for a few steps, every animation in turn.
#include "engine/base/ReleasePool.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "fuzz/support/FuzzEnv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    auto [json, atlas] = fuzz::splitParts(fuzz::text(data, size));
    auto skeleton = engine::SkeletonData::parse(json, atlas, fuzz::writableDir(), 1.0f);
    if (skeleton) {
        if (engine::SkeletonAnimation* node = engine::SkeletonAnimation::createWithData(skeleton)) {
            for (const auto& a : skeleton->animations) {
                node->setAnimation(0, a.name, true);
                for (int i = 0; i < 3; ++i) node->update(0.25f);
            }
        }
    }
    engine::ReleasePool::shared().drain();
    return 0;
}
