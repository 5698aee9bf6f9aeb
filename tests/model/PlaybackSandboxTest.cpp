// While a recorded game is played back the puzzle store and the hint credits keep the player's
// records as they are: no game in progress replaced, no result counted, no credit spent or earned,
// no file written; outside a playback they work as always.
#include <gtest/gtest.h>

#include <filesystem>

#include "model/CoinManager.h"
#include "model/PlaybackSandbox.h"
#include "tests/model/RecordsTestSupport.h"

using records_test::makeGame;
using records_test::solve;

namespace {

class PlaybackSandboxTest : public records_test::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        CoinManager::setCipherKey("test-key-0123456");
        std::filesystem::remove(dir.file("ss"));
        CoinManager::shared()->reloadForTesting();
    }
};

TEST_F(PlaybackSandboxTest, ScopesNest) {
    EXPECT_FALSE(PlaybackSandbox::isOn());
    {
        PlaybackSandbox::Scope outer;
        {
            PlaybackSandbox::Scope inner;
            EXPECT_TRUE(PlaybackSandbox::isOn());
        }
        EXPECT_TRUE(PlaybackSandbox::isOn());
    }
    EXPECT_FALSE(PlaybackSandbox::isOn());
}

TEST_F(PlaybackSandboxTest, ThePlayersRecordsStayAsTheyAreDuringAPlayback) {
    GameState* mine = makeGame([](int i) { return i < 5; }, kMedium);
    store->saveGame(mine);
    CoinManager* coins = CoinManager::shared();
    coins->add(4);
    records_test::settleWrites();
    const auto draftsBefore = draftsFile();
    const auto statsBefore = statsFile();
    const StatData mediumBefore = *store->getStats(kMedium);
    const int hintsBefore = store->getHintUsedCount(), revivalsBefore = store->getRevivialCount();
    const auto ssBefore = std::filesystem::last_write_time(dir.file("ss"));
    const int creditsBefore = coins->getCount();

    {
        PlaybackSandbox::Scope playback;
        GameState* replayed = makeGame([](int i) { return i < 9; }, kMedium, 9);
        replayed->cells[0] = replayed->puzzle->answers[0];
        store->saveGame(replayed);
        EXPECT_EQ(store->loadDraftGame(), mine);
        GameState* won = makeGame([](int i) { return i < 9; }, kMedium, 9);
        solve(won);
        store->saveWon(won);
        store->saveFailure(mine);
        store->addHintUsedCount();
        store->addRevivialCount();
        GameState* restarted = makeGame([](int i) { return i < 9; }, kMedium, 9);
        restarted->cells[0] = 3;
        EXPECT_EQ(store->restartGame(restarted), restarted);
        EXPECT_EQ(restarted->cells[0], 0);
        // Credits: a price is met or not, but nothing is spent or earned.
        EXPECT_TRUE(coins->use(2));
        EXPECT_FALSE(coins->use(creditsBefore + 1));
        coins->add(5);
        coins->setBool("ad", false);
        EXPECT_EQ(coins->getCount(), creditsBefore);
        EXPECT_TRUE(coins->getBool("ad", true));
    }
    EXPECT_EQ(store->loadDraftGame(), mine);
    EXPECT_EQ(store->getStats(kMedium)->won, mediumBefore.won);
    EXPECT_EQ(store->getStats(kMedium)->start, mediumBefore.start);
    EXPECT_EQ(store->getStats(kMedium)->lastLife, mediumBefore.lastLife);
    EXPECT_EQ(store->getHintUsedCount(), hintsBefore);
    EXPECT_EQ(store->getRevivialCount(), revivalsBefore);
    EXPECT_EQ(draftsFile(), draftsBefore);
    EXPECT_EQ(statsFile(), statsBefore);
    EXPECT_EQ(std::filesystem::last_write_time(dir.file("ss")), ssBefore);
    EXPECT_TRUE(events().empty());

    // After the playback the same calls count again.
    store->addHintUsedCount();
    EXPECT_EQ(store->getHintUsedCount(), hintsBefore + 1);
    EXPECT_TRUE(coins->use(1));
    EXPECT_EQ(coins->getCount(), creditsBefore - 1);
}

}  // namespace
