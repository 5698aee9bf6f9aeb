// Fuzzes sprite-sheet property lists: the frames a sheet adds over a small texture of our own.
#include "engine/base/Ref.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "fuzz/support/FuzzEnv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    static engine::Texture2D* texture = [] {
        static const std::vector<uint8_t> pixels(16 * 16 * 4, 0xFF);
        auto* t = new engine::Texture2D();
        t->init(pixels.data(), 16, 16);
        return t;
    }();
    fuzz::writeFile("sheet.plist", data, size);
    auto& cache = engine::SpriteFrameCache::shared();
    const std::string path = fuzz::writableDir() + "sheet.plist";
    cache.addSpriteFramesWithFile(path, texture);
    cache.getSpriteFrameByName("a.png");
    cache.removeSpriteFramesFromFile(path);
    return 0;
}
