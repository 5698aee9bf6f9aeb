// The Me screen: the header's won counts and statistics links, the page tabs and their lazily
// built pages, the record "pageIndex" (a bad one included) and the back key.
#include "screens/shell/MeScene.h"

#include <gtest/gtest.h>

#include "engine/render/Label.h"
#include "engine/render/Scale9Sprite.h"
#include "framework/FlatButton.h"
#include "framework/NodeHelpers.h"
#include "model/StatData.h"
#include "screens/shell/BackConfirmDialog.h"
#include "screens/shell/ShellTheme.h"
#include "tests/screens/shell/ShellTestSupport.h"

namespace {

// Opens the Me screen with a stand-alone page factory, so that the tests can see which pages are
// asked for and when. The factory notes each page number in "built" and returns a named node of
// the requested size; the screen is then steered by tab taps, by a saved record or by the back
// key. Comparing "built" with the pages' visibility shows that a page is made on first use and
// afterwards only hidden and shown. Changes to the links or the statistics come before openMe(),
// which builds the screen.
class MeSceneTest : public shell_test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        shellLinks().makeMePage = [this](int page, const engine::Size& size) -> engine::Node* {
            built.push_back(page);
            engine::Node* node = engine::Node::create();
            node->setName("page_" + std::to_string(page));
            node->setContentSize(size);
            return node;
        };
    }
    // With a record the scene comes from restore(), otherwise it is created new. Returns null when
    // the restored scene is not a MeScene, and in that case no scene is run. One frame is stepped
    // so the layout and the entry code have run before the checks.
    MeScene* openMe(vantor::SceneState* state = nullptr) {
        MeScene* me = state ? dynamic_cast<MeScene*>(state->restore()) : vantor::createScene<MeScene>();
        if (me) harness.runScene(me);
        harness.stepFrame();
        return me;
    }
    vantor::FlatButton* pageTab(MeScene* me, size_t i) {
        // The page tabs in layout order (drawing may have moved the highlight ahead of them).
        std::vector<vantor::FlatButton*> tabs;
        // The cast drops children that are not buttons, such as the highlight. Hidden tabs are
        // still counted, so the index matches the page number: 2 is the third tab even though the
        // second is invisible.
        for (engine::Node* child : vantor::findChildById(me, "btn_tab")->getChildren())
            if (auto* button = dynamic_cast<vantor::FlatButton*>(child)) tabs.push_back(button);
        return i < tabs.size() ? tabs[i] : nullptr;
    }
    // Replaces all the values of the record, so an empty object stands for a record without
    // "pageIndex".
    vantor::SceneState* recordWith(const nlohmann::json& values) {
        vantor::SceneState* state = vantor::makeState<MeScene>();
        state->values = values;
        return state;
    }
    std::vector<int> built;
};

TEST_F(MeSceneTest, OpensOnTheAchievementsPageWithOnlyTwoTabsShown) {
    MeScene* me = openMe();
    ASSERT_NE(me, nullptr);
    EXPECT_EQ(me->getPageIndex(), 0);
    // Only the opening page has been asked for; the others wait for their tab.
    EXPECT_EQ(built, std::vector<int>{0});
    EXPECT_TRUE(pageTab(me, 0)->isVisible());
    EXPECT_FALSE(pageTab(me, 1)->isVisible());
    EXPECT_TRUE(pageTab(me, 2)->isVisible());
    EXPECT_EQ(pageTab(me, 0)->getPositionX(), 170);
    EXPECT_EQ(pageTab(me, 2)->getPositionX(), 490);
    EXPECT_EQ(pageTab(me, 0)->getLabel()->getTextColor(), shellThemeColor("txtBtnBlue"));
    ASSERT_NE(me->getTabHighlight(), nullptr);
    EXPECT_EQ(me->getTabHighlight()->getPosition(), pageTab(me, 0)->getPosition());
    // Below zero, so the highlight is drawn behind the tabs and does not cover their text.
    EXPECT_EQ(me->getTabHighlight()->getLocalZOrder(), -1);
    EXPECT_EQ(me->getTabHighlight()->getContentSize().width, pageTab(me, 0)->getContentSize().width);
    EXPECT_GE(pageTab(me, 0)->getContentSize().width, 190);
    // The page fills the page area.
    engine::Node* page = me->getPage(0);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getContentSize(), vantor::findChildById(me, "main_view")->getContentSize());
}

TEST_F(MeSceneTest, PageTabsBuildEachPageOnceAndKeepIt) {
    MeScene* me = openMe();
    ASSERT_TRUE(tapNode(pageTab(me, 2)));
    harness.advance(0.2);
    EXPECT_EQ(me->getPageIndex(), 2);
    EXPECT_EQ(built, (std::vector<int>{0, 2}));
    // The page left behind is hidden, not removed, which is why getPage(0) can still be used here.
    EXPECT_FALSE(me->getPage(0)->isVisible());
    EXPECT_TRUE(me->getPage(2)->isVisible());
    EXPECT_EQ(me->getTabHighlight()->getPosition(), pageTab(me, 2)->getPosition());
    EXPECT_EQ(pageTab(me, 0)->getLabel()->getTextColor(), shellThemeColor("txtPrimary"));

    // Back to the first: the kept page shows again, nothing is built.
    ASSERT_TRUE(tapNode(pageTab(me, 0)));
    harness.advance(0.2);
    EXPECT_EQ(built, (std::vector<int>{0, 2}));
    EXPECT_TRUE(me->getPage(0)->isVisible());
    // The selected tab again: the click sound, nothing else.
    size_t played = harness.audio().plays.size();
    ASSERT_TRUE(tapNode(pageTab(me, 0)));
    EXPECT_EQ(harness.audio().plays.size(), played + 1);
    EXPECT_EQ(built, (std::vector<int>{0, 2}));
}

TEST_F(MeSceneTest, RecordKeepsThePageAndABadPageIndexIsClamped) {
    struct Case {
        nlohmann::json values;
        int page;
    };
    // The inner braces make a JSON object with one key. An index of 7 is brought down to the last
    // page, 2, and -3 up to 0; text in place of a number counts as 0, as does a missing key.
    const Case cases[] = {
        {{{"pageIndex", 2}}, 2},
        {nlohmann::json::object(), 0},
        {{{"pageIndex", 7}}, 2},
        {{{"pageIndex", -3}}, 0},
        {{{"pageIndex", "two"}}, 0},
    };
    for (const Case& c : cases) {
        // The list belongs to the fixture and would otherwise still hold the pages of the earlier
        // cases.
        built.clear();
        MeScene* me = openMe(recordWith(c.values));
        ASSERT_NE(me, nullptr) << c.values.dump();
        EXPECT_EQ(me->getPageIndex(), c.page) << c.values.dump();
        EXPECT_EQ(built, std::vector<int>{c.page}) << c.values.dump();
        // The corrected index is written back to the record, so a bad value does not survive to
        // the next restore.
        EXPECT_EQ(me->getState()->values["pageIndex"], c.page);
    }
}

TEST_F(MeSceneTest, HeaderShowsWonCountsAndOpensTheStatisticsOfThatDifficulty) {
    // Set before the screen opens, as the header's labels are read straight after. Medium is left
    // alone and should show "0".
    PuzzleStore::shared()->getStats(kHard)->won = 12;
    PuzzleStore::shared()->getStats(kEasy)->won = 3;
    std::vector<int> opened;
    shellLinks().openStatistics = [&opened](int type) { opened.push_back(type); };
    MeScene* me = openMe();
    engine::Node* header = vantor::findChildById(me, "statistics");
    ASSERT_NE(header, nullptr);
    // Each header item has its own child called "label", so the search starts at the item; a
    // search from the header could not tell the three apart.
    auto won = [&](size_t i) { return vantor::findChildById<engine::Label>(header->getChildren()[i], "label")->getString(); };
    EXPECT_EQ(won(0), "3");
    EXPECT_EQ(won(1), "0");
    EXPECT_EQ(won(2), "12");
    // The arrow is drawn only when the theme's sheet has its frame; it is hidden either way.
    if (engine::Node* arrow = vantor::findChildById(header->getChildren()[2], "arrow")) {
        EXPECT_FALSE(arrow->isVisible());
    }
    ASSERT_TRUE(tapNode(header->getChildren()[2]));
    EXPECT_EQ(opened, std::vector<int>{2});
}

TEST_F(MeSceneTest, BackKeyOpensTheQuitDialog) {
    MeScene* me = openMe();
    harness.pressBack();
    harness.advance(0.3);
    bool shown = false;
    // The dialog is expected as a direct child of the scene; one placed deeper would not be found
    // here.
    for (engine::Node* child : me->getChildren()) shown |= dynamic_cast<BackConfirmDialog*>(child) != nullptr;
    EXPECT_TRUE(shown);
}

TEST_F(MeSceneTest, WithoutPageLinksAPageIsAnEmptyNode) {
    // Removes the factory that SetUp put in. The screen must still have a node for the page, so
    // that code using getPage(0) gets no null.
    shellLinks().makeMePage = nullptr;
    MeScene* me = openMe();
    ASSERT_NE(me->getPage(0), nullptr);
    EXPECT_EQ(me->getPage(0)->getChildrenCount(), 0u);
}

}  // namespace
