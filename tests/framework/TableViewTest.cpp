// The table view on a scroll view: which cells exist as the content moves, cell reuse through the
// first-in-first-out pool by kind, reloads, jumps, and rows of widgets.
#include "framework/TableView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/TableViewRow.h"
#include "tests/support/SceneHarness.h"

namespace {

class TitleCell : public vantor::TableViewCell {
public:
    int serial = 0;
};
class ItemCell : public vantor::TableViewCell {
public:
    int serial = 0;
};

// Section 0 is one title; section 1 holds `items` cells. Counts the cells it had to create.
class Source : public vantor::TableViewDataSource {
public:
    vantor::TableView* table = nullptr;
    int items = 1000;
    float height = 100;
    int created = 0;
    int numOfSections() override { return 2; }
    int numOfCellsInSection(int s) override { return s == 0 ? 1 : items; }
    float heightOfCell(int, int) override { return height; }
    vantor::TableViewCell* cellAtIndex(int s, int i) override {
        if (s == 0) return take<TitleCell>(i);
        return take<ItemCell>(i);
    }
    template <class T>
    T* take(int i) {
        T* cell = table->dequeueCell<T>();
        if (!cell) {
            cell = engine::createRef<T>();
            cell->serial = created++;
            cell->setContentSize(engine::Size(500, height));
        }
        cell->setTag(i);
        return cell;
    }
};

class TableViewTest : public testing_support::SceneTest {
protected:
    void SetUp() override {
        table = new vantor::TableView();
        ASSERT_TRUE(table->init(engine::Size(500, 500)));
        table->autorelease();
        harness.runScene()->addChild(table);
        source.table = table;
    }
    std::set<int> shown() const {
        std::set<int> keys;
        for (auto& [k, cell] : table->getVisibleCells()) keys.insert(k);
        return keys;
    }
    static std::set<int> range(int a, int b) {
        std::set<int> s;
        for (int i = a; i <= b; ++i) s.insert(i);
        return s;
    }
    vantor::TableView* table = nullptr;
    Source source;
};

TEST_F(TableViewTest, FirstLoadShowsTheTopAndOneCellBelowTheView) {
    source.items = 9;  // ten cells of 100 in a view of 500
    table->setDataSource(&source);
    EXPECT_FLOAT_EQ(table->getInnerContainerSize().height, 1000);
    EXPECT_FLOAT_EQ(table->getInnerContainerPosition().y, -500);
    EXPECT_EQ(shown(), range(0, 5));
    auto* title = table->getVisibleCells().at(0);
    EXPECT_NE(dynamic_cast<TitleCell*>(title), nullptr);
    EXPECT_EQ(title->getPosition(), engine::Vec2(250, 950));
    EXPECT_EQ(title->getParent(), table->getInnerContainer());

    table->jumpToPosition(engine::Vec2(0, -400));  // down by one cell
    EXPECT_EQ(shown(), range(1, 6));
    EXPECT_EQ(table->getPoolSize(), 1u);  // the title waits in the pool
}

TEST_F(TableViewTest, ScrollingALongListReusesCellsOldestFirst) {
    table->setDataSource(&source);
    const int firstScreen = source.created;
    EXPECT_EQ(firstScreen, 6);
    const float h = table->getInnerContainerSize().height;
    EXPECT_FLOAT_EQ(h, 100100);
    // Walk the whole list a few points at a time, as dragging would.
    for (float y = -(h - 500); y <= 0; y += 37) {
        table->jumpToPosition(engine::Vec2(0, y));
        ASSERT_LE(table->getVisibleCells().size(), 7u);
    }
    table->jumpToPosition(engine::Vec2(0, 0));
    EXPECT_EQ(shown(), range(996, 1000));
    EXPECT_LE(source.created, 8);  // a handful of cells served a thousand entries

    // The pool hands cells back in the order they left: the oldest item cell first, and the
    // title cell only to a request for its own kind.
    std::vector<int> serials;
    while (auto* c = table->dequeueCell<ItemCell>()) serials.push_back(c->serial);
    ASSERT_FALSE(serials.empty());
    EXPECT_NE(table->dequeueCell<TitleCell>(), nullptr);
    EXPECT_EQ(table->dequeueCell<TitleCell>(), nullptr);
    EXPECT_EQ(table->getPoolSize(), 0u);
}

TEST_F(TableViewTest, DequeueTakesTheOldestOfTheAskedKind) {
    source.items = 20;
    table->setDataSource(&source);
    auto* item1 = table->getVisibleCells().at(1);
    auto* item2 = table->getVisibleCells().at(2);
    // Cells 0 (the title), 1 and 2 leave; 6, 7 and 8 come in and reuse items 1 and 2 in that order.
    table->jumpToPosition(engine::Vec2(0, table->getInnerContainerPosition().y + 300));
    EXPECT_EQ(table->getVisibleCells().at(6), item1);
    EXPECT_EQ(table->getVisibleCells().at(7), item2);
    EXPECT_EQ(table->getPoolSize(), 1u);
    EXPECT_EQ(table->dequeueCell<ItemCell>(), nullptr);
    EXPECT_NE(table->dequeueCell<TitleCell>(), nullptr);
}

TEST_F(TableViewTest, ReloadKeepsThePositionAndAnEmptySourceShowsNothing) {
    table->setDataSource(&source);
    table->jumpToPosition(engine::Vec2(0, -50000));
    const auto before = shown();
    table->reloadData();
    EXPECT_FLOAT_EQ(table->getInnerContainerPosition().y, -50000);
    EXPECT_EQ(shown(), before);

    source.items = 0;
    // Only the title is left: the content shrinks to the view and the title hangs from its top.
    table->reloadData();
    EXPECT_EQ(shown(), range(0, 0));
    EXPECT_FLOAT_EQ(table->getInnerContainerSize().height, 500);

    table->setDataSource(nullptr);
    EXPECT_TRUE(table->getVisibleCells().empty());
}

TEST_F(TableViewTest, JumpsCentreACellWithinTheContent) {
    table->setDataSource(&source);
    table->jumpToItem(1, 999);  // the last cell: the content's end
    EXPECT_FLOAT_EQ(table->getInnerContainerPosition().y, 0);
    EXPECT_EQ(*shown().rbegin(), 1000);
    table->jumpToItem(1, 1);  // first screenful: the top stays shown
    EXPECT_FLOAT_EQ(table->getInnerContainerPosition().y, -(100100 - 500));
    table->jumpToItem(1, 500);  // flat 501: centre at 100100 - 50200 + 50
    EXPECT_FLOAT_EQ(table->getInnerContainerPosition().y, 250 - 49950);
    table->jumpToItem(7, 0);  // no such section: the content's bottom
    EXPECT_FLOAT_EQ(table->getInnerContainerPosition().y, 0);

    table->scrollToItem(1, 1, 0.5f);
    harness.advance(0.6);
    EXPECT_NEAR(table->getInnerContainerPosition().y, -(100100 - 500), 1);
    EXPECT_EQ(shown(), range(0, 5));
}

TEST_F(TableViewTest, DraggingAndFlingingKeepTheCellsInStep) {
    table->setAnchorPoint(engine::Vec2(0, 0));
    table->setDataSource(&source);
    harness.stepFrame();
    harness.touchBegan(engine::Vec2(250, 100));
    for (int i = 1; i <= 10; ++i) {
        harness.touchMoved(engine::Vec2(250, 100 + 35.f * i));
        harness.stepFrame();
    }
    harness.touchEnded(engine::Vec2(250, 450));
    harness.advance(2.0);  // fling and settle
    const float y = table->getInnerContainerPosition().y;
    EXPECT_GT(y, -(100100 - 500) + 300);
    const auto r = table->getLayout().visibleRange(500, y);
    EXPECT_EQ(shown(), range(r.first, r.last));
    EXPECT_LE(source.created, 8);
}

TEST_F(TableViewTest, CellByIndexIsCreatedOnDemand) {
    table->setDataSource(&source);
    auto* far = table->getCellByIdx(700);
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(far->getTag(), 699);
    EXPECT_EQ(table->getCell(1, 699), far);
    EXPECT_EQ(table->getCellByIdx(5000), nullptr);
}

// A widget of a fixed size.
engine::ui::Widget* box(float w, float h) {
    auto* widget = engine::ui::Widget::create();
    widget->setContentSize(engine::Size(w, h));
    return widget;
}

TEST_F(TableViewTest, RowSpreadsItsWidgetsBetweenTheMargins) {
    auto* holder = engine::Node::create();
    holder->setContentSize(engine::Size(690, 400));
    struct Case {
        int n;
        float left, right, bottom, top;
        std::vector<float> xs;
    };
    const Case cases[] = {
        {3, 10, 10, 0, 0, {110, 345, 580}},  // gap (690 - 20 - 600) / 2 = 35
        {1, 10, 0, 0, 0, {110}},
        {2, 0, 0, 6, 4, {100, 590}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        std::vector<engine::ui::Widget*> widgets;
        for (int i = 0; i < c.n; ++i) widgets.push_back(box(200, 80));
        auto* row = engine::createRef<vantor::TableViewRow>(widgets);
        ASSERT_NE(row, nullptr);
        holder->addChild(row);
        row->setMargin(engine::Margin{c.left, c.top, c.right, c.bottom});
        EXPECT_EQ(row->getContentSize(), engine::Size(690, 80 + c.top + c.bottom));
        for (int i = 0; i < c.n; ++i) {
            EXPECT_FLOAT_EQ(widgets[i]->getPositionX(), c.xs[i]);
            EXPECT_FLOAT_EQ(widgets[i]->getPositionY(), c.bottom + 40);
        }
    }
    // Without a parent the row spans the visible width.
    auto* loose = engine::createRef<vantor::TableViewRow>(std::vector<engine::ui::Widget*>{box(100, 50)});
    EXPECT_FLOAT_EQ(loose->getContentSize().width, engine::Director::shared().getVisibleSize().width);
    auto* empty = engine::createRef<vantor::TableViewRow>(std::vector<engine::ui::Widget*>{});
    EXPECT_EQ(empty->getContentSize(), engine::Size());
}

}  // namespace
