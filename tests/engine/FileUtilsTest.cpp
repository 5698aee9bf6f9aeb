// Whole-file reads and the atomic write, including a write stopped just before its rename.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/engine.h"
#include "tests/support/TestEnv.h"

namespace {

using engine::FileUtils;

class FileUtilsWrite : public testing_support::EngineTest {
protected:
    void TearDown() override {
        FileUtils::shared().setBeforeRenameHook({});
        EngineTest::TearDown();
    }
    FileUtils& files = FileUtils::shared();
};

TEST_F(FileUtilsWrite, MissingFileIsToldApartFromAnEmptyOne) {
    std::string empty = dir.file("empty");
    ASSERT_TRUE(files.writeStringToFile("", empty));
    EXPECT_TRUE(files.getDataFromFile(empty).isPresent());
    EXPECT_EQ(files.getDataFromFile(empty).getSize(), 0u);
    EXPECT_FALSE(files.getDataFromFile(dir.file("missing")).isPresent());
}

TEST_F(FileUtilsWrite, ReplacesTheWholeFile) {
    std::string path = dir.file("f");
    ASSERT_TRUE(files.writeStringToFile("a much longer first version", path));
    ASSERT_TRUE(files.writeStringToFile("short", path));
    EXPECT_EQ(files.getStringFromFile(path), "short");
}

TEST_F(FileUtilsWrite, WriteStoppedBeforeItsRenameLeavesThePreviousFileWhole) {
    std::string path = dir.file("stats");
    ASSERT_TRUE(files.writeStringToFile("previous contents", path));
    std::string seen;
    files.setBeforeRenameHook([&](const std::string& p) {
        seen = p;
        return false;  // the "crash" happens here
    });
    EXPECT_FALSE(files.writeStringToFile("new contents that never land", path));
    EXPECT_EQ(seen, path);
    EXPECT_EQ(files.getStringFromFile(path), "previous contents");
    EXPECT_TRUE(logs.contains("stopped before its rename"));
    // Once the fault is gone the next write goes through.
    files.setBeforeRenameHook({});
    ASSERT_TRUE(files.writeStringToFile("next", path));
    EXPECT_EQ(files.getStringFromFile(path), "next");
}

TEST_F(FileUtilsWrite, WriteIntoAMissingDirectoryFailsWithALogLine) {
    EXPECT_FALSE(files.writeStringToFile("x", dir.file("no/such/dir/f")));
    EXPECT_TRUE(logs.contains("cannot write"));
}

TEST_F(FileUtilsWrite, WritableDirectoryIsFreshPerTest) {
    EXPECT_EQ(files.getWritablePath(), dir.path());
    EXPECT_EQ(files.writablePathFor("ss"), dir.path() + "ss");
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

}  // namespace
