// The statistics reporter over the loopback server: batches, the due rules, resends, cache files
// and the end-of-session event.
#include "services/QVStats.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "services/Stats.h"
#include "tests/services/AccountServerFixture.h"

namespace {

using json = nlohmann::json;
using testing_support::ScriptedReply;
using vantor::QVStatsImpl;

// Drives a reporter against a local HTTP server and a clock that the tests move by hand. Replies
// are handled on the main thread, so a test has to pump it before looking at the result of a post.
class QVStatsTest : public testing_support::AccountServerTest {
protected:
    void SetUp() override {
        AccountServerTest::SetUp();
        // Batches are accepted unless a test sets another reply.
        server.setReply("stats/events", {200, ""});
        stats = std::make_unique<QVStatsImpl>();
    }
    void TearDown() override {
        // Cache files are written through a shared queue. Draining it before the reporter and the
        // base fixture go keeps a late write from reaching the next test.
        engine::IoTaskQueue::shared().waitIdle();
        stats.reset();
        AccountServerTest::TearDown();
    }

    // A stored account with a token is what allows posting; without one, events gather and no
    // request is made.
    void signedIn() { storeAccountFile(accountBytesWithToken("tok")); }
    static json event(const std::string& name) { return {{"eventType", name}, {"createdAt", 1}}; }
    // The batches posted so far.
    std::vector<json> posts() const {
        // Parses each request body, so a body that is not valid JSON throws and fails the test.
        std::vector<json> out;
        for (const auto& r : server.requestsTo("stats/events")) out.push_back(json::parse(r.body));
        return out;
    }
    // Waits for n posts; when the server accepts them, also until the reply has settled the batch.
    void waitForPosts(size_t n, bool accepted = true) {
        // The arrival of the request says nothing yet about the reply. An accepted batch is known
        // to be settled when the one in flight is empty.
        ASSERT_TRUE(server.waitForRequests(n));
        if (accepted) {
            ASSERT_TRUE(testing_support::pumpMainThreadUntil([&] { return stats->getInFlight().empty(); }));
        } else {
            // A refused batch stays in flight, so there is no change to wait for; the main thread
            // is pumped for a fixed time to let the refusal be handled.
            testing_support::pumpMainThreadFor(100);
        }
    }
    json readCache(const char* name) {
        // The reporter's writes may still be queued, so the file is read only after the queue is
        // idle. A missing file comes back as a null json, which lets tests compare with nullptr to
        // say that no file is left.
        engine::IoTaskQueue::shared().waitIdle();
        engine::Data d = engine::FileUtils::shared().getDataFromFile(dir.file(name));
        if (!d.isPresent()) return nullptr;
        return json::from_msgpack(d.bytes());
    }
    void writeCache(const char* name, const std::vector<uint8_t>& bytes) {
        engine::FileUtils::shared().writeFileAtomic(dir.file(name), bytes.data(), bytes.size());
    }
    // Builds a batch as the cache files hold it, with a uuid and events but no clientTimestamp,
    // since that is added when the batch is sent.
    static json batch(const std::string& uuid, int events) {
        json b = {{"uuid", uuid}, {"events", json::array()}};
        for (int i = 0; i < events; ++i) b["events"].push_back(event("Game_x"));
        return b;
    }

    // Milliseconds, so events and batches stamped in whole seconds carry 1700000000 until a test
    // advances the clock.
    engine::TestClock clock{1700000000000};
    std::unique_ptr<QVStatsImpl> stats;
};

TEST_F(QVStatsTest, FirstEventIsSentAtOnceAsCompactJsonAndSettledByA200) {
    signedIn();
    stats->addEvent({{"eventType", "Game_enter_normal"}, {"createdAt", 1700000000}, {"params", {{"d", "Easy"}}}});
    waitForPosts(1);
    auto requests = server.requestsTo("stats/events");
    ASSERT_EQ(requests.size(), 1u);
    const std::string uuid = posts()[0]["uuid"];
    // The whole body is compared as text, which checks the sorted keys and the lack of spaces too.
    // The uuid is made by the reporter, so it is read back from the post and its form is checked
    // separately below.
    EXPECT_EQ(requests[0].body, R"({"clientTimestamp":1700000000,"events":[{"createdAt":1700000000,)"
                                R"("eventType":"Game_enter_normal","params":{"d":"Easy"}}],"uuid":")" +
                                    uuid + R"("})");
    EXPECT_EQ(uuid.size(), 16u);
    EXPECT_EQ(uuid.find_first_not_of("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"),
              std::string::npos);
    EXPECT_TRUE(stats->getInFlight().empty());
    EXPECT_TRUE(stats->getPending().empty());
    // Once the 200 has settled the batch, neither cache file is left; a leftover one would have
    // the same events sent again after a restart.
    EXPECT_EQ(readCache("statsRep.dat"), nullptr);
    EXPECT_EQ(readCache("stats.dat"), nullptr);
}

TEST_F(QVStatsTest, AfterAReportFiveEventsOrThreeHundredSecondsMakeTheNextBatchDue) {
    signedIn();
    stats->addEvent(event("Game_a"));
    waitForPosts(1);
    // Four waiting events with no time passed are below both limits, so they are only saved. The
    // fifth makes the batch due, and all five go out together.
    for (int i = 0; i < 4; ++i) stats->addEvent(event("Game_b"));
    testing_support::pumpMainThreadFor(100);
    EXPECT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(readCache("stats.dat")["events"].size(), 4u);
    stats->addEvent(event("Game_c"));
    waitForPosts(2);
    EXPECT_EQ(posts()[1]["events"].size(), 5u);

    stats->addEvent(event("Game_d"));
    // At exactly 300 seconds the batch is not yet due; one second more makes it so. Game_d, Game_e
    // and Game_f then leave as one batch of three.
    clock.advanceSeconds(300);
    stats->addEvent(event("Game_e"));
    testing_support::pumpMainThreadFor(100);
    EXPECT_EQ(server.requestCount(), 2u);
    clock.advanceSeconds(1);
    stats->addEvent(event("Game_f"));
    waitForPosts(3);
    EXPECT_EQ(posts()[2]["events"].size(), 3u);
}

TEST_F(QVStatsTest, WithoutATokenEventsGatherUpToTheCapAndAreSaved) {
    for (int i = 0; i < 150; ++i) stats->addEvent(event("Game_x"));
    // An event is still taken while 100 are waiting and refused once there are 101. Of 150 events
    // 101 are kept and 49 dropped, with one log line for each dropped one.
    EXPECT_EQ(stats->getPending()["events"].size(), 101u);
    int dropped = 0;
    for (const auto& line : logs.lines()) dropped += line.find("too many events to report, ignore") != std::string::npos;
    EXPECT_EQ(dropped, 49);
    // The file holds the same batch as memory, so events gathered before sign-in survive a
    // restart.
    EXPECT_EQ(readCache("stats.dat"), stats->getPending());
    testing_support::pumpMainThreadFor(50);
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(QVStatsTest, UnacceptedBatchIsSentAgainWithTheSameUuidWhileNewEventsWait) {
    signedIn();
    // Any new event prompts another try of the refused batch, so three events lead to three posts
    // of the same one.
    server.setReply("stats/events", {500, "busy"});
    stats->addEvent(event("Game_1"));
    waitForPosts(1, false);
    clock.advanceSeconds(2);
    stats->addEvent(event("Game_2"));
    waitForPosts(2, false);
    clock.advanceSeconds(2);
    stats->addEvent(event("Game_3"));
    waitForPosts(3, false);
    auto sent = posts();
    ASSERT_EQ(sent.size(), 3u);
    for (const auto& b : sent) {
        // The uuid lets the server recognise a repeat. The events must stay the same as well:
        // Game_2 and Game_3 go to the waiting batch and do not join the one already sent.
        EXPECT_EQ(b["uuid"], sent[0]["uuid"]);
        EXPECT_EQ(b["events"].size(), 1u);
    }
    // The timestamp tells when this copy was sent, so it moves on by the two seconds the clock was
    // advanced, while the uuid stays.
    EXPECT_EQ(sent[1]["clientTimestamp"].get<int>(), sent[0]["clientTimestamp"].get<int>() + 2);
    EXPECT_EQ(stats->getPending()["events"].size(), 2u);
    EXPECT_NE(stats->getPending()["uuid"], sent[0]["uuid"]);
    // The batch in flight is kept on disk until accepted; the waiting one beside it.
    json reporting = readCache("statsRep.dat");
    EXPECT_EQ(reporting["uuid"], sent[0]["uuid"]);
    // Being set anew for each copy, the timestamp has no place in the saved batch.
    EXPECT_FALSE(reporting.contains("clientTimestamp"));
    EXPECT_EQ(readCache("stats.dat"), stats->getPending());
}

TEST_F(QVStatsTest, LateReplyToAnOldCopyDoesNotSettleANewerBatch) {
    signedIn();
    // Copy 1 of batch A is answered late; copy 2 is accepted at once; batch B then goes out and
    // is refused, so it is still in flight when copy 1's late 200 arrives.
    server.setReplies("stats/events", {{200, "", false, 600}, {200, ""}, {500, ""}});
    stats->addEvent(event("Game_a"));
    // Waits for the request alone, because the reply to copy 1 is held back and the batch is still
    // in flight.
    ASSERT_TRUE(server.waitForRequests(1));
    // This event triggers copy 2 of batch A and itself waits. The quick 200 for copy 2 settles A
    // while copy 1 is still unanswered.
    stats->addEvent(event("Game_b"));
    waitForPosts(2);
    ASSERT_TRUE(stats->getInFlight().empty());
    // Past the 300 seconds, the waiting Game_b and the new Game_c leave together as batch B.
    clock.advanceSeconds(301);
    stats->addEvent(event("Game_c"));
    waitForPosts(3, false);
    const std::string batchB = posts()[2]["uuid"];
    // Longer than the delay of 600 given to copy 1, so its late 200 has been handled by the time
    // of the checks. It must not clear batch B, which the server refused; B's events would then be
    // lost.
    testing_support::pumpMainThreadFor(800);
    EXPECT_EQ(stats->getInFlight().value("uuid", ""), batchB);
    EXPECT_EQ(readCache("statsRep.dat")["uuid"], batchB);
}

TEST_F(QVStatsTest, SessionOfFiveSecondsOrMoreEndsWithAnEvent) {
    struct Case {
        double seconds;
        bool reported;
    };
    for (const Case& c : {Case{4.9, false}, Case{5.0, true}}) {
        SCOPED_TRACE(c.seconds);
        // A session is timed from the creation of the reporter, so each case needs a new one; the
        // clock keeps the seconds of the case before.
        stats = std::make_unique<QVStatsImpl>();
        clock.advanceSeconds(c.seconds);
        stats->onAppEnterBackground();
        if (!c.reported) {
            // The pending batch is null until a first event is added, so null shows that no event
            // was made at all.
            EXPECT_TRUE(stats->getPending().is_null());
            continue;
        }
        const json& events = stats->getPending()["events"];
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0]["eventType"], "end_session");
        // A whole number of seconds must not turn into an integer, or the saved type would change
        // with the value.
        EXPECT_TRUE(events[0]["params"]["duration"].is_number_float());
        EXPECT_DOUBLE_EQ(events[0]["params"]["duration"].get<double>(), 5.0);
        // Saved with the duration as a 64-bit float (0xCB 5.0), as every file of the game.
        engine::IoTaskQueue::shared().waitIdle();
        std::string bytes = readFile("stats.dat");
        // The length is given because the pattern contains zero bytes, at which a plain C string
        // would end.
        EXPECT_NE(bytes.find(std::string("\xcb\x40\x14\0\0\0\0\0\0", 9)), std::string::npos);
    }
}

TEST_F(QVStatsTest, InTheBackgroundEventsAreSavedAndSentOnReturn) {
    signedIn();
    stats->onAppEnterBackground();
    // As the first event it would be sent at once in the foreground. In the background it is saved
    // to disk and leaves when the app returns.
    stats->addEvent(event("Game_x"));
    testing_support::pumpMainThreadFor(100);
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_EQ(readCache("stats.dat")["events"].size(), 1u);
    stats->onAppEnterForeground();
    waitForPosts(1);
    EXPECT_EQ(posts()[0]["events"].size(), 1u);
}

TEST_F(QVStatsTest, BatchInFlightIsSentEvenInTheBackground) {
    signedIn();
    server.setReply("stats/events", {500, ""});
    stats->addEvent(event("Game_x"));
    waitForPosts(1, false);
    stats->onAppEnterBackground();
    // Game_y only prompts the second try of the refused batch and stays behind itself, so the
    // second post has the uuid of the first.
    stats->addEvent(event("Game_y"));
    waitForPosts(2, false);
    EXPECT_EQ(posts()[1]["uuid"], posts()[0]["uuid"]);
}

TEST_F(QVStatsTest, CacheFilesAreReadBackAndDamagedOnesLogged) {
    signedIn();
    // The two files are damaged one at a time, since a bad one must not cost the events of the
    // other. A null log means that reading has to leave no log line.
    struct Case {
        const char* name;
        std::vector<uint8_t> waiting;
        std::vector<uint8_t> reporting;
        bool pendingKept;
        bool inFlightKept;
        const char* log;
    };
    const auto good = json::to_msgpack(batch("WAITINGWAITING00", 2));
    const auto goodRep = json::to_msgpack(batch("REPORTINGREPORT0", 1));
    const std::vector<uint8_t> corrupt = {0xde, 0xad, 0xbe};
    // Valid MessagePack, but an array where the reporter needs an object with events.
    const auto wrongShape = json::to_msgpack(json::array({1, 2}));
    // A good batch with one byte too many. The file is rejected as a whole instead of being read
    // up to the end of the first value.
    const auto trailing = [&] {
        auto b = good;
        b.push_back(0xc0);
        return b;
    }();
    const Case cases[] = {
        {"both good", good, goodRep, true, true, nullptr},
        {"corrupt waiting", corrupt, goodRep, false, true, "failed to parse stats cache"},
        {"waiting of the wrong shape", wrongShape, goodRep, false, true, "failed to parse stats cache"},
        {"bytes left over", trailing, goodRep, false, true, "failed to parse stats cache"},
        {"corrupt reporting", good, corrupt, true, false, "failed to parse stats reporting"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logs.clear();
        writeCache("stats.dat", c.waiting);
        writeCache("statsRep.dat", c.reporting);
        // A second reporter with no state of its own stands for the restarted app.
        QVStatsImpl restarted;
        restarted.loadCached();
        EXPECT_EQ(restarted.getPending().is_null(), !c.pendingKept);
        EXPECT_EQ(restarted.getInFlight().is_null(), !c.inFlightKept);
        if (c.log) {
            EXPECT_TRUE(logs.contains(c.log));
        } else {
            EXPECT_TRUE(logs.lines().empty());
        }
    }
}

TEST_F(QVStatsTest, AfterARestartTheBatchInFlightGoesFirstThenTheWaitingOne) {
    signedIn();
    writeCache("stats.dat", json::to_msgpack(batch("WAITINGWAITING00", 2)));
    writeCache("statsRep.dat", json::to_msgpack(batch("REPORTINGREPORT0", 1)));
    stats->loadCached();
    // The batch in flight has no waiting rule: it may have been lost before the restart, so it
    // goes first, under its old uuid, and the waiting batch stays on disk.
    stats->reportToServerIfNeed();
    waitForPosts(1);
    EXPECT_EQ(posts()[0]["uuid"], "REPORTINGREPORT0");
    EXPECT_EQ(readCache("statsRep.dat"), nullptr);
    EXPECT_EQ(readCache("stats.dat")["uuid"], "WAITINGWAITING00");
    // Two waiting events are due only once 300 seconds have passed since that report.
    stats->onAppEnterForeground();
    testing_support::pumpMainThreadFor(100);
    EXPECT_EQ(server.requestCount(), 1u);
    // Returning to the foreground checks the due rules again. Two events are fewer than five, so
    // the time since the last report has to decide, and 301 is past the limit.
    clock.advanceSeconds(301);
    stats->onAppEnterForeground();
    waitForPosts(2);
    ASSERT_EQ(posts().size(), 2u);
    EXPECT_EQ(posts()[1]["uuid"], "WAITINGWAITING00");
    EXPECT_EQ(posts()[1]["events"].size(), 2u);
}

// The process-wide reporter, stopped again at the end so that later tests do not feed it.
TEST_F(QVStatsTest, StaticReporterRecordsOnlyAfterLaunch) {
    // An earlier test may have left a reporter running, and the checks before launch need there to
    // be none.
    vantor::QVStats::stopForTesting();
    // A destructor does the stopping because a failed ASSERT returns from the test early and would
    // skip a call at the end.
    struct Stop {
        ~Stop() { vantor::QVStats::stopForTesting(); }
    } stopAtEnd;
    vantor::QVStats::onEvent("Game_early");
    vantor::QVStats::onAppEnterBackground();
    EXPECT_EQ(vantor::QVStats::getImpl(), nullptr);
    vantor::QVStats::onAppLaunch();
    vantor::QVStatsImpl* impl = vantor::QVStats::getImpl();
    ASSERT_NE(impl, nullptr);
    EXPECT_TRUE(impl->getPending().is_null());
    // A second launch keeps the running reporter; a new one in its place would lose the events
    // gathered so far.
    vantor::QVStats::onAppLaunch();
    EXPECT_EQ(vantor::QVStats::getImpl(), impl);
    // A null passed as parameters is stored under params, while an event without parameters has no
    // such key. No account is signed in here, so both stay in the pending batch where they can be
    // read.
    vantor::QVStats::onEvent("Game_params_null", json());
    vantor::QVStats::onEvent("Game_plain");
    const json& events = impl->getPending()["events"];
    ASSERT_GE(events.size(), 2u);
    const json& withNull = events[events.size() - 2];
    EXPECT_EQ(withNull["eventType"], "Game_params_null");
    ASSERT_TRUE(withNull.contains("params"));
    EXPECT_TRUE(withNull["params"].is_null());
    EXPECT_FALSE(events.back().contains("params"));
    EXPECT_EQ(events.back()["createdAt"], 1700000000);

    // The analytics routing hands the reporter only what its filter takes.
    size_t before = events.size();
    // The filter takes names beginning with Game_ and this achievement name, but not
    // Level_clear_10, so three calls add two events, next to each other.
    Stats::onEvent("Achievement_arrived");
    Stats::onEvent("Level_clear_10");
    Stats::onEvent("Game_finish_daily", json{{"d", "Hard"}});
    const json& routed = impl->getPending()["events"];
    ASSERT_EQ(routed.size(), before + 2);
    EXPECT_EQ(routed[before]["eventType"], "Achievement_arrived");
    EXPECT_EQ(routed[before + 1]["params"], (json{{"d", "Hard"}}));
}

}  // namespace
