// The event table, event states and countdowns, the transitions, the current event and "events".
#include "daily_events/EventStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "model/Settings.h"
#include "tests/model/RecordsTestSupport.h"

using nlohmann::json;

namespace {

// The test clock starts at this moment, so expected times are written as kT0 plus the seconds
// advanced since.
const int64_t kT0 = 1700000000;  // seconds

// Tests move events through the store while a test clock stands still or is advanced by hand, then
// check three places: the events' getters, the "events" file and the analytics calls. Because time
// doesn't pass by itself, countdowns can be compared exactly.
class EventStoreTest : public records_test::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        Settings::set(Settings::kFirstLaunchTime, int(kT0));
        eventStore = EventStore::shared();
        // The store is one shared object, so progress from an earlier test would still be in
        // memory. Reloading replaces it with what this test's directory holds.
        eventStore->reloadForTesting();
        auto open = [](int, int i) { return i % 3 == 0; };
        // Writes event levels for the four difficulties, since an event's current game needs a
        // puzzle of its level's difficulty.
        for (int d = 0; d < 4; ++d) records_test::writeLevelFile(dir.path(), kGroupEvent, Difficulty(d), 2, open);
    }
    // Stands for a new launch of the app. Writes still under way must reach the disk first, or the
    // reload would read an older file. Event pointers taken before the call stay usable and show
    // the reloaded progress.
    void restartEvents() {
        records_test::settleWrites();
        eventStore->reloadForTesting();
    }
    SudokuEvent* event(int id) { return eventStore->getEventById(id); }
    // Gives a null value when there is no file. Tests use this to prove that something was or
    // wasn't saved: they remove the file, act and look again.
    json eventsFile() { return records_test::readFile(dir.file("events")); }
    // Takes an event through all its states without a single win, so it ends as expired. The clock
    // isn't advanced, so the three times are equal.
    void endEvent(int id) {
        eventStore->announceEvent(event(id));
        eventStore->startEvent(event(id));
        eventStore->expireEvent(event(id));
    }

    // The clock counts in milliseconds while the store's times are in seconds, hence the factor.
    // As a member it exists before SetUp runs, so the store sees test time from its first read.
    engine::TestClock clock{kT0 * 1000};
    EventStore* eventStore = nullptr;
};

}  // namespace

TEST_F(EventStoreTest, BuiltInTable) {
    const auto& table = eventStore->getEvents();
    ASSERT_EQ(table.size(), 5u);
    const int sizes[5][2] = {{2, 2}, {3, 3}, {4, 4}, {3, 3}, {4, 4}};
    for (int i = 0; i < 5; ++i) {
        SudokuEvent* e = table[i].get();
        EXPECT_EQ(e->id, i + 1);
        EXPECT_EQ(e->size, IVec2(sizes[i][0], sizes[i][1]));
        // The three skill lists need one difficulty for each level, and the number of levels is
        // the number of pieces: 2 x 2 gives 4 and 3 x 3 gives 9. A shorter list would leave the
        // last levels without a difficulty.
        EXPECT_EQ(int(e->beginner.size()), e->getLevelCount());
        EXPECT_EQ(int(e->medium.size()), e->getLevelCount());
        EXPECT_EQ(int(e->pro.size()), e->getLevelCount());
        EXPECT_EQ(e->popLabels.size(), 3u);
        EXPECT_EQ(e->popIcons.size(), 3u);
        EXPECT_EQ(e->pushLabels.size(), 2u);
        EXPECT_EQ(e->wait, 0);
        // Both times are in minutes: 60 is one hour of announcement and 10080 is seven days, which
        // the countdowns below give as 3600 and 604800 seconds.
        EXPECT_EQ(e->announce, 60);
        EXPECT_EQ(e->duration, 10080);
    }
    EXPECT_EQ(event(1)->name, "Breakfast");
    EXPECT_EQ(event(5)->name, "It's New York!");
    EXPECT_EQ(event(2)->pushTitle, "#Happy Brunch#🥞🍟🥤");
    EXPECT_EQ(event(1)->icon, "event_1/event_img_popup_1.png");
    EXPECT_EQ(event(3)->popIcons[2], "event_3/event_img_popup_2.png");
    EXPECT_EQ(event(4)->pic, "res/events/Pairs.png");
    EXPECT_EQ(event(1)->popLabels[0], "\"A good sudoku solver must be a good cook.\" - Mr. Quillo.");
    EXPECT_EQ(event(3)->popLabels[2], "See you again! Let’s keep playing Suodoku!");
    EXPECT_EQ(event(1)->pushLabels[0], "Event is now on. 😆Come & play with us!😆");
    EXPECT_EQ(event(3)->pushLabels[1], "Event ends soon.😆Hurry up! Come play with us!😆");
    EXPECT_EQ(event(4)->pro, event(2)->pro);
    EXPECT_EQ(event(5)->beginner, event(3)->beginner);
    EXPECT_EQ(event(1)->beginner, (std::vector<Difficulty>{kEasy, kEasy, kMedium, kHard}));
    EXPECT_EQ(eventStore->getEventById(6), nullptr);
    // The event's id sits above the low 16 bits and the second argument within them: 3 * 0x10000 +
    // 2 = 0x30002. Ids of different events therefore can't collide while the second number stays
    // below 0x10000.
    EXPECT_EQ(getNotificationId(event(3), 2), 0x30002);
    EXPECT_EQ(getNotificationId(event(1), 1), 0x10001);
}

TEST_F(EventStoreTest, EventWithoutProgress) {
    SudokuEvent* e = event(2);
    EXPECT_EQ(e->getState(), SudokuEvent::kNotAnnounced);
    EXPECT_EQ(e->getAnnounceCD(), 0);
    EXPECT_EQ(e->getDurationCD(), 0);
    EXPECT_EQ(e->getFinishCount(), 0);
    EXPECT_FALSE(e->isDone());
    EXPECT_EQ(e->getEndTime(), 0);
    // Checked last on purpose: none of the getters above may have created an entry, so asking
    // about an event leaves no trace in the saved data.
    EXPECT_EQ(eventStore->getSavedData(e), nullptr);
}

TEST_F(EventStoreTest, LifeOfAnEvent) {
    SudokuEvent* e = event(1);
    EXPECT_EQ(eventStore->getCurrentEvent(), e);
    EXPECT_TRUE(e->isReadyToAnnounce());
    eventStore->announceEvent(e);
    EXPECT_EQ(e->getState(), SudokuEvent::kAnnounced);
    EXPECT_EQ(e->getAnnounceCD(), 3600);
    // One second past the hour gives -1: the countdown goes on below zero and isn't held at 0. The
    // event also stays announced until it is started explicitly.
    clock.advanceSeconds(3601);
    EXPECT_EQ(e->getAnnounceCD(), -1);
    eventStore->startEvent(e);
    EXPECT_EQ(e->getState(), SudokuEvent::kRunning);
    EXPECT_EQ(e->getDurationCD(), 604800);
    // The file stores pairs of an id and its entry. The start time is 3601 seconds after the
    // announcement, and times not reached yet are 0.
    EXPECT_EQ(eventsFile(), json::parse(R"({"events": [[1, {"announce": 1700000000, "end": 0, "finish": 0,
                                            "start": 1700003601}]]})"));

    // Four won levels finish it; the duration is in whole minutes.
    clock.advanceSeconds(3599);
    for (int i = 0; i < 4; ++i) eventStore->addEventFinishCount(1);
    EXPECT_EQ(e->getState(), SudokuEvent::kFinished);
    EXPECT_TRUE(e->isDone());
    EXPECT_EQ(e->getEndTime(), kT0 + 7200);
    EXPECT_EQ(e->getCurrentGame(), nullptr);
    EXPECT_EQ(events(), (std::vector<std::string>{"Event_show {\"id\":1}", "Event_begin {\"id\":1}",
                                                  "Event_finish {\"duration\":59,\"id\":1}"}));

    // The next event is current at once (wait 0).
    EXPECT_EQ(eventStore->getCurrentEvent(), event(2));
    EXPECT_EQ(eventStore->getLastEventTime(), kT0 + 7200);
    ASSERT_EQ(eventStore->getEndEvents().size(), 1u);

    // Expiring a finished event changes nothing but still saves.
    records_test::settleWrites();
    std::filesystem::remove(dir.file("events"));
    eventStore->expireEvent(e);
    EXPECT_EQ(e->getState(), SudokuEvent::kFinished);
    EXPECT_EQ(eventsFile()["events"].size(), 1u);
}

TEST_F(EventStoreTest, WinningPastTheLastLevelKeepsEveryEventsProgress) {
    // Win the last level, then a game of the same event again (a restart from the new-game
    // menu): five wins of four levels. The event has ended; it is no damaged file.
    SudokuEvent* first = event(1);
    eventStore->announceEvent(first);
    eventStore->startEvent(first);
    // One win more than there are levels: 5 for event 1. The count isn't cut to 4, and it must
    // read back from the file as it was.
    for (int i = 0; i < first->getLevelCount() + 1; ++i) eventStore->addEventFinishCount(1);
    eventStore->announceEvent(event(2));
    eventStore->startEvent(event(2));
    eventStore->addEventFinishCount(2);
    // Taken as the reference for both launches. The second round shows that loading the file once
    // didn't rewrite it as something that reads differently the next time.
    const json saved = eventsFile();
    for (int launch = 1; launch <= 2; ++launch) {
        SCOPED_TRACE(launch);
        logs.clear();
        restartEvents();
        EXPECT_EQ(first->getFinishCount(), first->getLevelCount() + 1);
        EXPECT_TRUE(first->isDone());
        // The clock never moved in this test, so the end time is still kT0; it must survive the
        // reload together with the count.
        EXPECT_EQ(first->getEndTime(), kT0);
        EXPECT_EQ(first->getState(), SudokuEvent::kExpired);
        EXPECT_EQ(event(2)->getState(), SudokuEvent::kRunning);
        EXPECT_EQ(event(2)->getFinishCount(), 1);
        EXPECT_FALSE(logs.contains("Failed"));
        EXPECT_FALSE(std::filesystem::exists(dir.file("events.bad")));
        EXPECT_EQ(eventsFile(), saved);
    }
}

TEST_F(EventStoreTest, RepeatedTransitionsKeepTheirFirstTime) {
    SudokuEvent* e = event(1);
    eventStore->announceEvent(e);
    clock.advanceSeconds(100);
    // Forgets the calls made by the first announcement, so any event found below must come from
    // the repeated one.
    java->clear();
    records_test::settleWrites();
    std::filesystem::remove(dir.file("events"));
    eventStore->announceEvent(e);
    // A hundred seconds have passed, yet the first time stays. Otherwise each repeated call would
    // lengthen the announcement.
    EXPECT_EQ(e->getAnnouceTime(), kT0);
    EXPECT_TRUE(events().empty());
    EXPECT_TRUE(eventsFile().is_object());  // saved all the same
}

TEST_F(EventStoreTest, ExpiryDropsTheGameInProgress) {
    SudokuEvent* e = event(1);
    eventStore->announceEvent(e);
    eventStore->startEvent(e);
    GameState* game = records_test::makeGame([](int i) { return i < 9; });
    // The event's id in the game is what ties it to event 1; with it the event finds the saved
    // game as its own draft.
    game->event = 1;
    store->saveGame(game);
    EXPECT_TRUE(e->hasGameDraft());
    EXPECT_EQ(e->getCurrentGame(), game);
    // The draft has to go with the deadline, or the ended event would still offer its game to be
    // continued.
    eventStore->expireEvent(e);
    EXPECT_EQ(e->getState(), SudokuEvent::kExpired);
    EXPECT_FALSE(e->hasGameDraft());
    EXPECT_EQ(events().back(), "Event_timeout {\"id\":1}");
}

TEST_F(EventStoreTest, CurrentEventFollowsTheTableOrder) {
    endEvent(1);
    endEvent(2);
    EXPECT_EQ(eventStore->getCurrentEvent(), event(3));
    endEvent(3);
    endEvent(4);
    endEvent(5);
    // With all five events ended there is no current one, so callers must be ready for null.
    EXPECT_EQ(eventStore->getCurrentEvent(), nullptr);
    EXPECT_EQ(eventStore->getEndEvents().size(), 5u);
    // An id outside the table is ignored and nothing is saved.
    records_test::settleWrites();
    std::filesystem::remove(dir.file("events"));
    // The table's ids end at 5.
    eventStore->addEventFinishCount(9);
    EXPECT_TRUE(eventsFile().is_null());
}

TEST_F(EventStoreTest, LevelListFollowsTheSkillLevel) {
    struct Case {
        UserSkillLevel skill;
        Difficulty first;
    };
    // Event 2's first level: beginner Easy, medium Medium, pro Medium.
    for (const Case& c : {Case{kSkillNone, kEasy}, Case{kSkillBeginner, kEasy}, Case{kSkillMedium, kMedium},
                          Case{kSkillPro, kMedium}}) {
        Settings::setUserSkillLevel(c.skill);
        // The first case needs a setting that is absent and not one that stores a value for none,
        // so the key just written is removed again. An absent skill level must select the beginner
        // list.
        if (c.skill == kSkillNone) engine::KeyValueStore::shared().deleteValueForKey(Settings::kUserSkillLevel);
        GameState* game = event(2)->getCurrentGame();
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->event, 2);
        EXPECT_EQ(game->puzzle->difficulty, c.first) << c.skill;
    }
    // Pro's level 6 of event 2 is Expert.
    Settings::setUserSkillLevel(kSkillPro);
    // Five wins move event 2 on to its sixth level, index 5 in the list, and leave it unfinished,
    // as it has nine. The events file isn't touched by the skill setting: the list is chosen when
    // the game is asked for.
    for (int i = 0; i < 5; ++i) eventStore->addEventFinishCount(2);
    EXPECT_EQ(event(2)->getCurrentGame()->puzzle->difficulty, kExpert);
}

TEST_F(EventStoreTest, TimesAfterTheClockArePulledBack) {
    SudokuEvent* e = event(1);
    eventStore->announceEvent(e);
    clock.advanceSeconds(7200);
    eventStore->startEvent(e);
    restartEvents();
    // The device clock is set back by a day.
    clock.setMillis((kT0 - 86400) * 1000);
    // Removed so that the check at the end reads a new file: the corrected times must be saved
    // too, not just returned.
    std::filesystem::remove(dir.file("events"));
    EXPECT_EQ(e->getStartTime(), kT0 - 86400);
    EXPECT_EQ(e->getAnnouceTime(), kT0 - 86400);
    EXPECT_EQ(e->getDurationCD(), 604800);
    EXPECT_EQ(eventsFile()["events"][0][1]["start"], kT0 - 86400);
}

TEST_F(EventStoreTest, SavedProgressReadsBackAndDamagedFilesAreSetAside) {
    endEvent(1);
    eventStore->announceEvent(event(2));
    restartEvents();
    EXPECT_EQ(event(1)->getState(), SudokuEvent::kExpired);
    EXPECT_EQ(event(2)->getState(), SudokuEvent::kAnnounced);

    // For each damaged file, what survives: the loader keeps the entries it read before the fault,
    // so the two fields tell how far it came.
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool firstKept;  // event 1's entry, read before the fault, survives
        int secondState;
    };
    // An announcement time other than 0 with no start and no end reads as announced, which makes
    // it easy to see whether this entry was kept.
    json entry = {{"announce", 5}, {"end", 0}, {"finish", 0}, {"start", 0}};
    // A complete and valid document followed by one more byte. Decoding the front part isn't
    // enough; the whole file has to be used up.
    auto trailing = msgpack::encode(json{{"events", json::array()}});
    trailing.push_back(0);
    // Puts a sound entry for event 1 in front of the given one, so a case can show that a fault in
    // the second pair doesn't cost the first.
    auto withSecond = [&](const json& second) {
        return msgpack::encode(json{{"events", json::array({json::array({1, entry}), second})}});
    };
    // The byte 0xC1 is never used in MessagePack, so the first case fails at once. The malformed
    // pair has an id but no entry after it.
    const Case cases[] = {
        {"garbage", {0xC1}, false, SudokuEvent::kNotAnnounced},
        {"bytes left over", trailing, false, SudokuEvent::kNotAnnounced},
        {"an array", msgpack::encode(json::array()), false, SudokuEvent::kNotAnnounced},
        {"a malformed pair", withSecond(json::array({2})), true, SudokuEvent::kNotAnnounced},
        // A negative count cannot be a level: it reads as none won, and the entry's times stay.
        {"negative level count", withSecond(json::array({2, {{"announce", 5}, {"finish", -1}}})), true,
         SudokuEvent::kAnnounced},
    };
    for (const auto& c : cases) {
        logs.clear();
        // Files set aside in the previous round are cleared away, so each round's file is again
        // expected under the first name.
        for (const char* aside : {"events.bad", "events.bad.2"}) std::filesystem::remove(dir.file(aside));
        records_test::writeFile(dir.file("events"), c.bytes);
        restartEvents();
        EXPECT_TRUE(logs.contains("Failed to load events")) << c.what;
        EXPECT_TRUE(logs.contains("Failed to parse draft game")) << c.what;
        EXPECT_EQ(event(2)->getState(), c.secondState) << c.what;
        EXPECT_EQ(event(1)->getState() == SudokuEvent::kAnnounced, c.firstKept) << c.what;
        ASSERT_TRUE(std::filesystem::exists(dir.file("events.bad"))) << c.what;
        // The copy must match byte for byte, as it is all that remains of the original once the
        // store saves again.
        EXPECT_EQ(engine::FileUtils::shared().getDataFromFile(dir.file("events.bad")).bytes(), c.bytes) << c.what;
        // What was read is what the next start reads too.
        restartEvents();
        EXPECT_EQ(event(2)->getState(), c.secondState) << c.what;
        EXPECT_EQ(event(1)->getState() == SudokuEvent::kAnnounced, c.firstKept) << c.what;
        EXPECT_EQ(event(2)->getFinishCount(), 0) << c.what;
    }
    // A key of the wrong type keeps its default; the others are read.
    records_test::writeFile(dir.file("events"),
                            msgpack::encode(json{{"events", json::array({json::array(
                                                                {1, {{"announce", "soon"}, {"start", 9}}})})}}));
    // The text in "announce" can't be a time, so that field stays 0 while "start" is read as 9.
    // Without an announcement time the event counts as not announced, even though it has a start.
    restartEvents();
    EXPECT_EQ(event(1)->getStartTime(), 9);
    EXPECT_EQ(event(1)->getState(), SudokuEvent::kNotAnnounced);
}

TEST_F(EventStoreTest, CountdownsFromExtremeSavedTimesStayInRange) {
    // Saved times near the ends of the 64-bit range: the countdowns are formed without overflow
    // and held to the int range.
    struct Case {
        const char* what;
        int64_t announce, start;
        int announceCD, durationCD;
    };
    const int64_t lowest = std::numeric_limits<int64_t>::min();
    // A countdown is the saved time plus the length of its phase, less the clock. For kT0 - 60
    // that is 3600 - 60 = 3540 and 604800 - 60 = 604740. From the lowest 64-bit value, taking the
    // clock away would pass the end of the range, so the result is held at the lowest int.
    const Case cases[] = {
        {"lowest times", lowest, lowest, std::numeric_limits<int>::min(), std::numeric_limits<int>::min()},
        {"just above the lowest", lowest + 5, lowest + 5, std::numeric_limits<int>::min(),
         std::numeric_limits<int>::min()},
        {"ordinary times", kT0 - 60, kT0 - 60, 3600 - 60, 604800 - 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        records_test::writeFile(
            dir.file("events"),
            msgpack::encode(json{{"events", json::array({json::array(
                                                {1, {{"announce", c.announce}, {"start", c.start}}})})}}));
        restartEvents();
        EXPECT_EQ(event(1)->getAnnounceCD(), c.announceCD);
        EXPECT_EQ(event(1)->getDurationCD(), c.durationCD);
        (void)event(1)->isReadyToAnnounce();  // its sum must not overflow either (sanitized build)
    }
}
