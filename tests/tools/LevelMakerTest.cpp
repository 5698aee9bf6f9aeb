// The level generator and the shipped level files: same seed, same bytes; unique solutions; the
// grade each file promises; the tutorial in its slot.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/base/Data.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/TestEnv.h"
#include "tools/make_levels/LevelMaker.h"

namespace {

// Checks generated level files and the stored ones against the same rules: one solution, matching
// answers and the expected grade. Generated records come straight from the maker, while stored
// files are decoded here by hand from their byte layout, so a change of format must be made here
// as well.
class LevelMakerTest : public testing_support::EngineTest {};

TEST_F(LevelMakerTest, SameSeedGivesTheSameBytesWhateverTheThreads) {
    for (int file : {0, 1, 2, 3}) {
        // Two separate sets, so the second run starts as empty as the first and only the thread
        // count differs.
        std::set<std::string> seenA, seenB;
        std::string a = levels::encodeLevelFile(levels::makeLevelFile(99, file, 4, seenA, 1));
        std::string b = levels::encodeLevelFile(levels::makeLevelFile(99, file, 4, seenB, 3));
        EXPECT_EQ(a, b) << levels::levelFileName(file);
        // A 4-byte record count, then 4 records of 162 bytes: 652 bytes.
        EXPECT_EQ(a.size(), 4u + 4u * 162u);
    }
}

TEST_F(LevelMakerTest, RecordsHaveOneSolutionAndTheirFilesGrade) {
    std::set<std::string> seen;
    for (int file = 0; file < 4; ++file) {
        std::vector<levels::Record> records = levels::makeLevelFile(5, file, 3, seen, 2);
        ASSERT_EQ(records.size(), 3u);
        for (size_t i = 0; i < records.size(); ++i) {
            const levels::Record& r = records[i];
            levels::GridSolver solver;
            ASSERT_TRUE(solver.load(r.givens));
            // Looking for two solutions is enough to tell a unique one from several.
            EXPECT_EQ(solver.countSolutions(2), 1);
            EXPECT_EQ(solver.solution(), r.answers);
            if (file == 0 && i == 0) continue;  // the tutorial
            EXPECT_EQ(levels::gradePuzzle(r), levels::gradeOf(Difficulty(file))) << file << " " << i;
        }
    }
    // The set is shared by the four files of 3 records: 12 in all, less the tutorial, leaves 11
    // different entries.
    EXPECT_EQ(seen.size(), 11u);
}

TEST_F(LevelMakerTest, ShippedFilesHoldEnoughSoundRecordsOfTheirGrade) {
    for (int file = 0; file < 12; ++file) {
        std::string path = std::string(SUDOKU_SOURCE_DIR) + "/assets/levels/" + levels::levelFileName(file);
        engine::Data data = engine::FileUtils::shared().getDataFromFile(path);
        ASSERT_TRUE(data.isPresent()) << path;
        const uint8_t* b = data.getBytes();
        // The count is little-endian: bytes 144, 1, 0, 0 give 400. The top byte is made unsigned
        // before the shift, since shifting a large one as int would overflow.
        int n = int(b[0] | b[1] << 8 | b[2] << 16 | uint32_t(b[3]) << 24);
        EXPECT_GE(n, levels::levelFileRecords(file)) << path;
        // Stops the test on a wrong size, which keeps the reads below within the data.
        ASSERT_EQ(data.getSize(), size_t(4 + 162 * n)) << path;
        for (int i = 0; i < n; ++i) {
            levels::Record r;
            for (int k = 0; k < 81; ++k) {
                // Givens take 81 bytes and answers the next 81, so record 1 has its givens at 166
                // and its answers at 247.
                r.givens[size_t(k)] = b[4 + 162 * i + k];
                r.answers[size_t(k)] = b[4 + 162 * i + 81 + k];
            }
            if (file == 0 && i == 0) {
                EXPECT_EQ(r.givens, levels::tutorialRecord().givens);
                EXPECT_EQ(r.answers, levels::tutorialRecord().answers);
            }
            levels::GridSolver solver;
            ASSERT_TRUE(solver.load(r.givens)) << path << " record " << i;
            ASSERT_EQ(solver.countSolutions(2), 1) << path << " record " << i;
            ASSERT_EQ(solver.solution(), r.answers) << path << " record " << i;
            // The hint-by-hint solve of a sample (the level check tool covers them all).
            if (i % 100 == 7) {
                // The files repeat the four difficulties in order, so file 6 is graded as
                // difficulty 2. The sample takes records 7, 107, 207 and so on, and never meets
                // the tutorial at 0.
                EXPECT_EQ(levels::gradePuzzle(r), levels::gradeOf(Difficulty(file % 4))) << path << " record " << i;
            }
        }
    }
}

}  // namespace
