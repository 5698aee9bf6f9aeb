// The achievement catalogue: ids, goals, rewards, descriptions, icons and progress from the records.
#include "achievements/CareerAchvItem.h"

#include <gtest/gtest.h>

#include "achievements/AchvHelper.h"
#include "model/Settings.h"
#include "tests/model/RecordsTestSupport.h"

namespace {

// Pins the achievement catalogue and the way progress is worked out from the player's records. An
// item is built from its bare id, group times 1000 plus index, and derives its goal, reward, texts
// and icons from that. Progress is read from the store and the settings, so tests change a record
// and then ask an item about it. A saved arrival in AchvHelper also counts as achieved, even when
// the records no longer support it.
class CareerAchvTest : public records_test::StoreTest {
protected:
    // Without the reload, arrivals saved by an earlier test could make items count as achieved
    // here.
    void SetUp() override {
        StoreTest::SetUp();
        AchvHelper::shared()->reloadForTesting();
    }
};

}  // namespace

TEST_F(CareerAchvTest, CatalogueIdsRewardsAndGoals) {
    // Group sizes in group order; they add up to the 99 items expected below.
    const std::vector<int> sizes = {9, 6, 6, 6, 6, 6, 3, 9, 24, 12, 6, 6};
    int count = 0, total = 0;
    for (int g = 0; g < kAchvGroupCount; ++g) {
        const auto& items = AchvHelper::shared()->getItems(static_cast<CareerAchvGroup>(g));
        // A fatal check, because the loop below indexes up to sizes[g] and would run past a
        // shorter list.
        ASSERT_EQ(int(items.size()), sizes[g]) << g;
        for (int i = 0; i < sizes[g]; ++i) {
            EXPECT_EQ(items[i].getType(), g * 1000 + i);
            EXPECT_EQ(items[i].getGroup(), g);
            EXPECT_EQ(items[i].getIndex(), i);
            total += items[i].getReward();
            ++count;
        }
    }
    EXPECT_EQ(count, 99);
    // The sum also covers the rewards of items that have no row in the table below.
    EXPECT_EQ(total, 679);

    struct Case {
        CareerAchvType id;
        int goal, reward, difficulty;
    };
    // Difficulty runs from 0 for Easy to 3 for Expert, and -1 means the item has none. Group 8 has
    // six goals per difficulty: 8013 has index 13 = 2 x 6 + 1, so it is the second goal, 5, of
    // difficulty 2. Group 9 has three per difficulty, so 9011 is the third goal of difficulty 3.
    // The ids 12000 and 9 lie outside the catalogue and get goal 1 and reward 0.
    const Case cases[] = {
        {0, 1, 1, -1},     {8, 1, 2, -1},      {1005, 100, 10, -1}, {2000, 3, 3, -1},   {5000, 1, 3, -1},
        {5002, 10, 3, -1}, {6002, 10, 5, -1},  {7000, 1, 3, 0},     {7003, 1, 5, 1},    {7005, 1, 5, 2},
        {7008, 1, 10, 3},  {8001, 5, 2, 0},    {8011, 100, 25, 1},  {8013, 5, 3, 2},    {8023, 100, 25, 3},
        {9002, 5, 3, 0},   {9011, 5, 5, 3},    {10005, 365, 50, -1}, {11000, 7, 7, -1}, {12000, 1, 0, -1},
        {9, 1, 0, -1},
    };
    for (const auto& c : cases) {
        CareerAchvItem item(c.id);
        EXPECT_EQ(item.getGoal(), c.goal) << c.id;
        EXPECT_EQ(item.getReward(), c.reward) << c.id;
        EXPECT_EQ(int(item.getDifficulty()), c.difficulty) << c.id;
    }
    EXPECT_EQ(getAchvGroupName(kAchvFirstMove), "First Move Rookie");
    EXPECT_EQ(getAchvGroupName(kAchvBloodWar), "Blood War");
    // Group 12 is one past the last; it gives an empty name and an empty list, not an error.
    EXPECT_EQ(getAchvGroupName(static_cast<CareerAchvGroup>(12)), "");
    EXPECT_TRUE(AchvHelper::shared()->getItems(static_cast<CareerAchvGroup>(12)).empty());
}

TEST_F(CareerAchvTest, DescriptionsAndIconNames) {
    struct Case {
        CareerAchvType id;
        const char* desc;
        const char* color;
    };
    // The icon number is the index plus one, so 8013 uses perfect_14. Hints and revivals switch
    // between singular and plural with the goal. Id 9 is just past the nine items of group 0, and
    // its texts are empty.
    const Case cases[] = {
        {0, "First number solved", "icons/rookie_1_nor.png"},
        {8, "First daily challenge solved", "icons/rookie_9_nor.png"},
        {1000, "3 easy Sudoku solved", "icons/ad_1_nor.png"},
        {4005, "100 expert Sudoku solved", "icons/pro_6_nor.png"},
        {5000, "1 hint used", "icons/ins_1_nor.png"},
        {5002, "10 hints used", "icons/ins_3_nor.png"},
        {6000, "1 revival used", "icons/life_1_nor.png"},
        {6001, "5 revivals used", "icons/life_2_nor.png"},
        {7000, "Solve Easy Sudoku in 10 mins", "icons/speeder_1_nor.png"},
        {8013, "No mistake to solve 5 Hard Sudoku", "icons/perfect_14_nor.png"},
        {9011, "Solve 5 Expert Sudoku with last blood", "icons/bw_12_nor.png"},
        {10000, "Play daily challenge for 7 days", "icons/dc_1_nor.png"},
        {11005, "Play Sudoku for 365 days", "icons/pe_6_nor.png"},
        {12000, "", ""},
        {9, "", ""},
    };
    for (const auto& c : cases) {
        CareerAchvItem item(c.id);
        EXPECT_EQ(item.getDesc(), c.desc) << c.id;
        EXPECT_EQ(item.getColorIcon(), c.color) << c.id;
    }
    EXPECT_EQ(CareerAchvItem(1000).getGreyIcon(), "icons/ad_1_dis.png");
    // No atlas is loaded here, and neither is the stand-in: no frame, no crash.
    EXPECT_EQ(CareerAchvItem(1000).getIcon(), nullptr);
}

TEST_F(CareerAchvTest, ProgressFollowsTheRecordsAndStopsAtTheGoal) {
    store->getStats(kEasy)->won = 120;
    // 120 wins are cut to the item's own goal: 100 for item 1005 and 3 for item 1000.
    EXPECT_EQ(CareerAchvItem(1005).getAchievedCount(), 100);
    EXPECT_EQ(CareerAchvItem(1000).getAchievedCount(), 3);
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(CareerAchvItem(1000 + i).isAchieved()) << i;

    // Four flawless wins exceed the goal 3 of item 8012, which shows 3, but fall short of the 5
    // for item 8013, which shows 4.
    store->getStats(kHard)->nomistake = 4;
    EXPECT_EQ(CareerAchvItem(8012).getAchievedCount(), 3);
    EXPECT_EQ(CareerAchvItem(8013).getAchievedCount(), 4);
    EXPECT_FALSE(CareerAchvItem(8013).isAchieved());
    // With three goals per difficulty, 9009 is the first Expert item and one such win reaches it;
    // 9010 needs more.
    store->getStats(kExpert)->lastLife = 1;
    EXPECT_TRUE(CareerAchvItem(9009).isAchieved());
    EXPECT_FALSE(CareerAchvItem(9010).isAchieved());
    store->addHintUsedCount();
    EXPECT_TRUE(CareerAchvItem(5000).isAchieved());
    store->addRevivialCount();
    EXPECT_TRUE(CareerAchvItem(6000).isAchieved());
    Settings::set(Settings::kLaunchDays, 14);
    EXPECT_TRUE(CareerAchvItem(11001).isAchieved());
    EXPECT_EQ(CareerAchvItem(11002).getAchievedCount(), 14);
    // Seven different keys in times count as seven days played, the goal of item 10000.
    for (int i = 0; i < 7; ++i) store->getDailyStats()->times[738000 + i] = 90;
    EXPECT_TRUE(CareerAchvItem(10000).isAchieved());
    // An unknown id counts 0 against a goal of 1, so it can never pass as achieved.
    EXPECT_EQ(CareerAchvItem(12000).getAchievedCount(), 0);
    EXPECT_FALSE(CareerAchvItem(12000).isAchieved());
}

TEST_F(CareerAchvTest, SpeederTruncatesTheBestTime) {
    struct Case {
        float best;
        bool reached;
    };
    // The fraction is dropped before comparing with 600: 600.9 becomes 600 and passes, 601 does
    // not. A best of 0 means no time yet and must not count as a fast win.
    const Case cases[] = {{600.0f, true}, {600.9f, true}, {601.0f, false}, {0.0f, false}, {45.0f, true}};
    for (const auto& c : cases) {
        store->getStats(kEasy)->best = c.best;
        EXPECT_EQ(CareerAchvItem(7000).isAchieved(), c.reached) << c.best;
        // Progress is all or nothing here: the count is 1 or 0 against a goal of 1, not a number
        // of seconds.
        EXPECT_EQ(CareerAchvItem(7000).getAchievedCount(), c.reached ? 1 : 0) << c.best;
        EXPECT_EQ(CareerAchvItem(7000).getGoal(), 1);
    }
}

TEST_F(CareerAchvTest, FirstMoveItemsCountAfterAnySolvedPuzzle) {
    for (int id = 0; id <= 8; ++id) EXPECT_FALSE(CareerAchvItem(id).isAchieved()) << id;
    store->getDailyStats()->won = 1;
    store->getStats(kMedium)->won = 1;
    store->getDailyStats()->times[737500] = 300;
    // Any solved puzzle brings items 0 to 3. The Medium win adds 5 and the daily challenge adds 8,
    // while 4, 6 and 7 wait for the other difficulties.
    for (int id : {0, 1, 2, 3, 5, 8}) EXPECT_TRUE(CareerAchvItem(id).isAchieved()) << id;
    for (int id : {4, 6, 7}) EXPECT_FALSE(CareerAchvItem(id).isAchieved()) << id;
}

TEST_F(CareerAchvTest, SavedStateKeepsAnItemReachedAfterAReset) {
    store->getStats(kEasy)->won = 3;
    // The arrival has to be saved before the reset wipes the wins, as afterwards the records alone
    // no longer reach the goal.
    AchvHelper::shared()->checkNewArrived();
    store->resetStats(kEasy);
    EXPECT_TRUE(CareerAchvItem(1000).isAchieved());
    // The count still follows the records and drops to 0, so an achieved item can show less than
    // its goal. Item 1001 was never reached and has no saved state to fall back on.
    EXPECT_EQ(CareerAchvItem(1000).getAchievedCount(), 0);
    EXPECT_FALSE(CareerAchvItem(1001).isAchieved());
}
