// Rich text made by the label functions: colour markup around the text, fixed size, centred.
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"
#include "framework/Labels.h"
#include "tests/framework/FrameworkTestSupport.h"

namespace {

// Builds a rich-text label from marked-up text, formats it at a set size, and feeds the same maker
// broken markup.
class RichTextLabelTest : public framework_tests::NodeTest {};

TEST_F(RichTextLabelTest, KeepsItsSizeAndWrapsTheColouredText) {
    engine::Node* parent = engine::Node::create();
    engine::ui::RichText* rich = vantor::makeRichText(
        parent, "Tap <font color='#ff0000'>here</font> to go on reading a longer line", "fonts/WorkSans-Regular.ttf",
        26, "#437aee");
    ASSERT_NE(rich, nullptr);
    EXPECT_EQ(rich->getParent(), parent);
    rich->setContentSize(engine::Size(200, 250));
    rich->formatText();
    // Formatting breaks the text into lines inside the given box; it must not shrink or grow the
    // box to fit them.
    EXPECT_EQ(rich->getContentSize(), engine::Size(200, 250));
    EXPECT_GT(rich->getLineCount(), 1);
    // Unclosed markup makes the maker return null.
    EXPECT_EQ(vantor::makeRichText(nullptr, "<font>broken", "", 26, "#fff"), nullptr);
}

}  // namespace
