// Fuzzes particle effects: a property list read as an emitter, run for a few steps.
#include "engine/base/ReleasePool.h"
#include "engine/platform/PlistReader.h"
#include "engine/render/ParticleSystem.h"
#include "fuzz/support/FuzzEnv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    nlohmann::json dict = engine::readPlistData(reinterpret_cast<const char*>(data), size);
    if (!dict.is_object()) return 0;
    if (engine::ParticleSystem* p = engine::ParticleSystem::createWithDictionary(dict, fuzz::writableDir())) {
        for (int i = 0; i < 5; ++i) p->update(0.1f);
    }
    engine::ReleasePool::shared().drain();
    return 0;
}
