// The how-to-play pages: three pages that swipe, the dots that follow, the back button's page
// steps and close, the banner remembered, page 0's markup and the pages that do not exist.
#include "screens/shell/HowToPlay.h"

#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/RichText.h"
#include "framework/FontHooks.h"
#include "framework/Strings.h"
#include "services/AdManager.h"
#include "tests/screens/shell/DialogTestSupport.h"

namespace {

// Drives the how-to-play dialog through simulated touches and back presses, and builds its page
// views directly where only their content matters. The dialog tests call open() first, act through
// swipe() or a button tap, and advance the harness clock so that animations finish before anything
// is checked. Page position is read twice, from the page view's index and from the dots, so the
// two must agree. The banner state lives in the shared AdManager and one test replaces the loaded
// strings, so the fixture puts both back when it is destroyed.
class HowToPlayTest : public shell_dialog_test::DialogTest {
protected:
    // Runs after each test body, passed or failed, because the ad manager and the string table
    // outlive a single test. A banner left showing would change what the next dialog finds when it
    // opens.
    ~HowToPlayTest() override {
        AdManager::shared()->hideBanner();
        vantor::loadStrings();
    }
    // The half second lets the opening animation run, so that taps and swipes meet a dialog at
    // rest.
    HowToPlay* open() {
        HowToPlay* dialog = vantor::show<HowToPlay>(0.0f);
        harness.advance(0.5);
        return dialog;
    }
    // Which dot of "slide" is blue, -1 when none or more than one.
    int blueDot(HowToPlay* dialog) {
        engine::Node* slide = vantor::findChildById(dialog->content, "slide");
        int blue = -1, index = 0, count = 0;
        for (engine::Node* child : slide->getChildren()) {
            auto* dot = dynamic_cast<engine::Sprite*>(child);
            if (dot && dot->getSpriteFrame() &&
                dot->getSpriteFrame() == engine::SpriteFrameCache::shared().getSpriteFrameByName("hint/slide_dot_blue.png")) {
                // The index counts each child of "slide", sprite or not, so the result equals the
                // page index only while the dots are its first children. With the blue frame on
                // the second child alone the result is 1; with two blue dots count is 2 and the
                // result is -1.
                blue = index;
                ++count;
            }
            ++index;
        }
        return count == 1 ? blue : -1;
    }
    // Moves in ten steps with a frame after each, so the page view sees a drag and not a jump: 600
    // to 100 goes 550, 500 and so on down to 100. Dragging left brings the next page, dragging
    // right the previous one. The last second lets the page settle before the index is read.
    void swipe(float fromX, float toX) {
        const float y = 700;
        harness.touchBegan(engine::Vec2(fromX, y));
        for (int i = 1; i <= 10; ++i) {
            harness.touchMoved(engine::Vec2(fromX + (toX - fromX) * i / 10, y));
            harness.stepFrame();
        }
        harness.touchEnded(engine::Vec2(toX, y));
        harness.advance(1.0);
    }
};

TEST_F(HowToPlayTest, ThreePagesSwipeAndTheDotsFollow) {
    HowToPlay* dialog = open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->getPageView(), nullptr);
    EXPECT_EQ(dialog->getPageView()->getItems().size(), 3u);
    EXPECT_EQ(blueDot(dialog), 0);
    swipe(600, 100);
    EXPECT_EQ(dialog->getPageView()->getCurrentPageIndex(), 1);
    EXPECT_EQ(blueDot(dialog), 1);
    swipe(600, 100);
    EXPECT_EQ(dialog->getPageView()->getCurrentPageIndex(), 2);
    EXPECT_EQ(blueDot(dialog), 2);
    swipe(100, 600);
    EXPECT_EQ(dialog->getPageView()->getCurrentPageIndex(), 1);
    EXPECT_EQ(blueDot(dialog), 1);
}

TEST_F(HowToPlayTest, BackStepsToThePreviousPageAndClosesOnTheFirst) {
    HowToPlay* dialog = open();
    // Jumps straight to the last page, so the back button has two steps to make, 2 to 1 and 1 to
    // 0, before the third tap closes the dialog.
    dialog->getPageView()->setCurrentPageIndex(2);
    harness.advance(0.2);
    ASSERT_TRUE(tapId(dialog->content, "btn_back"));
    harness.advance(1.0);
    EXPECT_EQ(dialog->getPageView()->getCurrentPageIndex(), 1);
    ASSERT_TRUE(tapId(dialog->content, "btn_back"));
    harness.advance(1.0);
    EXPECT_EQ(dialog->getPageView()->getCurrentPageIndex(), 0);
    ASSERT_TRUE(tapId(dialog->content, "btn_back"));
    harness.advance(0.5);
    EXPECT_TRUE(onScreen<HowToPlay>().empty());
}

TEST_F(HowToPlayTest, BannerHiddenWhileOpenAndBackOnlyThroughTheButtons) {
    AdManager::shared()->showBanner();
    HowToPlay* dialog = open();
    EXPECT_FALSE(AdManager::shared()->isBannerShowing());
    ASSERT_TRUE(tapId(dialog->content, "btn_close"));
    harness.advance(0.5);
    EXPECT_TRUE(AdManager::shared()->isBannerShowing());
    // The banner is showing again at this point, so this second opening hides it once more.
    // Closing with the back key then leaves it hidden, unlike btn_close above.
    open();
    harness.pressBack();
    harness.advance(0.5);
    EXPECT_TRUE(onScreen<HowToPlay>().empty());
    EXPECT_FALSE(AdManager::shared()->isBannerShowing());
    // Opened without a banner, closing shows none.
    HowToPlay* again = open();
    ASSERT_TRUE(tapId(again->content, "btn_close"));
    harness.advance(0.5);
    EXPECT_FALSE(AdManager::shared()->isBannerShowing());
}

TEST_F(HowToPlayTest, FirstPageMarkupTakesTheBoldFontAndTheThemeColours) {
    // The strings must be written and loaded before the view is created, since the expected text
    // comes from this entry. <G> and <Y> each become a font tag with the bold face and their own
    // colour, and both closing tags become </font>.
    assets.writeText("i18n/en.json", R"({"HOW_TO_PLAY_TIPS1": "Fill each <G>row</G> and <Y>box</Y>."})");
    vantor::loadStrings();
    auto* view = vantor::create<HowToPlayView>(0, engine::Size(750, 1120));
    ASSERT_NE(view, nullptr);
    const std::string bold = defaultBoldFontName();
    EXPECT_EQ(view->getPageText(), "Fill each <font face='" + bold + "' color='#22AA44'>row</font> and <font face='" + bold +
                                       "' color='#FFAA00'>box</font>.");
    ASSERT_NE(view->getRichText(), nullptr);
    EXPECT_EQ(view->getRichText()->getContentSize(), engine::Size(690, 360));
    ASSERT_NE(view->getLastBoard(), nullptr);
}

TEST_F(HowToPlayTest, BubblesAreTheirLabelsPlusTwentyAndOnlyPagesZeroToTwoExist) {
    for (int page : {1, 2}) {
        auto* view = vantor::create<HowToPlayView>(page, engine::Size(750, 1120));
        ASSERT_NE(view, nullptr) << page;
        Board* board = view->getLastBoard();
        ASSERT_NE(board, nullptr);
        const engine::Size label = board->getLabel()->getContentSize();
        // The expected size is worked out from the label as laid out, so it holds for whatever
        // font is loaded: a label of 100 by 30 needs a board of 120 by 50.
        EXPECT_EQ(board->getContentSize(), engine::Size(label.width + 20, label.height + 20));
        EXPECT_EQ(view->getRichText(), nullptr);
    }
    // create gives null for a page outside 0 to 2, so a caller with a computed page number has to
    // check the result.
    EXPECT_EQ(vantor::create<HowToPlayView>(3, engine::Size(750, 1120)), nullptr);
    EXPECT_EQ(vantor::create<HowToPlayView>(-1, engine::Size(750, 1120)), nullptr);
}

}  // namespace
