// The anonymous account: its file, registration over the loopback server, sign-out.
#include "services/AccountStore.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "tests/services/AccountServerFixture.h"

namespace {

using testing_support::ScriptedReply;

// Checks how the anonymous account is registered, written to its file, read back and signed out.
// signIn() starts a sign-in on the shared store and pumps the main thread until the callback has
// run, so a test gets the outcome as a plain bool. A later launch is played by calling loadData()
// again on the same store, which replaces the record in memory with what the file says. The file
// is a four-byte id, lowest byte first, then name, avatar and token, each behind one length byte.
class AccountStoreTest : public testing_support::AccountServerTest {
protected:
    // Signs in and returns the callback's outcome.
    bool signIn() {
        bool called = false, result = false;
        AccountStore::shared()->signInAnonymously([&](bool ok) {
            called = true;
            result = ok;
        });
        EXPECT_TRUE(testing_support::pumpMainThreadUntil([&] { return called; }));
        return result;
    }
    const AccountInfo* account() { return AccountStore::shared()->getAccount(); }
};

TEST_F(AccountStoreTest, RegistrationPostsWithoutBodyAndWritesTheAccountFile) {
    server.setReply("user/registerNew",
                    {200, R"({"user":{"id":258,"name":"Ann","avatar":"a.png","token":"t1"}})"});
    EXPECT_TRUE(signIn());
    auto requests = server.requestsTo("user/registerNew");
    // Stops the test when the count is wrong, because the lines below index requests[0].
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].body, "");
    // The whole header list is compared, so an extra header fails the test too. The version 1.0.3
    // and build 42 in X-CLIENT are the results the fixture's SetUp() gives the Java side.
    EXPECT_EQ(requests[0].headersWithoutHost(),
              (std::vector<std::string>{"Accept-Encoding:gzip", "X-CLIENT:android/1.0.3/42"}));

    // 258 is 0x0102, so the id is stored as 02 01 00 00; with the three strings and their length
    // bytes that makes 4 + 4 + 6 + 3 = 17. The length is passed because the text holds zero bytes,
    // and the literal is split after \x03 and \x05 because A and a would be read as more hex
    // digits.
    EXPECT_EQ(readFile("account"), std::string("\x02\x01\0\0\x03" "Ann\x05" "a.png\x02" "t1", 17));
    struct stat st {};
    ASSERT_EQ(::stat(dir.file("account").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // The next launch reads it back and signs in without asking the server.
    AccountStore::shared()->loadData();
    EXPECT_EQ(account()->id, 258u);
    EXPECT_EQ(account()->avatar, "a.png");
    EXPECT_TRUE(signIn());
    // Still the one request from before: a stored token is enough for a sign-in to succeed.
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(AccountStoreTest, RegistrationReplies) {
    struct Case {
        const char* name;
        ScriptedReply reply;
        bool ok;
        uint32_t id;
        std::string userName;
        std::string token;
    };
    // A reply succeeds only when it brings a token that is a string, and the outer token beats the
    // one inside user. The id is taken only from a number: "12" gives 0, 9.0 gives 9. On success a
    // field absent from the reply ends up 0 or empty and does not keep the old 5 or Old.
    const Case cases[] = {
        {"top-level token only", {200, R"({"token":"top"})"}, true, 0, "", "top"},
        {"top-level token wins", {200, R"({"user":{"id":7,"name":"Bo","token":"inner"},"token":"top"})"}, true, 7,
         "Bo", "top"},
        {"id as a string", {200, R"({"user":{"id":"12","token":"t"}})"}, true, 0, "", "t"},
        {"id as a float", {200, R"({"user":{"id":9.0,"token":"t"}})"}, true, 9, "", "t"},
        {"gzip", {200, R"({"token":"z"})", true}, true, 0, "", "z"},
        // Without a session token the account could sign nothing: a failure, the old record stays.
        {"no token", {200, R"({"user":{"id":3,"name":"Cy"}})"}, false, 5, "Old", ""},
        {"token not a string", {200, R"({"token":5})"}, false, 5, "Old", ""},
        {"null body", {200, "null"}, false, 5, "Old", ""},
        {"not JSON", {200, "<html>"}, false, 5, "Old", ""},
        {"array", {200, "[1]"}, false, 5, "Old", ""},
        {"status 500", {500, R"({"token":"t"})"}, false, 5, "Old", ""},
        {"dropped", {200, "", false, 0, true}, false, 5, "Old", ""},
    };
    // Id 5, name Old, empty avatar and empty token: 4 + 4 + 1 + 1 = 10 bytes. The token has to be
    // empty, since with a stored one signIn() would succeed without reaching the server.
    const std::string oldFile = std::string("\x05\0\0\0\x03" "Old\0\0", 10);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        storeAccountFile(oldFile);
        server.setReply("user/registerNew", c.reply);
        EXPECT_EQ(signIn(), c.ok);
        ASSERT_NE(account(), nullptr);
        EXPECT_EQ(account()->id, c.id);
        EXPECT_EQ(account()->name, c.userName);
        EXPECT_EQ(AccountStore::shared()->getToken(), c.token);
        // A failed registration must leave the file as it was, byte for byte, not only the record
        // in memory.
        if (!c.ok) {
            EXPECT_EQ(readFile("account"), oldFile);
        }
    }
}

TEST_F(AccountStoreTest, TwoSignInsBeforeAReplyBothRegisterAndTheLastReplyWins) {
    // The first reply is held back, so the second one overtakes it. The store keeps whichever
    // reply arrives last, which here is the one to the first request.
    server.setReplies("user/registerNew", {{200, R"({"token":"first"})", false, 200}, {200, R"({"token":"second"})"}});
    // Adds 1 only for a success, so reaching 2 proves that both sign-ins succeeded.
    int calls = 0;
    AccountStore::shared()->signInAnonymously([&](bool ok) { calls += ok; });
    // Without this wait the two requests could reach the server in either order, and it would be
    // open which of them gets the delayed reply.
    ASSERT_TRUE(server.waitForRequests(1));
    AccountStore::shared()->signInAnonymously([&](bool ok) { calls += ok; });
    ASSERT_TRUE(testing_support::pumpMainThreadUntil([&] { return calls == 2; }));
    EXPECT_EQ(server.requestCount(), 2u);
    EXPECT_EQ(AccountStore::shared()->getToken(), "first");
}

TEST_F(AccountStoreTest, EmptyCallbackIsAllowed) {
    server.setReply("user/registerNew", {200, R"({"token":"t"})"});
    AccountStore::shared()->signInAnonymously({});
    // With no callback to wait for, the token turning up in the store is the sign that the reply
    // was handled.
    ASSERT_TRUE(testing_support::pumpMainThreadUntil([] { return !AccountStore::shared()->getToken().empty(); }));
}

TEST_F(AccountStoreTest, LoadingTheFile) {
    struct Case {
        const char* name;
        std::string bytes;
        uint32_t id;
        std::string userName;
        std::string token;
        bool logsShort;
    };
    // Seven zero bytes are a complete file: a zero id and three zero lengths. In the second case
    // the name takes its full 4 bytes but is cut at the zero byte to Ab, and the token after it is
    // still found. In a short file the missing id bytes count as zero, and a name of stated length
    // 9 with 3 bytes left becomes Ann.
    const Case cases[] = {
        {"signed out", std::string(7, '\0'), 0, "", "", false},
        {"zero byte inside a string", std::string("\x01\0\0\0\x04" "Ab\0c\0\x02" "tk", 13), 1, "Ab", "tk", false},
        {"short id", std::string("\x01\x02", 2), 0x0201, "", "", true},
        {"length longer than the file", std::string("\0\0\0\0\x09" "Ann", 8), 0, "Ann", "", true},
        {"empty file", "", 0, "", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A line logged by an earlier case would otherwise satisfy the check at the end of the
        // loop.
        logs.clear();
        storeAccountFile(c.bytes);
        ASSERT_TRUE(AccountStore::shared()->hasRecord());
        EXPECT_EQ(account()->id, c.id);
        EXPECT_EQ(account()->name, c.userName);
        EXPECT_EQ(account()->token, c.token);
        EXPECT_EQ(logs.contains("account file ends early"), c.logsShort);
    }
}

TEST_F(AccountStoreTest, AnAccountFileThatCannotBeReadIsSetAsideAndTheGameStartsSignedOut) {
    // A directory where the file should be: reading it fails at every launch.
    std::filesystem::create_directories(dir.file("account/inside"));
    ASSERT_NO_THROW(AccountStore::shared()->loadData());
    EXPECT_FALSE(AccountStore::shared()->hasRecord());
    EXPECT_TRUE(logs.contains("account cannot be read"));
    // The directory is moved with its contents, which frees the name account for the next save.
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("account.bad/inside")));
    // Signing in works again and its account is found at the next two launches.
    server.setReply("user/registerNew", {200, R"({"token":"fresh"})"});
    EXPECT_TRUE(signIn());
    for (int launch = 1; launch <= 2; ++launch) {
        SCOPED_TRACE(launch);
        AccountStore::shared()->loadData();
        EXPECT_EQ(AccountStore::shared()->getToken(), "fresh");
    }
}

TEST_F(AccountStoreTest, AnAccountFileWithoutReadPermissionIsSetAside) {
    if (::geteuid() == 0) GTEST_SKIP() << "running as root: file permissions do not stop reading";
    storeAccountFile(accountBytesWithToken("old"));
    // storeAccountFile() has already loaded this account, so the missing record below also shows
    // that a failed load drops what was in memory.
    ASSERT_EQ(::chmod(dir.file("account").c_str(), 0), 0);
    ASSERT_NO_THROW(AccountStore::shared()->loadData());
    EXPECT_FALSE(AccountStore::shared()->hasRecord());
    EXPECT_TRUE(std::filesystem::exists(dir.file("account.bad")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("account")));
}

TEST_F(AccountStoreTest, WithoutAFileThereIsNoRecordAndSignOutWritesNothing) {
    EXPECT_FALSE(AccountStore::shared()->hasRecord());
    EXPECT_EQ(AccountStore::shared()->getToken(), "");
    AccountStore::shared()->signOut();
    AccountStore::shared()->saveData();
    EXPECT_FALSE(std::filesystem::exists(dir.file("account")));
}

TEST_F(AccountStoreTest, SignedOutRecordRegistersAgain) {
    storeAccountFile(std::string("\x05\0\0\0\x01" "A\0\x01" "t", 9));
    AccountStore::shared()->signOut();
    // Signing out keeps the file but blanks it: a zero id and three empty strings, 4 + 3 bytes.
    EXPECT_EQ(readFile("account"), std::string(7, '\0'));
    server.setReply("user/registerNew", {200, R"({"token":"again"})"});
    EXPECT_TRUE(signIn());
    EXPECT_EQ(AccountStore::shared()->getToken(), "again");
}

TEST_F(AccountStoreTest, StringsUpTo255BytesRoundTripAndLongerOnesAreShortened) {
    // 255 is the largest length one byte can state, so this token just fits while the name of 300
    // has to be cut.
    const std::string token255(255, 'k');
    server.setReply("user/registerNew",
                    {200, R"({"user":{"name":")" + std::string(300, 'n') + R"("},"token":")" + token255 + R"("})"});
    EXPECT_TRUE(signIn());
    EXPECT_TRUE(logs.contains("account name is longer than 255 bytes"));
    AccountStore::shared()->loadData();
    EXPECT_EQ(account()->token, token255);
    EXPECT_EQ(account()->name, std::string(255, 'n'));
    // Id, name with its length byte, the zero length of the empty avatar, token with its length
    // byte: 517 bytes.
    EXPECT_EQ(readFile("account").size(), 4u + 1 + 255 + 1 + 1 + 255);
    // The token must not appear in any log line, not even while the store reports the name that is
    // too long.
    for (const auto& line : logs.lines()) EXPECT_EQ(line.find(token255), std::string::npos);
}

}  // namespace
