// The account-server request layer against a loopback server: header lines, bodies and replies.
#include "services/NetworkUtils.h"

#include <gtest/gtest.h>

#include "tests/services/AccountServerFixture.h"

namespace {

using testing_support::Reply;
using testing_support::ScriptedReply;
using Headers = std::vector<std::string>;

// Sends real HTTP requests through the account-server layer to a scripted loopback server and
// checks both ends: what the server recorded and what the callback received. The Java side and the
// stored account file supply the header values, so a test sets those first, then sends, then waits
// for the reply before it looks at the records. The later tests cover what a 401 does to the
// stored account and which base URLs are accepted.
class NetworkUtilsTest : public testing_support::AccountServerTest {
protected:
    // Runs send, waits for its reply and returns the one request the server saw.
    testing_support::RecordedRequest sendAndRecord(const std::function<void(vantor::HttpCallback)>& send) {
        Reply reply;
        send(reply.callback());
        EXPECT_TRUE(reply.wait());
        auto all = server.requests();
        EXPECT_EQ(all.size(), 1u);
        // A failed EXPECT does not end the function, so an empty list needs its own result here:
        // calling back() on an empty vector is undefined.
        return all.empty() ? testing_support::RecordedRequest{} : all.back();
    }
};

TEST_F(NetworkUtilsTest, EachBodyKindSendsExactlyItsHeaderLinesInOrder) {
    storeAccountFile(accountBytesWithToken("tok123"));
    java->setResult("getAdjustId", std::string("ad-9"));
    java->setResult("getCountry", std::string("DE"));
    // These lines go out with each request in this order; a body adds its two lines after them.
    const Headers standard = {"Accept-Encoding:gzip", "X-QVB-SESSION-TOKEN:tok123", "X-CLIENT:android/1.0.3/42",
                              "X-DEVICE-AD-ID:ad-9", "X-COUNTRY:DE"};
    auto with = [&](Headers extra) {
        Headers h = standard;
        h.insert(h.end(), extra.begin(), extra.end());
        return h;
    };
    using vantor::NetworkUtils;
    using json = nlohmann::json;
    struct Case {
        const char* name;
        std::function<void(vantor::HttpCallback)> send;
        std::string method;
        std::string body;
        Headers headers;
    };
    const std::vector<unsigned char> bytes = {0x82, 0x00, 0xff};
    // An empty body, whether text, bytes, JSON null, {} or [], is sent as a POST without content
    // type or length. A JSON string or number is still a body: "hi" counts 4 with its quotes.
    // Object keys go out sorted, so b, a becomes {"a":"x y","b":1}, which is 17 bytes. The
    // expected binary body is given its length 3 because its zero byte would otherwise end the
    // string.
    const Case cases[] = {
        {"get", [](auto cb) { NetworkUtils::GET("recorder/switch", cb); }, "GET", "", standard},
        {"delete", [](auto cb) { NetworkUtils::DELETE("recorder/switch", cb); }, "DELETE", "", standard},
        {"text", [](auto cb) { NetworkUtils::POST("recorder/switch", std::string("hello"), cb); }, "POST", "hello",
         with({"Content-Type:application/octet-stream", "Content-Length:5"})},
        {"bytes", [&](auto cb) { NetworkUtils::POST("recorder/switch", bytes, cb); }, "POST",
         std::string("\x82\x00\xff", 3), with({"Content-Type:application/octet-stream", "Content-Length:3"})},
        {"json object", [](auto cb) { NetworkUtils::POST("recorder/switch", json{{"b", 1}, {"a", "x y"}}, cb); },
         "POST", R"({"a":"x y","b":1})", with({"Content-Type:application/json", "Content-Length:17"})},
        {"json string", [](auto cb) { NetworkUtils::POST("recorder/switch", json("hi"), cb); }, "POST", R"("hi")",
         with({"Content-Type:application/json", "Content-Length:4"})},
        {"json number", [](auto cb) { NetworkUtils::POST("recorder/switch", json(5), cb); }, "POST", "5",
         with({"Content-Type:application/json", "Content-Length:1"})},
        // Non-ASCII text is sent as UTF-8 and counted in bytes: "é" is two.
        {"json utf-8", [](auto cb) { NetworkUtils::POST("recorder/switch", json{{"n", "\xc3\xa9"}}, cb); }, "POST",
         "{\"n\":\"\xc3\xa9\"}", with({"Content-Type:application/json", "Content-Length:10"})},
        {"json null", [](auto cb) { NetworkUtils::POST("recorder/switch", json(), cb); }, "POST", "", standard},
        {"json {}", [](auto cb) { NetworkUtils::POST("recorder/switch", json::object(), cb); }, "POST", "", standard},
        {"json []", [](auto cb) { NetworkUtils::POST("recorder/switch", json::array(), cb); }, "POST", "", standard},
        {"empty text", [](auto cb) { NetworkUtils::POST("recorder/switch", std::string(), cb); }, "POST", "",
         standard},
        {"empty bytes",
         [](auto cb) { NetworkUtils::POST("recorder/switch", std::vector<unsigned char>(), cb); }, "POST", "",
         standard},
    };
    server.setReply("recorder/switch", {200, "{}"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The server keeps the requests of earlier cases, so each case is measured against the
        // count before it.
        auto before = server.requestCount();
        Reply reply;
        c.send(reply.callback());
        ASSERT_TRUE(reply.wait());
        auto all = server.requests();
        ASSERT_EQ(all.size(), before + 1);
        const auto& r = all.back();
        EXPECT_EQ(r.method, c.method);
        EXPECT_EQ(r.path, "recorder/switch");
        EXPECT_EQ(r.headersWithoutHost(), c.headers);
        EXPECT_EQ(r.body, c.body);
    }
}

// No token is stored and no ad id is set, so those two lines are missing altogether rather than
// sent with an empty value.
TEST_F(NetworkUtilsTest, EmptyOptionalValuesLeaveTheirHeadersOutAndKeepTheOrder) {
    java->setResult("getCountry", std::string("FR"));
    auto r = sendAndRecord([](auto cb) { vantor::NetworkUtils::GET("stats/events", cb); });
    EXPECT_EQ(r.headersWithoutHost(), (Headers{"Accept-Encoding:gzip", "X-CLIENT:android/1.0.3/42", "X-COUNTRY:FR"}));
}

// Carriage returns and line feeds are dropped from the values, so "ab\r\nX-Evil:1" stays on one
// line as "abX-Evil:1" and "D\nE" becomes "DE". The version also holds a zero byte, which ends it:
// the "3" behind it is lost and "1.0" remains.
TEST_F(NetworkUtilsTest, ValuesFromOutsideCannotBreakAHeaderLine) {
    storeAccountFile(accountBytesWithToken("ab\r\nX-Evil:1"));
    java->setResult("getCountry", std::string("D\nE"));
    java->setResult("getVersion", std::string(std::string("1.0\r", 4) + '\0' + "3"));
    auto r = sendAndRecord([](auto cb) { vantor::NetworkUtils::GET("stats/events", cb); });
    EXPECT_EQ(r.headersWithoutHost(), (Headers{"Accept-Encoding:gzip", "X-QVB-SESSION-TOKEN:abX-Evil:1",
                                               "X-CLIENT:android/1.0/42", "X-COUNTRY:DE"}));
}

TEST_F(NetworkUtilsTest, ClientHeaderValueIsAtMost127Characters) {
    java->setResult("getVersion", std::string(200, 'v'));
    auto r = sendAndRecord([](auto cb) { vantor::NetworkUtils::GET("stats/events", cb); });
    auto headers = r.headersWithoutHost();
    ASSERT_EQ(headers.size(), 2u);
    // The limit covers the whole value, not just the version: "android/" takes 8 characters, which
    // leaves 119 for the version, and the trailing "/42" is cut off.
    EXPECT_EQ(headers[1], "X-CLIENT:android/" + std::string(127 - 8, 'v'));
}

TEST_F(NetworkUtilsTest, RepliesBecomeOneCallWithSuccessOnlyFor200) {
    struct Case {
        const char* name;
        ScriptedReply reply;
        bool ok;
        std::string body;
    };
    // Other 2xx codes count as failures too, but their body still reaches the callback. The gzip
    // case must arrive unpacked. In the last case the connection is dropped, so neither the
    // scripted 200 nor its "x" gets through.
    const Case cases[] = {
        {"200 with body", {200, "{\"a\":1}"}, true, "{\"a\":1}"},
        {"200 empty", {200, ""}, true, ""},
        {"gzip", {200, "packed", true}, true, "packed"},
        {"201", {201, "made"}, false, "made"},
        {"204", {204, ""}, false, ""},
        {"500", {500, "oops"}, false, "oops"},
        {"dropped", {200, "x", false, 0, true}, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.setReply("stats/events", c.reply);
        Reply reply;
        vantor::NetworkUtils::POST("stats/events", nlohmann::json{{"k", 1}}, reply.callback());
        ASSERT_TRUE(reply.wait());
        EXPECT_EQ(reply.ok, c.ok);
        EXPECT_EQ(reply.body, c.body);
    }
}

// The sign-out has to come first so that a callback which reads the account already finds it
// without a token.
TEST_F(NetworkUtilsTest, Status401ToATokenSignsOutBeforeTheCallback) {
    storeAccountFile(accountBytesWithToken("tok"));
    server.setReply("stats/events", {401, "expired"});
    std::string tokenInCallback = "unset";
    Reply reply;
    vantor::NetworkUtils::GET("stats/events", [&](bool ok, std::string body) {
        // Reading the token inside the callback pins the order; a check after wait() could not
        // tell which came first. The lambda holds references to locals, so the test must wait
        // before it returns.
        tokenInCallback = AccountStore::shared()->getToken();
        reply.callback()(ok, std::move(body));
    });
    ASSERT_TRUE(reply.wait());
    EXPECT_FALSE(reply.ok);
    EXPECT_EQ(reply.body, "expired");
    EXPECT_EQ(tokenInCallback, "");
    // Signing out also rewrites the file, not just the account in memory; seven zero bytes are
    // what a signed-out account leaves on disk.
    EXPECT_EQ(readFile("account"), std::string(7, '\0'));
}

TEST_F(NetworkUtilsTest, Status401WithoutATokenLeavesTheAccountAlone) {
    // The literal is split before "Ann" because a hex escape takes as many hex digits as follow,
    // and "A" is one. The length 10 keeps the zero bytes.
    const std::string file = std::string("\x05\0\0\0\x03" "Ann\0\0", 10);
    storeAccountFile(file);
    server.setReply("stats/events", {401, ""});
    Reply reply;
    vantor::NetworkUtils::GET("stats/events", reply.callback());
    ASSERT_TRUE(reply.wait());
    EXPECT_FALSE(reply.ok);
    EXPECT_EQ(AccountStore::shared()->getAccount()->name, "Ann");
    EXPECT_EQ(readFile("account"), file);
}

TEST_F(NetworkUtilsTest, Status401DecidesByTheTokenTheRequestWasBuiltWith) {
    storeAccountFile(accountBytesWithToken("old"));
    // The delay of 300 holds the reply back long enough for the account to be replaced below.
    server.setReply("stats/events", {401, "", false, 300});
    Reply reply;
    vantor::NetworkUtils::GET("stats/events", reply.callback());
    // The account is signed out and registered anew while the request is under way; the late
    // 401 to the old token still signs out, since that account is what the server rejected.
    AccountStore::shared()->signOut();
    storeAccountFile(accountBytesWithToken("new"));
    ASSERT_TRUE(reply.wait());
    // The newly stored token is gone as well: the 401 is judged by the request having carried a
    // token, not by comparing that token with the current one.
    EXPECT_EQ(AccountStore::shared()->getToken(), "");
    EXPECT_EQ(readFile("account"), std::string(7, '\0'));
}

TEST_F(NetworkUtilsTest, WithoutABaseUrlTheCallbackFailsAtOnce) {
    vantor::setBaseUrl("");
    Reply reply;
    vantor::NetworkUtils::POST("stats/events", nlohmann::json{{"k", 1}}, reply.callback());
    // There is no wait here on purpose: the callback has to run inside the POST call itself.
    EXPECT_TRUE(reply.called);
    EXPECT_FALSE(reply.ok);
    EXPECT_EQ(vantor::createRequest("stats/events", reply.callback()), nullptr);
    EXPECT_TRUE(logs.contains("no account server configured"));
    // Pumping for a while gives a request sent by mistake time to arrive before the count is
    // checked.
    testing_support::pumpMainThreadFor(50);
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(NetworkUtilsTest, OnlyHttpsOrLoopbackBaseUrlsAreTaken) {
    struct Case {
        const char* url;
        bool taken;
    };
    const Case cases[] = {
        {"https://accounts.example.com/api/", true},
        {"http://127.0.0.1:8080/", true},
        {"http://127.9.0.1/", true},
        {"http://localhost:9/", true},
        {"http://[::1]:9/", true},
        {"http://accounts.example.com/", false},
        {"http://127.0.0.1.example.com/", false},
        {"http://127.0.0.1@example.com/", false},
        {"http://128.0.0.1/", false},
        {"ftp://127.0.0.1/", false},
        {"https://", false},
        // Numbers a loose reading would wrap or take as octal resolve elsewhere.
        {"http://4294967423.0.0.1/", false},
        {"http://127.0.0.256/", false},
        {"http://0127.0.0.1/", false},
        {"http://127.0.0.01/", false},
        {"http://127.0.0/", false},
        {"http://127.0.0.1.1/", false},
        {"http://+127.0.0.1/", false},
        {"http:// 127.0.0.1/", false},
        {"http://127.0.0.1x/", false},
        {"http://127.0.0.1?.example.com/", false},
        {"http://localhost.example.com/", false},
        {"http://127.255.255.255:80/", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // Without this, a refusal logged by an earlier case would still be found in a case that is
        // accepted.
        logs.clear();
        EXPECT_EQ(vantor::setBaseUrl(c.url), c.taken);
        // A refused URL leaves the base URL empty and does not keep the one accepted before it.
        EXPECT_EQ(vantor::getBaseUrl(), c.taken ? c.url : "");
        EXPECT_EQ(logs.contains("account server URL refused"), !c.taken);
    }
}

}  // namespace
