// Board geometry: placement by screen height, cell corners and centres, and touch mapping.
#include "screens/game/Metrics.h"

#include <gtest/gtest.h>

namespace {

TEST(Metrics, BoardTopFollowsTheScreenHeight) {
    const struct {
        float height, top;
    } cases[] = {{1334, 1129}, {1624, 1317}, {1500, 1236}};
    for (const auto& c : cases) {
        Metrics m(engine::Size(750, c.height));
        EXPECT_EQ(m.getBoardTop(), c.top) << c.height;
        EXPECT_EQ(m.getBoardLeft(), 15);
        EXPECT_EQ(m.getCellSize(), 80);
    }
    // The board is nine cells of 80, or 720 wide, and is centred: (1000 - 720) / 2 = 140, just as
    // a width of 750 gives 15.
    EXPECT_EQ(Metrics(engine::Size(1000, 1334)).getBoardLeft(), 140);
}

TEST(Metrics, CellsOnAPhoneScreen) {
    Metrics m(engine::Size(750, 1334));
    // The origin is a cell's lower left corner, while rows count down from the top: 1129 - 80 =
    // 1049 for row 0. The centre lies 40 further on both axes.
    EXPECT_EQ(m.getCellOrigin(IVec2(0, 0)), engine::Vec2(15, 1049));
    EXPECT_EQ(m.getCellOrigin(IVec2(8, 8)), engine::Vec2(655, 409));
    EXPECT_EQ(m.getCellCenter(IVec2(0, 0)), engine::Vec2(55, 1089));
    EXPECT_EQ(m.getCellCenter(IVec2(8, 8)), engine::Vec2(695, 449));
}

// Indices are rounded down, so x = 14.9 gives -1 instead of 0, and x = 735 gives 9. Callers must
// check the range themselves.
TEST(Metrics, PointsMapToCellsWithoutUpperBound) {
    Metrics m(engine::Size(750, 1334));
    const struct {
        engine::Vec2 point;
        IVec2 cell;
    } cases[] = {
        {{14.9f, 1000}, {-1, 1}}, {{735, 1000}, {9, 1}},  {{100, 1129.5f}, {1, -1}},
        {{100, 1129}, {1, 0}},    {{55, 1089}, {0, 0}},   {{695, 449}, {8, 8}},
        {{15, 409}, {0, 9}},      {{734.9f, 409.1f}, {8, 8}},
    };
    for (const auto& c : cases) {
        IVec2 got = m.getCellIndex(c.point);
        EXPECT_EQ(got, c.cell) << c.point.x << "," << c.point.y << " gave " << got.x << "," << got.y;
    }
}

}  // namespace
