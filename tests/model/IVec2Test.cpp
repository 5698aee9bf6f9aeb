// Cell coordinates: order, cell index and JSON form; the cell visitors' order.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>
#include <stdexcept>
#include <vector>

#include "model/CellVisitors.h"
#include "model/IVec2.h"

namespace {

// Pins down the two orders a cell has. The less-than operator compares x first, so a sorted set
// runs column by column, while cellIndex and for_all run row by row with x changing fastest. The
// later tests cover the JSON form, which is read from an array of numbers, and the visitors for
// one row or column. The tests share no state, so they can run in any order.
TEST(IVec2, OrdersByColumnThenRow) {
    EXPECT_TRUE(IVec2(2, 7) < IVec2(3, 0));
    EXPECT_TRUE(IVec2(0, 8) < IVec2(1, 0));
    EXPECT_TRUE(IVec2(4, 1) < IVec2(4, 2));
    EXPECT_FALSE(IVec2(4, 2) < IVec2(4, 2));
    // The set sorts by the operator, not by cell index: (0, 8) has index 72 yet comes before (3,
    // 0) with index 3.
    std::set<IVec2> cells{IVec2(3, 0), IVec2(2, 7), IVec2(0, 8)};
    std::vector<IVec2> ordered(cells.begin(), cells.end());
    EXPECT_EQ(ordered, (std::vector<IVec2>{IVec2(0, 8), IVec2(2, 7), IVec2(3, 0)}));
}

TEST(IVec2, CellIndexIsRowMajor) {
    EXPECT_EQ(cellIndex(IVec2(0, 0)), 0);
    EXPECT_EQ(cellIndex(IVec2(8, 0)), 8);
    EXPECT_EQ(cellIndex(IVec2(0, 1)), 9);
    EXPECT_EQ(cellIndex(IVec2(8, 8)), 80);
    // cellAt must undo cellIndex for the whole board; for example, index 30 is (3, 3), as 3 * 9 +
    // 3 = 30.
    for (int i = 0; i < kCellCount; ++i) EXPECT_EQ(cellIndex(cellAt(i)), i);
    EXPECT_TRUE(isOnBoard(IVec2(8, 8)));
    EXPECT_FALSE(isOnBoard(IVec2(9, 0)));
    EXPECT_FALSE(isOnBoard(IVec2(0, -1)));
}

TEST(IVec2, JsonIsTheArrayXY) {
    nlohmann::json j = IVec2(3, 5);
    EXPECT_EQ(j, nlohmann::json::parse("[3, 5]"));
    EXPECT_EQ(j.get<IVec2>(), IVec2(3, 5));
    // A float element is taken as an integer.
    EXPECT_EQ(nlohmann::json::parse("[1.9, 2]").get<IVec2>(), IVec2(1, 2));
}

TEST(IVec2, JsonThatIsNotACellThrowsTheLibraryError) {
    for (const char* text : {"[1]", "[\"a\", 2]", "{}", "[1, null]"}) {
        EXPECT_THROW(nlohmann::json::parse(text).get<IVec2>(), nlohmann::json::exception) << text;
    }
}

TEST(CellVisitors, ForAllVisitsInCellIndexOrder) {
    std::vector<IVec2> seen;
    for_all([&](const IVec2& c) { seen.push_back(c); });
    ASSERT_EQ(seen.size(), 81u);
    EXPECT_EQ(seen[0], IVec2(0, 0));
    EXPECT_EQ(seen[1], IVec2(1, 0));
    EXPECT_EQ(seen[8], IVec2(8, 0));
    EXPECT_EQ(seen[9], IVec2(0, 1));
    EXPECT_EQ(seen[80], IVec2(8, 8));
    for (int i = 0; i < 81; ++i) EXPECT_EQ(cellIndex(seen[i]), i);
}

TEST(CellVisitors, RowAndColumnVisitTheirNineCells) {
    std::vector<IVec2> row, column;
    for_row(4, [&](const IVec2& c) { row.push_back(c); });
    for_column(2, [&](const IVec2& c) { column.push_back(c); });
    ASSERT_EQ(row.size(), 9u);
    ASSERT_EQ(column.size(), 9u);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(row[i], IVec2(i, 4));
        EXPECT_EQ(column[i], IVec2(2, i));
    }
}

TEST(CellVisitors, AnEmptyFunctionThrowsBadFunctionCall) {
    // The braces build an empty std::function, and the throw comes from calling it for the first
    // cell.
    EXPECT_THROW(for_all({}), std::bad_function_call);
    EXPECT_THROW(for_row(0, {}), std::bad_function_call);
    EXPECT_THROW(for_column(0, {}), std::bad_function_call);
}

}  // namespace
