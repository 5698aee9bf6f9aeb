// The night masks and the statistics dialog's tab item.
#include "screens/shell/NightMaskHelper.h"

#include <gtest/gtest.h>

#include "engine/render/Label.h"
#include "framework/NodeHelpers.h"
#include "screens/shell/TabItem.h"
#include "tests/screens/shell/ShellTestSupport.h"

namespace {

// Applies the mask helpers to bare nodes and checks the child they add: its place, size and
// drawing order. No scene is run, since the helpers and TabItem do their work at once. The tab
// item is checked the same way, by comparing its size with that of its own title.
class NightMaskHelperTest : public shell_test::ShellTest {};

TEST_F(NightMaskHelperTest, RectMaskSitsOnTopAtTheGivenPlace) {
    engine::Node* node = engine::Node::create();
    NightMaskHelper::makeMaskWithRect(node, engine::Size(660, 660), engine::Vec2(16, 18));
    ASSERT_EQ(node->getChildrenCount(), 1u);
    engine::Node* mask = node->getChildren()[0];
    // The high order keeps the mask above the node's other children, whenever those are added, as
    // long as theirs is lower.
    EXPECT_EQ(mask->getLocalZOrder(), 9999);
    EXPECT_EQ(mask->getPosition(), engine::Vec2(16, 18));
    EXPECT_EQ(mask->getContentSize(), engine::Size(660, 660));
}

TEST_F(NightMaskHelperTest, NodeMaskIsAddedOnceAtTheCentre) {
    engine::Node* tile = engine::Node::create();
    tile->setContentSize(engine::Size(237, 310));
    NightMaskHelper::makeMaskWithNode(tile, "common/tab_blue.png");
    // The same call again must leave a single mask; a second one on top would darken the tile
    // twice.
    NightMaskHelper::makeMaskWithNode(tile, "common/tab_blue.png");
    ASSERT_EQ(tile->getChildrenCount(), 1u);
    engine::Node* mask = vantor::findChildById(tile, "_mask");
    ASSERT_NE(mask, nullptr);
    // Half of 237 by 310, the tile's size.
    EXPECT_EQ(mask->getPosition(), engine::Vec2(118.5f, 155));
    // The two no-op kinds add nothing.
    NightMaskHelper::makeMask(tile, NightMaskHelper::kMaskRect);
    NightMaskHelper::makeMaskWithCircle(tile, 30);
    EXPECT_EQ(tile->getChildrenCount(), 1u);
}

TEST_F(NightMaskHelperTest, TabItemIsFiftyWiderAndTwentyHigherThanItsTitle) {
    TabItem* tab = vantor::create<TabItem>(std::string("Medium"));
    ASSERT_NE(tab, nullptr);
    engine::Size label = tab->getTitleLabel()->getContentSize();
    // Measured from the title, so it holds for any font: a title of 100 by 30 gives an item of 150
    // by 50 with the title centred at (75, 25).
    EXPECT_EQ(tab->getContentSize(), engine::Size(label.width + 50, label.height + 20));
    EXPECT_EQ(tab->getName(), "Medium");
    EXPECT_EQ(tab->getTitleLabel()->getPosition(), engine::Vec2((label.width + 50) / 2, (label.height + 20) / 2));
}

}  // namespace
