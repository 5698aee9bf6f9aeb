// The remaining built-in kinds: widgets, check boxes, blockers, particles, bitmap fonts, and a
// kind's own cascade that "cascadeOpacity" "false" does not undo.
#include <gtest/gtest.h>

#include "engine/render/ClippingNode.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Widget.h"
#include "framework/CalendarView.h"
#include "framework/EmbedScrollView.h"
#include "framework/FlatButton.h"
#include "framework/Padding.h"
#include "framework/ShallowTouches.h"
#include "tests/framework/FrameworkTestSupport.h"

namespace {

// Builds one element of each of the less common kinds from XML and checks the class and the
// attributes that arrive. The path is the same throughout: text to JSON description, description
// to node, then a dynamic_cast to the expected class, which also catches a null result. Kinds that
// draw images need their frames added to the cache first. Elements whose files cannot be loaded
// come back as null and leave a log line.
class NodeMakerKindsTest : public framework_tests::NodeTest {};

TEST_F(NodeMakerKindsTest, WidgetsCheckBoxesAndBlockers) {
    EXPECT_NE(dynamic_cast<engine::ui::Widget*>(build("<Widget size=\"10,10\"/>")), nullptr);
    addFrame("box_bg.png");
    addFrame("box_cross.png");
    EXPECT_NE(dynamic_cast<engine::ui::CheckBox*>(build("<CheckBox bg=\"box_bg.png\" cross=\"box_cross.png\"/>")), nullptr);
    EXPECT_NE(dynamic_cast<vantor::ShallowTouches*>(build("<ShallowTouches/>")), nullptr);
}

TEST_F(NodeMakerKindsTest, PaddingCalendarAndScrollViewKinds) {
    addFrame("pad.png", 20, 20);
    auto* padding = dynamic_cast<vantor::Padding*>(build(
        "<Padding bg=\"pad.png\" rect=\"4,4,4,4\" padding=\"10,5,10,5\" minSize=\"100,40\">"
        "<Container size=\"20,10\"/></Padding>"));
    ASSERT_NE(padding, nullptr);
    // The 20 x 10 content plus its padding stays below 100 x 40 in both directions, so minSize
    // decides.
    EXPECT_EQ(padding->getContentSize(), engine::Size(100, 40));
    auto* calendar = dynamic_cast<vantor::CalendarView*>(build("<Calendar margin=\"1,2,3,4\"/>"));
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->getMargin(), engine::Rect(1, 2, 3, 4));
    auto* scroll = dynamic_cast<vantor::EmbedScrollView*>(
        build("<ScrollView size=\"300,200\" innerSize=\"300,900\" dir=\"vertical\"/>"));
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->getContentSize(), engine::Size(300, 200));
    // The inner size is separate from the visible size: 900 high inside a view of 200.
    EXPECT_EQ(scroll->getInnerContainerSize().height, 900);
}

TEST_F(NodeMakerKindsTest, FilesThatCannotBeLoadedFailTheirElement) {
    EXPECT_EQ(build("<Particle src=\"particle/none.plist\"/>"), nullptr);
    EXPECT_EQ(build("<BMFont font=\"fonts/none.fnt\" text=\"1\"/>"), nullptr);
    EXPECT_EQ(build("<Spine src=\"anim/none\"/>"), nullptr);
    // The log prints the description as compact JSON. nlohmann::json keeps object keys sorted,
    // hence "src" before "type" whatever their order in the XML.
    EXPECT_TRUE(logs.contains("makeNode failed: {\"src\":\"particle/none.plist\",\"type\":\"Particle\"}"));
}

TEST_F(NodeMakerKindsTest, CascadeOffDoesNotUndoAKindsOwnCascade) {
    // A plain Container with the same attribute ends up with cascading off. Button and Clip switch
    // it on themselves, and that has to survive the attribute.
    auto* button = dynamic_cast<vantor::FlatButton*>(build("<Button cascadeOpacity=\"false\"/>"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isCascadeOpacityEnabled());
    auto* clip = dynamic_cast<engine::ClippingNode*>(build("<Clip cascadeOpacity=\"false\"/>"));
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->isCascadeOpacityEnabled());
}

TEST_F(NodeMakerKindsTest, LocalisedButtonIconsAndBackgrounds) {
    addFrame("title_en.png", 20, 20);
    // "bg" is a base name: "panel" finds "panel_nor.png" for the normal state and
    // "panel_click.png" for the pressed one. No frame for the disabled state is added, so that
    // background stays null.
    addFrame("panel_nor.png");
    addFrame("panel_click.png");
    auto* b = dynamic_cast<vantor::FlatButton*>(build("<Button icon=\"title_en.png\" bg=\"panel\" bgRect=\"1,1,2,2\"/>"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getIconName(), "title_en.png");
    EXPECT_NE(b->getNormalBackground(), nullptr);
    EXPECT_NE(b->getPressedBackground(), nullptr);
    EXPECT_EQ(b->getDisabledBackground(), nullptr);
    EXPECT_FALSE(b->fadeOnClick());
}

}  // namespace
