// Tests fonts and text layout with a fixed installed font: measured sizes, wrapping, alignment,
// line spacing, UTF-8 decoding, the family stand-ins and fonts that cannot be opened.
#include "engine/render/TextLayout.h"

#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include "engine/render/Font.h"
#include "tests/support/TestEnv.h"

namespace {

using engine::Font;
using engine::TextLayoutOptions;
using engine::utf8ToUtf32;

// Lays out short strings with one installed font at size 20 and compares line counts, sizes and
// pen positions with values derived from the font's own measurements. Expected numbers are built
// from measureLine(), lineHeight() or SDL_ttf, so they do not depend on exact glyph widths. The
// origin of a layout is its bottom-left corner: a larger lineTop is higher up. The remaining tests
// cover UTF-8 decoding, the lookup of font families and the reuse of rendered glyphs.
constexpr const char* kFixedFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class TextLayoutTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        font = Font::get(kFixedFont, 20);
        // Without the font file the test stops here, before a body dereferences the pointer.
        ASSERT_NE(font, nullptr);
    }
    // The width SDL_ttf itself gives one line.
    int ttfWidth(const char* text) {
        TTF_Font* f = TTF_OpenFont(kFixedFont, 20);
        // Hinting can change glyph advances, so it is set before measuring.
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        int w = 0, h = 0;
        TTF_SizeUTF8(f, text, &w, &h);
        TTF_CloseFont(f);
        return w;
    }
    Font* font = nullptr;
};

TEST_F(TextLayoutTest, OneLineMeasuresLikeTheFontItself) {
    auto layout = engine::layoutText(*font, utf8ToUtf32("Hello"), {});
    EXPECT_EQ(layout.lineCount, 1);
    // SDL_ttf reports whole pixels, hence the tolerance of one.
    EXPECT_NEAR(layout.size.width, ttfWidth("Hello"), 1);
    EXPECT_EQ(layout.size.height, font->lineHeight());
}

TEST_F(TextLayoutTest, WrapsAtWordsAndTheHeightFollows) {
    float oneWord = engine::measureLine(*font, utf8ToUtf32("alpha"));
    TextLayoutOptions o;
    // One and a half times the first word: each word fits alone but no two fit together, giving
    // three lines.
    o.maxWidth = oneWord * 1.5f;
    o.lineSpacing = 4;
    auto layout = engine::layoutText(*font, utf8ToUtf32("alpha beta gamma"), o);
    EXPECT_EQ(layout.lineCount, 3);
    // The layout reports the box width it was given, not that of its longest line.
    EXPECT_EQ(layout.size.width, o.maxWidth);
    EXPECT_EQ(layout.size.height, 3 * font->lineHeight() + 2 * 4);
    // Each line starts at the left edge; the second line is one line height plus the spacing down.
    EXPECT_EQ(layout.chars[0].penX, 0);
    // The first word fills indices 0 to 4, so finding b at 5 shows that the space at the break is
    // left out of chars.
    EXPECT_EQ(layout.chars[5].cp, U'b');
    EXPECT_EQ(layout.chars[5].penX, 0);
    EXPECT_EQ(layout.chars[0].lineTop - layout.chars[5].lineTop, font->lineHeight() + 4);
}

TEST_F(TextLayoutTest, BreaksAWordWiderThanTheBoxAndHonoursNewlines) {
    TextLayoutOptions o;
    o.maxWidth = engine::measureLine(*font, utf8ToUtf32("abc"));
    // The box holds three letters, so the word splits into abc, abc and ab.
    EXPECT_EQ(engine::layoutText(*font, utf8ToUtf32("abcabcab"), o).lineCount, 3);
    // A trailing newline opens a last, empty line: a, b and nothing.
    EXPECT_EQ(engine::layoutText(*font, utf8ToUtf32("a\nb\n"), {}).lineCount, 3);
}

TEST_F(TextLayoutTest, AlignsInsideTheBox) {
    TextLayoutOptions o;
    o.maxWidth = 200;
    o.boxHeight = 100;
    float w = engine::measureLine(*font, utf8ToUtf32("hi"));
    struct Case {
        engine::TextHAlignment h;
        engine::TextVAlignment v;
        // Expected pen position and line top. In the centred case the line's middle sits at 50, so
        // its top is half a line height above that.
        float x, top;
    } cases[] = {
        {engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP, 0, 100},
        {engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER, (200 - w) / 2, (100.f + font->lineHeight()) / 2},
        {engine::TextHAlignment::RIGHT, engine::TextVAlignment::BOTTOM, 200 - w, float(font->lineHeight())},
    };
    for (const auto& c : cases) {
        o.hAlign = c.h;
        o.vAlign = c.v;
        auto layout = engine::layoutText(*font, utf8ToUtf32("hi"), o);
        EXPECT_EQ(layout.size, engine::Size(200, 100));
        EXPECT_FLOAT_EQ(layout.chars[0].penX, c.x);
        EXPECT_FLOAT_EQ(layout.chars[0].lineTop, c.top);
    }
}

TEST(Utf8Decoding, DecodesMultiByteAndReplacesMalformedBytes) {
    // E2 80 99 carries the bits 2, 00 and 19, which join to U+2019.
    EXPECT_EQ(utf8ToUtf32("a\xE2\x80\x99z"), std::u32string(U"a\u2019z"));
    EXPECT_EQ(utf8ToUtf32("\xE4\xBD\xA0"), std::u32string(U"\u4F60"));
    // A sequence cut off by the end of the text, or a byte that cannot start one, becomes a single
    // U+FFFD, and the q after the bad byte survives.
    EXPECT_EQ(utf8ToUtf32("x\xC3"), std::u32string(U"x\uFFFD"));
    EXPECT_EQ(utf8ToUtf32("\xFFq"), std::u32string(U"\uFFFDq"));
}

TEST_F(TextLayoutTest, GameFamiliesFallBackToInstalledFacesAndUnknownFilesFail) {
    EXPECT_NE(Font::get("fonts/WorkSans-Regular.ttf", 24), nullptr);
    EXPECT_NE(Font::getSystem("", 24), nullptr);
    EXPECT_NE(Font::getSystem("sans-serif-medium", 24), Font::getSystem("", 24));
    EXPECT_EQ(Font::get("fonts/NoSuchFont.ttf", 24), nullptr);
    EXPECT_TRUE(logs.contains("font file not found: fonts/NoSuchFont.ttf"));
}

TEST_F(TextLayoutTest, GlyphsAreRenderedOnceIntoTheSharedAtlas) {
    const engine::Glyph& a = font->glyph(U'A');
    ASSERT_NE(a.texture, nullptr);
    EXPECT_GT(a.width, 0);
    // The same address twice means the second call found the stored glyph and did not render it
    // again.
    EXPECT_EQ(&font->glyph(U'A'), &a);
    // A space has nothing to draw, so it has no texture, but it still moves the pen.
    EXPECT_EQ(font->glyph(U' ').texture, nullptr);
    EXPECT_GT(font->glyph(U' ').advance, 0);
    EXPECT_NE(font->glyph(U'\u2019').texture, nullptr);
}

}  // namespace
