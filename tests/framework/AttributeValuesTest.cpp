// Attribute readers: strings, booleans, pieces, sizes and points with percentages, rectangles,
// colours, the safe area and the parent size.
#include "framework/AttributeValues.h"

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "tests/support/SceneHarness.h"

using engine::Color4B;
using engine::Rect;
using engine::Size;
using engine::Vec2;
using nlohmann::json;
using namespace vantor;

namespace {

// Runs the attribute readers over small tables of text and expected result. The get functions take
// a JSON object and a key, while split, parseSize and parseVec2 take the text itself and write
// through an iterator or a pointer. The scene fixture gives them a visible area of 750 by 1334,
// which percentages and the safe area are measured against. Malformed text is part of the contract
// here: it gives a default or leaves the caller's value alone.
class AttributeValuesTest : public testing_support::SceneTest {};

TEST_F(AttributeValuesTest, StringsAndBooleans) {
    EXPECT_EQ(getString(json{{"k", "a\\nb"}}, "k"), "a\nb");
    // The input is two backslashes and an n. The last two characters become a line break and the
    // first backslash stays, so a doubled backslash does not protect the n.
    EXPECT_EQ(getString(json{{"k", "\\\\n"}}, "k"), "\\\n");
    EXPECT_EQ(getString(json{{"k", 5}}, "k"), "");
    EXPECT_EQ(getString(json::array(), "k"), "");
    struct Case { const char* text; bool expected; } cases[] = {
        {"true", true}, {"True", true}, {"false", false}, {"False", false},
        {"TRUE", true}, {"1", true}, {"yes", true}, {"", true},
    };
    for (const Case& c : cases) EXPECT_EQ(getBool(json{{"k", c.text}}, "k", true), c.expected) << c.text;
    // With a default of true the table cannot tell "TRUE" being recognised from it falling back,
    // so this repeats it with false.
    EXPECT_FALSE(getBool(json{{"k", "TRUE"}}, "k", false));
    EXPECT_FALSE(getBool(json::object(), "k", false));
}

TEST_F(AttributeValuesTest, SplitKeepsInnerEmptyPiecesOnly) {
    auto pieces = [](const std::string& text) {
        std::vector<std::string> out;
        split(text, ',', std::back_inserter(out));
        return out;
    };
    EXPECT_EQ(pieces("a,,b"), (std::vector<std::string>{"a", "", "b"}));
    // A trailing separator adds no piece, while a leading one gives an empty first piece.
    EXPECT_EQ(pieces("a,"), (std::vector<std::string>{"a"}));
    EXPECT_EQ(pieces(",a"), (std::vector<std::string>{"", "a"}));
    EXPECT_TRUE(pieces("").empty());
}

TEST_F(AttributeValuesTest, SizesAndPointsWithPercentages) {
    // Percentages use the matching side: 50% of 1334 is 667 and 12.5% of 750 is 93.75, with the
    // text after the percent sign ignored. A missing number keeps the start value, as "10" keeps
    // the height 4.
    struct Case { const char* text; Size start; Size expected; } cases[] = {
        {"100%,50%", {0, 0}, {750, 667}},
        {"-1,-1", {0, 0}, {-1, -1}},
        {"10", {3, 4}, {10, 4}},
        {"10,20,30", {0, 0}, {10, 20}},
        {",20", {0, 0}, {0, 20}},
        {"12.5%px", {0, 0}, {93.75f, 0}},
        {"", {3, 4}, {3, 4}},
    };
    for (const Case& c : cases) {
        Size s = c.start;
        parseSize(c.text, &s);
        EXPECT_FLOAT_EQ(s.width, c.expected.width) << c.text;
        EXPECT_FLOAT_EQ(s.height, c.expected.height) << c.text;
    }
    Vec2 p;
    parseVec2("50%, 25%", &p);
    EXPECT_EQ(p, Vec2(375, 333.5f));
}

TEST_F(AttributeValuesTest, RectanglesNeedExactlyFourNumbers) {
    EXPECT_EQ(getRect(json{{"r", "1,2,3"}}, "r"), Rect());
    EXPECT_EQ(getRect(json{{"r", "1,2,3,4,5"}}, "r"), Rect());
    EXPECT_EQ(getRect(json{{"r", "1, 2, 3, 4"}}, "r"), Rect(1, 2, 3, 4));
    EXPECT_EQ(getRect(json::object(), "r"), Rect());
}

TEST_F(AttributeValuesTest, Colours) {
    // Eight digits put alpha first, so 80 becomes alpha 128. Three digits are doubled, so 1
    // becomes 0x11. Other shapes give opaque white.
    struct Case { const char* text; Color4B expected; } cases[] = {
        {"#80FF0000", {255, 0, 0, 128}},
        {"#FFF", {255, 255, 255, 255}},
        {"#1a2B3c", {0x1a, 0x2b, 0x3c, 255}},
        {"#123", {0x11, 0x22, 0x33, 255}},
        {"red", {255, 255, 255, 255}},
        {"#12345", {255, 255, 255, 255}},
        {"", {255, 255, 255, 255}},
    };
    for (const Case& c : cases) EXPECT_EQ(getColor(json{{"c", c.text}}, "c"), c.expected) << c.text;
}

TEST_F(AttributeValuesTest, SafeAreaIsTheVisibleAreaAndParentSizeSkipsZeroSizes) {
    gSafeAreaRect = Rect();
    EXPECT_EQ(getSafeAreaRect(), Rect(0, 0, 750, 1334));
    engine::Node* top = engine::Node::create();
    engine::Node* middle = engine::Node::create();
    engine::Node* leaf = engine::Node::create();
    top->addChild(middle);
    middle->addChild(leaf);
    EXPECT_EQ(getParentSize(top), Size());
    EXPECT_EQ(getParentSize(leaf), Size());
    top->setContentSize(Size(300, 200));
    EXPECT_EQ(getParentSize(leaf), Size(300, 200));
    // One side that is not zero is enough for a parent to count, so the search stops at 10 by 0
    // instead of going on to top.
    middle->setContentSize(Size(10, 0));
    EXPECT_EQ(getParentSize(leaf), Size(10, 0));
}

}  // namespace
