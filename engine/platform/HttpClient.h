// The HTTP client: requests are sent on a network thread and their replies handed back on the main thread.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class HttpRequest;

// What came back for one request.
struct HttpResponse {
    // The transfer finished with a reply from the server (any status).
    bool succeeded = false;
    // The HTTP status of the reply, 0 without one.
    long responseCode = 0;
    // The reply body, decoded when the server sent it gzip-encoded.
    std::vector<char> body;
    // The transport's error text when the transfer failed.
    std::string errorText;
};

// One request: method, URL, header lines, body and the handler of its reply.
class HttpRequest : public Ref {
public:
    enum class Method { kUnset, kGet, kPost, kDelete };
    // Runs on the main thread with the request and what came back.
    using Callback = std::function<void(HttpRequest* request, const HttpResponse& response)>;

    HttpRequest() = default;
    // Always succeeds; present for the two-phase factory.
    bool init() { return true; }

    void setMethod(Method m) { method_ = m; }
    Method getMethod() const { return method_; }
    void setUrl(const std::string& url) { url_ = url; }
    const std::string& getUrl() const { return url_; }
    // Header lines of the form "Name:value", sent in this order and no others.
    void setHeaders(std::vector<std::string> lines) { headers_ = std::move(lines); }
    const std::vector<std::string>& getHeaders() const { return headers_; }
    // The body bytes; a POST with none sends no data.
    void setRequestData(const char* data, size_t size) { body_.assign(data, data + size); }
    const std::vector<char>& getRequestData() const { return body_; }
    void setResponseCallback(Callback cb) { callback_ = std::move(cb); }
    const Callback& getResponseCallback() const { return callback_; }

private:
    Method method_ = Method::kUnset;
    std::string url_;
    std::vector<std::string> headers_;
    std::vector<char> body_;
    Callback callback_;
};

// Sends requests on one network thread; replies reach the main thread in the order transfers finish.
class HttpClient {
public:
    // The one client of the process; its network thread starts with the first request.
    static HttpClient& shared();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Takes a reference to the request and starts it; its callback runs later on the main thread.
    void send(HttpRequest* request);

    // Seconds allowed to connect, and for the whole transfer.
    static constexpr long kConnectTimeoutSeconds = 30;
    static constexpr long kTransferTimeoutSeconds = 60;
    // The most reply bytes (after gzip decoding) a transfer keeps; a longer reply fails the request.
    // The servers' replies are a few kilobytes, so this only stops a hostile or broken one.
    static constexpr size_t kMaxReplyBytes = 4u << 20;

    struct Transfer;

private:
    HttpClient();
    void run();
    void wake();

    std::mutex mutex_;
    std::deque<Transfer*> waiting_;
    bool stopping_ = false;
    void* multi_ = nullptr;
    std::thread thread_;
};

}  // namespace engine
