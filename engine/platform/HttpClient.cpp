// The HTTP client on libcurl's multi interface: one network thread runs every transfer, and each finished
// transfer is handed to the main-thread queue, so replies arrive in the order transfers finish.
#include "engine/platform/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <strings.h>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/SharedLibrary.h"

namespace engine {

// Everything the network thread needs, copied from the request on the main thread so that the
// network thread never touches the reference-counted request itself.
struct HttpClient::Transfer {
    HttpRequest* request = nullptr;  // retained; released on the main thread
    HttpRequest::Method method = HttpRequest::Method::kUnset;
    std::string url;
    std::vector<std::string> headers;
    std::vector<char> body;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    HttpResponse response;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    bool tooLong = false;  // the reply passed kMaxReplyBytes and was cut off
};

namespace {

// The libcurl functions the client calls. The program does not link libcurl: it is loaded with
// the client, so a run that sends nothing never maps it and the many libraries it stands on.
#define HTTP_CURL_FUNCTIONS(X)                                                                                      \
    X(global_init) X(multi_init) X(multi_cleanup) X(multi_wakeup) X(multi_add_handle) X(multi_remove_handle)        \
    X(multi_perform) X(multi_info_read) X(multi_poll) X(easy_init) X(easy_setopt) X(easy_getinfo) X(easy_cleanup)   \
    X(easy_strerror) X(slist_append) X(slist_free_all)

struct CurlFunctions {
#define HTTP_CURL_SLOT(name) decltype(&::curl_##name) name = nullptr;
    HTTP_CURL_FUNCTIONS(HTTP_CURL_SLOT)
#undef HTTP_CURL_SLOT
};

// libcurl's functions once the client is made; null before, or when libcurl cannot be loaded.
const CurlFunctions* curl = nullptr;

const CurlFunctions* loadCurl() {
    void* library = openSharedLibrary("libcurl.so.4");
    if (!library) return nullptr;
    static CurlFunctions functions;
    bool found = true;
#define HTTP_CURL_FIND(name) found = findFunction(library, "curl_" #name, functions.name) && found;
    HTTP_CURL_FUNCTIONS(HTTP_CURL_FIND)
#undef HTTP_CURL_FIND
    return found ? &functions : nullptr;
}

size_t appendBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<HttpClient::Transfer*>(user);
    std::vector<char>& body = t->response.body;
    const size_t n = size * count;
    if (n > HttpClient::kMaxReplyBytes - body.size()) {
        // Returning less than was given makes libcurl end the transfer with a write error.
        t->tooLong = true;
        return 0;
    }
    body.insert(body.end(), data, data + n);
    return n;
}

// Whether one of the lines sets the named header ("Name:..." in any case).
bool hasHeader(const std::vector<std::string>& lines, const char* name) {
    size_t n = std::strlen(name);
    for (const auto& l : lines)
        if (l.size() > n && l[n] == ':' && strncasecmp(l.c_str(), name, n) == 0) return true;
    return false;
}

// A header line goes out only when it has a name and no byte that would end or split the line.
bool isSafeHeaderLine(const std::string& line) {
    if (line.find_first_of(std::string("\r\n\0", 3)) != std::string::npos) return false;
    size_t colon = line.find(':');
    return colon != std::string::npos && colon > 0;
}

// Hands a finished transfer to the main thread, where its callback runs. The queued call owns the
// client's reference, so the request is released after its callback, or with the call when the
// process ends before the main thread ran it.
void deliver(HttpRequest* request, HttpResponse response) {
    MainThreadQueue::shared().post([held = RefPtr<HttpRequest>::adopt(request), response = std::move(response)]() {
        if (const auto& cb = held->getResponseCallback()) cb(held.get(), response);
    });
}

}  // namespace

HttpClient& HttpClient::shared() {
    // The queue the replies go to must outlive the client's network thread.
    MainThreadQueue::shared();
    static HttpClient client;
    return client;
}

HttpClient::HttpClient() {
    curl = loadCurl();
    if (!curl) {
        log("http: no HTTP library, every request fails");
        return;
    }
    curl->global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl->multi_init();
    if (multi_) thread_ = std::thread([this] { run(); });
}

HttpClient::~HttpClient() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake();
    if (thread_.joinable()) thread_.join();
    for (Transfer* t : waiting_) {
        t->request->release();
        delete t;
    }
    if (multi_) curl->multi_cleanup(static_cast<CURLM*>(multi_));
}

void HttpClient::wake() {
    if (multi_) curl->multi_wakeup(static_cast<CURLM*>(multi_));
}

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    request->retain();
    if (request->getMethod() == HttpRequest::Method::kUnset) {
        log("http: request to %s has no method, not sent", request->getUrl().c_str());
        HttpResponse failed;
        failed.errorText = "no method";
        deliver(request, std::move(failed));
        return;
    }
    if (!multi_) {
        HttpResponse failed;
        failed.errorText = "no HTTP library";
        deliver(request, std::move(failed));
        return;
    }
    auto* t = new Transfer;
    t->request = request;
    t->method = request->getMethod();
    t->url = request->getUrl();
    for (const auto& line : request->getHeaders()) {
        if (isSafeHeaderLine(line)) {
            t->headers.push_back(line);
        } else {
            log("http: header line refused for %s", t->url.c_str());
        }
    }
    t->body = request->getRequestData();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        waiting_.push_back(t);
    }
    wake();
}

namespace {

// Sets up one easy handle so that exactly the caller's header lines go out.
CURL* makeEasy(HttpClient::Transfer* t) {
    CURL* easy = curl->easy_init();
    if (!easy) return nullptr;
    curl->easy_setopt(easy, CURLOPT_URL, t->url.c_str());
    curl->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl->easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, HttpClient::kConnectTimeoutSeconds);
    curl->easy_setopt(easy, CURLOPT_TIMEOUT, HttpClient::kTransferTimeoutSeconds);
    curl->easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorBuffer);
    curl->easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
    curl->easy_setopt(easy, CURLOPT_WRITEDATA, t);
    curl->easy_setopt(easy, CURLOPT_PRIVATE, t);
    // Decode a gzip reply; the header itself goes out only when the caller gave it.
    curl->easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "gzip");

    switch (t->method) {
    case HttpRequest::Method::kPost:
        if (t->body.empty()) {
            // A POST without data: no body and no content headers.
            curl->easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "POST");
        } else {
            curl->easy_setopt(easy, CURLOPT_POST, 1L);
            curl->easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->body.size()));
            curl->easy_setopt(easy, CURLOPT_POSTFIELDS, t->body.data());
        }
        break;
    case HttpRequest::Method::kDelete:
        curl->easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "DELETE");
        break;
    default:
        curl->easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        break;
    }

    curl_slist* list = nullptr;
    for (const auto& line : t->headers) list = curl->slist_append(list, line.c_str());
    // A name with nothing after the colon removes a header libcurl would add on its own.
    for (const char* own : {"Accept", "Accept-Encoding", "Expect", "Content-Type"})
        if (!hasHeader(t->headers, own)) list = curl->slist_append(list, (std::string(own) + ":").c_str());
    t->headerList = list;
    curl->easy_setopt(easy, CURLOPT_HTTPHEADER, list);
    return easy;
}

}  // namespace

void HttpClient::run() {
    auto* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    std::vector<Transfer*> active;
    for (;;) {
        std::deque<Transfer*> starting;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_) break;
            starting.swap(waiting_);
        }
        for (Transfer* t : starting) {
            t->easy = makeEasy(t);
            if (!t->easy || curl->multi_add_handle(multi, t->easy) != CURLM_OK) {
                t->response.errorText = "cannot start transfer";
                if (t->easy) curl->easy_cleanup(t->easy);
                curl->slist_free_all(t->headerList);
                deliver(t->request, std::move(t->response));
                delete t;
            } else {
                active.push_back(t);
            }
        }
        curl->multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl->multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            curl->easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
            if (msg->data.result == CURLE_OK) {
                t->response.succeeded = true;
                curl->easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &t->response.responseCode);
            } else {
                t->response.errorText = t->tooLong        ? std::string("reply too long")
                                        : t->errorBuffer[0] ? std::string(t->errorBuffer)
                                                            : std::string(curl->easy_strerror(msg->data.result));
                if (t->tooLong) log("http: reply from %s passed %zu bytes, request failed", t->url.c_str(),
                                    HttpClient::kMaxReplyBytes);
                t->response.body.clear();
                t->response.body.shrink_to_fit();
            }
            std::erase(active, t);
            curl->multi_remove_handle(multi, t->easy);
            curl->easy_cleanup(t->easy);
            curl->slist_free_all(t->headerList);
            deliver(t->request, std::move(t->response));
            delete t;
        }
        curl->multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Transfers still under way when the client shuts down are dropped without a reply; their
    // requests go back to the waiting list, which the destructor releases on the calling thread.
    std::lock_guard<std::mutex> lock(mutex_);
    for (Transfer* t : active) {
        curl->multi_remove_handle(multi, t->easy);
        curl->easy_cleanup(t->easy);
        curl->slist_free_all(t->headerList);
        t->headerList = nullptr;
        waiting_.push_back(t);
    }
}

}  // namespace engine
