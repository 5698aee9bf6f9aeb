// The puzzle makers' check: level files read and solved hint by hint, failures and counts kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "model/CheckPuzzleCanResolver.h"
#include "model/Puzzle.h"
#include "tests/support/TestEnv.h"

namespace {

// The full solution as 81 digits, row by row. It serves as the answers of most records, and the
// givens are cut out of it.
const std::string kSolved =
    "483921657967345821251876493548132976729564138136798245372689514814253769695417382";

// Works on a copy of the solution and puts '0', the mark of an open cell, at each listed index.
std::string givensWithOpen(const std::vector<int>& open) {
    std::string g = kSolved;
    for (int i : open) g[size_t(i)] = '0';
    return g;
}

// A level file of records given as (givens, answers) digit strings.
std::string levelBytes(const std::vector<std::pair<std::string, std::string>>& records, int announced = -1) {
    std::string bytes;
    // A negative announced count stands for the real number of records. Any other value is written
    // as it is, whether or not it fits the records that follow.
    uint32_t n = uint32_t(announced < 0 ? int(records.size()) : announced);
    // The count takes four bytes, lowest first: 2 records give 2, 0, 0, 0. Each record then adds
    // 81 givens and 81 answers, so record k starts at byte 4 + 162 * k.
    for (int k = 0; k < 4; ++k) bytes.push_back(char(n >> (8 * k) & 0xff));
    for (const auto& [g, a] : records) {
        // Cells are stored as numbers, not as digit characters: '7' becomes the byte 7. A
        // character beyond '9' is let through, which one test uses to store 200.
        for (char c : g) bytes.push_back(char(c - '0'));
        for (char c : a) bytes.push_back(char(c - '0'));
    }
    return bytes;
}

// Gives each test its own "levels" directory and makes the test directory the only search path, so
// the checker finds just the files the test wrote.
class CheckPuzzleCanResolverTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        // The file utilities are shared by the whole process, so the old search paths are kept
        // here and put back in TearDown. Otherwise later tests would search this test's directory.
        before = engine::FileUtils::shared().getSearchPaths();
        std::filesystem::create_directories(dir.path() + "levels");
        engine::FileUtils::shared().setSearchPaths({dir.path()});
    }
    void TearDown() override {
        engine::FileUtils::shared().setSearchPaths(before);
        // The list of custom puzzles is not a member of the fixture and outlives the test, so it
        // is emptied for the tests that follow.
        custom.clear();
        EngineTest::TearDown();
    }
    // A failed ASSERT leaves only this helper. The test is marked as failed but still runs on
    // without the file.
    void writeLevel(const std::string& name, const std::string& bytes) {
        ASSERT_TRUE(engine::FileUtils::shared().writeStringToFile(bytes, dir.path() + "levels/" + name));
    }
    std::vector<std::string> before;
};

// Three open cells, each the only one of its column: three last-free-cell hints.
const std::string kThreeFree = givensWithOpen({0, 10, 20});
// Nothing given: the notes get filled and then no technique applies.
const std::string kNothingGiven(81, '0');

TEST_F(CheckPuzzleCanResolverTest, SolvesAFileAndCountsEachPuzzlesHints) {
    writeLevel("hard.dat", levelBytes({{kThreeFree, kSolved}, {kNothingGiven, kSolved}}));
    CheckPuzzleCanResolver check;
    check.resolverSudokuFileWithClassis(kHard);
    // A failure is noted by the record's position in the file, counted from 0, in the list of the
    // difficulty that was checked.
    EXPECT_EQ(check.failedHard, std::vector<int>{1});
    EXPECT_TRUE(check.failedEasy.empty() && check.failedMedium.empty() && check.failedExpert.empty());
    ASSERT_EQ(check.results.size(), 2u);
    const ResolverState& solved = *check.results[0];
    EXPECT_EQ(solved.index, 0);
    // The open cells 0, 10 and 20 are (0, 0), (1, 1) and (2, 2). No two share a row or column, so
    // each is filled by one hint and three steps finish the board.
    EXPECT_EQ(solved.steps, 3);
    EXPECT_EQ(solved.lastFreeCellCount, 3);
    EXPECT_FALSE(solved.notesFilled);
    const ResolverState& failed = *check.results[1];
    EXPECT_EQ(failed.index, 1);
    // Two steps are recorded although the technique counts checked below all stay at 0, so steps
    // is not the sum of those counts.
    EXPECT_EQ(failed.steps, 2);
    EXPECT_TRUE(failed.notesFilled);
    EXPECT_EQ(failed.lastFreeCellCount + failed.singleCount + failed.subsetCount + failed.bingoCount, 0);
    // After the run the checker still holds the last record it read, here index 1.
    ASSERT_NE(check.puzzle, nullptr);
    EXPECT_EQ(check.puzzle->id, check.getPuzzleId(kGroupClassic, kHard, 1));
}

TEST_F(CheckPuzzleCanResolverTest, ListsGrowWithEveryFileChecked) {
    writeLevel("daily_easy.dat", levelBytes({{kNothingGiven, kSolved}}));
    writeLevel("event_expert.dat", levelBytes({}, 0));
    CheckPuzzleCanResolver check;
    // The same file is checked twice on purpose. Neither list is emptied between runs, so index 0
    // appears twice and the results double.
    check.resolverSudokuFileWithDaily(kEasy);
    check.resolverSudokuFileWithDaily(kEasy);
    EXPECT_EQ(check.failedEasy, (std::vector<int>{0, 0}));
    EXPECT_EQ(check.results.size(), 2u);
    // A count of 0, a missing file and an unknown group check nothing.
    check.resolverSudokuFileWithEvent(kExpert);
    check.resolverSudokuFileWithClassis(kMedium);
    check.resolverSudokuFile(kEasy, PuzzleGroup(3));
    EXPECT_EQ(check.results.size(), 2u);
    EXPECT_TRUE(check.failedExpert.empty() && check.failedMedium.empty());
    // An unknown group is passed over in silence, but a difficulty past the four known ones
    // throws.
    EXPECT_THROW(check.resolverSudokuFile(Difficulty(4), kGroupClassic), std::out_of_range);
}

TEST_F(CheckPuzzleCanResolverTest, LoadPuzzleSeeksToTheRecordAndReadsMissingBytesAsZero) {
    std::string bytes = levelBytes({{kThreeFree, kSolved}, {kNothingGiven, kSolved}});
    // The whole file is 4 + 2 * 162 = 328 bytes. Without the last 81 it ends at byte 247, just
    // after the givens of record 1, so each answer byte of that record is missing and must read as
    // 0.
    bytes.resize(bytes.size() - 81);  // record 1 loses its answers
    std::istringstream stream(bytes);
    CheckPuzzleCanResolver check;
    int id = check.getPuzzleId(kGroupDaily, kExpert, 1);
    Puzzle* p = check.loadPuzzle(stream, id);
    EXPECT_EQ(p->id, id);
    EXPECT_EQ(p->difficulty, kExpert);
    EXPECT_EQ(p->numbers, std::vector<int>(81, 0));
    EXPECT_EQ(p->answers, std::vector<int>(81, 0));
    // The read before ran off the end of the stream. This one has to recover from that as well as
    // go back to byte 4, where record 0 starts.
    Puzzle* first = check.loadPuzzle(stream, check.getPuzzleId(kGroupDaily, kExpert, 0));
    EXPECT_EQ(first->numbers[0], 0);
    EXPECT_EQ(first->numbers[1], 8);
    EXPECT_EQ(first->answers[80], 2);
    // The group sits from bit 24, the difficulty from bit 16 and the index below, joined with OR
    // and no mask. The index 0x12345 reaches bit 16, so the id is 0x2032345; indexes below 65536
    // stay clear of the difficulty.
    EXPECT_EQ(check.getPuzzleId(kGroupEvent, kHard, 0x12345), 2 << 24 | 2 << 16 | 0x12345);
}

TEST_F(CheckPuzzleCanResolverTest, RecordsWhoseHintsChangeNothingStopUnsolved) {
    // Answers that disagree with the givens: a hint aimed at a given cell, or an answer of 0,
    // fills nothing. The solve must end there rather than take the same hint forever.
    std::string oneGiven(81, '0');
    oneGiven[0] = '5';
    std::string bigValue = kThreeFree;
    bigValue[5] = char('0' + 200);  // a cell byte outside 0-9
    writeLevel("expert.dat", levelBytes({{oneGiven, std::string(81, '0')},
                                         {kThreeFree, std::string(81, '0')},
                                         {bigValue, kSolved}}));
    CheckPuzzleCanResolver check;
    check.resolverSudokuFileWithClassis(kExpert);
    // The second record has the same givens that are solved in the first test. Only its answers
    // differ, and that is enough to make it fail.
    EXPECT_EQ(check.failedExpert, (std::vector<int>{0, 1, 2}));
    ASSERT_EQ(check.results.size(), 3u);
    // The exact number of steps does not matter here. The bound shows that the solve came to an
    // end by itself.
    EXPECT_LT(check.results[0]->steps, 200);
    EXPECT_LT(check.results[1]->steps, 200);
    EXPECT_EQ(check.results[2]->steps, 1);  // not solved at all
}

TEST_F(CheckPuzzleCanResolverTest, CustomPuzzlesShowOnlyInTheResults) {
    custom = {{kThreeFree, kSolved}, {kNothingGiven, kSolved}};
    CheckPuzzleCanResolver check;
    check.resolverSudokuCustom();
    ASSERT_EQ(check.results.size(), 2u);
    // Custom puzzles are numbered by their place in the list, as records are by their place in a
    // file.
    EXPECT_EQ(check.results[0]->index, 0);
    EXPECT_EQ(check.results[0]->lastFreeCellCount, 3);
    EXPECT_EQ(check.results[1]->index, 1);
    // The second puzzle is the one that fails when read from a file, yet it adds nothing to this
    // list.
    EXPECT_TRUE(check.failedEasy.empty());
}

}  // namespace
