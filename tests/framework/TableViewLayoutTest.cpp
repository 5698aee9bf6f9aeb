// Table geometry: cell bottoms, index paths, the visible range (search against the plain scan)
// and the centring target.
#include "framework/TableViewLayout.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "framework/TableViewDataSource.h"

namespace {

// Sections of cells with given heights; cells themselves are never asked for here.
class Heights : public vantor::TableViewDataSource {
public:
    explicit Heights(std::vector<std::vector<float>> sections) : sections_(std::move(sections)) {}
    int numOfSections() override { return static_cast<int>(sections_.size()); }
    int numOfCellsInSection(int s) override { return static_cast<int>(sections_[s].size()); }
    float heightOfCell(int s, int i) override { return sections_[s][i]; }
    vantor::TableViewCell* cellAtIndex(int, int) override { return nullptr; }

private:
    std::vector<std::vector<float>> sections_;
};

TEST(TableViewLayoutTest, CellsStackFromTheTopOfTheContent) {
    Heights tall({std::vector<float>(10, 100)});
    vantor::TableViewLayout layout;
    ASSERT_TRUE(layout.rebuild(tall, 500));
    EXPECT_FLOAT_EQ(layout.contentHeight(), 1000);
    const std::vector<float> expected{900, 800, 700, 600, 500, 400, 300, 200, 100, 0};
    EXPECT_EQ(layout.cellBottoms(), expected);

    Heights shortList({{100, 50}});
    ASSERT_TRUE(layout.rebuild(shortList, 500));
    EXPECT_FLOAT_EQ(layout.contentHeight(), 500);  // hangs from the top of the view
    EXPECT_EQ(layout.cellBottoms(), (std::vector<float>{400, 350}));

    Heights none({{}, {}});
    EXPECT_FALSE(layout.rebuild(none, 500));
    EXPECT_FLOAT_EQ(layout.contentHeight(), 500);  // the previous extent stays
    EXPECT_EQ(layout.total(), 0);
}

TEST(TableViewLayoutTest, IndexPathsCrossSectionsAndEmptySections) {
    Heights source({{10, 10, 10}, {}, {10, 10}});
    vantor::TableViewLayout layout;
    ASSERT_TRUE(layout.rebuild(source, 100));
    EXPECT_EQ(layout.sectionEnds(), (std::vector<int>{3, 3, 5}));
    struct Case {
        int k, section, index;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{2, 0, 2}, Case{3, 2, 0}, Case{4, 2, 1}, Case{5, 0, 5}}) {
        SCOPED_TRACE(c.k);
        auto p = layout.indexPath(c.k);
        EXPECT_EQ(p.section, c.section);
        EXPECT_EQ(p.index, c.index);
    }
    EXPECT_EQ(layout.flatIndex(2, 1), 4);
}

TEST(TableViewLayoutTest, VisibleRangeIncludesTheCellJustBelowTheView) {
    Heights source({std::vector<float>(10, 100)});
    vantor::TableViewLayout layout;
    ASSERT_TRUE(layout.rebuild(source, 500));
    struct Case {
        float y;
        int first, last;
    };
    const Case cases[] = {
        {-500, 0, 5},  // top shown: cell 5 lies just below the view
        {-400, 1, 6},  // one cell further down
        {-450, 0, 5},  // half a cell: both edge cells cut
        {0, 5, 9},     // bottom shown
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        auto r = layout.visibleRange(500, c.y);
        EXPECT_EQ(r.first, c.first);
        EXPECT_EQ(r.last, c.last);
    }
    Heights one(std::vector<std::vector<float>>{{100.0f}});
    ASSERT_TRUE(layout.rebuild(one, 500));
    auto r = layout.visibleRange(500, 0);
    EXPECT_EQ(r.first, 0);
    EXPECT_EQ(r.last, 0);
}

TEST(TableViewLayoutTest, SearchAgreesWithTheScanEverywhere) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> cells(0, 12), height(0, 4), sections(1, 5);
    for (int round = 0; round < 200; ++round) {
        std::vector<std::vector<float>> data(static_cast<size_t>(sections(rng)));
        for (auto& s : data) {
            s.resize(static_cast<size_t>(cells(rng)));
            for (float& h : s) h = static_cast<float>(height(rng) * 25);  // zero heights included
        }
        if (round % 20 == 0 && !data[0].empty()) data[0][0] = -30;  // unordered bottoms: the scan is used
        Heights source(data);
        vantor::TableViewLayout layout;
        if (!layout.rebuild(source, 200)) continue;
        const float h = layout.contentHeight();
        for (float y = -(h - 200) - 60; y <= 60; y += 12.5f) {
            auto a = layout.visibleRange(200, y);
            auto b = layout.visibleRangeByScan(200, y);
            ASSERT_EQ(a.first, b.first) << "round " << round << " y " << y;
            ASSERT_EQ(a.last, b.last) << "round " << round << " y " << y;
        }
    }
}

TEST(TableViewLayoutTest, CentringTargetIsClampedToTheContent) {
    Heights source({std::vector<float>(5, 100), std::vector<float>(15, 100)});
    vantor::TableViewLayout layout;
    ASSERT_TRUE(layout.rebuild(source, 500));  // H = 2000
    struct Case {
        int section, index;
        float y;
    };
    const Case cases[] = {
        {1, 14, 0},      // last cell: its bottom sits on the view's bottom
        {0, 1, -1500},   // first screenful: the top stays shown
        {1, 5, -700},    // flat 10: centre 950, brought to the middle
        {2, 0, 0},       // no such section
        {0, 5, 0},       // no such cell
        {-1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.section << "," << c.index);
        auto p = layout.centringTarget(source, c.section, c.index, 500);
        EXPECT_FLOAT_EQ(p.x, 0);
        EXPECT_FLOAT_EQ(p.y, c.y);
    }
}

}  // namespace
