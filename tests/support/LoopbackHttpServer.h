// A small HTTP/1.1 server on 127.0.0.1 for tests: scripted replies per path, and a record of every request.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

// One request as it arrived on the wire.
struct RecordedRequest {
    std::string method;
    // The request target without the leading "/" (so it compares with the game's paths).
    std::string path;
    // Header lines exactly as sent ("Name:value" or "Name: value"), in order.
    std::vector<std::string> headers;
    std::string body;
    // The header lines other than "Host:", the one line the transport adds on its own.
    std::vector<std::string> headersWithoutHost() const;
};

// What the server answers on one path.
struct ScriptedReply {
    int status = 200;
    std::string body;
    // Send the body gzip-encoded with "Content-Encoding: gzip".
    bool gzip = false;
    // Wait this long before answering.
    int delayMs = 0;
    // Close the connection without any answer (a transport failure for the client).
    bool dropConnection = false;
};

class LoopbackHttpServer {
public:
    // Starts listening on 127.0.0.1 at a port the system picks.
    LoopbackHttpServer();
    // Stops the server and waits for every connection to finish.
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:<port>/", the form of a base URL.
    std::string baseUrl() const;

    // The reply for a path (without leading "/"); unscripted paths get 404 with an empty body.
    void setReply(const std::string& path, ScriptedReply reply);
    // Replies for a path used one after the other; the last one stays for later requests.
    void setReplies(const std::string& path, std::vector<ScriptedReply> replies);

    // Every request received so far, in order of arrival.
    std::vector<RecordedRequest> requests() const;
    // The requests on one path.
    std::vector<RecordedRequest> requestsTo(const std::string& path) const;
    size_t requestCount() const;
    // Waits until at least n requests have arrived; false after the time-out.
    bool waitForRequests(size_t n, int timeoutMs = 5000) const;

private:
    void acceptLoop();
    void serve(int fd);
    ScriptedReply replyFor(const std::string& path);

    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread acceptThread_;
    mutable std::mutex mutex_;
    mutable std::condition_variable arrived_;
    std::map<std::string, std::vector<ScriptedReply>> replies_;
    std::vector<RecordedRequest> requests_;
    std::vector<std::thread> connections_;
};

// Runs the main-thread queue until done() holds; false after the time-out.
bool pumpMainThreadUntil(const std::function<bool()>& done, int timeoutMs = 5000);
// Runs the main-thread queue for a while, for checking that nothing arrives.
void pumpMainThreadFor(int ms);

// The gzip encoding of text.
std::string gzipText(const std::string& text);

}  // namespace testing_support
