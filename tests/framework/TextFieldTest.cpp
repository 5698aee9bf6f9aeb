// The text field's box, outline and edit box, and its text.
#include "framework/TextField.h"

#include <gtest/gtest.h>

#include "tests/support/SceneHarness.h"

namespace {

// Builds a 400 by 60 field without running a scene and checks the parts it assembles: an outline
// child and a centred edit box, 8 points narrower on each side and 4 shorter at top and bottom,
// that reports back to the field.
TEST(TextFieldTest, BoxAndEditBoxSizes) {
    testing_support::SceneHarness harness;
    testing_support::LogCapture logs;
    auto* field = engine::createRef<vantor::TextField>(engine::Size(400, 60), 28.5f);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getContentSize(), engine::Size(400, 60));
    EXPECT_EQ(field->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    ASSERT_NE(field->getOutline(), nullptr);
    EXPECT_EQ(field->getOutline()->getParent(), field);
    auto* box = field->getEditBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getContentSize(), engine::Size(384, 52));
    EXPECT_EQ(box->getPosition(), engine::Vec2(200, 30));
    // The size 28.5 loses its fraction.
    EXPECT_EQ(field->getFontSize(), 28);
    EXPECT_EQ(box->getDelegate(), field);

    field->setString("Quillo");
    EXPECT_EQ(field->getString(), "Quillo");
    // Called by hand; the log line is the trace checked.
    field->editBoxEditingDidBegin(box);
    EXPECT_TRUE(logs.contains("editBoxEditingDidBegin"));
}

}  // namespace
