// The statistics dialog against a store in a known state: each tab, each value format, the tab
// strip and slider, the reset with its refresh, and the types and frames it must refuse or do
// without.
#include "screens/shell/StatisticsDialog.h"

#include <gtest/gtest.h>

#include "engine/render/Label.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/ListView.h"
#include "framework/FlatButton.h"
#include "model/StatData.h"
#include "screens/shell/ResetConfirmDialog.h"
#include "screens/shell/StatisticsListItem.h"
#include "screens/shell/TabItem.h"
#include "tests/screens/shell/DialogTestSupport.h"

namespace {

// Writes known numbers into the store's hard and daily records, opens the statistics dialog on a
// tab from 0 to 4 and compares the texts and positions it shows. Tab 2 reads the hard record and
// tab 4 the daily one. The dialog copies values from the store into its rows when it opens, when
// another tab is selected and when the reset confirmation closes. Several tests therefore write 99
// into a row without touching the store: the number survives only if no refresh took place.
class StatisticsDialogTest : public shell_dialog_test::DialogTest {
protected:
    // The base fixture is already constructed here and no test body has run yet, so every dialog
    // opened later finds these records.
    StatisticsDialogTest() {
        StatData* hard = PuzzleStore::shared()->getStats(kHard);
        hard->start = 3;
        // 2 won out of 3 started is 66.7 percent, shown rounded as 67.
        hard->won = 2;
        hard->nomistake = 1;
        // 3725 seconds are 1 hour, 2 minutes and 5 seconds, shown as 01:02:05.
        hard->best = 3725;
        // The fraction is cut off, not rounded: 59.9 seconds show as 00:59 and not as 01:00.
        hard->avg = 59.9f;
        hard->current = 2;
        hard->longest = 4;
        DailyStats* daily = PuzzleStore::shared()->getDailyStats();
        daily->start = 10;
        daily->won = 9;
        daily->nomistake = 5;
        // From a day upwards the format changes to days and hours: 90000 is 86400 + 3600 seconds,
        // so 1d 1h.
        daily->best = 90000;
        // 250 seconds are 4 minutes and 10 seconds; below an hour the hours are left out, giving
        // 04:10.
        daily->avg = 250;
        daily->current = 7;
        daily->longest = 8;
    }

    StatisticsDialog* open(int type) {
        StatisticsDialog* dialog = vantor::show<StatisticsDialog>(type);
        harness.advance(0.5);
        return dialog;
    }
    // The eight row texts, the win rate without its sign.
    static std::vector<std::string> rows(StatisticsDialog* dialog) {
        std::vector<std::string> out;
        for (int i = 0; i < 8; ++i) {
            StatisticsListItem* row = dialog->getRow(i);
            // A row or label that is not there becomes a visible marker, so the list keeps eight
            // entries and the comparison shows which one is absent.
            out.push_back(row && row->getValueLabel() ? row->getValueLabel()->getString() : "<none>");
        }
        return out;
    }
    static TabItem* tab(StatisticsDialog* dialog, int index) {
        return dynamic_cast<TabItem*>(dialog->getTabStrip()->getItem(index));
    }
    // The reset button at the end of the list, scrolled into view.
    engine::Node* resetButton(StatisticsDialog* dialog) {
        // The button is the last item of the list, and a tap is aimed at the node's place on
        // screen. The list is moved and a frame run before the button is handed out.
        dialog->getStatisticsList()->jumpToBottom();
        harness.stepFrame();
        return vantor::findChildById(dialog->getStatisticsList(), "btn_reset");
    }
};

TEST_F(StatisticsDialogTest, EachTabShowsItsRecordInItsFormats) {
    struct Case {
        int type;
        std::vector<std::string> expected;
    };
    // Each list runs in row order: started, won, win rate, without mistakes, best time, average
    // time, current streak, longest streak. The first case is a record without games: its win rate
    // is 0 and its times are dashes.
    const Case cases[] = {
        {0, {"0", "0", "0", "0", "-- : --", "-- : --", "0", "0"}},
        {2, {"3", "2", "67", "1", "01:02:05", "00:59", "2", "4"}},
        {4, {"10", "9", "90", "5", "1d 1h", "04:10", "7", "8"}},
    };
    for (const Case& c : cases) {
        StatisticsDialog* dialog = open(c.type);
        ASSERT_NE(dialog, nullptr) << c.type;
        EXPECT_EQ(dialog->getLocalZOrder(), 500);
        ASSERT_NE(dialog->getSelectedTab(), nullptr);
        EXPECT_EQ(dialog->getSelectedTab()->getTag(), c.type);
        EXPECT_EQ(rows(dialog), c.expected) << "type " << c.type;
        ASSERT_NE(dialog->getRow(2)->getPercentLabel(), nullptr);
        // The sign is a label of its own beside the value, which is why the win rate reads as 67
        // and not 67%.
        EXPECT_EQ(dialog->getRow(2)->getPercentLabel()->getString(), "%");
        // Taken off at once, without the closing animation, so that the next round has a single
        // dialog on screen.
        dialog->removeFromParent();
    }
}

TEST_F(StatisticsDialogTest, HasItsNodesFiveTabsAndTheSliderUnderTheSelectedTab) {
    StatisticsDialog* dialog = open(1);
    for (const char* id : {"btn_close", "tab_container", "list_container"})
        EXPECT_NE(vantor::findChildById(dialog->content, id), nullptr) << id;
    ASSERT_EQ(dialog->getTabStrip()->getItems().size(), 5u);
    EXPECT_EQ(tab(dialog, 4)->getName(), "Daily Challenge");
    EXPECT_EQ(tab(dialog, 1)->getName(), "Medium");
    ASSERT_NE(dialog->getSlider(), nullptr);
    // The slider lies in the strip's inner container, so it scrolls along with the tabs and its
    // position can be compared directly with theirs.
    EXPECT_EQ(dialog->getSlider()->getParent(), dialog->getTabStrip()->getInnerContainer());
    EXPECT_EQ(dialog->getSlider()->getPosition(), tab(dialog, 1)->getPosition());
    EXPECT_EQ(dialog->getSlider()->getContentSize(), tab(dialog, 1)->getContentSize());
    // Games, the 4 rows, Time, 2 rows, Streaks, 2 rows, the reset button.
    EXPECT_EQ(dialog->getStatisticsList()->getItems().size(), 12u);
}

// The world rectangle a node covers on screen.
engine::Rect worldRect(engine::Node* node) {
    // The node's own rectangle starts at its origin and goes through the complete transform to the
    // world, so the parents' scaling and scrolling are included.
    return node->getNodeToWorldTransform().apply(engine::Rect(engine::Vec2(), node->getContentSize()));
}

// The nodes with a size below node that are not inside box (across too when acrossToo), as
// "name at x..x, y..y" lines.
void collectOutside(engine::Node* node, const engine::Rect& box, bool acrossToo, std::vector<std::string>& out) {
    for (engine::Node* child : node->getChildren()) {
        const engine::Rect r = worldRect(child);
        // A node without a size covers nothing and is not reported, but its children are still
        // visited below.
        const bool sized = r.size.width > 0 && r.size.height > 0;
        // One unit of slack on each side absorbs rounding: for a box from 100 to 200, a child from
        // 99 to 201 still counts as inside.
        const bool across = r.getMinX() < box.getMinX() - 1 || r.getMaxX() > box.getMaxX() + 1;
        const bool up = r.getMinY() < box.getMinY() - 1 || r.getMaxY() > box.getMaxY() + 1;
        if (sized && (up || (acrossToo && across)))
            out.push_back((child->getName().empty() ? "(unnamed)" : child->getName()) + " at x " +
                          std::to_string(int(r.getMinX())) + ".." + std::to_string(int(r.getMaxX())) + ", y " +
                          std::to_string(int(r.getMinY())) + ".." + std::to_string(int(r.getMaxY())));
        // Descendants at every depth are measured against the same outer box, not against their
        // direct parent.
        collectOutside(child, box, acrossToo, out);
    }
}

TEST_F(StatisticsDialogTest, EveryListItemDrawsItsContentInsideItself) {
    // Built from its layout into a row of no size yet, a row's content sat half a screen above
    // the row: over the section titles and the percent sign, which then could not be seen.
    StatisticsDialog* dialog = open(2);
    engine::ui::ListView* list = dialog->getStatisticsList();
    ASSERT_EQ(list->getItems().size(), 12u);
    // The index goes into the failure text together with the height on screen, so a misplaced item
    // can be found in the list.
    for (size_t i = 0; i < list->getItems().size(); ++i) {
        engine::ui::Widget* item = list->getItems()[i];
        // A section item is 100 wide and its title runs on to the right; rows and the button hold
        // their content across too (a long time once pushed the value past the screen's edge).
        const bool section = dynamic_cast<StatisticsListItem*>(item) == nullptr && item->getName() != "btn_reset";
        std::vector<std::string> outside;
        collectOutside(item, worldRect(item), !section, outside);
        EXPECT_TRUE(outside.empty()) << "item " << i << " at y " << worldRect(item).getMinY() << ": "
                                     << testing::PrintToString(outside);
    }
    // The first row's icon, title and value share the row's middle line.
    StatisticsListItem* row = dialog->getRow(0);
    const float middle = worldRect(row).getMidY();
    for (const char* id : {"icon", "title", "value"}) {
        engine::Node* node = vantor::findChildById(row, id);
        ASSERT_NE(node, nullptr) << id;
        // The centres are compared, with 8 units allowed because the icon and the texts differ in
        // height.
        EXPECT_NEAR(worldRect(node).getMidY(), middle, 8) << id;
    }
}

TEST_F(StatisticsDialogTest, SwitchingTabsShowsTheirRecordsAndAddsThePercentSignOnce) {
    StatisticsDialog* dialog = open(0);
    ASSERT_TRUE(tapNode(tab(dialog, 2)));
    harness.advance(0.3);
    EXPECT_EQ(dialog->getSelectedTab(), tab(dialog, 2));
    EXPECT_EQ(rows(dialog)[0], "3");
    // Called directly, so the tab does not have to be scrolled into view before it is selected.
    dialog->onTabSelected(tab(dialog, 4), 4);
    dialog->onTabSelected(tab(dialog, 0), 0);
    // The rows have been filled four times by now, once on opening and once for each tab change,
    // and the sign must not have been added again each time.
    int signs = 0;
    for (engine::Node* child : dialog->getRow(2)->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child); label && label->getString() == "%") ++signs;
    EXPECT_EQ(signs, 1);
    EXPECT_EQ(rows(dialog)[0], "0");
}

TEST_F(StatisticsDialogTest, TouchingTheSelectedTabChangesNothing) {
    StatisticsDialog* dialog = open(2);
    dialog->getRow(0)->setIntValue(99);
    dialog->onTabSelected(tab(dialog, 2), 2);
    // The store still holds 3, so a refresh would have replaced the 99.
    EXPECT_EQ(rows(dialog)[0], "99");
}

TEST_F(StatisticsDialogTest, DailyScrollsTheStripToItsLastTab) {
    StatisticsDialog* daily = open(4);
    harness.advance(1);
    // Scrolling towards later tabs moves the inner container to the left, so its x turns negative.
    // Tab 2 needs no scrolling and leaves it at 0.
    const float dailyX = daily->getTabStrip()->getInnerContainerPosition().x;
    daily->removeFromParent();
    StatisticsDialog* hard = open(2);
    harness.advance(1);
    EXPECT_LT(dailyX, 0);
    EXPECT_EQ(hard->getTabStrip()->getInnerContainerPosition().x, 0);
}

TEST_F(StatisticsDialogTest, CancelledResetRefreshesWithTheSameValues) {
    StatisticsDialog* dialog = open(2);
    ASSERT_TRUE(tapNode(resetButton(dialog)));
    harness.advance(0.5);
    std::vector<ResetConfirmDialog*> confirms = onScreen<ResetConfirmDialog>();
    ASSERT_EQ(confirms.size(), 1u);
    EXPECT_EQ(confirms[0]->getType(), 2);
    // Marks the row: when the confirmation is cancelled the row must go back to the stored 3,
    // which shows that the refresh runs on cancel as well.
    dialog->getRow(0)->setIntValue(99);
    ASSERT_TRUE(tapId(confirms[0]->content, "btn_cancel"));
    harness.advance(0.5);
    EXPECT_TRUE(onScreen<ResetConfirmDialog>().empty());
    EXPECT_EQ(rows(dialog), (std::vector<std::string>{"3", "2", "67", "1", "01:02:05", "00:59", "2", "4"}));
    EXPECT_EQ(PuzzleStore::shared()->getStats(kHard)->start, 3);
}

TEST_F(StatisticsDialogTest, ConfirmedResetEmptiesOnlyThatTab) {
    for (int type : {2, 4}) {
        StatisticsDialog* dialog = open(type);
        ASSERT_TRUE(tapNode(resetButton(dialog)));
        harness.advance(0.5);
        ASSERT_EQ(onScreen<ResetConfirmDialog>().size(), 1u);
        ASSERT_TRUE(tapId(onScreen<ResetConfirmDialog>()[0]->content, "btn_reset"));
        harness.advance(0.5);
        // The same dialog is read again without being reopened, so the confirmation itself has to
        // have refreshed it.
        EXPECT_EQ(rows(dialog), (std::vector<std::string>{"0", "0", "0", "0", "-- : --", "-- : --", "0", "0"})) << type;
        dialog->removeFromParent();
    }
    EXPECT_EQ(PuzzleStore::shared()->getStats(kHard)->won, 0);
    EXPECT_EQ(PuzzleStore::shared()->getDailyStats()->won, 0);
    EXPECT_EQ(PuzzleStore::shared()->getStats(kEasy)->start, 0);
}

TEST_F(StatisticsDialogTest, RefreshAfterTheDialogIsGoneDoesNothing) {
    StatisticsDialog* dialog = open(2);
    ASSERT_TRUE(tapNode(resetButton(dialog)));
    harness.advance(0.5);
    ASSERT_EQ(onScreen<ResetConfirmDialog>().size(), 1u);
    // The confirmation is not a child of the statistics dialog and stays on screen without it.
    dialog->removeFromParent();
    harness.stepFrame();  // the statistics dialog is released
    // The confirmation must still empty the record, but its refresh may not reach for the released
    // dialog. The test does not use the dialog pointer from here on either.
    ASSERT_TRUE(tapId(onScreen<ResetConfirmDialog>()[0]->content, "btn_reset"));
    harness.advance(0.5);
    EXPECT_TRUE(onScreen<ResetConfirmDialog>().empty());
    EXPECT_EQ(PuzzleStore::shared()->getStats(kHard)->start, 0);
}

TEST_F(StatisticsDialogTest, TypesOutsideZeroToFourAreRefusedWithALogLine) {
    // -1 and 5 are the nearest values outside the range. show() hands back null for them, so
    // callers have to expect that.
    for (int type : {-1, 5, 99}) {
        EXPECT_EQ(vantor::show<StatisticsDialog>(type), nullptr) << type;
        harness.advance(0.1);
    }
    EXPECT_TRUE(logs.contains("type 5 is not"));
    EXPECT_TRUE(onScreen<StatisticsDialog>().empty());
}

TEST_F(StatisticsDialogTest, MissingTabFrameIsLoggedAndTheTabsStillWork) {
    // The slider is made from this frame, which has to be gone before the dialog is built.
    engine::SpriteFrameCache::shared().removeSpriteFrameByName("tab_white.png");
    StatisticsDialog* dialog = open(2);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getSlider(), nullptr);
    EXPECT_TRUE(logs.contains("tab_white.png"));
    // Selecting a tab normally involves the slider; here there is none, and the selection must
    // change all the same.
    dialog->onTabSelected(tab(dialog, 3), 3);
    EXPECT_EQ(dialog->getSelectedTab(), tab(dialog, 3));
}

TEST_F(StatisticsDialogTest, SlidesUpAndClosesByButtonOrBackKey) {
    // Shown without open(), because the content's position is needed before the slide has begun.
    StatisticsDialog* dialog = vantor::show<StatisticsDialog>(0);
    // The content starts exactly its own height below its resting place, so adding the height
    // gives where it must end up.
    const float restY = dialog->content->getPositionY() + dialog->content->getContentSize().height;
    harness.advance(0.5);
    EXPECT_NEAR(dialog->content->getPositionY(), restY, 0.01);
    // 102 of 255 is 40 percent opacity for the dimmed background.
    EXPECT_EQ(dialog->getOpacity(), 102);
    ASSERT_TRUE(tapId(dialog->content, "btn_close"));
    harness.advance(0.5);
    EXPECT_TRUE(onScreen<StatisticsDialog>().empty());
    open(1);
    // A touch at this point must leave the dialog open; the back key then closes it.
    harness.tap(engine::Vec2(375, 1300));
    harness.advance(0.5);
    EXPECT_EQ(onScreen<StatisticsDialog>().size(), 1u);
    harness.pressBack();
    harness.advance(0.5);
    EXPECT_TRUE(onScreen<StatisticsDialog>().empty());
}

}  // namespace
