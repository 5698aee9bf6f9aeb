// Nested scroll views handing drags over, page views reporting and recycling pages, and padded
// backgrounds sizing themselves.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/EmbedScrollView.h"
#include "framework/GoodPageView.h"
#include "framework/Padding.h"
#include "framework/RecyclePageView.h"
#include "tests/support/SceneHarness.h"

namespace {

using engine::Size;
using engine::Vec2;
using nlohmann::json;

// Builds a view from a layout element outside the layout loader. The result is held only by the
// release pool, so a caller must add it to a parent before the next frame if it is to live on.
vantor::EmbedScrollView* makeView(const json& element, Size size) {
    auto* view = new vantor::EmbedScrollView();
    // An ASSERT can't be used in a function that returns a value, so a failed init is recorded and
    // the helper carries on.
    EXPECT_TRUE(view->init(element));
    view->autorelease();
    view->setContentSize(size);
    return view;
}

class NestedScrollTest : public testing_support::SceneTest {
protected:
    void SetUp() override {
        // A horizontal view three screens wide holding a vertical list that fills the first screen.
        outer = makeView(json{{"dir", "horizontal"}}, Size(750, 1334));
        // Three screens of 750 points make 2250, which leaves 1500 points of sideways travel.
        outer->setInnerContainerSize(Size(2250, 1334));
        // With the anchor at the corner, the view covers the screen from the origin and touch
        // points can be read as view points.
        outer->setAnchorPoint(Vec2(0, 0));
        inner = makeView(json{{"dir", "vertical"}}, Size(750, 1334));
        // The list is 4000 points high in a window of 1334, so it can travel 2666 points up and
        // down and not at all sideways.
        inner->setInnerContainerSize(Size(750, 4000));
        inner->setAnchorPoint(Vec2(0, 0));
        outer->addChild(inner);
        harness.runScene()->addChild(outer);
        // The frame lets both views enter the scene, which they need in order to find each other.
        harness.stepFrame();
        // The list need not rest at 0, so the tests measure movement from this saved position.
        innerStart = inner->getInnerContainerPosition();
    }
    // A drag from `from` through `steps` equal moves to `to`, released at the end.
    void drag(Vec2 from, Vec2 to, int steps = 10) {
        // Only the press is made here and no release follows: the finger is still down when the
        // helper returns. The tests check positions and highlights in mid-drag and end the touch
        // themselves.
        ASSERT_TRUE(harness.touchBegan(from));
        for (int i = 1; i <= steps; ++i) {
            // The cast keeps the fraction from being an integer division, which would give 0 for
            // every step but the last.
            harness.touchMoved(from + (to - from) * (static_cast<float>(i) / steps));
            harness.stepFrame();
        }
    }
    // Both pointers are plain references: the scene owns the outer view, which in turn owns the
    // inner one.
    vantor::EmbedScrollView* outer = nullptr;
    vantor::EmbedScrollView* inner = nullptr;
    Vec2 innerStart;
};

TEST_F(NestedScrollTest, ViewsFindTheirOuterViewWhileInTheScene) {
    EXPECT_EQ(inner->getOuterView(), outer);
    EXPECT_EQ(outer->getOuterView(), nullptr);
    EXPECT_EQ(inner->getDirection(), engine::ui::ScrollView::Direction::VERTICAL);
    EXPECT_EQ(outer->getDirection(), engine::ui::ScrollView::Direction::HORIZONTAL);
    EXPECT_TRUE(inner->isBounceEnabled());
    EXPECT_FALSE(inner->isScrollBarEnabled());
    engine::RefPtr<vantor::EmbedScrollView> keep(outer);  // alive after leaving the scene
    outer->removeFromParent();
    // Leaving the scene breaks the link even though the inner view is still a child of the outer
    // one.
    EXPECT_EQ(inner->getOuterView(), nullptr);
}

TEST_F(NestedScrollTest, MostlyVerticalDragScrollsOnlyTheInnerView) {
    // The drag moves 200 points up and only 10 across, in steps of 20 and 1, so the direction is
    // clear from the first step.
    drag(Vec2(375, 600), Vec2(385, 800));
    EXPECT_NEAR(inner->getInnerContainerPosition().y - innerStart.y, 200, 1);
    EXPECT_FLOAT_EQ(outer->getInnerContainerPosition().x, 0);
    EXPECT_TRUE(inner->isHighlighted());
    harness.touchEnded(Vec2(385, 800));
}

TEST_F(NestedScrollTest, MostlySidewaysDragMovesTheOuterViewAndTheInnerStops) {
    // Fifteen steps of 20 points to the left, with 10 points of upward drift in all.
    drag(Vec2(600, 600), Vec2(300, 610), 15);
    // The limit is 200 rather than the full 300, because the outer view may lose the points
    // travelled before it takes over.
    EXPECT_LT(outer->getInnerContainerPosition().x, -200);
    // Losing the highlight shows that the press was cancelled for the inner view when the outer
    // one took the drag.
    EXPECT_FALSE(inner->isHighlighted());
    // The inner view followed only the first few points, before the outer view took the drag.
    EXPECT_LT(std::fabs(inner->getInnerContainerPosition().y - innerStart.y), 10);
    harness.touchEnded(Vec2(300, 610));
    EXPECT_TRUE(inner->isPropagateTouchEvents());
}

TEST_F(NestedScrollTest, ShortDragKeepsBothListening) {
    // 7/160 inch at 320 dots per inch is 14 points; this drag stays below it on both axes.
    drag(Vec2(375, 600), Vec2(383, 610), 2);
    // At 8 points across and 10 up, neither view has claimed the touch. The inner list already
    // follows the finger, but it still passes touches on, so the outer view could yet take over.
    EXPECT_NEAR(inner->getInnerContainerPosition().y - innerStart.y, 10, 0.5);
    EXPECT_FLOAT_EQ(outer->getInnerContainerPosition().x, 0);
    EXPECT_TRUE(inner->isHighlighted());
    EXPECT_TRUE(inner->isPropagateTouchEvents());
    harness.touchEnded(Vec2(383, 610));
}

TEST(EmbedScrollViewTest, LayoutElementSetsDirectionAndInnerSize) {
    testing_support::SceneHarness harness;
    // The text "1000,2000" is read as width, then height.
    auto* both = makeView(json{{"dir", "both"}, {"innerSize", "1000,2000"}}, Size(500, 500));
    EXPECT_EQ(both->getDirection(), engine::ui::ScrollView::Direction::BOTH);
    EXPECT_EQ(both->getInnerContainerSize(), Size(1000, 2000));
    // An unknown word, a number and null all fall back to vertical, so a bad attribute doesn't
    // make the view fail.
    for (const json& dir : {json("sideways"), json(3), json(nullptr)}) {
        auto* view = makeView(json{{"dir", dir}}, Size(500, 500));
        EXPECT_EQ(view->getDirection(), engine::ui::ScrollView::Direction::VERTICAL);
    }
}

// Counts page changes.
class Counter : public vantor::PageViewListener {
public:
    int changes = 0;
    void onPageChanged() override { ++changes; }
};

TEST(GoodPageViewTest, ReportsEachPageChangeOnce) {
    testing_support::SceneHarness harness;
    auto* pages = vantor::GoodPageView::create();
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->getContentSize(), engine::Director::shared().getVisibleSize());
    EXPECT_EQ(pages->listener, nullptr);
    Counter counter;
    pages->listener = &counter;
    // Each page is as large as the view, so a swipe moves by exactly one page.
    for (int i = 0; i < 3; ++i) {
        auto* page = engine::ui::Widget::create();
        page->setContentSize(pages->getContentSize());
        pages->addPage(page);
    }
    pages->setAnchorPoint(Vec2(0, 0));
    harness.runScene()->addChild(pages);
    harness.stepFrame();
    EXPECT_EQ(counter.changes, 0);  // page 0 shown first reports nothing

    // A swipe to the left goes to page 1.
    harness.touchBegan(Vec2(600, 600));
    // Ten moves of 40 points take the finger from 600 to 200, far enough to turn the page.
    for (int i = 1; i <= 10; ++i) {
        harness.touchMoved(Vec2(600 - 40.f * i, 600));
        harness.stepFrame();
    }
    harness.touchEnded(Vec2(200, 600));
    // The page slides into place after the release, so the index and the count are read once that
    // has had a second to finish.
    harness.advance(1.0);
    EXPECT_EQ(pages->getCurrentPageIndex(), 1);
    EXPECT_EQ(counter.changes, 1);

    // A short drag that bounces back to page 1 reports nothing.
    harness.touchBegan(Vec2(400, 600));
    // Three moves of 20 points pull the page 60 points to the right, too little to turn back to
    // page 0.
    for (int i = 1; i <= 3; ++i) {
        harness.touchMoved(Vec2(400 + 20.f * i, 600));
        harness.stepFrame();
    }
    harness.touchEnded(Vec2(460, 600));
    harness.advance(1.0);
    EXPECT_EQ(pages->getCurrentPageIndex(), 1);
    EXPECT_EQ(counter.changes, 1);

    // A change made from code is reported at once, without a frame in between.
    pages->setCurrentPageIndex(2);
    EXPECT_EQ(counter.changes, 2);
}

// Ten pages; each content widget is tagged with its index.
class Pages : public vantor::PageViewDataSource {
public:
    int made = 0;
    int numOfPages() override { return 10; }
    engine::ui::Widget* pageAtIndex(int index) override {
        ++made;
        auto* w = engine::ui::Widget::create();
        // The tag lets a test tell which page a content widget was made for, wherever it ends up.
        w->setTag(index);
        return w;
    }
};

TEST(RecyclePageViewTest, KeepsContentOnlyNearTheCurrentPage) {
    testing_support::SceneHarness harness;
    testing_support::LogCapture logs;
    auto* view = new vantor::RecyclePageView();
    ASSERT_TRUE(view->init(Size(750, 1000)));
    view->autorelease();
    harness.runScene()->addChild(view);
    Pages source;
    view->setDataSource(&source);
    // Every page has its wrapper from the start, so the view knows its full length; only the
    // content inside the wrappers comes and goes.
    ASSERT_EQ(view->getItems().size(), 10u);
    // Gives the indices of the wrappers that hold content, in ascending order. The cast relies on
    // the view's items all being page wrappers.
    auto filled = [view] {
        std::vector<int> out;
        for (size_t i = 0; i < view->getItems().size(); ++i) {
            if (static_cast<vantor::PageWrapper*>(view->getItems()[i])->getContent()) out.push_back(static_cast<int>(i));
        }
        return out;
    };
    // Page 0 has no left neighbour, so only it and page 1 are filled.
    EXPECT_EQ(filled(), (std::vector<int>{0, 1}));

    view->setCurrentPageIndex(5);
    view->_ensureVisiblePages();
    // Pages further away keep what they had: 0 and 1 were filled before.
    EXPECT_EQ(filled(), (std::vector<int>{0, 1, 4, 5, 6}));
    // Cleared so that the "recycle" entry checked below can only come from the move to page 6.
    logs.clear();
    view->setCurrentPageIndex(6);
    // Moving from 5 to 6 shifts the window from 4, 5, 6 to 5, 6, 7. Page 4 loses its content and
    // page 7 gets some, while the distant pages 0 and 1 are left as they were.
    EXPECT_EQ(filled(), (std::vector<int>{0, 1, 5, 6, 7}));
    EXPECT_TRUE(logs.contains("recycle"));
    EXPECT_EQ(static_cast<vantor::PageWrapper*>(view->getItems()[7])->getContent()->getTag(), 7);

    // A reload keeps the current page and fills its neighbours again.
    view->reloadData();
    EXPECT_EQ(view->getCurrentPageIndex(), 6);
    // The reload drops all old content first, which is why 0 and 1 are now empty as well.
    EXPECT_EQ(filled(), (std::vector<int>{5, 6, 7}));
}

TEST(PaddingTest, SizeFollowsTheChildWithinMaximumAndMinimum) {
    testing_support::SceneHarness harness;
    struct Case {
        // A zero side sets no limit in that direction.
        Size max, min;
        Size size;
        float scale;
        Vec2 centre;
    };
    // The label of 100 by 30 with 10 on each side needs 120 by 50. A maximum width of 100 leaves
    // 80 for the label, so it is scaled by 0.8; its height becomes 24 and its centre sits at 10 +
    // 12 = 22. The box height stays 50, because it is taken from the unscaled label.
    const Case cases[] = {
        {{}, {}, {120, 50}, 1, {60, 25}},
        {{100, 0}, {}, {100, 50}, 0.8f, {50, 22}},
        {{}, {200, 80}, {200, 80}, 1, {60, 25}},  // unscaled, bottom-left corner at (10, 10)
        {{100, 0}, {200, 0}, {200, 50}, 1, {60, 25}},  // the minimum wins over the maximum
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.width << "x" << c.size.height);
        auto* padding = engine::createRef<vantor::Padding>();
        ASSERT_NE(padding, nullptr);
        auto* label = engine::Node::create();
        label->setContentSize(Size(100, 30));
        // With a centred anchor the label's position is its centre, which is what the table lists.
        label->setAnchorPoint(Vec2(0.5f, 0.5f));
        padding->addChild(label);
        padding->setPadding(engine::Rect(10, 10, 10, 10));
        padding->setMaxSize(c.max);
        padding->setMinSize(c.min);
        // The size is right straight after the setters, with no frame stepped.
        EXPECT_EQ(padding->getContentSize(), c.size);
        EXPECT_FLOAT_EQ(label->getScale(), c.scale);
        EXPECT_NEAR(label->getPositionX(), c.centre.x, 1e-4);
        EXPECT_NEAR(label->getPositionY(), c.centre.y, 1e-4);
    }
    auto* empty = engine::createRef<vantor::Padding>();
    // The rectangle carries four paddings, not an area: without a child the width is 4 + 2 = 6 and
    // the height 3 + 1 = 4.
    empty->setPadding(engine::Rect(4, 3, 2, 1));
    EXPECT_EQ(empty->getContentSize(), Size(6, 4));
}

}  // namespace
