// The play recorder over the loopback server: the switch, the session records, the file.
#include "services/UserBehaviorStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "model/Settings.h"
#include "tests/services/AccountServerFixture.h"

namespace {

using json = nlohmann::json;
using testing_support::ScriptedReply;

// A solved grid with the first row open.
engine::RefPtr<Puzzle> makePuzzle() {
    // Both vectors hold 81 cells in row order, index x + 9 * y, so cell (2, 4) is index 38.
    std::vector<int> answers(81), numbers(81);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
            int i = x + 9 * y;
            // Each row is the digits 1 to 9 shifted: by 3 for each row within a band and by 1 more
            // for each band, which keeps rows, columns and boxes free of repeats. For x = 2, y = 4
            // this is (2 + 3 + 1) % 9 + 1 = 7.
            answers[i] = (x + 3 * (y % 3) + y / 3) % 9 + 1;
            numbers[i] = y == 0 ? 0 : answers[i];
        }
    engine::RefPtr<Puzzle> p(new Puzzle(0x20005, kHard, numbers, answers));
    // The RefPtr holds a reference of its own, so the one that came with new is given back here;
    // without this the puzzle would never be freed.
    p->release();
    return p;
}

// A game at its first move: the cells are a copy of the givens, so row 0 is all zeros and the rest
// is filled.
GameState makeGame() {
    GameState game;
    game.puzzle = makePuzzle();
    game.cells = game.puzzle->numbers;
    // Row 0 holds each digit once and is the only open row, so each of the nine digits is already
    // placed 9 - 1 = 8 times.
    game.usedNum.assign(9, 8);
    return game;
}

// Runs a real recorder against the loopback server. The store is not made in SetUp, because its
// constructor asks for the switch at once and several tests have to script that reply or a stored
// value first.
class UserBehaviorStoreTest : public testing_support::AccountServerTest {
protected:
    void SetUp() override {
        AccountServerTest::SetUp();
        server.setReply("recorder/switch", {200, R"({"enable":true})"});
        server.setReply("recorder", {200, ""});
    }
    // The order matters: pending file writes finish and the main thread gets a turn while the
    // store still exists, then the store goes, and only then the server and the other things the
    // base fixture set up.
    void TearDown() override {
        engine::AsyncWriter::shared().waitIdle();
        testing_support::pumpMainThreadFor(20);
        store.reset();
        AccountServerTest::TearDown();
    }
    // A recorder as at launch, once the switch reply has been handled.
    void startRecorder() {
        // Tests may start a recorder more than once on the same server, so the wait below needs
        // one request more than were there before; an older request would otherwise satisfy it at
        // once.
        size_t before = server.requestsTo("recorder/switch").size();
        store = std::make_unique<UserBehaviorStore>();
        // A failed ASSERT in a helper returns from the helper only; the calling test goes on.
        ASSERT_TRUE(testing_support::pumpMainThreadUntil(
            [&] { return server.requestsTo("recorder/switch").size() > before; }));
        // The wait above ends when the server has the request, which is before the reply has come
        // back and been handled on the main thread.
        testing_support::pumpMainThreadFor(50);
    }
    // The records posted to "recorder" so far, decoded, in the order they were made (posts
    // travel on connections of their own, so they may arrive in another order).
    std::vector<json> records() {
        // Gives posts still on their way time to arrive, which also makes the checks for an empty
        // list or an exact count meaningful.
        testing_support::pumpMainThreadFor(50);
        std::vector<json> out;
        for (const auto& r : server.requestsTo("recorder")) out.push_back(json::from_msgpack(r.body));
        // Sorts by the millisecond timestamp, which needs 64 bits. Records with the same timestamp
        // stay in order of arrival, so a test that relies on the order has to advance the clock
        // between them.
        std::stable_sort(out.begin(), out.end(), [](const json& a, const json& b) {
            return a["ts"].get<int64_t>() < b["ts"].get<int64_t>();
        });
        return out;
    }
    // The session file decoded from MessagePack, or a null json when there are no bytes to read.
    // Damaged bytes would make from_msgpack throw, so the test with a damaged file goes through
    // loadBehavior instead.
    json savedFile() {
        engine::AsyncWriter::shared().waitIdle();
        testing_support::pumpMainThreadFor(20);
        std::string bytes = readFile("userBehavior");
        return bytes.empty() ? json() : json::from_msgpack(bytes);
    }

    // Milliseconds since the epoch. Time moves only when a test advances it, which makes
    // timestamps and durations exact.
    engine::TestClock clock{1700000000000};
    std::unique_ptr<UserBehaviorStore> store;
};

TEST_F(UserBehaviorStoreTest, SwitchReplies) {
    // enabledAfter is what the recorder reports once the reply is handled; stored tells whether
    // the reply also wrote the switch to the key-value store.
    struct Case {
        const char* name;
        ScriptedReply reply;
        bool enabledAfter;
        bool stored;
    };
    // Only a status 200 reply with a boolean "enable" is taken and stored. All the others leave
    // the key absent, and with no key the recorder is on; the status 500 case shows that even a
    // well-formed false is ignored there.
    const Case cases[] = {
        {"off", {200, R"({"enable":false})"}, false, true},
        {"on", {200, R"({"enable":true})"}, true, true},
        {"empty object", {200, "{}"}, true, false},
        {"not JSON", {200, "enable"}, true, false},
        {"not a boolean", {200, R"({"enable":"no"})"}, true, false},
        {"status 500", {500, R"({"enable":false})"}, true, false},
        {"dropped", {200, "", false, 0, true}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one key-value store, so a value stored by an earlier case would decide
        // the starting state of the next one.
        engine::KeyValueStore::shared().deleteValueForKey(UserBehaviorStore::kEnableKey);
        server.setReply("recorder/switch", c.reply);
        startRecorder();
        // Only a stored value gives something to wait for. In the other cases the 50 ms pumped by
        // startRecorder is what gives a wrong write the chance to show.
        if (c.stored) {
            ASSERT_TRUE(testing_support::pumpMainThreadUntil(
                [] { return engine::KeyValueStore::shared().hasKey(UserBehaviorStore::kEnableKey); }));
        }
        EXPECT_EQ(store->isEnabled(), c.enabledAfter);
        EXPECT_EQ(engine::KeyValueStore::shared().hasKey(UserBehaviorStore::kEnableKey), c.stored);
        auto requests = server.requestsTo("recorder/switch");
        EXPECT_EQ(requests.back().method, "GET");
    }
}

TEST_F(UserBehaviorStoreTest, StoredSwitchHoldsUntilAReplySaysOtherwise) {
    Settings::set(UserBehaviorStore::kEnableKey, false);
    // The reply is held back for 300 ms and has an empty body, so the stored value decides both
    // before it arrives and after it.
    server.setReply("recorder/switch", {200, "", false, 300});
    store = std::make_unique<UserBehaviorStore>();
    EXPECT_FALSE(store->isEnabled());
    store->beginSudoku(makeGame());
    // With recording off, beginSudoku does not open a session at all.
    EXPECT_EQ(store->getPack(), nullptr);
    ASSERT_TRUE(testing_support::pumpMainThreadUntil([&] { return server.requestCount() >= 1; }));
    // Longer than the 300 ms delay, so the useless reply has been handled when the switch is
    // checked again.
    testing_support::pumpMainThreadFor(400);
    EXPECT_FALSE(store->isEnabled());
}

// Follows one session from start to end: the start is posted without data, the end with the whole
// recording, and the same recording goes to the file.
TEST_F(UserBehaviorStoreTest, SessionIsReportedAtItsStartAndEndAndSaved) {
    startRecorder();
    GameState game = makeGame();
    store->beginSudoku(game);
    game.cells[0] = 5;  // the game moves on; the recording keeps its copy from the start

    // An action's duration is the time since the action before it, or since the start for the
    // first. The steps here give 1500, 200 and, with no advance before the third action, 0.
    clock.advanceSeconds(1.5);
    store->onAction(UserBehavior::kSelectCell, {{"pos", {0, 0}}});
    clock.advanceSeconds(0.2);
    store->onAction(UserBehavior::kNumber, {{"number", 5}});
    store->onAction(UserBehavior::kNotesSwitch, nullptr);
    store->endSudoku();
    EXPECT_EQ(store->getPack(), nullptr);

    // Three requests: the switch, the start and the end.
    ASSERT_TRUE(server.waitForRequests(3));
    auto posted = records();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0]["eventName"], "beginSudoku");
    EXPECT_FALSE(posted[0].contains("data"));
    EXPECT_EQ(posted[0]["ts"], 1700000000000);
    EXPECT_EQ(posted[0]["version"], "42");
    EXPECT_EQ(posted[0]["uuid"].get<std::string>().size(), 16u);
    // The uuid is made for each record, not for each session.
    EXPECT_NE(posted[0]["uuid"], posted[1]["uuid"]);
    EXPECT_EQ(posted[1]["eventName"], "endSudoku");
    // rfind with position 0 is a prefix test: the last header of the post is Content-Length.
    EXPECT_EQ(server.requestsTo("recorder")[0].headersWithoutHost().back().rfind("Content-Length:", 0), 0u);

    const json& data = posted[1]["data"];
    // The recording counts its start in seconds, while the record's "ts" above is in milliseconds.
    EXPECT_EQ(data["startTime"], 1700000000);
    EXPECT_EQ(data["state"]["fill"][0], 0);
    ASSERT_EQ(data["userBehavior"].size(), 3u);
    // Actions are written as their enum numbers, so renumbering the enum would change the meaning
    // of saved and posted sessions.
    EXPECT_EQ(data["userBehavior"][0], (json{{"action", 0}, {"duration", 1500}, {"params", {{"pos", {0, 0}}}}}));
    EXPECT_EQ(data["userBehavior"][1]["duration"], 200);
    EXPECT_EQ(data["userBehavior"][2], (json{{"action", 2}, {"duration", 0}, {"params", nullptr}}));

    // The file holds just the recording, without the event name, timestamp and uuid that wrap it
    // in the post.
    EXPECT_EQ(savedFile(), data);
    EXPECT_TRUE(logs.contains("userBehavior is saved"));
    EXPECT_EQ(store->loadBehavior(), data);
}

TEST_F(UserBehaviorStoreTest, ActionsAndEndsWithoutAnOpenSession) {
    startRecorder();
    // With no open session an action is logged and dropped, and the end that follows posts
    // nothing.
    store->onAction(UserBehavior::kErase, nullptr);
    EXPECT_TRUE(logs.contains("onAction: null"));
    store->endSudoku();
    EXPECT_TRUE(records().empty());

    // A second start drops the first session and its actions.
    store->beginSudoku(makeGame());
    store->onAction(UserBehavior::kErase, nullptr);
    clock.advanceSeconds(1);
    store->beginSudoku(makeGame());
    EXPECT_TRUE(store->getPack()->userBehavior.empty());
    // cleanData closes the session without an end record and without saving, hence the two posts
    // and the null file below.
    store->cleanData();
    EXPECT_EQ(store->getPack(), nullptr);
    ASSERT_TRUE(server.waitForRequests(3));
    auto posted = records();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[1]["eventName"], "beginSudoku");
    EXPECT_EQ(savedFile(), json());
}

TEST_F(UserBehaviorStoreTest, SwitchedOffMidSessionNothingIsPostedOrSaved) {
    // The 200 ms delay leaves time to open a session while the recorder is still on by default;
    // the reply then switches it off in the middle.
    server.setReply("recorder/switch", {200, R"({"enable":false})", false, 200});
    store = std::make_unique<UserBehaviorStore>();
    store->beginSudoku(makeGame());
    ASSERT_NE(store->getPack(), nullptr);
    ASSERT_TRUE(testing_support::pumpMainThreadUntil([&] { return !store->isEnabled(); }));
    store->onAction(UserBehavior::kErase, nullptr);
    store->endSudoku();
    EXPECT_NE(store->getPack(), nullptr);  // stays open while recording is off
    EXPECT_TRUE(store->getPack()->userBehavior.empty());
    EXPECT_EQ(records().size(), 1u);  // only the start, sent before the switch arrived
    EXPECT_EQ(savedFile(), json());
    EXPECT_EQ(store->loadBehavior(), json());
}

TEST_F(UserBehaviorStoreTest, DuringAReplayNothingIsPostedButTheSessionIsSaved) {
    startRecorder();
    // Set before beginSudoku so that the start is held back as well. The flag stops the posts
    // only; actions are still collected and endSudoku still writes the file.
    store->replaying = true;
    store->beginSudoku(makeGame());
    store->onAction(UserBehavior::kSecondChance, nullptr);
    store->endSudoku();
    EXPECT_TRUE(records().empty());
    EXPECT_EQ(savedFile()["userBehavior"].size(), 1u);
}

// The inner block closes the stream, so the bytes are on disk before the load. loadBehavior logs
// the failure and returns a null json, the same result as for a file that was never written.
TEST_F(UserBehaviorStoreTest, DamagedFileLoadsAsNull) {
    startRecorder();
    { std::ofstream(dir.file("userBehavior"), std::ios::binary) << std::string("\x93\x01", 2); }
    EXPECT_EQ(store->loadBehavior(), json());
    EXPECT_TRUE(logs.contains("Failed to load UserBehavior"));
}

TEST(UserBehaviorJsonTest, ReadersKeepFieldsForMissingOrMistypedMembers) {
    UserBehavior b(UserBehavior::kNumber, {{"number", 3}});
    b.setDuration(40);
    // A string is no action and 2.5 is no whole duration, so both are skipped, and "params" is
    // missing; each field keeps the value set above.
    from_json(json{{"action", "1"}, {"duration", 2.5}}, b);
    EXPECT_EQ(b.action, UserBehavior::kNumber);
    EXPECT_EQ(b.duration, 40);
    EXPECT_EQ(b.params, (json{{"number", 3}}));
    from_json(json{{"action", 1}, {"duration", 7}, {"params", {{"Ad", true}}}}, b);
    EXPECT_EQ(b.action, UserBehavior::kHint);
    EXPECT_EQ(b.duration, 7);
    EXPECT_EQ(b.params, (json{{"Ad", true}}));

    // The round trip is compared as json, which covers the nested game state and the start time in
    // one check.
    UserBehvPack pack;
    pack.state = makeGame();
    pack.startTime = 11;
    json written = pack;
    UserBehvPack read;
    from_json(written, read);
    EXPECT_EQ(json(read), written);

    // A refused game-state record and mistyped members leave what was read before.
    from_json(json{{"state", {{"puzzle", nullptr}}}, {"startTime", "x"}, {"userBehavior", 5}}, read);
    EXPECT_EQ(json(read), written);
}

}  // namespace
