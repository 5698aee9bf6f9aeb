// Label factories: TrueType files while the font hook allows them, system fonts otherwise.
#include "framework/Labels.h"

#include <gtest/gtest.h>

#include "engine/render/Label.h"
#include "framework/FontHooks.h"
#include "framework/Language.h"
#include "tests/framework/FrameworkTestSupport.h"

using namespace vantor;

namespace {

// Builds labels through the factories in two modes and reads back the font each one received. The
// language decides the mode: while shouldUseTTF holds, a label carries a TrueType file path,
// otherwise it carries a system font name. The weight and size switches then act on an existing
// label and have to respect the kind it was made as. The language outlives a single test, so the
// fixture's destructor puts it back to 0.
class LabelsTest : public framework_tests::NodeTest {
protected:
    ~LabelsTest() override { setLang(static_cast<LanguageType>(0)); }
    const engine::Color4B white{255, 255, 255, 255};
};

TEST_F(LabelsTest, TrueTypeNamesGetTheFontsFolderUnlessTheyAreFiles) {
    engine::Label* bare = makeTTF(nullptr, "a", "WorkSans-Medium", 20, white);
    ASSERT_NE(bare, nullptr);
    // A bare face name becomes a path: "WorkSans-Medium" gets "fonts/" in front and ".ttf" behind.
    // A name that already points at a file passes through unchanged.
    EXPECT_EQ(bare->getTTFConfig().fontFilePath, "fonts/WorkSans-Medium.ttf");
    engine::Label* file = makeTTF(nullptr, "a", "fonts/WorkSans-Light.ttf", 20, white);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->getTTFConfig().fontFilePath, "fonts/WorkSans-Light.ttf");
    // A face that cannot be loaded gives null instead of a label in some other font.
    EXPECT_EQ(makeTTF(nullptr, "a", "NoSuchFace", 20, white), nullptr);
    engine::Node* parent = engine::Node::create();
    engine::Label* red = makeTTF(parent, "a", "WorkSans-Regular", 20, engine::Color4B(255, 0, 0, 255));
    EXPECT_EQ(red->getParent(), parent);
    EXPECT_EQ(red->getTextColor(), engine::Color4B(255, 0, 0, 255));
}

TEST_F(LabelsTest, SimplifiedChineseUsesSystemFontsOfEachWeight) {
    EXPECT_TRUE(shouldUseTTF());
    EXPECT_EQ(makeBoldLabel(nullptr, "a", 20, white)->getLabelType(), engine::Label::LabelType::TTF);
    // Language 1 switches shouldUseTTF off. Labels made from here on use system fonts.
    setLang(static_cast<LanguageType>(1));
    EXPECT_FALSE(shouldUseTTF());
    engine::Label* bold = makeBoldLabel(nullptr, "a", 20, white);
    ASSERT_NE(bold, nullptr);
    EXPECT_EQ(bold->getLabelType(), engine::Label::LabelType::STRING_TEXTURE);
    EXPECT_EQ(bold->getSystemFontName(), "sans-serif-medium");
    EXPECT_EQ(makeLabel(nullptr, "a", 20, white)->getSystemFontName(), "");
    engine::Label* light = makeLightLabel(nullptr, "a", 20, engine::Color4B(1, 2, 3, 255));
    EXPECT_EQ(light->getSystemFontName(), kSyatemLightFontName);
    EXPECT_EQ(light->getTextColor(), engine::Color4B(1, 2, 3, 255));
    // Weight switches on system-font labels use the system names.
    setBold(light, true);
    EXPECT_EQ(light->getSystemFontName(), "sans-serif-medium");
    setFontSize(light, 33);
    EXPECT_EQ(light->getSystemFontSize(), 33);
}

TEST_F(LabelsTest, WeightSwitchesGoBackToTheRegularFont) {
    engine::Label* label = makeTTF(nullptr, "a", "WorkSans-Light", 20, white);
    setBold(label, true);
    EXPECT_EQ(label->getTTFConfig().fontFilePath, "fonts/WorkSans-Medium.ttf");
    // Turning bold off goes to Regular, not back to the Light face the label was made with: the
    // earlier weight is not remembered.
    setBold(label, false);
    EXPECT_EQ(label->getTTFConfig().fontFilePath, "fonts/WorkSans-Regular.ttf");
    setLight(label, true);
    EXPECT_EQ(label->getTTFConfig().fontFilePath, "fonts/WorkSans-Light.ttf");
    setFontSize(label, 40);
    EXPECT_EQ(label->getTTFConfig().fontSize, 40);
    // A null label must be accepted without a crash; there is no result to check.
    setBold(nullptr, true);
}

TEST_F(LabelsTest, OneArgumentWeightSwitchesTurnTheWeightOn) {
    engine::Label* label = makeLabel(nullptr, "a", 20, white);
    setBold(label);
    EXPECT_EQ(label->getTTFConfig().fontFilePath, "fonts/WorkSans-Medium.ttf");
    setLight(label);
    EXPECT_EQ(label->getTTFConfig().fontFilePath, "fonts/WorkSans-Light.ttf");
    setBold(nullptr);
}

}  // namespace
