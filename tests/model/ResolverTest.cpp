// The plain depth-first solver: first solution in digit order, printout and refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/Resolver.h"

namespace {

std::vector<int> gridOf(const std::string& s) {
    std::vector<int> g;
    for (char c : s) g.push_back(c == '.' ? 0 : c - '0');
    return g;
}

const std::string kSolved =
    "483921657967345821251876493548132976729564138136798245372689514814253769695417382";
const std::string kPuzzle =
    "..3.2.6..9..3.5..1..18.64....81.29..7.......8..67.82....26.95..8..2.3..9..5.1.3..";

TEST(Resolver, FullBoardIsCopiedAndPrintedAsNineLines) {
    std::vector<int> out;
    Resolver r;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(r.resolve(gridOf(kSolved), out));
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, gridOf(kSolved));
    EXPECT_EQ(printed.substr(0, 19), "4,8,3,9,2,1,6,5,7,\n");
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 9);
}

TEST(Resolver, SolvesAPuzzle) {
    std::vector<int> out;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(Resolver().resolve(gridOf(kPuzzle), out));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, gridOf(kSolved));
}

TEST(Resolver, WrongSizeIsRefusedSilently) {
    std::vector<int> out = {7};
    testing::internal::CaptureStdout();
    EXPECT_FALSE(Resolver().resolve(std::vector<int>(80, 0), out));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(out, std::vector<int>{7});
}

TEST(Resolver, EmptyBoardGivesTheFirstGridInDigitOrder) {
    std::vector<int> out;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(Resolver().resolve(std::vector<int>(81, 0), out));
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed.substr(0, 19), "1,2,3,4,5,6,7,8,9,\n");
    EXPECT_EQ(std::vector<int>(out.begin(), out.begin() + 9), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(Resolver, TwoSolutionsGiveTheSmallerAtTheFirstDifference) {
    // Blank a rectangle of two digits p, q in two rows of one band (p q / q p): both ways round
    // solve the board, and the solver keeps the smaller digit at the first blanked cell.
    std::vector<int> g = gridOf(kSolved);
    int a = -1, b = -1, c = -1, d = -1;
    for (int y1 = 0; y1 < 9 && a < 0; ++y1)
        for (int y2 = y1 + 1; y2 < 9 && a < 0; ++y2)
            for (int x1 = 0; x1 < 9 && a < 0 && y1 / 3 == y2 / 3; ++x1)
                for (int x2 = x1 + 1; x2 < 9 && a < 0; ++x2)
                    if (g[x1 + 9 * y1] == g[x2 + 9 * y2] && g[x2 + 9 * y1] == g[x1 + 9 * y2])
                        a = x1 + 9 * y1, b = x2 + 9 * y1, c = x1 + 9 * y2, d = x2 + 9 * y2;
    ASSERT_GE(a, 0);
    std::vector<int> p = g;
    p[a] = p[b] = p[c] = p[d] = 0;
    std::vector<int> out;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(Resolver().resolve(p, out));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(out[a], std::min(g[a], g[b]));
}

TEST(Resolver, UnsolvablePuzzleLeavesOutUnchangedAndPrintsTheGivens) {
    // The solved board with row 0 emptied and a 5 put into its first cell, which column 0
    // already holds in row 3: the givens clash, so no fill of the row completes the board.
    std::vector<int> p = gridOf(kSolved);
    for (int x = 0; x < 9; ++x) p[x] = 0;
    p[0] = 5;
    std::vector<int> out = {1, 2, 3};
    testing::internal::CaptureStdout();
    EXPECT_FALSE(Resolver().resolve(p, out));
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(printed.substr(0, 19), "5,0,0,0,0,0,0,0,0,\n");
}

}  // namespace
