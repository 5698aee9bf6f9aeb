// The database helper on a real SQLite file: create, upgrade, query, bound values and failures.
#include "framework/BaseDbHelper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "tests/support/TestEnv.h"

namespace {

// Records which schema step ran; onCreate makes one table.
class TestDb : public vantor::BaseDbHelper {
public:
    explicit TestDb(int version) : BaseDbHelper(version) {}
    int creates = 0;
    std::vector<int> upgrades;

protected:
    void onCreate() override {
        ++creates;
        // This statement runs while open() is still at work, so the connection must already be
        // usable when onCreate is called.
        execSql("CREATE TABLE IF NOT EXISTS item (id INTEGER PRIMARY KEY, name TEXT, score REAL);");
    }
    // Changes nothing in the schema and stores no version, so the new number seen after an upgrade
    // is written by the helper itself.
    void onUpgrade(int oldVersion) override { upgrades.push_back(oldVersion); }
};

class BaseDbHelperTest : public testing_support::EngineTest {
protected:
    // Leaves game.db at the given user version, as an earlier run of the app would.
    void makeDbAtVersion(int version) {
        // The helper lives only as long as this function, so the test opens the same file again
        // through a second object.
        TestDb db(version);
        ASSERT_TRUE(db.open());
    }
};

TEST_F(BaseDbHelperTest, NewFileRunsCreateAndStoresTheTargetVersion) {
    TestDb db(3);
    ASSERT_TRUE(db.open());
    EXPECT_EQ(db.creates, 1);
    EXPECT_TRUE(db.upgrades.empty());
    EXPECT_EQ(db.getVersion(), 3);
    EXPECT_TRUE(std::filesystem::exists(dir.file("game.db")));
}

TEST_F(BaseDbHelperTest, ExistingDatabaseRunsUpgradeWithItsStoredVersion) {
    struct Case {
        int stored;
        int target;
        int versionAfter;
    };
    // Equal versions still upgrade; a newer database keeps its number rather than being lowered.
    const Case cases[] = {{2, 5, 5}, {4, 4, 4}, {7, 4, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Without this, the file from the previous row would remain and makeDbAtVersion would take
        // the upgrade path instead of creating at the stored version.
        std::filesystem::remove(dir.file("game.db"));
        makeDbAtVersion(c.stored);
        TestDb db(c.target);
        ASSERT_TRUE(db.open());
        EXPECT_EQ(db.creates, 0);
        // There is one call for the whole jump: going from 2 to 5 passes 2 once, not 2, 3 and 4 in
        // turn, so an override has to cover every step from the old version itself.
        EXPECT_EQ(db.upgrades, std::vector<int>{c.stored});
        EXPECT_EQ(db.getVersion(), c.versionAfter);
    }
}

TEST_F(BaseDbHelperTest, ValuesAreBoundNotPastedIntoTheStatement) {
    TestDb db(1);
    ASSERT_TRUE(db.open());
    // The quote in this text would end a string literal if it were pasted into the statement.
    // Finding the row by the same text and reading it back unchanged shows that it is handled as a
    // value.
    const std::string hostile = "x'); DROP TABLE item; --";
    ASSERT_TRUE(db.execSql("INSERT INTO item (id, name, score) VALUES (?, ?, ?);", 1, hostile, 2.5));
    // Covers two more kinds of bound value: nullptr is stored as NULL, which getString later gives
    // as an empty string, and 1 << 40 needs more than 32 bits.
    ASSERT_TRUE(db.execSql("INSERT INTO item (id, name, score) VALUES (?, ?, ?);", 2, nullptr, int64_t{1} << 40));

    auto rows = db.query("SELECT id, name, score FROM item WHERE name = ?;", hostile);
    ASSERT_TRUE(rows->isValid());
    EXPECT_EQ(rows->getCount(), 3);  // columns, known before any row is read
    ASSERT_TRUE(rows->next());
    EXPECT_EQ(rows->getInt(0), 1);
    EXPECT_EQ(rows->getString(1), hostile);
    EXPECT_FALSE(rows->next());

    auto nullName = db.query("SELECT name FROM item WHERE id = ?;", 2);
    ASSERT_TRUE(nullName->next());
    EXPECT_EQ(nullName->getString(0), "");
}

TEST_F(BaseDbHelperTest, OnlyTheFirstStatementOfATextRuns) {
    TestDb db(1);
    ASSERT_TRUE(db.open());
    // The call still reports success although the second insert is left unrun, so callers must
    // pass one statement at a time. The count of 1 below proves it.
    ASSERT_TRUE(db.execSql("INSERT INTO item (id) VALUES (1); INSERT INTO item (id) VALUES (2);"));
    auto count = db.query("SELECT COUNT(*) FROM item;");
    ASSERT_TRUE(count->next());
    EXPECT_EQ(count->getInt(0), 1);
}

TEST_F(BaseDbHelperTest, FailedStatementsAreReportedAndGiveAnEmptyCursor) {
    TestDb db(1);
    ASSERT_TRUE(db.open());

    // A failed query still returns a cursor object, so callers can go straight to next() and the
    // getters, which give false, 0 or an empty string.
    auto bad = db.query("SELECT missing FROM nowhere;");
    EXPECT_TRUE(logs.contains("prepare failed: no such table"));
    EXPECT_FALSE(bad->isValid());
    EXPECT_FALSE(bad->next());
    EXPECT_EQ(bad->getInt(0), 0);
    EXPECT_EQ(bad->getString(0), "");
    EXPECT_EQ(bad->getCount(), 0);

    EXPECT_FALSE(db.execSql("NOT SQL AT ALL"));
    // A statement that prepares but fails while running (a duplicate key).
    ASSERT_TRUE(db.execSql("INSERT INTO item (id) VALUES (?);", 9));
    // Drops the messages of the earlier failures, so the next check can only be met by the
    // duplicate key.
    logs.clear();
    EXPECT_FALSE(db.execSql("INSERT INTO item (id) VALUES (?);", 9));
    EXPECT_TRUE(logs.contains("statement failed"));
    // More values than the statement has parameters.
    EXPECT_FALSE(db.execSql("INSERT INTO item (id) VALUES (?);", 10, 11));
    EXPECT_TRUE(logs.contains("bind failed"));
}

TEST_F(BaseDbHelperTest, UnreadableFileIsReportedAndLeftAsItWas) {
    // An SQLite database begins with a fixed header, so a file of 4096 equal letters cannot be
    // read as one.
    const std::string garbage(4096, 'z');
    { std::ofstream(dir.file("game.db"), std::ios::binary) << garbage; }
    TestDb db(1);
    EXPECT_FALSE(db.open());
    EXPECT_TRUE(logs.contains("failed to open db"));
    EXPECT_EQ(db.creates, 0);
    EXPECT_TRUE(db.upgrades.empty());
    std::ifstream in(dir.file("game.db"), std::ios::binary);
    // Comparing every byte shows that a failed open neither recreates nor truncates the file, so
    // the user's data is not replaced by an empty database.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage);
    EXPECT_EQ(db.getVersion(), 0);
}

TEST_F(BaseDbHelperTest, DatabasePathThatCannotBeCreatedIsReported) {
    // A directory that already has the database's name keeps SQLite from opening or creating a
    // file there.
    std::filesystem::create_directory(dir.file("game.db"));
    TestDb db(1);
    EXPECT_FALSE(db.open());
    EXPECT_TRUE(logs.contains("failed to open db"));
    EXPECT_EQ(db.creates, 0);
    logs.clear();
    // Querying after a failed open is allowed: it logs a prepare failure and gives a cursor
    // without rows.
    EXPECT_FALSE(db.query("SELECT 1;")->next());
    EXPECT_TRUE(logs.contains("prepare failed"));
}

}  // namespace
