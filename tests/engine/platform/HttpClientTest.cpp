// The HTTP client against the loopback server: what goes on the wire, and how replies come back.
#include "engine/platform/HttpClient.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/engine.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TestEnv.h"

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using testing_support::LoopbackHttpServer;
using testing_support::ScriptedReply;

// The flag tells a reply that never came from one that came and reported a failure.
struct Outcome {
    bool called = false;
    HttpResponse response;
    std::thread::id thread;
};

class HttpClientTest : public testing_support::EngineTest {
protected:
    // Sends one request and waits for its reply on the main thread.
    Outcome roundTrip(HttpRequest::Method method, const std::string& path, std::vector<std::string> headers,
                      const std::string& body = "") {
        auto* req = engine::createRef<HttpRequest>();
        req->setMethod(method);
        req->setUrl(server.baseUrl() + path);
        req->setHeaders(std::move(headers));
        // An empty body sets no request data at all, so a POST without a body goes down a
        // different path from one with a body.
        if (!body.empty()) req->setRequestData(body.data(), body.size());
        return sendAndWait(req);
    }
    // Sends the request and runs the main thread until its reply has come.
    static Outcome sendAndWait(HttpRequest* req) {
        Outcome out;
        // The callback runs inside the pump below, on this same thread, so it can fill the local
        // result without a lock.
        req->setResponseCallback([&out](HttpRequest*, const HttpResponse& r) {
            out.called = true;
            out.response = r;
            out.thread = std::this_thread::get_id();
        });
        HttpClient::shared().send(req);
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that
        // returns void. Tests that must tell a timeout from a failure check the called flag
        // themselves.
        EXPECT_TRUE(testing_support::pumpMainThreadUntil([&] { return out.called; }));
        return out;
    }
    static std::string text(const HttpResponse& r) { return std::string(r.body.begin(), r.body.end()); }

    LoopbackHttpServer server;
};

TEST_F(HttpClientTest, GetSendsExactlyTheGivenHeaderLinesInOrder) {
    server.setReply("a/b", {200, "hello"});
    auto out = roundTrip(HttpRequest::Method::kGet, "a/b", {"Accept-Encoding:gzip", "X-One:1", "X-Two:two"});
    EXPECT_TRUE(out.response.succeeded);
    EXPECT_EQ(out.response.responseCode, 200);
    EXPECT_EQ(text(out.response), "hello");
    auto reqs = server.requests();
    ASSERT_EQ(reqs.size(), 1u);
    EXPECT_EQ(reqs[0].method, "GET");
    EXPECT_EQ(reqs[0].path, "a/b");
    // The whole list is compared, so a header added by the client itself, other than Host, fails
    // the test just as a missing or reordered one does.
    EXPECT_EQ(reqs[0].headersWithoutHost(),
              (std::vector<std::string>{"Accept-Encoding:gzip", "X-One:1", "X-Two:two"}));
    EXPECT_EQ(reqs[0].body, "");
}

TEST_F(HttpClientTest, WithoutAcceptEncodingNoneIsSent) {
    server.setReply("p", {200, "x"});
    roundTrip(HttpRequest::Method::kGet, "p", {"X-Only:1"});
    ASSERT_EQ(server.requestCount(), 1u);
    // A client that announced its own encodings by default would show a second line here.
    EXPECT_EQ(server.requests()[0].headersWithoutHost(), (std::vector<std::string>{"X-Only:1"}));
}

TEST_F(HttpClientTest, PostWithBodySendsTheBodyAndOnlyTheGivenContentHeaders) {
    server.setReply("post", {200, ""});
    // These are seven bytes, which is what the hand-written Content-Length below says. The caller
    // supplies that header, and it must appear once and unchanged.
    std::string body = "{\"k\":1}";
    auto out = roundTrip(HttpRequest::Method::kPost, "post",
                         {"Accept-Encoding:gzip", "Content-Type:application/json", "Content-Length:7"}, body);
    EXPECT_TRUE(out.response.succeeded);
    auto reqs = server.requests();
    ASSERT_EQ(reqs.size(), 1u);
    EXPECT_EQ(reqs[0].method, "POST");
    EXPECT_EQ(reqs[0].body, body);
    EXPECT_EQ(reqs[0].headersWithoutHost(),
              (std::vector<std::string>{"Accept-Encoding:gzip", "Content-Type:application/json", "Content-Length:7"}));
}

TEST_F(HttpClientTest, PostWithBodyButNoContentTypeGetsNoDefaultContentType) {
    server.setReply("post", {200, ""});
    roundTrip(HttpRequest::Method::kPost, "post", {"X-A:1"}, "abc");
    auto reqs = server.requests();
    ASSERT_EQ(reqs.size(), 1u);
    EXPECT_EQ(reqs[0].body, "abc");
    // rfind with position 0 can only match at the very start, so npos means that the line does not
    // begin with that name. The full header list is searched here, Host included.
    for (const auto& h : reqs[0].headers) {
        EXPECT_EQ(h.rfind("Content-Type", 0), std::string::npos) << h;
        // An Expect header would make the client wait for the server's go-ahead before sending the
        // body.
        EXPECT_EQ(h.rfind("Expect", 0), std::string::npos) << h;
    }
}

TEST_F(HttpClientTest, PostWithoutBodySendsNoDataAndNoContentHeaders) {
    server.setReply("empty", {200, "ok"});
    auto out = roundTrip(HttpRequest::Method::kPost, "empty", {"Accept-Encoding:gzip", "X-A:1"});
    EXPECT_TRUE(out.response.succeeded);
    auto reqs = server.requests();
    ASSERT_EQ(reqs.size(), 1u);
    EXPECT_EQ(reqs[0].method, "POST");
    EXPECT_EQ(reqs[0].body, "");
    // Neither a Content-Type nor a Content-Length may be made up for a POST that carries nothing.
    EXPECT_EQ(reqs[0].headersWithoutHost(), (std::vector<std::string>{"Accept-Encoding:gzip", "X-A:1"}));
}

TEST_F(HttpClientTest, DeleteUsesTheDeleteMethod) {
    server.setReply("thing", {200, ""});
    roundTrip(HttpRequest::Method::kDelete, "thing", {"X-A:1"});
    ASSERT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(server.requests()[0].method, "DELETE");
    EXPECT_EQ(server.requests()[0].headersWithoutHost(), (std::vector<std::string>{"X-A:1"}));
}

TEST_F(HttpClientTest, GzipReplyBodyArrivesDecoded) {
    ScriptedReply r{200, "a body that travels compressed"};
    // The test hands over plain text and the server compresses it, so getting the same text back
    // shows that the client decoded it.
    r.gzip = true;
    server.setReply("z", r);
    auto out = roundTrip(HttpRequest::Method::kGet, "z", {"Accept-Encoding:gzip"});
    EXPECT_TRUE(out.response.succeeded);
    EXPECT_EQ(text(out.response), "a body that travels compressed");
}

TEST_F(HttpClientTest, ReplyLongerThanTheCapFailsTheRequest) {
    // A small gzip reply that decodes past the cap is cut off rather than held in memory.
    struct Case {
        const char* what;
        size_t bytes;
        bool gzip;
        bool succeeded;
    };
    // The cap is inclusive and counts decoded bytes: exactly kMaxReplyBytes passes and one more
    // fails. A run of one letter shrinks to very little under gzip, so a limit on the bytes
    // received would miss the second case.
    const Case cases[] = {
        {"gzip at the cap", HttpClient::kMaxReplyBytes, true, true},
        {"gzip one byte past", HttpClient::kMaxReplyBytes + 1, true, false},
        {"plain far past", HttpClient::kMaxReplyBytes * 2, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so that the log line of an earlier failure cannot satisfy the
        // check for a later one.
        logs.clear();
        ScriptedReply r{200, std::string(c.bytes, 'a')};
        r.gzip = c.gzip;
        server.setReply("big", r);
        auto out = roundTrip(HttpRequest::Method::kGet, "big", {"Accept-Encoding:gzip"});
        EXPECT_EQ(out.response.succeeded, c.succeeded);
        // A failed request hands over no part of the body, not even what had arrived before the
        // cap was passed.
        EXPECT_EQ(out.response.body.size(), c.succeeded ? c.bytes : 0u);
        if (!c.succeeded) {
            EXPECT_EQ(out.response.errorText, "reply too long");
            EXPECT_TRUE(logs.contains("request failed"));
        }
    }
}

TEST_F(HttpClientTest, StatusOtherThan200IsASucceededTransferWithItsCodeAndBody) {
    server.setReply("deny", {401, "no"});
    auto out = roundTrip(HttpRequest::Method::kGet, "deny", {});
    // Success speaks only of the transfer, so callers have to look at the response code as well to
    // learn whether the server agreed.
    EXPECT_TRUE(out.response.succeeded);
    EXPECT_EQ(out.response.responseCode, 401);
    EXPECT_EQ(text(out.response), "no");
}

TEST_F(HttpClientTest, DroppedConnectionIsATransportFailure) {
    ScriptedReply r;
    // The server hangs up without answering, so there is no status to report and the error text
    // has to carry the reason.
    r.dropConnection = true;
    server.setReply("drop", r);
    auto out = roundTrip(HttpRequest::Method::kGet, "drop", {});
    EXPECT_FALSE(out.response.succeeded);
    EXPECT_FALSE(out.response.errorText.empty());
}

TEST_F(HttpClientTest, NothingListeningIsATransportFailure) {
    int deadPort;
    {
        // This server lives just long enough to get a free port number. It is gone at the end of
        // the block, so the connection that follows finds nobody listening.
        LoopbackHttpServer gone;
        deadPort = gone.port();
    }
    auto* req = engine::createRef<HttpRequest>();
    req->setMethod(HttpRequest::Method::kGet);
    req->setUrl("http://127.0.0.1:" + std::to_string(deadPort) + "/x");
    const Outcome out = sendAndWait(req);
    // A failed connection must still call back; otherwise the caller would wait for good.
    ASSERT_TRUE(out.called);
    EXPECT_FALSE(out.response.succeeded);
}

TEST_F(HttpClientTest, ReplyRunsOnTheMainThreadOnlyWhenTheQueueIsDrained) {
    server.setReply("q", {200, "x"});
    bool called = false;
    std::thread::id where;
    auto* req = engine::createRef<HttpRequest>();
    req->setMethod(HttpRequest::Method::kGet);
    req->setUrl(server.baseUrl() + "q");
    req->setResponseCallback([&](HttpRequest*, const HttpResponse&) {
        called = true;
        where = std::this_thread::get_id();
    });
    HttpClient::shared().send(req);
    // Waiting for the request to arrive, and then a little longer, gives the transfer time to
    // finish while this thread runs no queued work.
    ASSERT_TRUE(server.waitForRequests(1));
    // The transfer finishes on the network thread, but nothing is called until the queue runs.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The flag can be read without a lock, because the callback that sets it runs on this thread
    // during the pump below.
    EXPECT_FALSE(called);
    ASSERT_TRUE(testing_support::pumpMainThreadUntil([&] { return called; }));
    EXPECT_EQ(where, std::this_thread::get_id());
}

TEST_F(HttpClientTest, RepliesArriveInCompletionOrder) {
    ScriptedReply slow{200, "slow"};
    // The delay holds back only this reply, so the two transfers have to overlap for the second
    // one to finish first.
    slow.delayMs = 300;
    server.setReply("slow", slow);
    server.setReply("fast", {200, "fast"});
    std::vector<std::string> order;
    for (const char* path : {"slow", "fast"}) {
        auto* req = engine::createRef<HttpRequest>();
        req->setMethod(HttpRequest::Method::kGet);
        req->setUrl(server.baseUrl() + path);
        req->setResponseCallback(
            [&order](HttpRequest*, const HttpResponse& r) { order.emplace_back(r.body.begin(), r.body.end()); });
        HttpClient::shared().send(req);
        // The fast request goes out only once the slow one has reached the server. The expected
        // order can then not come from the slow request having started late.
        if (std::string(path) == "slow") {
            ASSERT_TRUE(server.waitForRequests(1));
        }
    }
    ASSERT_TRUE(testing_support::pumpMainThreadUntil([&] { return order.size() == 2; }));
    EXPECT_EQ(order, (std::vector<std::string>{"fast", "slow"}));
}

TEST_F(HttpClientTest, HeaderLineWithLineBreakOrNulIsRefused) {
    server.setReply("h", {200, ""});
    // Five lines go in and two come out: a bad line is dropped by itself, while its neighbours and
    // the request still go. The line with the NUL is built with its length, 9, because a plain
    // literal would end at the NUL and become the harmless "X-Nul:a".
    roundTrip(HttpRequest::Method::kGet, "h",
              {"X-Good:1", "X-Bad:a\r\nX-Injected:1", std::string("X-Nul:a\0b", 9), "X-Lf:a\nb", "X-After:2"});
    ASSERT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(server.requests()[0].headersWithoutHost(), (std::vector<std::string>{"X-Good:1", "X-After:2"}));
    EXPECT_TRUE(logs.contains("header line refused"));
}

TEST_F(HttpClientTest, RequestWithoutMethodFailsWithoutBeingSent) {
    auto* req = engine::createRef<HttpRequest>();
    // The method is deliberately left unset. The failure comes back through the usual callback,
    // and the server's count of zero shows that nothing was sent.
    req->setUrl(server.baseUrl() + "never");
    const Outcome out = sendAndWait(req);
    ASSERT_TRUE(out.called);
    EXPECT_FALSE(out.response.succeeded);
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(HttpClientTest, TheClientKeepsTheRequestAliveUntilItsReply) {
    server.setReply("keep", {200, "kept"});
    bool called = false;
    {
        auto* req = engine::createRef<HttpRequest>();
        req->setMethod(HttpRequest::Method::kGet);
        req->setUrl(server.baseUrl() + "keep");
        // Reading the URL from the request inside the callback shows that the object is still
        // alive and is the one that was sent. A wrong URL leaves the flag false, so the wait below
        // fails.
        req->setResponseCallback([&](HttpRequest* r, const HttpResponse&) { called = r->getUrl().ends_with("keep"); });
        HttpClient::shared().send(req);
    }
    // The creator's reference goes with the pool; the client's own keeps the request.
    engine::ReleasePool::shared().drain();
    // By now the pool has dropped its reference, so a client holding only a bare pointer would
    // hand a dead request to the callback.
    ASSERT_TRUE(testing_support::pumpMainThreadUntil([&] { return called; }));
}

}  // namespace
