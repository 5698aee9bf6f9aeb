// Games in progress: kept by kind, written to "drafts", read back, and damaged files set aside.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "daily_events/EventStore.h"
#include "model/DraftsEncoder.h"
#include "model/DayNumber.h"
#include "tests/model/RecordsTestSupport.h"

using nlohmann::json;
using records_test::makeGame;

namespace {

// The store, the logs and the temporary directory come from the base fixture. Tests put games in
// through saveGame() or write the file by hand, then call restart() and look at what
// getDraftGames() and the lookups return.
class DraftsTest : public records_test::StoreTest {
protected:
    // The predicate picks 12 of the 81 cells (0, 7, 14 up to 77). The cells that tests edit, (0,
    // 0) and (7, 0), are among them whichever coordinate is the row, since 7 and 63 are both
    // multiples of 7.
    static GameState* openGame() { return makeGame([](int i) { return i % 7 == 0; }); }
    static constexpr int64_t kDay1 = 1600000000;  // 13 September 2020, UTC
    // kDay1 falls at 12:26:40 UTC, so adding 3600 stays on the same day and adding 86400 gives the
    // next one.
    static constexpr int64_t kDay2 = kDay1 + 86400;
};

}  // namespace

TEST_F(DraftsTest, GamesAreKeptByKind) {
    GameState* classic = openGame();
    GameState* daily1 = openGame();
    daily1->date = kDay1;
    GameState* daily2 = openGame();
    daily2->date = kDay2;
    GameState* both = openGame();  // a date and an event: daily
    both->date = kDay1 + 3600;
    both->event = 2;
    GameState* event = openGame();
    event->event = 3;
    // The game with both a date and an event is held back, so that its save below can be seen to
    // replace an entry instead of adding one.
    for (GameState* g : {classic, daily1, daily2, event}) store->saveGame(g);
    // This reference must stay live: the later checks read the effect of the second save through
    // it without asking again.
    const DraftGames& d = store->getDraftGames();
    EXPECT_EQ(d.classic.get(), classic);
    EXPECT_EQ(d.daily.size(), 2u);
    EXPECT_EQ(d.event.at(3).get(), event);

    store->saveGame(both);  // same day as daily1: replaces it
    EXPECT_EQ(d.daily.size(), 2u);
    EXPECT_EQ(d.daily.at(getDayNumber(kDay1)).get(), both);
    // The date wins over the event: the game carries event 2, yet the event games still hold just
    // the one for event 3.
    EXPECT_EQ(d.event.size(), 1u);
    EXPECT_EQ(store->loadDraftGame(), classic);
    EXPECT_TRUE(store->isDailyInProgress(kDay2));
    EXPECT_FALSE(store->isDailyInProgress(kDay2 + 86400));
}

TEST_F(DraftsTest, WonOrFailedGamesAreNotStoredButTheFileIsWritten) {
    GameState* won = openGame();
    records_test::solve(won);
    store->saveGame(won);
    EXPECT_EQ(store->getDraftGames().classic.get(), nullptr);
    // The keyed games are written as arrays of pairs, so an empty group is [] and not {}.
    EXPECT_EQ(draftsFile(), json::parse(R"({"classic": null, "daily": [], "event": []})"));

    // A stored game that is then failed stays in the record, but the lookups pass over it.
    GameState* game = openGame();
    // The game has to be saved while still open. A classic game that has already failed would not
    // get into the slot at all.
    store->saveGame(game);
    game->mistakes = 3;
    store->saveGame(game);
    // getDraftGames() shows the record as it is, while loadDraftGame() also looks at the state of
    // the game. With 3 mistakes the game has failed, so the two answers differ.
    EXPECT_EQ(store->getDraftGames().classic.get(), game);
    EXPECT_EQ(store->loadDraftGame(), nullptr);
}

TEST_F(DraftsTest, RecordReadsBackAfterARestart) {
    GameState* classic = openGame();
    classic->fill(IVec2(0, 0), 5);
    // 42.5 has an exact binary form, so the comparison of the JSON after the restart cannot fail
    // through rounding.
    classic->elapsed = 42.5f;
    GameState* daily = openGame();
    daily->date = kDay1;
    GameState* event = openGame();
    event->event = 4;
    store->saveGame(classic);
    store->saveGame(daily);
    store->saveGame(event);
    json saved = draftsFile();
    // Each pair is [key, game], so [0][0] is the key of the first pair: the day number here, the
    // event id below.
    EXPECT_EQ(saved["daily"][0][0], getDayNumber(kDay1));
    EXPECT_EQ(saved["event"][0][0], 4);
    // The outcome is logged by the write itself, which may still be pending when saveGame()
    // returns.
    records_test::settleWrites();
    EXPECT_TRUE(logs.contains("draft is saved"));

    restart();
    const DraftGames& d = store->getDraftGames();
    ASSERT_TRUE(d.classic);
    // The loaded games are new objects, so they are compared by their JSON form and not by
    // pointer.
    EXPECT_EQ(json(*d.classic), json(*classic));
    EXPECT_EQ(json(*d.daily.at(getDayNumber(kDay1))), json(*daily));
    EXPECT_EQ(json(*d.event.at(4)), json(*event));
    EXPECT_EQ(store->getEventDraftGame(EventStore::shared()->getEventById(4)), d.event.at(4).get());

    // Dropping an event's game does not write; the next write of any game carries it.
    store->clearEventDraftGame(EventStore::shared()->getEventById(4));
    EXPECT_EQ(store->getEventDraftGame(EventStore::shared()->getEventById(4)), nullptr);
    EXPECT_EQ(draftsFile()["event"].size(), 1u);
    store->saveGame(classic);
    EXPECT_EQ(draftsFile()["event"].size(), 0u);
}

TEST_F(DraftsTest, FailedWriteIsLoggedAsAFailure) {
    // Returning false refuses the rename that would put the new file in place, so the write fails
    // at that step.
    engine::FileUtils::shared().setBeforeRenameHook([](const std::string&) { return false; });
    store->saveGame(openGame());
    // The write must finish while the hook is still set; a write still pending when it is removed
    // could succeed. The hook sits on a shared object, so it must not outlive this test.
    records_test::settleWrites();
    engine::FileUtils::shared().setBeforeRenameHook(nullptr);
    EXPECT_FALSE(logs.contains("draft is saved"));
    EXPECT_TRUE(logs.contains("Failed to save drafts"));
}

TEST_F(DraftsTest, DamagedFilesAreSetAsideAndTheRecordStartsEmpty) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    auto valid = msgpack::encode(json{{"classic", nullptr}});
    // A decoder that stopped after the first complete value would accept this one, so the extra
    // byte checks that the whole file is consumed.
    auto trailing = valid;
    trailing.push_back(0x01);
    // Each level is an array of one element and the last byte closes the nest with a nil. The
    // document is well formed, so its depth alone has to make it fail, and reading it must not
    // exhaust the stack.
    std::vector<uint8_t> deep(150000, 0x91);  // arrays nested 150,000 deep
    deep.push_back(0xC0);
    // The cases fail at different stages. Some bytes do not decode at all, while "an array"
    // decodes completely but has no object at the top.
    const Case cases[] = {
        {"garbage", {0xC1}},
        {"nested too deep", deep},
        {"empty", {}},
        {"bytes left over", trailing},
        {"an array", msgpack::encode(json::array({1}))},
    };
    for (const auto& c : cases) {
        logs.clear();
        // A copy left by the previous case would keep its name and push this one to a numbered
        // name, and the check of drafts.bad would then read the wrong bytes.
        std::filesystem::remove(dir.file("drafts.bad"));
        records_test::writeFile(dir.file("drafts"), c.bytes);
        restart();
        EXPECT_FALSE(store->getDraftGames().classic) << c.what;
        EXPECT_TRUE(logs.contains("Failed to load drafts")) << c.what;
        EXPECT_TRUE(logs.contains("Failed to parse draft game")) << c.what;
        ASSERT_TRUE(std::filesystem::exists(dir.file("drafts.bad"))) << c.what;
        // The copy must match byte for byte, including the empty file, which leaves an empty
        // drafts.bad.
        EXPECT_EQ(engine::FileUtils::shared().getDataFromFile(dir.file("drafts.bad")).bytes(), c.bytes) << c.what;
    }
    // A missing file is simply an empty record.
    logs.clear();
    std::filesystem::remove(dir.file("drafts"));
    restart();
    // Nothing may be logged here, unlike the "empty" case above: a file of zero bytes is damage,
    // an absent one is a normal first start.
    EXPECT_TRUE(logs.lines().empty());
}

TEST_F(DraftsTest, ASecondDamageKeepsTheFirstDamagedCopy) {
    // The second bytes differ so that the two copies can be told apart.
    const std::vector<uint8_t> first = {0xC1, 0x01}, second = {0xC1, 0x02};
    records_test::writeFile(dir.file("drafts"), first);
    restart();
    store->saveGame(openGame());
    // The pending write has to land before the file is damaged by hand, or it could replace the
    // damaged bytes with a good record.
    records_test::settleWrites();
    records_test::writeFile(dir.file("drafts"), second);
    restart();
    EXPECT_EQ(engine::FileUtils::shared().getDataFromFile(dir.file("drafts.bad")).bytes(), first);
    EXPECT_EQ(engine::FileUtils::shared().getDataFromFile(dir.file("drafts.bad.2")).bytes(), second);
    EXPECT_TRUE(logs.contains("kept as drafts.bad.2"));
}

TEST_F(DraftsTest, AGameThatDoesNotValidateIsDroppedAlone) {
    GameState* good = openGame();
    json bad = json(*openGame());
    bad["fill"][3] = 12;  // not a digit
    // The daily list is read in order: 738000 loads, 738001 is dropped, 738002 stays as an entry
    // without a game, and the pair with the key "x" ends the list. 738003 is therefore never
    // reached, which leaves two entries. The event list is still read.
    json doc = {{"classic", bad},
                {"daily", json::array({json::array({738000, json(*good)}), json::array({738001, bad}),
                                       json::array({738002, nullptr}), json::array({"x", json(*good)}),
                                       json::array({738003, json(*good)})})},
                {"event", json::array({json::array({1, json(*good)})})}};
    auto bytes = msgpack::encode(doc);
    records_test::writeFile(dir.file("drafts"), bytes);
    restart();
    EXPECT_TRUE(logs.contains("drafts: the saved classic game"));
    EXPECT_TRUE(logs.contains("drafts: the saved daily game 738001"));
    EXPECT_TRUE(logs.contains("Failed to parse draft game"));
    // The whole original is kept although most of it was readable, because the file written back
    // no longer holds the dropped games.
    EXPECT_EQ(engine::FileUtils::shared().getDataFromFile(dir.file("drafts.bad")).bytes(), bytes);
    // What was read is written back at once, so every later start reads the same games.
    for (int launch = 1; launch <= 2; ++launch) {
        SCOPED_TRACE(launch);
        const DraftGames& d = store->getDraftGames();
        EXPECT_FALSE(d.classic);
        // The malformed pair ends the daily list; the null one is an entry without a game.
        EXPECT_EQ(d.daily.size(), 2u);
        // The key is asserted first, since at() would throw on a missing one.
        ASSERT_TRUE(d.daily.count(738000));
        EXPECT_EQ(json(*d.daily.at(738000)), json(*good));
        ASSERT_TRUE(d.daily.count(738002));
        EXPECT_FALSE(d.daily.at(738002));
        EXPECT_EQ(d.event.size(), 1u);
        // The first pass checks what was read from the damaged file, the second what was read from
        // the file written back.
        restart();
    }
    // A second copy would mean that the file written back was itself taken as damaged.
    EXPECT_FALSE(std::filesystem::exists(dir.file("drafts.bad.2")));
}

TEST_F(DraftsTest, EntriesWithoutAGameAreKeptByTheNextWrite) {
    const int32_t day = getDayNumber(kDay1);
    json doc = {{"classic", nullptr},
                {"daily", json::array({json::array({day, nullptr})})},
                {"event", json::array({json::array({2, nullptr}), json::array({3, json(*openGame())})})}};
    records_test::writeFile(dir.file("drafts"), msgpack::encode(doc));
    // The first pass reads the file written by hand, the second the one that the store wrote at
    // the end of the first pass.
    for (int launch = 1; launch <= 2; ++launch) {
        SCOPED_TRACE(launch);
        restart();
        const DraftGames& d = store->getDraftGames();
        // The entry exists but holds a null pointer. The lookups below must treat that as no game,
        // and must not dereference it.
        ASSERT_EQ(d.daily.count(day), 1u);
        EXPECT_FALSE(d.daily.at(day));
        ASSERT_EQ(d.event.count(2), 1u);
        EXPECT_EQ(store->getEventDraftGame(EventStore::shared()->getEventById(2)), nullptr);
        EXPECT_FALSE(store->isDailyInProgress(kDay1));
        // Any write carries the entries on.
        store->saveGame(openGame());
        json saved = draftsFile();
        EXPECT_EQ(saved["daily"], doc["daily"]);
        EXPECT_EQ(saved["event"][0], doc["event"][0]);
        EXPECT_EQ(saved["event"].size(), 2u);
    }
    // The log is not cleared between the starts, so this covers both: an entry without a game is
    // valid and must not be reported as a failure.
    EXPECT_TRUE(logs.lines().end() == std::find_if(logs.lines().begin(), logs.lines().end(), [](const std::string& l) {
                    return l.find("Failed") != std::string::npos;
                }));
}

TEST_F(DraftsTest, RelativeWritableDirectoryKeepsTheGamesAcrossStarts) {
    // A relative name would be looked up among the assets: the games would read as missing.
    testing_support::TempWritableDir elsewhere;  // the current directory, apart from the assets
    // The current directory belongs to the whole process, so it is remembered here and put back
    // before the temporary directory goes out of scope.
    const auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(elsewhere.path());
    // The current directory is changed first, so that the relative name resolves under the
    // temporary directory.
    engine::FileUtils::shared().setWritablePath("player");
    GameState* game = openGame();
    game->fill(IVec2(0, 0), 5);
    store->saveGame(game);
    // The expected form is taken before the first restart, while this game is still at hand.
    const json saved = json(*game);
    for (int launch = 1; launch <= 2; ++launch) {
        SCOPED_TRACE(launch);
        restart();
        ASSERT_NE(store->loadDraftGame(), nullptr);
        EXPECT_EQ(json(*store->loadDraftGame()), saved);
        // Writing back what was read makes the second start depend on a file produced from loaded
        // data.
        store->saveGame(store->loadDraftGame());
    }
    // A write still pending when the directories are switched back could miss its place.
    records_test::settleWrites();
    EXPECT_TRUE(std::filesystem::exists(elsewhere.path() + "player/drafts"));
    std::filesystem::current_path(cwd);
    engine::FileUtils::shared().setWritablePath(dir.path());
}

TEST_F(DraftsTest, GameWithoutASelectionSurvivesTwoStarts) {
    // The game screen clears the selection to (-9, -9) while a hint runs, and it may be saved so.
    GameState* game = openGame();
    game->fill(IVec2(0, 0), 5);
    // (-9, -9) lies outside the board. Validation that insisted on a real cell would drop the game
    // at the next start.
    game->setSelectedCell(IVec2(-9, -9));
    store->saveGame(game);
    const json saved = json(*game);
    for (int launch = 1; launch <= 2; ++launch) {
        SCOPED_TRACE(launch);
        restart();
        GameState* read = store->loadDraftGame();
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->getSelectedCell(), IVec2(-9, -9));
        EXPECT_EQ(json(*read), saved);
        store->saveGame(read);
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("drafts.bad")));
    EXPECT_FALSE(logs.contains("Failed"));
}

TEST_F(DraftsTest, FileBytesAreTheEncodingOfTheJsonFormThroughChanges) {
    // The encoder reuses the records of unchanged games; every change must still reach the bytes.
    DraftsEncoder encoder;
    DraftGames drafts;
    // The plain msgpack form of the JSON is the reference. The lambda captures by reference, so
    // each call sees the drafts as they are at that step.
    auto check = [&](const char* step) {
        EXPECT_EQ(encoder.encode(drafts), msgpack::encode(json(drafts))) << step;
    };
    check("empty");
    // These references keep the games alive and editable even after the drafts let go of one.
    engine::RefPtr<GameState> a(openGame()), b(openGame()), c(openGame());
    drafts.classic = a;
    // All 20 days share one game, so a change to it must show up in every pair. Up to 15 pairs
    // would fit the one-byte array header.
    for (int i = 0; i < 20; ++i) drafts.daily[738000 + i] = b;  // 20 pairs: a 16-bit array header
    drafts.event[5] = c;
    check("filled");
    a->fill(IVec2(0, 0), 3);
    check("a wrong entry");
    a->fillNote(IVec2(7, 0), 2);
    check("a note");
    a->fillNote(IVec2(7, 0), 2);
    check("the note taken back, leaving an empty entry");
    // The fields are set directly, without a method that could announce the change, so the encoder
    // has to notice it from the values. 200 also no longer fits the one-byte integer form, which
    // ends at 127.
    b->elapsed = 12.25f;
    b->selectedCell = IVec2(-9, -9);
    b->mistakes = 200;
    b->date = 1600000000;
    check("counters");
    c->firstSection = true;
    // 70000 is above 65535 and needs a 32-bit integer, while -3 takes the negative form.
    c->hintPv = 70000;
    c->lifePv = -3;
    check("flags");
    // A game without a puzzle must still encode as its JSON form does, even though the earlier
    // record of the same game had one.
    c->puzzle = nullptr;
    check("no puzzle");
    drafts.classic = nullptr;
    check("no classic game");
}
