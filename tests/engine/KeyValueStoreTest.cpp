// The persisted key-value store: typed reads with defaults, persistence, damaged files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/engine.h"
#include "tests/support/TestEnv.h"

namespace {

using engine::KeyValueStore;

// Tests a typed key-value store that works in memory and reaches its JSON file only through
// flush(). Calling reload() throws the memory away and reads the file again, which is how the
// tests imitate a new launch. A read that finds no usable value returns the caller's default, so
// hasKey() is what tells an absent key from a stored one. A file that cannot be used is moved
// aside under a ".bad" name before a new one takes its place, so the old contents survive and
// later flushes succeed.
class KeyValueStoreTest : public testing_support::EngineTest {
protected:
    KeyValueStore& store = KeyValueStore::shared();
    void writeRaw(const std::string& text) {
        // The stream is a temporary that closes at the end of this statement, so the bytes are in
        // the file before reload() opens it.
        std::ofstream(dir.file(KeyValueStore::kFileName), std::ios::binary) << text;
        store.reload();
    }
};

TEST_F(KeyValueStoreTest, AbsentKeysGiveTheDefaultAndAreToldApart) {
    EXPECT_FALSE(store.hasKey("music"));
    EXPECT_TRUE(store.getBoolForKey("music", true));
    EXPECT_EQ(store.getIntegerForKey("n", -7), -7);
    EXPECT_FLOAT_EQ(store.getFloatForKey("f", 2.5f), 2.5f);
    EXPECT_DOUBLE_EQ(store.getDoubleForKey("d", 1.25), 1.25);
    EXPECT_EQ(store.getStringForKey("s"), "");
    EXPECT_EQ(store.getStringForKey("s", "x"), "x");
    store.setIntegerForKey("zero", 0);
    EXPECT_TRUE(store.hasKey("zero"));
    // A stored 0 wins over the default 9; a store that treated zero as absent would return 9.
    EXPECT_EQ(store.getIntegerForKey("zero", 9), 0);
}

TEST_F(KeyValueStoreTest, EveryTypeSurvivesFlushAndReload) {
    store.setBoolForKey("b", true);
    // Written as a subtraction because 2147483648 does not fit an int, so negating it would not
    // give an int constant.
    store.setIntegerForKey("i", -2147483647 - 1);
    store.setIntegerForKey("imax", 2147483647);
    store.setFloatForKey("f", 0.1f);
    store.setDoubleForKey("d", 1.0 / 3.0);
    // Holds a two-byte UTF-8 character and quotation marks, which JSON has to escape.
    store.setStringForKey("s", "caf\xc3\xa9 \"quoted\"");
    ASSERT_TRUE(store.flush());
    EXPECT_TRUE(std::filesystem::exists(dir.file("UserDefault.json")));
    store.reload();
    EXPECT_TRUE(store.getBoolForKey("b", false));
    EXPECT_EQ(store.getIntegerForKey("i", 0), -2147483647 - 1);
    EXPECT_EQ(store.getIntegerForKey("imax", 0), 2147483647);
    EXPECT_FLOAT_EQ(store.getFloatForKey("f", 0), 0.1f);
    EXPECT_DOUBLE_EQ(store.getDoubleForKey("d", 0), 1.0 / 3.0);
    EXPECT_EQ(store.getStringForKey("s"), "caf\xc3\xa9 \"quoted\"");
}

TEST_F(KeyValueStoreTest, UnflushedChangesAreNotOnDisk) {
    store.setIntegerForKey("kept", 1);
    ASSERT_TRUE(store.flush());
    store.setIntegerForKey("lost", 2);
    // Reloading without a flush drops the second change, as a process that ended early would.
    store.reload();
    EXPECT_EQ(store.getIntegerForKey("kept", 0), 1);
    EXPECT_FALSE(store.hasKey("lost"));
}

TEST_F(KeyValueStoreTest, DeletedKeyReadsItsDefault) {
    store.setStringForKey("s", "v");
    store.deleteValueForKey("s");
    EXPECT_FALSE(store.hasKey("s"));
    EXPECT_EQ(store.getStringForKey("s", "d"), "d");
    // Deleting a key that does not exist must simply do nothing.
    store.deleteValueForKey("never-there");
}

TEST_F(KeyValueStoreTest, ValueOfAnotherKindGivesTheDefault) {
    // Text that looks like a number is not converted, so the integer read below gives 5, not 12.
    store.setStringForKey("s", "12");
    EXPECT_EQ(store.getIntegerForKey("s", 5), 5);
    EXPECT_FALSE(store.getBoolForKey("s", false));
    store.setIntegerForKey("i", 3);
    EXPECT_EQ(store.getStringForKey("i", "d"), "d");
}

TEST_F(KeyValueStoreTest, IntegerOutsideThirtyTwoBitsGivesTheDefault) {
    // 4294967296 is 2 to the power of 32; cut down to 32 bits it would become 0 and pass for a
    // real value.
    writeRaw(R"({"big": 4294967296, "neg": -4294967296, "ok": 12})");
    EXPECT_EQ(store.getIntegerForKey("big", 7), 7);
    EXPECT_EQ(store.getIntegerForKey("neg", 7), 7);
    EXPECT_EQ(store.getIntegerForKey("ok", 7), 12);
}

TEST_F(KeyValueStoreTest, NumbersOutsideTheirTypesRangeReadSafely) {
    // Floats are held to the largest finite value, while integers out of range give the default.
    // Fractions are dropped before the range check, so 2147483647.5 reads as 2147483647 and
    // -2147483648.9 as the smallest int.
    writeRaw(R"({"huge": 1e300, "tiny": -1e300, "half": 2147483647.5, "frac": -2147483648.9})");
    EXPECT_EQ(store.getFloatForKey("huge", 0), std::numeric_limits<float>::max());
    EXPECT_EQ(store.getFloatForKey("tiny", 0), -std::numeric_limits<float>::max());
    EXPECT_EQ(store.getIntegerForKey("huge", 7), 7);
    EXPECT_EQ(store.getIntegerForKey("half", 7), 2147483647);
    EXPECT_EQ(store.getIntegerForKey("frac", 7), -2147483647 - 1);
}

TEST_F(KeyValueStoreTest, DamagedFileStartsEmptyLogsAndIsMovedAside) {
    // Arrays nested 100,000 deep parse, but writing them back recursed until the stack ran out.
    const std::string deep = "{\"a\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    int n = 0;
    // The cases are a text cut short, valid JSON whose top level is not an object (a list and a
    // number), bytes that are no JSON at all, and nesting that is too deep.
    for (const std::string& damaged : {std::string("{\"a\": 1"), std::string("[1, 2]"), std::string("\x01\x02\xff"),
                                       std::string("42"), deep}) {
        // Shortened because the deep case is over 200,000 characters long.
        SCOPED_TRACE(damaged.substr(0, 40));
        // Without this, the message of the previous round would satisfy the log check.
        logs.clear();
        writeRaw(damaged);
        EXPECT_FALSE(store.hasKey("a"));
        EXPECT_TRUE(logs.contains("damaged"));
        // The damaged file must be gone already after loading, before any flush writes a new one.
        EXPECT_FALSE(std::filesystem::exists(dir.file("UserDefault.json")));
        // Each damage keeps its own copy: the first as .bad, the next ones numbered.
        ++n;
        std::string aside = n == 1 ? "UserDefault.json.bad" : "UserDefault.json.bad." + std::to_string(n);
        std::ifstream bad(dir.file(aside), std::ios::binary);
        std::string kept((std::istreambuf_iterator<char>(bad)), std::istreambuf_iterator<char>());
        EXPECT_EQ(kept, damaged);
        // The store still works and writes a good file afterwards.
        store.setIntegerForKey("a", 1);
        ASSERT_TRUE(store.flush());
        store.reload();
        EXPECT_EQ(store.getIntegerForKey("a", 0), 1);
    }
}

TEST_F(KeyValueStoreTest, StoreThatCannotBeReadIsKeptAsideAndSettingsPersistAgain) {
    // A directory where the file should be: it was taken for "no store yet", and every flush then
    // failed, so no setting persisted again.
    std::filesystem::create_directories(dir.file("UserDefault.json/x"));
    store.reload();
    EXPECT_TRUE(logs.contains("cannot be read"));
    // The directory is moved whole, with its contents, which frees the name for a regular file.
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("UserDefault.json.bad/x")));
    store.setStringForKey("skin_name", "night");
    ASSERT_TRUE(store.flush());
    // The second round shows that loading a good file leaves it in place for the next launch.
    for (int launch = 1; launch <= 2; ++launch) {
        SCOPED_TRACE(launch);
        store.reload();
        EXPECT_EQ(store.getStringForKey("skin_name"), "night");
    }
}

TEST_F(KeyValueStoreTest, StoreWithoutReadPermissionIsKeptAsideBeforeItIsReplaced) {
    if (::geteuid() == 0) GTEST_SKIP() << "running as root: file permissions do not stop reading";
    store.setIntegerForKey("launchDays", 40);
    ASSERT_TRUE(store.flush());
    // Mode 0 stops reading, but renaming a file depends on the rights of its directory, so it can
    // still be moved aside.
    ASSERT_EQ(::chmod(dir.file("UserDefault.json").c_str(), 0), 0);
    store.reload();
    EXPECT_TRUE(logs.contains("cannot be read"));
    ASSERT_TRUE(std::filesystem::exists(dir.file("UserDefault.json.bad")));
    store.setIntegerForKey("launchDays", 1);
    ASSERT_TRUE(store.flush());
    ::chmod(dir.file("UserDefault.json.bad").c_str(), 0600);
    std::ifstream bad(dir.file("UserDefault.json.bad"));
    std::string kept((std::istreambuf_iterator<char>(bad)), std::istreambuf_iterator<char>());
    // The old count of 40 must be found in the kept copy even though the new store has saved 1.
    EXPECT_NE(kept.find("40"), std::string::npos);
}

TEST(KeyValueStoreDirectory, FollowsTheWritableDirectory) {
    KeyValueStore& store = KeyValueStore::shared();
    {
        testing_support::TempWritableDir first;
        store.setIntegerForKey("where", 1);
        ASSERT_TRUE(store.flush());
        // Declared while first is still alive, so the directory changes under a store that has
        // values loaded. No reload() is called: the store has to notice the change by itself.
        testing_support::TempWritableDir second;
        EXPECT_FALSE(store.hasKey("where"));
        store.setIntegerForKey("where", 2);
        ASSERT_TRUE(store.flush());
    }
    // A new directory again, so neither the 1 nor the 2 saved earlier may show up.
    testing_support::TempWritableDir third;
    EXPECT_FALSE(store.hasKey("where"));
}

}  // namespace
