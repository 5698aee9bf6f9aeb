// Achievement states: the file "achv", the arrival checks with their events, and the claim.
#include "achievements/AchvHelper.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/model/GameStateTestSupport.h"
#include "tests/model/RecordsTestSupport.h"

using nlohmann::json;

namespace {

// Drives the shared AchvHelper through arrivals, claims and restarts on a test record store. A
// test first puts a game or the statistics into a known state, then runs a check or a claim, and
// compares the returned items, the sent events and the file "achv". The file holds pairs of id and
// state: 1 for arrived, 2 for claimed, while an absent id reads as 0. The helper outlives each
// test, so its states are reloaded at set-up, and a restart is imitated by settling the writes and
// reloading.
class CountingListener : public AchvListener {
public:
    void onClaimedAchvReceived() override { ++calls; }
    int calls = 0;
};

class AchvHelperTest : public records_test::StoreTest {
protected:
    // The base class prepares the store first; the reload then drops the states that an earlier
    // test left in the shared helper.
    void SetUp() override {
        StoreTest::SetUp();
        helper = AchvHelper::shared();
        helper->reloadForTesting();
    }
    // Pending writes must land before the reload, or the helper could read a file that lacks the
    // newest states.
    void restartAchievements() {
        records_test::settleWrites();
        helper->reloadForTesting();
    }
    json achvFile() { return records_test::readFile(dir.file("achv")); }
    // Settling first makes false mean that nothing was written, not that a write is still on its
    // way.
    bool achvWritten() {
        records_test::settleWrites();
        return std::filesystem::exists(dir.file("achv"));
    }

    AchvHelper* helper = nullptr;
};

// A game whose open cells are the cells for which open(cell) holds.
template <class Open>
engine::RefPtr<GameState> gameWithOpen(Open open) {
    return gs_test::makeState(gs_test::makePuzzle(open, kMedium, 5));
}

}  // namespace

TEST_F(AchvHelperTest, FirstRightNumberOfANormalGameArrives) {
    // With rows 4 and 5 open, filling (0, 4) leaves gaps in its row, and (0, 5) keeps its column
    // and box incomplete. Only item 0 can arrive.
    auto game = gameWithOpen([](const IVec2& c) { return c.y == 4 || c.y == 5; });
    ASSERT_TRUE(game->fill(IVec2(0, 4), game->puzzle->getAnswer(IVec2(0, 4))));
    // The check receives nothing but the game, so the cell just filled is passed on as the
    // selected one.
    game->setSelectedCell(IVec2(0, 4));
    auto arrived = helper->checkFirstStepAchv(game.get());
    ASSERT_EQ(arrived.size(), 1u);
    EXPECT_EQ(arrived[0].getType(), 0);
    EXPECT_EQ(events(), std::vector<std::string>{"Achievement_arrived {\"type\":0}"});
    EXPECT_EQ(achvFile(), json::parse("[[0,1]]"));
    records_test::settleWrites();
    EXPECT_TRUE(logs.contains("achivement is saved"));

    // Nothing new afterwards: no event, no write.
    java->clear();
    // With the file gone, any later save would create it again, which is how achvWritten() notices
    // an unwanted write.
    std::filesystem::remove(dir.file("achv"));
    EXPECT_TRUE(helper->checkFirstStepAchv(game.get()).empty());
    EXPECT_TRUE(helper->checkNewArrived().empty());
    EXPECT_TRUE(events().empty());
    EXPECT_FALSE(achvWritten());
}

TEST_F(AchvHelperTest, TutorialCountsTheFirstNumberFromTheFourthCell) {
    auto game = gameWithOpen([](const IVec2& c) { return c.y == 4 || c.y == 5; });
    game->tutorial = true;
    // The numbers at x = 0, 1 and 2 bring nothing and the one at x = 3 brings item 0. Row 4 stays
    // open, so no column or box is completed along the way.
    for (int x = 0; x < 4; ++x) {
        IVec2 cell(x, 5);
        game->fill(cell, game->puzzle->getAnswer(cell));
        game->setSelectedCell(cell);
        EXPECT_EQ(helper->checkFirstStepAchv(game.get()).size(), x == 3 ? 1u : 0u) << x;
    }
}

TEST_F(AchvHelperTest, RowColumnAndBoxThroughOneCellArriveInOrderWithOneWrite) {
    // Only (4, 4) and one other cell are open; (8, 8) keeps row, column and box of (4, 4) apart.
    auto game = gameWithOpen([](const IVec2& c) { return c == IVec2(4, 4) || c == IVec2(8, 8); });
    // This is the last gap in row 4, column 4 and the middle box, so one number brings items 0 to
    // 3 together. The gap at (8, 8) keeps the puzzle unsolved.
    game->fill(IVec2(4, 4), game->puzzle->getAnswer(IVec2(4, 4)));
    game->setSelectedCell(IVec2(4, 4));
    auto arrived = helper->checkFirstStepAchv(game.get());
    ASSERT_EQ(arrived.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(arrived[i].getType(), i);
    EXPECT_EQ(events().size(), 4u);
    EXPECT_EQ(achvFile(), json::parse("[[0,1],[1,1],[2,1],[3,1]]"));
}

TEST_F(AchvHelperTest, AWinReachingTwoGroupsArrivesInIdOrder) {
    StatData* easy = store->getStats(kEasy);
    easy->won = 3;
    easy->nomistake = 3;
    // 900 seconds is over the 600 allowed by item 7000, so the speed group stays out of the
    // expected list.
    easy->best = 900;
    auto arrived = helper->checkNewArrived();
    std::vector<CareerAchvType> ids;
    for (const auto& item : arrived) ids.push_back(item.getType());
    // Any solved puzzle also brings the four first-step items and the first Easy win.
    EXPECT_EQ(ids, (std::vector<CareerAchvType>{0, 1, 2, 3, 4, 1000, 8000}));
    EXPECT_EQ(events().back(), "Achievement_arrived {\"type\":8000}");
    EXPECT_EQ(achvFile().size(), 7u);
}

TEST_F(AchvHelperTest, GroupCheckLooksAtItsGroupOnly) {
    store->addRevivialCount();
    // These wins count towards another group. Item 3000 must stay at 0 because the check below is
    // limited to kAchvLife.
    store->getStats(kHard)->won = 3;
    auto arrived = helper->checkNewArrivedInGroup(kAchvLife);
    ASSERT_EQ(arrived.size(), 1u);
    EXPECT_EQ(arrived[0].getType(), 6000);
    EXPECT_EQ(helper->getState(CareerAchvItem(3000)), 0);
}

TEST_F(AchvHelperTest, StatesFileBytesForAKnownState) {
    // Items 0 and 1 arrive in play (row 4 is completed, its column and box are not), 1000 is claimed.
    std::vector<uint8_t> expected = {0x93, 0x92, 0x00, 0x01, 0x92, 0x01, 0x01, 0x92, 0xCD, 0x03, 0xE8, 0x02};
    auto game = gameWithOpen([](const IVec2& c) { return c == IVec2(0, 4) || c == IVec2(0, 5); });
    game->fill(IVec2(0, 4), game->puzzle->getAnswer(IVec2(0, 4)));
    game->setSelectedCell(IVec2(0, 4));
    EXPECT_EQ(helper->checkFirstStepAchv(game.get()).size(), 2u);
    // The claim needs only the record: no arrival check runs for item 1000, yet it is stored as
    // claimed.
    store->getStats(kEasy)->won = 3;
    helper->claimAchviement(CareerAchvItem(1000));
    records_test::settleWrites();
    // Comparing raw bytes pins the encoding itself, which a comparison of parsed values would not
    // notice.
    EXPECT_EQ(engine::FileUtils::shared().getDataFromFile(dir.file("achv")).bytes(), expected);

    restartAchievements();
    EXPECT_EQ(helper->getState(CareerAchvItem(0)), 1);
    EXPECT_EQ(helper->getState(CareerAchvItem(1)), 1);
    EXPECT_EQ(helper->getState(CareerAchvItem(2)), 0);
    EXPECT_TRUE(helper->isClaimed(CareerAchvItem(1000)));
}

TEST_F(AchvHelperTest, ClaimTakesAReachedItemOnly) {
    CountingListener first, second;
    helper->registerClaimedListener(&first);
    helper->registerClaimedListener(&second);
    // A second registration of the same listener is kept, so each claim calls it twice.
    helper->registerClaimedListener(&first);

    helper->claimAchviement(CareerAchvItem(1000));  // not reached
    EXPECT_EQ(helper->getState(CareerAchvItem(1000)), 0);
    EXPECT_TRUE(events().empty());
    EXPECT_FALSE(achvWritten());
    EXPECT_EQ(first.calls, 0);

    store->getStats(kEasy)->won = 3;
    helper->claimAchviement(CareerAchvItem(1000));  // straight from absent to claimed
    helper->claimAchviement(CareerAchvItem(1000));
    EXPECT_TRUE(helper->isClaimed(CareerAchvItem(1000)));
    EXPECT_EQ(events(), std::vector<std::string>(2, "Achievement_reward_get {\"diamond\":2,\"type\":1000}"));
    // Two claims went through, the repeated one included: first is registered twice and gets 2 x 2
    // calls, second gets 2.
    EXPECT_EQ(first.calls, 4);
    EXPECT_EQ(second.calls, 2);
    EXPECT_EQ(achvFile(), json::parse("[[1000,2]]"));

    // Removes one of the two registrations, so the next claim adds a single call: 4 + 1 = 5.
    helper->unregisterClaimedListener(&first);
    helper->claimAchviement(CareerAchvItem(1000));
    EXPECT_EQ(first.calls, 5);
    EXPECT_EQ(second.calls, 3);
    // The listeners live on this test's stack while the helper lives on, so every registration has
    // to be gone before the test returns.
    helper->unregisterClaimedListener(&first);
    helper->unregisterClaimedListener(&first);  // not registered any more: nothing happens
    helper->unregisterClaimedListener(&second);
}

TEST_F(AchvHelperTest, UnclaimedQuestion) {
    EXPECT_FALSE(helper->hasUnclaimedAchv());
    store->addHintUsedCount();
    // One hint reaches item 5000, whose goal is 1. The answer is already true although the test
    // has run no arrival check.
    EXPECT_TRUE(helper->hasUnclaimedAchv());
    helper->claimAchviement(CareerAchvItem(5000));
    EXPECT_FALSE(helper->hasUnclaimedAchv());
}

TEST_F(AchvHelperTest, DamagedFilesAreSetAsideKeepingTheStatesReadBefore) {
    struct Case {
        const char* what;
        json doc;  // null: the raw bytes below
        std::vector<uint8_t> raw;
        std::vector<CareerAchvType> kept;
    };
    const Case cases[] = {
        {"not MessagePack", nullptr, {0xC1}, {}},
        {"bytes left over", nullptr, {0x91, 0x92, 0x00, 0x01, 0x00}, {}},
        {"an object", json{{"a", 1}}, {}, {}},
        {"a bad pair", json::parse("[[0,1],[1,\"x\"],[2,1]]"), {}, {0}},
        {"a short pair", json::parse("[[5,2],[6]]"), {}, {5}},
    };
    for (const auto& c : cases) {
        // The log and the set-aside file are cleared for each case; leftovers from the case before
        // would satisfy the expectations below.
        logs.clear();
        std::filesystem::remove(dir.file("achv.bad"));
        auto bytes = c.doc.is_null() ? c.raw : msgpack::encode(c.doc);
        records_test::writeFile(dir.file("achv"), bytes);
        restartAchievements();
        EXPECT_TRUE(logs.contains("Failed to load achv")) << c.what;
        ASSERT_TRUE(std::filesystem::exists(dir.file("achv.bad"))) << c.what;
        EXPECT_EQ(engine::FileUtils::shared().getDataFromFile(dir.file("achv.bad")).bytes(), bytes) << c.what;
        EXPECT_TRUE(logs.contains("Failed to parse draft game")) << c.what;
        // The states read survive a second start too: what was read was written back.
        for (int launch = 1; launch <= 2; ++launch) {
            for (int id : {0, 1, 2, 5, 6}) {
                // Reading stops at the first bad pair and keeps what came before. For
                // [[0,1],[1,"x"],[2,1]] only item 0 survives; item 2 is lost although its own pair
                // is well formed.
                bool kept = std::find(c.kept.begin(), c.kept.end(), id) != c.kept.end();
                EXPECT_EQ(helper->getState(CareerAchvItem(id)) != 0, kept) << c.what << " " << id << " " << launch;
            }
            // The second pass reads the file the helper wrote back, since the damaged one was
            // moved to "achv.bad".
            restartAchievements();
        }
    }
    // A duplicate id keeps its first state.
    records_test::writeFile(dir.file("achv"), msgpack::encode(json::parse("[[7,1],[7,2]]")));
    restartAchievements();
    EXPECT_EQ(helper->getState(CareerAchvItem(7)), 1);
}
