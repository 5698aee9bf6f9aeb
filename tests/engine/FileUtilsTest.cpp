// Whole-file reads and the atomic write, including a write stopped just before its rename.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/engine.h"
#include "tests/support/TestEnv.h"

namespace {

using engine::FileUtils;

// Checks whole-file reading and writing, where new contents go to a temporary file that is then
// renamed over the target. Returning false from the rename hook imitates a process that dies
// between those two steps. Other tests cover what surrounds such writes: numbered copies of
// damaged files, the sweep of leftover temporary files when the writable directory changes, and
// relative directories. Each test works in its own temporary directory through the one shared file
// object, so the hook and the directory have to be put back afterwards.
class FileUtilsWrite : public testing_support::EngineTest {
protected:
    void TearDown() override {
        // The hook lives in the shared object and would otherwise act on the writes of later
        // tests.
        FileUtils::shared().setBeforeRenameHook({});
        EngineTest::TearDown();
    }
    FileUtils& files = FileUtils::shared();
};

TEST_F(FileUtilsWrite, MissingFileIsToldApartFromAnEmptyOne) {
    std::string empty = dir.file("empty");
    ASSERT_TRUE(files.writeStringToFile("", empty));
    // Presence carries the difference: both files have no bytes to offer, but only the existing
    // one counts as present.
    EXPECT_TRUE(files.getDataFromFile(empty).isPresent());
    EXPECT_EQ(files.getDataFromFile(empty).getSize(), 0u);
    EXPECT_FALSE(files.getDataFromFile(dir.file("missing")).isPresent());
}

TEST_F(FileUtilsWrite, ReplacesTheWholeFile) {
    std::string path = dir.file("f");
    // The longer text comes first, so that a write which failed to cut the old contents off would
    // leave a visible tail.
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
    // The hook is given the final path, not the name of the temporary file.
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

TEST_F(FileUtilsWrite, EachDamagedCopyIsKeptUnderItsOwnNameWithinABound) {
    std::string path = dir.file("drafts");
    // Three more than the bound, so that the numbered names run out and older copies have to give
    // way.
    const int total = FileUtils::kMaxAsideCopies + 3;
    for (int n = 1; n <= total; ++n) {
        ASSERT_TRUE(files.writeStringToFile("damage " + std::to_string(n), path));
        // Odd rounds move the file itself; even rounds save just the 7 bytes passed in, "damage "
        // without its number. The contents therefore show which call made a copy.
        std::string kept = n % 2 ? files.moveAside(path) : files.copyAside(path, "damage ", 7);
        EXPECT_FALSE(kept.empty()) << n;
        if (n <= FileUtils::kMaxAsideCopies) {
            EXPECT_EQ(kept, n == 1 ? std::string("drafts.bad") : "drafts.bad." + std::to_string(n));
        }
    }
    // The first copy stays for good; the others are the latest ones, oldest first.
    EXPECT_EQ(files.getStringFromFile(dir.file("drafts.bad")), "damage 1");
    for (int n = 2; n <= FileUtils::kMaxAsideCopies; ++n) {
        // With a bound of 5, for example, total is 8 and names 2 to 5 hold damages 5 to 8. Name 2
        // holds "damage 5"; name 5 holds "damage ", as 8 is even.
        int damage = total - FileUtils::kMaxAsideCopies + n;
        std::string expected = damage % 2 ? "damage " + std::to_string(damage) : "damage ";
        EXPECT_EQ(files.getStringFromFile(dir.file("drafts.bad." + std::to_string(n))), expected) << n;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("drafts.bad.6")));
    // Counting by prefix also catches a surplus copy under a number the checks above don't try.
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        count += entry.path().filename().string().rfind("drafts.bad", 0) == 0 ? 1 : 0;
    EXPECT_EQ(count, FileUtils::kMaxAsideCopies);
}

TEST_F(FileUtilsWrite, StartRemovesTheTemporaryFilesOfInterruptedWrites) {
    // What kills during writes leave behind, and names that only look alike.
    for (const char* name : {"drafts.tmp0", "stats.tmp17", "UserDefault.json.tmp3", "ss.tmp123456"})
        ASSERT_TRUE(files.writeStringToFile("partial", dir.file(name)));
    // A temporary name needs something before ".tmp" and nothing but digits after it, at least
    // one. "notes.tmp" has no digits, "a.tmp1x" ends in a letter and ".tmp4" has nothing in front.
    for (const char* name : {"drafts", "notes.tmp", "a.tmp1x", ".tmp4", "drafts.bad", "stats.tmpl"})
        ASSERT_TRUE(files.writeStringToFile("keep", dir.file(name)));
    // The name fits the pattern, but this is a directory, and the sweep takes only files.
    std::filesystem::create_directories(dir.file("folder.tmp2"));
    // The next launch sets the writable directory again.
    {
        // Its constructor switches to another directory and its destructor switches back; that
        // return is the change which sweeps dir.
        testing_support::TempWritableDir elsewhere;
    }
    EXPECT_EQ(files.getWritablePath(), dir.path());
    for (const char* name : {"drafts.tmp0", "stats.tmp17", "UserDefault.json.tmp3", "ss.tmp123456"})
        EXPECT_FALSE(std::filesystem::exists(dir.file(name))) << name;
    for (const char* name : {"drafts", "notes.tmp", "a.tmp1x", ".tmp4", "drafts.bad", "stats.tmpl", "folder.tmp2"})
        EXPECT_TRUE(std::filesystem::exists(dir.file(name))) << name;
    EXPECT_TRUE(logs.contains("removed 4 temporary file(s)"));
    // Setting the same directory again is no new start: nothing is swept.
    ASSERT_TRUE(files.writeStringToFile("in flight", dir.file("drafts.tmp9")));
    // A sweep here could delete the temporary file of a write that has not reached its rename yet.
    files.setWritablePath(dir.path());
    EXPECT_TRUE(std::filesystem::exists(dir.file("drafts.tmp9")));
}

TEST_F(FileUtilsWrite, RelativeWritableDirectoryIsMadeAbsolute) {
    // The current directory belongs to the whole process, so it is restored before the checks
    // begin.
    const auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    files.setWritablePath("relative/dir");
    std::filesystem::current_path(cwd);
    EXPECT_EQ(files.getWritablePath(), dir.path() + "relative/dir/");
    // A record written there is found there again, also from another current directory.
    ASSERT_TRUE(files.writeStringToFile("credits", files.writablePathFor("ss")));
    EXPECT_TRUE(files.isFileExist(files.writablePathFor("ss")));
    EXPECT_EQ(files.getStringFromFile(files.writablePathFor("ss")), "credits");
    files.setWritablePath(dir.path());
}

}  // namespace
