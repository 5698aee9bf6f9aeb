// The usage-statistics upload over the loopback server.
#include <gtest/gtest.h>

#include "model/PuzzleStore.h"
#include "model/Settings.h"
#include "tests/services/AccountServerFixture.h"

namespace {

using json = nlohmann::json;

// Sends the usage statistics to a local test server and checks the JSON body that arrives there.
// SetUp makes the server answer the statistics path with 200 and restarts the puzzle store. A test
// then sets counters in Settings and in the store's records and calls sendAndReadBody, which
// starts the upload, waits for the request and parses it. Counters must be set before the send,
// since the body is built from them.
class PuzzleStoreUploadTest : public testing_support::AccountServerTest {
protected:
    void SetUp() override {
        AccountServerTest::SetUp();
        server.setReply("stats/userStats", {200, ""});
        PuzzleStore::shared()->reloadForTesting();
    }
    void TearDown() override {
        // Lets background tasks finish while the server still exists, as an upload may still be
        // waiting for its reply.
        engine::IoTaskQueue::shared().waitIdle();
        AccountServerTest::TearDown();
    }
    json sendAndReadBody() {
        PuzzleStore::shared()->sendRequest();
        EXPECT_TRUE(server.waitForRequests(1));
        auto requests = server.requestsTo("stats/userStats");
        EXPECT_EQ(requests.size(), 1u);
        // EXPECT does not stop the function, so an empty list must be caught before requests[0] is
        // read. The null JSON then fails the caller's checks.
        if (requests.empty()) return nullptr;
        EXPECT_EQ(requests[0].method, "POST");
        return json::parse(requests[0].body);
    }
};

TEST_F(PuzzleStoreUploadTest, FreshInstallSendsTwentyEightZerosButTheSessionTotals) {
    Settings::set("sessionEnter", 1);
    Settings::set(Settings::kLaunchDays, 1);
    json body = sendAndReadBody();
    ASSERT_TRUE(body.is_object());
    // Five prefixes with five fields each make 25, plus the three session totals.
    EXPECT_EQ(body.size(), 28u);
    for (const auto& [key, value] : body.items()) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(value.is_number_integer());
        int expected = (key == "total_session_enter" || key == "total_session_days") ? 1 : 0;
        EXPECT_EQ(value.get<int>(), expected);
    }
    for (const char* prefix : {"normal_easy", "normal_medium", "normal_hard", "normal_expert", "daily"})
        for (const char* field : {"_enter", "_done", "_hint", "_life", "_duration"})
            EXPECT_TRUE(body.contains(std::string(prefix) + field)) << prefix << field;
    EXPECT_TRUE(body.contains("total_session_duration"));
}

TEST_F(PuzzleStoreUploadTest, SummaryTakesEachRecordsCounters) {
    Settings::set("sessionDuration", 3600);
    StatData* easy = PuzzleStore::shared()->getStats(kEasy);
    easy->start = 5;
    easy->won = 3;
    // The upload sends a total, not this average: 250.6 * 3 wins = 751.8, and for the daily record
    // 99.9 * 1 win, cut to 99.
    easy->avg = 250.6f;
    easy->totalHint = 4;
    easy->totalLife = 2;
    // A daily Hard win counts in the Hard record and in the daily one.
    PuzzleStore::shared()->getStats(kHard)->won = 1;
    DailyStats* daily = PuzzleStore::shared()->getDailyStats();
    daily->start = 2;
    daily->won = 1;
    daily->avg = 99.9f;
    json body = sendAndReadBody();
    EXPECT_EQ(body["total_session_duration"], 3600);
    EXPECT_EQ(body["normal_easy_enter"], 5);
    EXPECT_EQ(body["normal_easy_done"], 3);
    EXPECT_EQ(body["normal_easy_hint"], 4);
    EXPECT_EQ(body["normal_easy_life"], 2);
    EXPECT_EQ(body["normal_easy_duration"], 751);  // 751.8 truncated
    EXPECT_EQ(body["normal_hard_done"], 1);
    EXPECT_EQ(body["daily_enter"], 2);
    EXPECT_EQ(body["daily_done"], 1);
    EXPECT_EQ(body["daily_duration"], 99);
}

TEST_F(PuzzleStoreUploadTest, FailedUploadLeavesNoTrace) {
    server.setReply("stats/userStats", {500, "down"});
    PuzzleStore::shared()->sendRequest();
    ASSERT_TRUE(server.waitForRequests(1));
    // Gives a completion or a second attempt time to show up before the count is checked.
    testing_support::pumpMainThreadFor(100);
    EXPECT_EQ(server.requestCount(), 1u);
}

}  // namespace
