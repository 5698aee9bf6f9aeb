// The game-state record: its keys, the round trip of a mid-game board, the tolerant reader, the
// refused records that would write outside the board, and opt_to.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "model/GameState.h"
#include "model/OptTo.h"
#include "tests/model/GameStateTestSupport.h"
#include "tests/support/TestEnv.h"

namespace {

using gs_test::answerAt;
using gs_test::emptyBoard;
using gs_test::makePuzzle;
using gs_test::makeState;
using nlohmann::json;

// A mid-game board: two entries (one wrong), notes with an empty entry, counters and flags set.
engine::RefPtr<GameState> midGame() {
    // Open cells are those whose column and row add up to a multiple of 3, among them (0, 0), (3,
    // 0), (0, 3) and (2, 1), which are used below.
    auto s = makeState(makePuzzle([](const IVec2& c) { return (c.x + c.y) % 3 == 0; }, kHard, 0x00020005));
    s->fill(IVec2(0, 0), 4);  // wrong (answer 1), clashes with the given 4 at (0, 1)
    s->fill(IVec2(3, 0), 4);  // correct
    s->fillNote(IVec2(0, 3), 2);
    s->fillNote(IVec2(0, 3), 7);
    // Toggling the same note twice removes the digit but leaves an empty entry for the cell, which
    // the record has to keep.
    s->fillNote(IVec2(2, 1), 5);
    s->fillNote(IVec2(2, 1), 5);
    // 61.5 has an exact binary form, so the float can be compared with the number in the record
    // without rounding.
    s->elapsed = 61.5f;
    s->date = 1700000000;
    s->event = 4;
    s->hintPv = 2;
    s->firstSection = true;
    s->tutorial = true;
    s->setSelectedCell(IVec2(6, 7));
    return s;
}

// The state read from a record into a fresh GameState.
engine::RefPtr<GameState> readBack(const json& j) {
    // The state starts empty, so whatever a test finds in it came from the record or is a default.
    auto s = engine::RefPtr<GameState>::adopt(new GameState());
    from_json(j, *s);
    return s;
}

// The smallest record a fresh state accepts: dropping either of these two keys makes the reader
// throw. The board is empty, so all 81 fill values are 0.
json puzzleAndFill() {
    auto s = emptyBoard();
    json j;
    to_json(j, *s);
    return json{{"puzzle", j["puzzle"]}, {"fill", j["fill"]}};
}

class GameStateRecord : public testing_support::EngineTest {};

TEST_F(GameStateRecord, WritesTheThirteenKeys) {
    auto s = midGame();
    json j = *s;
    // Together with the thirteen names checked below, the size rules out any further key, such as
    // one for the history or the tutorial flag.
    EXPECT_EQ(j.size(), 13u);
    for (const char* key : {"puzzle", "fill", "notes", "conflict", "elapsed", "mistakes", "date", "event", "lifePv",
                            "hintPv", "firstSection", "fillHalf", "selectedIndex"})
        EXPECT_TRUE(j.contains(key)) << key;
    EXPECT_FALSE(j["puzzle"].contains("id"));
    EXPECT_EQ(j["puzzle"]["d"], 2);
    EXPECT_EQ(j["fill"].size(), 81u);
    // Notes in IVec2 order (column first), an emptied entry kept as [].
    EXPECT_EQ(j["notes"], json::parse("[[[0, 3], [2, 7]], [[2, 1], []]]"));
    // The group holds the wrong 4 and the given 4 below it. The correct 4 entered later at (3, 0)
    // shares row 0 but does not join the group.
    EXPECT_EQ(j["conflict"], json::parse("[[[0, 0], [0, 1]]]"));
    EXPECT_TRUE(j["elapsed"].is_number_float());
    EXPECT_EQ(j["elapsed"], 61.5);
    EXPECT_EQ(j["mistakes"], 1);
    EXPECT_EQ(j["lifePv"], 1);
    EXPECT_EQ(j["date"], 1700000000);
    EXPECT_EQ(j["selectedIndex"], json::parse("[6, 7]"));
    EXPECT_EQ(j["firstSection"], true);
    EXPECT_EQ(j["fillHalf"], false);
}

TEST_F(GameStateRecord, RoundTripKeepsAllButTutorialAndHistory) {
    auto s = midGame();
    auto back = readBack(json(*s));
    // The id is not written, so it comes back as 0 whatever the puzzle had before.
    EXPECT_EQ(back->puzzle->id, 0);
    EXPECT_EQ(back->puzzle->difficulty, kHard);
    EXPECT_EQ(back->puzzle->numbers, s->puzzle->numbers);
    EXPECT_EQ(back->puzzle->answers, s->puzzle->answers);
    EXPECT_EQ(back->cells, s->cells);
    EXPECT_EQ(back->notes, s->notes);
    EXPECT_EQ(back->conflict, s->conflict);
    // usedNum has no key of its own and must be rebuilt from the cells. Equality also shows that
    // the rebuild leaves out the wrong 4 at (0, 0), as fill does.
    EXPECT_EQ(back->usedNum, s->usedNum);
    EXPECT_EQ(back->mistakes, s->mistakes);
    EXPECT_EQ(back->elapsed, s->elapsed);
    EXPECT_EQ(back->date, s->date);
    EXPECT_EQ(back->event, s->event);
    EXPECT_EQ(back->lifePv, s->lifePv);
    EXPECT_EQ(back->hintPv, s->hintPv);
    EXPECT_EQ(back->firstSection, s->firstSection);
    EXPECT_EQ(back->fillHalf, s->fillHalf);
    EXPECT_EQ(back->getSelectedCell(), s->getSelectedCell());
    // Not in the record: a restored tutorial game is no tutorial and has nothing to undo.
    EXPECT_FALSE(back->tutorial);
    EXPECT_TRUE(back->history.empty());
    auto cells = back->cells;
    // With an empty history undo must leave the restored cells as they are.
    back->undo();
    EXPECT_EQ(back->cells, cells);
    // Written again, it gives the same record.
    EXPECT_EQ(json(*back), json(*readBack(json(*back))));
    EXPECT_EQ(json(*back), json(*s));
}

TEST_F(GameStateRecord, PuzzleAndFillAloneGiveAFreshGame) {
    auto s = readBack(puzzleAndFill());
    EXPECT_TRUE(s->notes.empty());
    EXPECT_TRUE(s->conflict.empty());
    EXPECT_EQ(s->mistakes, 0);
    EXPECT_EQ(s->elapsed, 0.0f);
    EXPECT_EQ(s->getSelectedCell(), IVec2(0, 0));
    // The counts have their nine slots even for an empty board, so indexing by digit works
    // straight after reading.
    EXPECT_EQ(s->usedNum, std::vector<int32_t>(9, 0));
}

TEST_F(GameStateRecord, ReaderToleratesBadKeysOneByOne) {
    // Integers are cut toward zero (2.9 gives 2, -2.9 gives -2), and a number out of range, such
    // as 1e30, leaves the default. A boolean counts as 1 for mistakes but is ignored for date, and
    // the flags accept real booleans only, so 1 leaves firstSection false.
    const struct {
        const char* key;
        // JSON text that is parsed before use, so a string value needs its own escaped quotes.
        const char* value;
        std::function<void(const GameState&)> check;
    } cases[] = {
        {"elapsed", "30", [](const GameState& s) { EXPECT_EQ(s.elapsed, 30.0f); }},
        {"elapsed", "\"x\"", [](const GameState& s) { EXPECT_EQ(s.elapsed, 0.0f); }},
        {"mistakes", "2.9", [](const GameState& s) { EXPECT_EQ(s.mistakes, 2); }},
        {"mistakes", "-2.9", [](const GameState& s) { EXPECT_EQ(s.mistakes, -2); }},
        {"mistakes", "true", [](const GameState& s) { EXPECT_EQ(s.mistakes, 1); }},
        {"mistakes", "1e30", [](const GameState& s) { EXPECT_EQ(s.mistakes, 0); }},
        {"hintPv", "[1]", [](const GameState& s) { EXPECT_EQ(s.hintPv, 0); }},
        {"lifePv", "4", [](const GameState& s) { EXPECT_EQ(s.lifePv, 4); }},
        {"event", "7.5", [](const GameState& s) { EXPECT_EQ(s.event, 7); }},
        {"date", "true", [](const GameState& s) { EXPECT_EQ(s.date, 0); }},
        {"date", "4102444800", [](const GameState& s) { EXPECT_EQ(s.date, 4102444800LL); }},
        {"firstSection", "1", [](const GameState& s) { EXPECT_FALSE(s.firstSection); }},
        {"fillHalf", "true", [](const GameState& s) { EXPECT_TRUE(s.fillHalf); }},
        {"notes", "[[[0, 1], [2, 7]], \"x\", [[1, 1], [3]]]",
         [](const GameState& s) {
             // Reading stops at the first bad entry: the one before it is kept, and the
             // well-formed entry for (1, 1) after it is dropped.
             EXPECT_EQ(s.notes.size(), 1u);
             EXPECT_EQ(s.getNotes(IVec2(0, 1)), (DigitSet{2, 7}));
         }},
        {"notes", "[[[0, 1], [2]], [[1, 1], [3, \"a\"]], [[2, 2], [4]]]",
         [](const GameState& s) { EXPECT_EQ(s.notes.size(), 1u); }},
        {"notes", "{}", [](const GameState& s) { EXPECT_TRUE(s.notes.empty()); }},
        {"conflict", "[[[1, 0], [4, 0]], [[2, 2], \"y\"], [[3, 3]]]",
         [](const GameState& s) {
             // Groups follow the same rule: the second one holds a string, so neither it nor the
             // valid third group is stored.
             ASSERT_EQ(s.conflict.size(), 1u);
             EXPECT_EQ(s.conflict[0], (std::set<IVec2>{IVec2(1, 0), IVec2(4, 0)}));
         }},
        {"selectedIndex", "[3, 4]", [](const GameState& s) { EXPECT_EQ(s.getSelectedCell(), IVec2(3, 4)); }},
        {"selectedIndex", "[3, \"b\"]", [](const GameState& s) { EXPECT_EQ(s.getSelectedCell(), IVec2(3, 0)); }},
        {"selectedIndex", "\"a\"", [](const GameState& s) { EXPECT_EQ(s.getSelectedCell(), IVec2(0, 0)); }},
    };
    for (const auto& c : cases) {
        json j = puzzleAndFill();
        j["mistakes"] = 0;
        // Set last, so a case about mistakes replaces the 0 written just above.
        j[c.key] = json::parse(c.value);
        SCOPED_TRACE(std::string(c.key) + ": " + c.value);
        auto s = readBack(j);
        c.check(*s);
        // The other keys are read all the same.
        EXPECT_EQ(s->cells.size(), 81u);
    }
}

TEST_F(GameStateRecord, NullPuzzleOrBadFillKeepWhatTheStateHeld) {
    auto s = midGame();
    Puzzle* before = s->puzzle.get();
    auto cells = s->cells;
    // Saved from the same state, so the three keys changed below are the only differences between
    // the record and what the state holds.
    json j = *s;
    j["puzzle"] = nullptr;
    j["fill"] = "full";
    j["hintPv"] = 9;
    // A null puzzle is accepted here because the state already has one; the same null makes the
    // reader throw on a fresh state, as the next test shows. hintPv proves that the remaining keys
    // are still applied.
    from_json(j, *s);
    EXPECT_EQ(s->puzzle.get(), before);
    EXPECT_EQ(s->cells, cells);
    EXPECT_EQ(s->hintPv, 9);
}

TEST_F(GameStateRecord, RefusesRecordsThatWouldWriteOffTheBoard) {
    // Each entry spoils one thing in a record that is otherwise valid, so the exception can only
    // come from that change. Values one step outside the range, such as a note of 0 or 10 or a
    // fill of 80 or 82 cells, pin both ends of the limits.
    const struct {
        const char* what;
        std::function<void(json&)> damage;
    } cases[] = {
        {"fill of 80", [](json& j) { j["fill"].erase(80); }},
        {"fill of 82", [](json& j) { j["fill"].push_back(0); }},
        {"fill value 10", [](json& j) { j["fill"][5] = 10; }},
        {"fill value -1", [](json& j) { j["fill"][5] = -1; }},
        {"fill cut by a string", [](json& j) { j["fill"][40] = "x"; }},
        {"note cell x 9", [](json& j) { j["notes"] = json::parse("[[[9, 0], [1]]]"); }},
        {"note cell y -1", [](json& j) { j["notes"] = json::parse("[[[0, -1], [1]]]"); }},
        {"note 0", [](json& j) { j["notes"] = json::parse("[[[0, 0], [0]]]"); }},
        {"note 10", [](json& j) { j["notes"] = json::parse("[[[0, 0], [10]]]"); }},
        {"conflict cell", [](json& j) { j["conflict"] = json::parse("[[[0, 9]]]"); }},
        {"no puzzle", [](json& j) { j.erase("puzzle"); }},
        {"null puzzle", [](json& j) { j["puzzle"] = nullptr; }},
        {"puzzle of 80 givens", [](json& j) { j["puzzle"]["n"].erase(0); }},
        {"puzzle answer 255", [](json& j) { j["puzzle"]["a"][3] = 255; }},
        {"no fill", [](json& j) { j.erase("fill"); }},
        {"not an object", [](json& j) { j = json::array(); }},
    };
    for (const auto& c : cases) {
        // The temporary state lives until the end of this statement, so the conversion is finished
        // before it is released.
        json j = *midGame();
        c.damage(j);
        // A default-constructed state has no puzzle and no cells, so even a partial write before
        // the exception would show in the checks below.
        auto s = engine::RefPtr<GameState>::adopt(new GameState());
        EXPECT_THROW(from_json(j, *s), json::exception) << c.what;
        // Nothing reached the state.
        EXPECT_FALSE(s->puzzle) << c.what;
        EXPECT_TRUE(s->cells.empty()) << c.what;
        EXPECT_TRUE(s->notes.empty()) << c.what;
        EXPECT_TRUE(s->conflict.empty()) << c.what;
        EXPECT_EQ(s->getSelectedCell(), IVec2(0, 0)) << c.what;
    }
}

TEST_F(GameStateRecord, SelectionOffTheBoardIsReadAsNoSelection) {
    // The game screen clears the selection to (-9, -9) during a hint; nothing is written through
    // the selection, so the record is read whole and the selection stays as it was saved.
    for (const char* selected : {"[-9, -9]", "[9, 9]", "[-1, 0]", "[0, 2147483647]"}) {
        // The last pair uses the largest 32-bit int, which still converts, so it must come back
        // unchanged and not as a default.
        SCOPED_TRACE(selected);
        auto played = midGame();
        json j = *played;
        j["selectedIndex"] = json::parse(selected);
        auto s = engine::RefPtr<GameState>::adopt(new GameState());
        ASSERT_NO_THROW(from_json(j, *s));
        EXPECT_EQ(json(s->getSelectedCell()), json::parse(selected));
        EXPECT_EQ(s->cells, played->cells);
        // Comparing whole records shows that the selection is neither clamped nor reset, and that
        // no other key is affected by it.
        EXPECT_EQ(json(*s), j);
    }
}

TEST_F(GameStateRecord, RefusedRecordLeavesAPlayedStateAlone) {
    auto s = midGame();
    json before = *s;
    json bad = before;
    // A valid change from 1 to 0 placed beside the bad note: if the reader stored keys one by one
    // before checking them all, this value would have reached the state and the comparison below
    // would fail.
    bad["mistakes"] = 0;
    bad["notes"] = json::parse("[[[0, 0], [12]]]");
    EXPECT_THROW(bad.get_to(*s), json::exception);
    EXPECT_EQ(json(*s), before);
}

TEST(OptTo, StoresOnlyValuesThatConvert) {
    json j = json::parse(R"({"i": 3.7, "s": "txt", "b": true, "big": 1e40, "arr": [1, 2]})");
    // Starts at a value that the record does not hold, so a successful read is visible.
    int i = -1;
    opt_to(j, "i", i);
    EXPECT_EQ(i, 3);
    // A string, a missing key and a number too large for an int each leave the 3 from the first
    // read in place.
    opt_to(j, "s", i);
    opt_to(j, "missing", i);
    opt_to(j, "big", i);
    EXPECT_EQ(i, 3);
    std::string s = "keep";
    // No conversion from number to text takes place: the target keeps its old string.
    opt_to(j, "i", s);
    EXPECT_EQ(s, "keep");
    opt_to(j, "s", s);
    EXPECT_EQ(s, "txt");
    bool b = false;
    // A number is not taken as a boolean either, not even a nonzero one.
    opt_to(j, "i", b);
    EXPECT_FALSE(b);
    opt_to(j, "b", b);
    EXPECT_TRUE(b);
    std::vector<int> v;
    opt_to(j, "arr", v);
    EXPECT_EQ(v, (std::vector<int>{1, 2}));
    // Looking up a key in something that is not an object is no error; the target just keeps its
    // value.
    opt_to(json::array({1}), "i", i);
    EXPECT_EQ(i, 3);
}

TEST(OptTo, CellReadsColumnThenRow) {
    // Columns are stored before rows are read, so a bad row leaves a half-updated cell: [4, "y"]
    // gives (4, 8). A bad column stops the read, which is why the valid 1 in ["x", 1] is not
    // taken.
    const struct {
        const char* text;
        IVec2 expected;
    } cases[] = {
        {R"({"c": [4, 5]})", IVec2(4, 5)},
        {R"({"c": [4.9, 5]})", IVec2(4, 5)},
        {R"({"c": [4, "y"]})", IVec2(4, 8)},  // the column is kept
        {R"({"c": ["x", 1]})", IVec2(7, 8)},
        {R"({"c": [4]})", IVec2(4, 8)},
        {R"({"c": 3})", IVec2(7, 8)},
        {R"({"d": [1, 1]})", IVec2(7, 8)},
        {R"([[1, 1]])", IVec2(7, 8)},
    };
    for (const auto& c : cases) {
        // Neither 7 nor 8 occurs in the texts above, so each coordinate shows whether it was read
        // or kept.
        IVec2 out(7, 8);
        opt_to<IVec2>(json::parse(c.text), "c", out);
        EXPECT_EQ(out, c.expected) << c.text;
    }
}

}  // namespace
