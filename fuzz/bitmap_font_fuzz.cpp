// Fuzzes bitmap-font descriptions (".fnt" text); "page.png", a tiny blank image, is there for
// a page line to name.
#include "engine/render/Font.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "fuzz/support/FuzzEnv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    static bool page = engine::Image(4, 4).saveToPNG(fuzz::writableDir() + "page.png");
    (void)page;
    fuzz::writeFile("font.fnt", data, size);
    if (engine::Font* f = engine::Font::getBitmap(fuzz::writableDir() + "font.fnt")) {
        for (char32_t c : {U'0', U'A', U' ', char32_t(0x10FFFF)}) f->glyph(c);
    }
    engine::Font::purgeCache();
    fuzz::settle();
    return 0;
}
