// Level files: record offsets, unsigned bytes, the four loaders, the sequence counter, and the
// null result (with the file name logged) for a missing or empty file or a record past its end.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "model/PuzzleLoader.h"
#include "model/Settings.h"
#include "tests/support/TestEnv.h"

namespace {

// The given of cell k of record i, and its answer, in the files these tests write.
int givenByte(int i, int k) { return (i * 7 + k) % 10; }
// Answers stay within 1 to 9 and givens within 0 to 9, so an unaltered record passes the loaders'
// range check. Answers repeat every third record, as 3 * 3 is a multiple of 9, but the givens
// differ among the first ten records and so tell them apart.
int answerByte(int i, int k) { return 1 + (i * 3 + k) % 9; }

// A level file of n records, announcing `announced` records (n when negative).
std::string levelBytes(int n, int announced = -1) {
    if (announced < 0) announced = n;
    std::string bytes;
    // The count is stored low byte first: 5 becomes 05 00 00 00.
    for (int b = 0; b < 4; ++b) bytes.push_back(char(uint32_t(announced) >> (8 * b) & 0xFF));
    for (int i = 0; i < n; ++i) {
        for (int k = 0; k < 81; ++k) bytes.push_back(char(givenByte(i, k)));
        for (int k = 0; k < 81; ++k) bytes.push_back(char(answerByte(i, k)));
    }
    return bytes;
}

// Gives each test its own levels directory and points the shared file lookup at it, so that the
// loaders' relative names resolve to files the test wrote.
class PuzzleLoaderTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        // The search paths belong to a shared object that outlives the test, so they are kept here
        // and put back in TearDown.
        saved_ = engine::FileUtils::shared().getSearchPaths();
        engine::FileUtils::shared().setSearchPaths({dir.path()});
        std::filesystem::create_directories(dir.file("levels"));
    }
    void TearDown() override {
        engine::FileUtils::shared().setSearchPaths(saved_);
        EngineTest::TearDown();
    }
    void writeLevel(const std::string& name, const std::string& bytes) {
        ASSERT_TRUE(engine::FileUtils::shared().writeStringToFile(bytes, dir.file("levels/" + name)));
    }
    // Compares a puzzle cell by cell with the byte formulas for record i. The ASSERT lines require
    // a void function and end only this helper, not the calling test.
    static void expectRecord(const Puzzle* p, int i) {
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(p->numbers.size(), 81u);
        ASSERT_EQ(p->answers.size(), 81u);
        for (int k = 0; k < 81; ++k) {
            EXPECT_EQ(p->numbers[k], givenByte(i, k)) << "record " << i << " cell " << k;
            EXPECT_EQ(p->answers[k], answerByte(i, k)) << "record " << i << " cell " << k;
        }
    }

private:
    std::vector<std::string> saved_;
};

// A difficulty out of range falls back to the easy name within its group, whereas an unknown group
// gives an empty name.
TEST_F(PuzzleLoaderTest, FileNamesFollowGroupAndDifficulty) {
    const struct {
        PuzzleGroup group;
        Difficulty difficulty;
        const char* name;
    } cases[] = {
        {kGroupClassic, kEasy, "levels/easy.dat"},
        {kGroupClassic, kExpert, "levels/expert.dat"},
        {kGroupDaily, kMedium, "levels/daily_medium.dat"},
        {kGroupEvent, kHard, "levels/event_hard.dat"},
        {kGroupDaily, Difficulty(7), "levels/daily_easy.dat"},
        {PuzzleGroup(3), kEasy, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(getPuzzleFileName(c.group, c.difficulty), c.name);
    writeLevel("hard.dat", levelBytes(1));
    EXPECT_EQ(getPuzzleFile(kGroupClassic, kHard), dir.file("levels/hard.dat"));
    EXPECT_EQ(getPuzzleFile(PuzzleGroup(5), kHard), "");
}

TEST_F(PuzzleLoaderTest, RecordsLieAt4Plus162TimesTheirNumber) {
    std::string bytes = levelBytes(3);
    std::istringstream in(bytes);
    // Record 0 at offset 4, record 1 at 166; the last answer of record i at 4 + 162 i + 161.
    EXPECT_EQ(uint8_t(bytes[4]), givenByte(0, 0));
    EXPECT_EQ(uint8_t(bytes[166]), givenByte(1, 0));
    // A record is 81 givens followed by 81 answers, so its last answer is 161 bytes after its
    // start; for record 2 that is byte 4 + 324 + 161 = 489.
    EXPECT_EQ(uint8_t(bytes[4 + 162 * 2 + 161]), answerByte(2, 80));
    for (int i = 0; i < 3; ++i) {
        // The id alone selects the record and sets the difficulty: the low bits hold the record
        // number and the 3 above them reads as kExpert. The caller does not reposition the stream
        // between reads.
        Puzzle* p = readPuzzle(in, 0x02030000 | i);
        expectRecord(p, i);
        EXPECT_EQ(p->id, 0x02030000 | i);
        EXPECT_EQ(p->difficulty, kExpert);
    }
}

TEST_F(PuzzleLoaderTest, AByteOf0xFFReadsAs255) {
    std::string bytes = levelBytes(1);
    // As signed chars these two bytes would come out as -1 and -128. readPuzzle passes on values
    // above 9 unchanged; the loaders are the ones that refuse them.
    bytes[4 + 10] = char(0xFF);
    bytes[4 + 81 + 80] = char(0x80);
    std::istringstream in(bytes);
    Puzzle* p = readPuzzle(in, 0);
    EXPECT_EQ(p->numbers[10], 255);
    EXPECT_EQ(p->answers[80], 128);
}

TEST_F(PuzzleLoaderTest, ReadingACutRecordGivesZerosForMissingBytes) {
    // After the header 100 bytes remain: all 81 givens and 19 answers, so answer 18 is the last
    // one present and answer 19 the first to read as zero.
    std::string bytes = levelBytes(1).substr(0, 4 + 100);
    std::istringstream in(bytes);
    Puzzle* p = readPuzzle(in, 0);
    EXPECT_EQ(p->numbers[80], givenByte(0, 80));
    EXPECT_EQ(p->answers[18], answerByte(0, 18));
    EXPECT_EQ(p->answers[19], 0);
    EXPECT_EQ(p->answers[80], 0);
}

TEST_F(PuzzleLoaderTest, LoadByIndexReadsThatRecord) {
    writeLevel("daily_hard.dat", levelBytes(4));
    Puzzle* p = loadPuzzleByIdx(kGroupDaily, kHard, 3);
    expectRecord(p, 3);
    // The id packs group 1, difficulty 2 and record 3, each in its own bits.
    EXPECT_EQ(p->id, 0x01020003);
    EXPECT_EQ(p->difficulty, kHard);
    // Handed out in the release pool: the pool holds the only reference.
    EXPECT_EQ(p->getReferenceCount(), 1u);
}

TEST_F(PuzzleLoaderTest, GroupLoaderKeepsTheGroupBitsOfTheId) {
    writeLevel("medium.dat", levelBytes(3));
    // The daily file has no records, so a loader that took the file from the id's group instead of
    // the group argument would return null here.
    writeLevel("daily_medium.dat", levelBytes(0));
    const int dailyId = getPuzzleId(kGroupDaily, kMedium, 2);
    Puzzle* p = loadGroupPuzzle(kGroupClassic, dailyId);
    expectRecord(p, 2);
    EXPECT_EQ(p->id, dailyId);
    EXPECT_EQ(p->difficulty, kMedium);
}

TEST_F(PuzzleLoaderTest, RandomLoaderDrawsWithTheSharedEngine) {
    writeLevel("event_easy.dat", levelBytes(5));
    engine::seedRandom(7);
    // The copy must be taken after seeding and before the load. It then predicts the loader's draw
    // without advancing the shared engine.
    std::mt19937 copy = engine::randomEngine();
    // Both bounds are inclusive, so five records give 0 to 4. The prediction holds only while the
    // loader makes this same single draw.
    int expected = std::uniform_int_distribution<int>(0, 4)(copy);
    Puzzle* p = loadRandomPuzzle(kGroupEvent, kEasy);
    expectRecord(p, expected);
    EXPECT_EQ(p->id, getPuzzleId(kGroupEvent, kEasy, expected));
}

TEST_F(PuzzleLoaderTest, SequenceCounterAtAndPastTheEnd) {
    writeLevel("hard.dat", levelBytes(3));
    // N - 1 gives the last record and leaves the counter at N.
    Settings::setPuzzleSequen(kHard, 2);
    expectRecord(loadSequentialPuzzle(kGroupClassic, kHard), 2);
    EXPECT_EQ(Settings::getPuzzleSequen(kHard), 3);

    // N, or a negative counter, gives a random record r and leaves the counter at r + 1.
    for (int counter : {3, 100, -1}) {
        // With three records, 3 is just past the end, 100 is far past it and -1 lies before the
        // start; all of them take the random branch.
        Settings::setPuzzleSequen(kHard, counter);
        // Reseeded in every pass, because the previous load has already advanced the shared
        // engine.
        engine::seedRandom(11);
        std::mt19937 copy = engine::randomEngine();
        int r = std::uniform_int_distribution<int>(0, 2)(copy);
        Puzzle* p = loadSequentialPuzzle(kGroupClassic, kHard);
        expectRecord(p, r);
        EXPECT_EQ(Settings::getPuzzleSequen(kHard), r + 1) << counter;
    }
}

TEST_F(PuzzleLoaderTest, SequenceCounterStepsThroughTheFile) {
    writeLevel("easy.dat", levelBytes(3));
    Settings::setPuzzleSequen(kEasy, 0);
    for (int i = 0; i < 3; ++i) expectRecord(loadSequentialPuzzle(kGroupClassic, kEasy), i);
    // The counter stops at the record count instead of wrapping to 0, so the next call would draw
    // at random.
    EXPECT_EQ(Settings::getPuzzleSequen(kEasy), 3);
}

TEST_F(PuzzleLoaderTest, UnusableFilesGiveNullAndLogTheFileName) {
    writeLevel("easy.dat", "");
    writeLevel("medium.dat", levelBytes(0));
    writeLevel("hard.dat", levelBytes(2));
    // The length is passed explicitly because the text contains a zero byte, which would otherwise
    // end it. Two bytes are too few for the four-byte count.
    writeLevel("expert.dat", std::string("\x01\x00", 2));
    const struct {
        const char* what;
        std::function<Puzzle*()> load;
        const char* file;
    } cases[] = {
        {"missing", [] { return loadPuzzleByIdx(kGroupDaily, kEasy, 0); }, "levels/daily_easy.dat"},
        {"missing random", [] { return loadRandomPuzzle(kGroupEvent, kExpert); }, "levels/event_expert.dat"},
        {"empty", [] { return loadRandomPuzzle(kGroupClassic, kEasy); }, "levels/easy.dat"},
        {"empty sequential", [] { return loadSequentialPuzzle(kGroupClassic, kEasy); }, "levels/easy.dat"},
        {"no records", [] { return loadRandomPuzzle(kGroupClassic, kMedium); }, "levels/medium.dat"},
        {"short header", [] { return loadPuzzleByIdx(kGroupClassic, kExpert, 0); }, "levels/expert.dat"},
        {"past the end", [] { return loadPuzzleByIdx(kGroupClassic, kHard, 2); }, "levels/hard.dat"},
        {"negative", [] { return loadPuzzleByIdx(kGroupClassic, kHard, -1); }, "levels/hard.dat"},
        {"group past the end", [] { return loadGroupPuzzle(kGroupClassic, getPuzzleId(kGroupDaily, kHard, 5)); },
         "levels/hard.dat"},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so that a name logged by an earlier case that uses the same file
        // cannot satisfy this one.
        logs.clear();
        EXPECT_EQ(c.load(), nullptr) << c.what;
        EXPECT_TRUE(logs.contains(c.file)) << c.what;
    }
    // An unknown group loads nothing.
    EXPECT_EQ(loadRandomPuzzle(PuzzleGroup(9), kEasy), nullptr);
}

TEST_F(PuzzleLoaderTest, AnEmptyFileLeavesTheSequenceCounterAlone) {
    writeLevel("easy.dat", "");
    // A nonzero start makes a counter reset to 0 visible as well as one that was advanced.
    Settings::setPuzzleSequen(kEasy, 4);
    EXPECT_EQ(loadSequentialPuzzle(kGroupClassic, kEasy), nullptr);
    EXPECT_EQ(Settings::getPuzzleSequen(kEasy), 4);
}

TEST_F(PuzzleLoaderTest, AFileCutShortServesOnlyItsWholeRecords) {
    // Five records announced, two present: record 1 loads, record 2 is refused.
    writeLevel("hard.dat", levelBytes(2, 5));
    expectRecord(loadPuzzleByIdx(kGroupClassic, kHard, 1), 1);
    EXPECT_EQ(loadPuzzleByIdx(kGroupClassic, kHard, 2), nullptr);
    EXPECT_TRUE(logs.contains("levels/hard.dat"));
}

}  // namespace

namespace {

TEST_F(PuzzleLoaderTest, ARecordWithAValueOutside0To9IsRefusedByTheLoaders) {
    // Such a game could be started and saved, but its own save file would be refused next launch.
    struct Case {
        const char* what;
        // Offsets 0 to 80 are givens and 81 to 161 are answers, so 81 + 80 is the very last byte
        // of the record.
        size_t offset;  // within record 1
        char value;
    };
    const Case cases[] = {{"a given of 10", 4, 10}, {"an answer of 255", 81 + 80, char(0xFF)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes = levelBytes(3);
        // Adding 4 + 162 skips the header and record 0; the bad given thus lands on byte 170.
        bytes[4 + 162 + c.offset] = c.value;
        writeLevel("medium.dat", bytes);
        logs.clear();
        EXPECT_EQ(loadPuzzleByIdx(kGroupClassic, kMedium, 1), nullptr);
        EXPECT_TRUE(logs.contains("record 1 of level file levels/medium.dat holds a value outside 0-9"));
        // The neighbours on both sides still load, which shows that the range check covers the
        // requested record and not the whole file.
        expectRecord(loadPuzzleByIdx(kGroupClassic, kMedium, 0), 0);
        expectRecord(loadGroupPuzzle(kGroupClassic, getPuzzleId(kGroupClassic, kMedium, 2)), 2);
    }
}

}  // namespace
