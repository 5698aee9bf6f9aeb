// Tests rich text: nested font tags with their colours, sizes and faces, word wrapping at a fixed
// width, centring, and markup that is not well formed.
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include "tests/support/TestEnv.h"

namespace {

using engine::ui::RichText;

// The tests turn markup into a RichText, call formatText and then inspect the Label children it
// lays out. Layout has to run before the labels, line count or size are read. Fixed font files
// keep the chosen faces known, and a null result stands for markup that was refused.
constexpr const char* kFixedFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

class RichTextTest : public testing_support::EngineTest {
protected:
    engine::ui::RichTextDefaults defaults() {
        engine::ui::RichTextDefaults d;
        d.fontSize = 28;
        d.fontFace = kFixedFont;
        return d;
    }
    // Collects the direct children that are labels, in child order, which the tests rely on as
    // reading order.
    std::vector<engine::Label*> labels(RichText* r) {
        std::vector<engine::Label*> out;
        for (auto* c : r->getChildren())
            if (auto* l = dynamic_cast<engine::Label*>(c)) out.push_back(l);
        return out;
    }
};

TEST_F(RichTextTest, NestedFontTagsGiveRunsWithTheirOwnStyle) {
    std::string markup = std::string("<font color='#102030'>Tap <font face='") + kBoldFont +
                         "' color='#ff0000'>here</font> <font size='40'>now</font></font>";
    auto* r = RichText::createWithXML(markup, defaults());
    ASSERT_NE(r, nullptr);
    r->formatText();
    auto ls = labels(r);
    // The space between the two inner tags is a run of its own, so the runs are "Tap ", "here", "
    // " and "now", and "now" has index 3.
    ASSERT_EQ(ls.size(), 4u);
    EXPECT_EQ(ls[0]->getString(), "Tap ");
    EXPECT_EQ(ls[0]->getTextColor(), engine::Color4B(0x10, 0x20, 0x30, 255));
    EXPECT_EQ(ls[1]->getString(), "here");
    EXPECT_EQ(ls[1]->getTextColor(), engine::Color4B(255, 0, 0, 255));
    EXPECT_EQ(ls[1]->getTTFConfig().fontFilePath, kBoldFont);
    EXPECT_EQ(ls[3]->getString(), "now");
    EXPECT_EQ(ls[3]->getTTFConfig().fontSize, 40);
    EXPECT_EQ(r->getLineCount(), 1);
    // The size follows the text by default; runs sit side by side on one baseline.
    EXPECT_GT(r->getContentSize().width, ls[3]->getPosition().x);
    EXPECT_LT(ls[0]->getPosition().x, ls[1]->getPosition().x);
}

TEST_F(RichTextTest, FixedSizeWrapsPerWordAndCentresEachLine) {
    auto* r = RichText::createWithXML("one two three four five six seven eight nine ten", defaults());
    // Must be off for the fixed size to hold; otherwise the size follows the text and there is no
    // width to wrap at.
    r->ignoreContentAdaptWithSize(false);
    r->setContentSize(engine::Size(200, 250));
    r->setHorizontalAlignment(RichText::HorizontalAlignment::CENTER);
    r->formatText();
    EXPECT_GT(r->getLineCount(), 2);
    EXPECT_EQ(r->getContentSize(), engine::Size(200, 250));
    for (auto* l : labels(r)) {
        float left = l->getPosition().x, right = left + l->getContentSize().width;
        EXPECT_GE(left, 0);
        EXPECT_LE(right, 200.5f);
        // The gap on the left equals the gap on the right: a label from 30 to 170 leaves 30 on
        // both sides of 200.
        EXPECT_NEAR(left, 200 - right, 2.0f);  // centred
        EXPECT_LE(l->getPosition().y + l->getContentSize().height, 250.5f);
    }
}

TEST_F(RichTextTest, MalformedMarkupIsRefusedWithALogLine) {
    // The font tag is never closed, so the whole markup is refused and no partial text comes back.
    EXPECT_EQ(RichText::createWithXML("<font color='#fff'>open", defaults()), nullptr);
    EXPECT_TRUE(logs.contains("rich text markup is not well formed"));
    EXPECT_EQ(RichText::parseColor("#437aee"), engine::Color4B(0x43, 0x7a, 0xee, 255));
    // A colour that can't be read falls back to opaque white.
    EXPECT_EQ(RichText::parseColor("bogus"), engine::Color4B(255, 255, 255, 255));
}

}  // namespace
