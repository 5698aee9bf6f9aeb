// Chinese, Japanese and Korean on the desktop: the system font is the installed CJK face, and the
// game's Latin families borrow the glyphs they lack from it, on their own baseline.
#include <gtest/gtest.h>

#include "engine/platform/FileUtils.h"
#include "engine/render/Font.h"
#include "tests/support/TestEnv.h"

namespace {

using engine::Font;

class FontFallbackTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        if (!engine::FileUtils::shared().isFileExist("/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc"))
            GTEST_SKIP() << "the CJK font package of scripts/setup is not installed";
    }
};

TEST_F(FontFallbackTest, SystemFontsShowChineseJapaneseAndKorean) {
    for (const char* name : {"", "sans-serif-medium"}) {
        SCOPED_TRACE(name);
        Font* f = Font::getSystem(name, 28);
        ASSERT_NE(f, nullptr);
        for (char32_t cp : {U'数', U'獨', U'あ', U'ア', U'한', U'A'}) {
            const engine::Glyph& g = f->glyph(cp);
            EXPECT_NE(g.texture, nullptr) << int(cp);
            EXPECT_GT(g.advance, 0) << int(cp);
        }
    }
}

TEST_F(FontFallbackTest, GameFamiliesBorrowTheGlyphsTheyLack) {
    for (const char* file : {"fonts/WorkSans-Regular.ttf", "fonts/WorkSans-Medium.ttf", "fonts/WorkSans-Light.ttf",
                             "fonts/Roboto-Light.ttf", "fonts/Roboto-Regular.ttf"}) {
        SCOPED_TRACE(file);
        Font* f = Font::get(file, 30);
        ASSERT_NE(f, nullptr);
        // Latin and Cyrillic come from the family's own face, the rest from the CJK face.
        for (char32_t cp : {U'é', U'ß', U'Ж', U'한', U'ス', U'简'}) {
            const engine::Glyph& g = f->glyph(cp);
            ASSERT_NE(g.texture, nullptr) << int(cp);
            // The borrowed glyph sits on the line like the family's own capitals.
            EXPECT_GT(g.top + g.height, f->ascent() / 2) << int(cp);
            EXPECT_LT(g.top, f->ascent()) << int(cp);
        }
    }
}

}  // namespace
