// The puzzle record: packed ids, difficulty names and the JSON form with its tolerant reader.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <vector>

#include "engine/engine.h"
#include "framework/Strings.h"
#include "model/Puzzle.h"
#include "tests/support/TestEnv.h"

namespace {

// Checks how a puzzle packs its id, reads its grids by cell and goes to JSON and back. The id
// carries group, difficulty and record number, while the JSON carries just the difficulty and the
// two grids, so a puzzle read back has id 0. The reader takes what it can from bad input and
// leaves the rest at its defaults. The form that reads into a reference makes a new puzzle unless
// the input is null.
class PuzzleTest : public testing_support::EngineTest {};

// Digits count up from first and wrap after 9, so neighbouring cells differ and a wrong index
// shows.
std::vector<int> sequence(int first) {
    std::vector<int> v(81);
    for (int i = 0; i < 81; ++i) v[i] = (first + i) % 10;
    return v;
}

TEST_F(PuzzleTest, IdPacksGroupDifficultyAndRecord) {
    // The id is group << 24 | difficulty << 16 | record: event 2, hard 2 and record 17 (0x11) give
    // 0x02020011.
    const struct {
        PuzzleGroup group;
        Difficulty difficulty;
        int index;
        int id;
    } cases[] = {
        {kGroupClassic, kEasy, 0, 0},
        {kGroupClassic, kExpert, 5, 0x030005},
        {kGroupDaily, kMedium, 0xFFFF, 0x0101FFFF},
        {kGroupEvent, kHard, 17, 0x02020011},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(getPuzzleId(c.group, c.difficulty, c.index), c.id);
        Puzzle p(c.id, c.difficulty, {}, {});
        EXPECT_EQ(getPuzzleIdx(&p), c.index);
    }
    // The record number is not masked: a larger one spills into the difficulty bits.
    EXPECT_EQ(getPuzzleId(kGroupClassic, kEasy, 0x10001), 0x10001);
}

TEST_F(PuzzleTest, AccessorsReadByCellIndex) {
    Puzzle p(1, kHard, sequence(0), sequence(3));
    EXPECT_EQ(p.getNumber(IVec2(2, 1)), 1);  // index 11
    EXPECT_EQ(p.getAnswer(IVec2(8, 8)), 3);  // index 80: (3 + 80) % 10
}

TEST_F(PuzzleTest, NameOfAnUnknownDifficultyIsEasy) {
    EXPECT_EQ(getName(kEasy), vantor::L_STR("Easy"));
    EXPECT_EQ(getName(kMedium), vantor::L_STR("Medium"));
    EXPECT_EQ(getName(kHard), vantor::L_STR("Hard"));
    EXPECT_EQ(getName(kExpert), vantor::L_STR("Expert"));
    EXPECT_EQ(getName(Difficulty(7)), vantor::L_STR("Easy"));
    EXPECT_EQ(getName(Difficulty(-1)), vantor::L_STR("Easy"));
}

TEST_F(PuzzleTest, JsonRoundTripDropsTheId) {
    // The id has 2 in its difficulty bits but the field is kMedium, so a "d" of 1 shows that the
    // field is what gets written.
    Puzzle original(0x0102002A, kMedium, sequence(1), sequence(4));
    nlohmann::json j = original;
    EXPECT_EQ(j.size(), 3u);
    EXPECT_FALSE(j.contains("id"));
    EXPECT_EQ(j["d"], 1);

    Puzzle back;
    from_json(j, back);
    EXPECT_EQ(back.id, 0);
    EXPECT_EQ(back.difficulty, kMedium);
    EXPECT_EQ(back.numbers, original.numbers);
    EXPECT_EQ(back.answers, original.answers);
}

TEST_F(PuzzleTest, ReaderSkipsBadKeysAndStopsArraysAtANonNumber) {
    const struct {
        const char* text;
        Difficulty difficulty;
        std::vector<int32_t> numbers;
        std::vector<int32_t> answers;
    } cases[] = {
        {"{}", kEasy, {}, {}},
        {"{\"d\": \"hard\", \"n\": [1, 2], \"a\": 5}", kEasy, {1, 2}, {}},
        {"{\"d\": 2, \"n\": [1, 2, \"x\", 4], \"a\": [3, null]}", kHard, {1, 2}, {3}},
        {"{\"d\": true, \"n\": {}, \"a\": [2.5]}", kEasy, {}, {2}},
        {"[1, 2]", kEasy, {}, {}},
    };
    for (const auto& c : cases) {
        Puzzle p;
        // In the third case "x" ends the array, so the 4 after it is lost. In the fourth, 2.5 is
        // cut to 2 and a difficulty of true is ignored.
        from_json(nlohmann::json::parse(c.text), p);
        EXPECT_EQ(p.difficulty, c.difficulty) << c.text;
        EXPECT_EQ(p.numbers, c.numbers) << c.text;
        EXPECT_EQ(p.answers, c.answers) << c.text;
    }
}

TEST_F(PuzzleTest, ReadingIntoAReferenceKeepsItOnNull) {
    engine::RefPtr<Puzzle> ref = engine::RefPtr<Puzzle>::adopt(new Puzzle(9, kExpert, {}, {}));
    Puzzle* old = ref.get();
    from_json(nlohmann::json(nullptr), ref);
    EXPECT_EQ(ref.get(), old);

    from_json(nlohmann::json::parse("{\"d\": 3}"), ref);
    ASSERT_TRUE(ref);
    // old is compared but not read, as ref may have freed that puzzle by now.
    EXPECT_NE(ref.get(), old);
    EXPECT_EQ(ref->id, 0);
    EXPECT_EQ(ref->difficulty, kExpert);
    // The one reference is held by ref itself; a second would keep the puzzle from being freed
    // with it.
    EXPECT_EQ(ref->getReferenceCount(), 1u);
}

}  // namespace
