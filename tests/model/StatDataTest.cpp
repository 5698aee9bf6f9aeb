// The "stats" file: its bytes, tolerant reading, dropped schedules and damaged files.
#include "model/StatData.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/model/RecordsTestSupport.h"

using nlohmann::json;
using records_test::StoreTest;

namespace {

// Checks the statistics record at two levels. The plain tests convert an AllStatData to JSON and
// back in memory, which pins down the key layout, the number types and what malformed input does.
// The fixture tests go through the store: they change the record, let pending writes finish,
// restart and look at what was read from the "stats" file. Damaged files are written straight to
// disk before a restart, so loading meets them as it would at startup.
class StatsFileTest : public StoreTest {};

}  // namespace

TEST(StatDataJson, WritesTheFileKeysWithFloatsAsDoubles) {
    AllStatData all;
    // 300.5 is exact in binary, so it survives the trip from float to double and back and can be
    // compared with plain equality.
    all.classic[kEasy].best = 300.5f;
    all.classic[kEasy].won = 1;
    all.classic[kEasy].lastLife = 4;
    all.daily.times[737425] = 301;
    // The schedule has one difficulty per day: 202002 is a leap February, hence 29 entries. A
    // wrong length would be dropped on reading, and the size check at the end would fail.
    all.daily.diff[202002] = std::vector<Difficulty>(29, kMedium);
    all.revivals = 2;
    json j = all;
    // A map with integer keys becomes a list of [key, value] pairs, so [0][0] is the key of the
    // first pair and [0][1] its record.
    EXPECT_EQ(j["classic"][0][0], 0);
    json easy = j["classic"][0][1];
    EXPECT_FALSE(easy.contains("lastLife"));
    EXPECT_EQ(easy.size(), 9u);
    EXPECT_TRUE(easy["best"].is_number_float());
    EXPECT_FALSE(j["daily"].contains("totalHint"));
    EXPECT_TRUE(j["daily"].contains("lastLife"));
    EXPECT_EQ(j["daily"]["times"], json::parse("[[737425, 301]]"));
    EXPECT_EQ(j["hintUsed"], 0);
    EXPECT_EQ(j["revivals"], 2);
    // The float is written as float64 (0xCB) even though it fits 32 bits.
    auto bytes = msgpack::encode(easy["best"]);
    // One marker byte plus eight bytes of payload; a float32 would take five.
    EXPECT_EQ(bytes.size(), 9u);
    EXPECT_EQ(bytes[0], 0xCB);

    AllStatData back;
    from_json(j, back);
    EXPECT_EQ(back.classic[kEasy].best, 300.5f);
    EXPECT_EQ(back.classic[kEasy].lastLife, 0);  // memory only
    EXPECT_EQ(back.daily.diff[202002].size(), 29u);
    EXPECT_EQ(back.revivals, 2);
}

TEST(StatDataJson, ReadsKeyByKeyAndStopsAListAtAMalformedPair) {
    // Every list holds a good pair before the bad one. In "classic" the key "x" ends the reading,
    // so the valid pair for 2 is lost too; in "ids" the one-element [11] likewise hides [12, 30].
    // "diff" differs: a bad schedule is skipped and reading goes on, which is why 202104 survives
    // after 202002 is dropped.
    json j = json::parse(R"({
        "classic": [[1, {"won": 4, "best": "fast", "start": 7}], ["x", {}], [2, {"won": 9}]],
        "daily": {"won": 2, "ids": [[10, 20], [11], [12, 30]], "times": "none",
                  "diff": [[202002, [0, 1]], [202104, []], [202301, [1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                           1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 9]]]},
        "revivals": 1.9,
        "hintUsed": true})");
    AllStatData s;
    from_json(j, s);
    EXPECT_EQ(s.classic.size(), 1u);
    EXPECT_EQ(s.classic[kMedium].won, 4);
    EXPECT_EQ(s.classic[kMedium].start, 7);
    // A value of the wrong type leaves its field at the default without stopping the keys beside
    // it.
    EXPECT_EQ(s.classic[kMedium].best, 0);
    EXPECT_EQ(s.daily.won, 2);
    EXPECT_EQ(s.daily.ids, (std::map<int32_t, int32_t>{{10, 20}}));
    EXPECT_TRUE(s.daily.times.empty());
    // A schedule too short for February and one with a difficulty 9 are dropped; an empty one stays.
    EXPECT_EQ(s.daily.diff.size(), 1u);
    EXPECT_TRUE(s.daily.diff.count(202104));
    // A fraction is cut, not rounded: 1.9 gives 1. The boolean below is not taken as a number, so
    // it gives 0 and not 1.
    EXPECT_EQ(s.revivals, 1);
    EXPECT_EQ(s.hintUsed, 0);
}

TEST_F(StatsFileTest, SavedRecordReadsBackAfterARestart) {
    store->getStats(kHard)->won = 3;
    store->getStats(kHard)->avg = 412.25f;
    store->addRevivialCount();
    store->addHintUsedCount();
    store->addHintUsedCount();
    // Writes must be finished before the log is checked and the store restarted, or the restart
    // could read an older file.
    records_test::settleWrites();
    EXPECT_TRUE(logs.contains("stats is saved"));
    restart();
    EXPECT_EQ(store->getStats(kHard)->won, 3);
    EXPECT_EQ(store->getStats(kHard)->avg, 412.25f);
    EXPECT_EQ(store->getRevivialCount(), 1);
    EXPECT_EQ(store->getHintUsedCount(), 2);
}

TEST_F(StatsFileTest, DamagedFilesAreSetAsideAndTheRecordStartsEmpty) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // The value 5 is not the default, so a count of 0 after loading shows that nothing from the
    // damaged file was kept.
    auto valid = msgpack::encode(json{{"revivals", 5}});
    auto trailing = valid;
    // 0xC0 is a complete MessagePack nil, so the map before it is still valid by itself; the file
    // must be refused for the extra byte alone.
    trailing.push_back(0xC0);
    const Case cases[] = {
        {"garbage", {0xC1, 0x00}},
        {"truncated", std::vector<uint8_t>(valid.begin(), valid.end() - 1)},
        {"bytes left over", trailing},
        {"an array", msgpack::encode(json::array({1, 2}))},
    };
    for (const auto& c : cases) {
        logs.clear();
        // The log and the set-aside file of the previous case would otherwise satisfy the checks
        // of this one.
        std::filesystem::remove(dir.file("stats.bad"));
        records_test::writeFile(dir.file("stats"), c.bytes);
        restart();
        EXPECT_EQ(store->getRevivialCount(), 0) << c.what;
        EXPECT_TRUE(logs.contains("Failed to load stats")) << c.what;
        EXPECT_FALSE(std::filesystem::exists(dir.file("stats"))) << c.what;
        ASSERT_TRUE(std::filesystem::exists(dir.file("stats.bad"))) << c.what;
        EXPECT_EQ(engine::FileUtils::shared().getDataFromFile(dir.file("stats.bad")).bytes(), c.bytes) << c.what;
    }
}

TEST_F(StatsFileTest, ResetsKeepWhatTheyMustKeep) {
    StatData* easy = store->getStats(kEasy);
    easy->won = 5;
    easy->best = 200;
    easy->lastLife = 2;
    store->resetStats(kEasy);
    // The pointer taken before the reset is still used here, so the reset has to clear the record
    // in place and not replace it.
    EXPECT_EQ(easy->won, 0);
    EXPECT_EQ(easy->best, 0);
    EXPECT_EQ(easy->lastLife, 2);

    DailyStats* daily = store->getDailyStats();
    daily->won = 3;
    daily->times[737500] = 100;
    daily->ids[737500] = 7;
    daily->diff[202001] = std::vector<Difficulty>(31, kHard);
    store->resetDailyStats();
    EXPECT_EQ(daily->won, 0);
    EXPECT_EQ(daily->times.size(), 1u);
    EXPECT_EQ(daily->ids.size(), 1u);
    EXPECT_EQ(daily->diff.size(), 1u);
    // Both win counts are 0 by now, so the total of 1 comes from the daily entries that the reset
    // kept.
    EXPECT_EQ(store->getTotalDoneCount(), 1);
}
