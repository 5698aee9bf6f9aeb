// Digit sets and the note map: ascending digits, empty entries kept, entries visited in IVec2 order.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>
#include <vector>

#include "model/DigitSet.h"
#include "model/NoteMap.h"

namespace {

// Shows that a digit set keeps each digit from 1 to 9 once and drops other values, and that a note
// map treats an empty set as an entry of its own. The map is filled through set and read back
// through contains, size and iteration, which follows the cell order and not the order of
// insertion.
TEST(DigitSet, HoldsOnlyDigitsOneToNineInAscendingOrder) {
    DigitSet s{9, 0, 3, 10, -1, 3, 1};
    EXPECT_EQ(std::vector<int>(s.begin(), s.end()), (std::vector<int>{1, 3, 9}));
    EXPECT_EQ(s.size(), 3u);
    EXPECT_EQ(s.erase(3), 1u);
    EXPECT_EQ(s.erase(3), 0u);
    EXPECT_EQ(std::set<int>(s), (std::set<int>{1, 9}));
    EXPECT_EQ(nlohmann::json(s), nlohmann::json::parse("[1, 9]"));
    EXPECT_EQ(nlohmann::json(DigitSet()), nlohmann::json::array());
}

TEST(NoteMap, KeepsEmptyEntriesApartFromMissingOnes) {
    NoteMap notes;
    notes.set(IVec2(1, 1), {});
    EXPECT_TRUE(notes.contains(IVec2(1, 1)));
    EXPECT_FALSE(notes.contains(IVec2(2, 1)));
    EXPECT_EQ(notes.size(), 1u);
    // Removing digits from a cell without an entry must not create an empty one as a side effect.
    notes.removeExisting(IVec2(2, 1), {4});
    EXPECT_FALSE(notes.contains(IVec2(2, 1)));
    notes.erase(IVec2(1, 1));
    EXPECT_TRUE(notes.empty());
    // Cells off the board are never stored.
    notes.set(IVec2(9, 0), {1});
    EXPECT_TRUE(notes.empty());
}

TEST(NoteMap, VisitsEntriesByColumnThenRow) {
    NoteMap notes;
    notes.set(IVec2(3, 0), {5});
    notes.set(IVec2(2, 7), {});
    notes.set(IVec2(0, 8), {1, 2});
    std::vector<IVec2> cells;
    std::vector<DigitSet> digits;
    // The entry with no digits is visited too, so both lists end up with three items.
    for (auto [cell, d] : notes) {
        cells.push_back(cell);
        digits.push_back(d);
    }
    EXPECT_EQ(cells, (std::vector<IVec2>{IVec2(0, 8), IVec2(2, 7), IVec2(3, 0)}));
    EXPECT_EQ(digits, (std::vector<DigitSet>{DigitSet{1, 2}, DigitSet{}, DigitSet{5}}));
}

}  // namespace
