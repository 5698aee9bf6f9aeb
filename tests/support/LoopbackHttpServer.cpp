// The loopback test server: one thread accepts, one thread per connection reads a request, answers it
// as scripted and closes the connection.
#include "tests/support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <cstring>
#include <strings.h>

#include "engine/platform/MainThreadQueue.h"

namespace testing_support {

// Answers HTTP requests from scripted replies and records what arrived, so a test can drive a
// client and then inspect what it sent. The accept thread hands each socket to a thread running
// serve(), which parses the request, stores it, wakes waitForRequests() and only then looks up the
// reply. The scripts, the records and the list of connection threads share mutex_, while stopping_
// is polled without it. The pump functions at the end run the main-thread queue from the test's
// own loop, so callbacks posted there get their turn.
std::vector<std::string> RecordedRequest::headersWithoutHost() const {
    std::vector<std::string> out;
    for (const auto& h : headers)
        if (strncasecmp(h.c_str(), "Host:", 5) != 0) out.push_back(h);
    return out;
}

LoopbackHttpServer::LoopbackHttpServer() {
    // Close-on-exec keeps the socket from leaking into a process the test may start.
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int one = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, so test processes running side by side do not
    // collide.
    addr.sin_port = 0;
    ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(listenFd_, 64);
    // The chosen port is known only after bind, so it is read back from the socket.
    socklen_t len = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Started last, because the loop uses listenFd_ as soon as it runs.
    acceptThread_ = std::thread([this] { acceptLoop(); });
}

// The order matters: the accept thread is joined first, so that no connection can be added to
// connections_ once the list is taken. It notices stopping_ within one poll interval of 20 ms.
LoopbackHttpServer::~LoopbackHttpServer() {
    stopping_ = true;
    acceptThread_.join();
    ::close(listenFd_);
    std::vector<std::thread> conns;
    {
        // The threads are moved out under the lock but joined without it, because serve() takes
        // the same mutex and would otherwise deadlock with the join.
        std::lock_guard<std::mutex> lock(mutex_);
        conns.swap(connections_);
    }
    for (auto& t : conns) t.join();
}

std::string LoopbackHttpServer::baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

void LoopbackHttpServer::setReply(const std::string& path, ScriptedReply reply) { setReplies(path, {std::move(reply)}); }

void LoopbackHttpServer::setReplies(const std::string& path, std::vector<ScriptedReply> replies) {
    std::lock_guard<std::mutex> lock(mutex_);
    replies_[path] = std::move(replies);
}

// Returns a copy made under the lock, so the caller can walk it while further requests come in.
std::vector<RecordedRequest> LoopbackHttpServer::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

// Filters the snapshot from requests() and takes no lock itself; mutex_ is not recursive.
std::vector<RecordedRequest> LoopbackHttpServer::requestsTo(const std::string& path) const {
    std::vector<RecordedRequest> out;
    for (auto& r : requests())
        if (r.path == path) out.push_back(r);
    return out;
}

size_t LoopbackHttpServer::requestCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_.size();
}

bool LoopbackHttpServer::waitForRequests(size_t n, int timeoutMs) const {
    std::unique_lock<std::mutex> lock(mutex_);
    // The predicate is checked before waiting too, so requests that arrived before the call count.
    return arrived_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return requests_.size() >= n; });
}

ScriptedReply LoopbackHttpServer::replyFor(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = replies_.find(path);
    // A path scripted with an empty list is treated like an unscripted one.
    if (it == replies_.end() || it->second.empty()) {
        ScriptedReply missing;
        missing.status = 404;
        return missing;
    }
    ScriptedReply r = it->second.front();
    // The front reply is dropped only while another follows. With replies 500 then 200, the first
    // request gets 500 and later ones get 200.
    if (it->second.size() > 1) it->second.erase(it->second.begin());
    return r;
}

void LoopbackHttpServer::acceptLoop() {
    while (!stopping_) {
        // The short poll time-out brings the loop back to check stopping_, which a blocking accept
        // would not do.
        pollfd p{listenFd_, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        std::lock_guard<std::mutex> lock(mutex_);
        connections_.emplace_back([this, fd] { serve(fd); });
    }
}

namespace {

// Reads until the connection closes, the predicate holds or the server stops.
bool readMore(int fd, std::string& buf, const std::atomic<bool>& stopping) {
    // One successful call appends a single chunk of at most 4096 bytes and returns true, so
    // callers loop until they have what they need.
    char chunk[4096];
    while (!stopping) {
        pollfd p{fd, POLLIN, 0};
        int r = ::poll(&p, 1, 20);
        if (r < 0) return false;
        if (r == 0) continue;
        ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        // Zero means the peer closed its side and a negative value is an error; both end the
        // reading.
        if (n <= 0) return false;
        buf.append(chunk, static_cast<size_t>(n));
        return true;
    }
    return false;
}

void sendAll(int fd, const std::string& data) {
    size_t off = 0;
    while (off < data.size()) {
        // send may take only part of the data, hence the offset. MSG_NOSIGNAL turns a write to a
        // closed connection into an error instead of a SIGPIPE that would end the test process.
        ssize_t n = ::send(fd, data.data() + off, data.size() - off, MSG_NOSIGNAL);
        if (n <= 0) return;
        off += static_cast<size_t>(n);
    }
}

const char* reasonFor(int status) {
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 401: return "Unauthorized";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

}  // namespace

// Handles one request and owns fd, which is closed on both ways out.
void LoopbackHttpServer::serve(int fd) {
    std::string buf;
    size_t headerEnd;
    // The header may arrive in pieces, so the search for the blank line is repeated after each
    // read.
    while ((headerEnd = buf.find("\r\n\r\n")) == std::string::npos) {
        if (!readMore(fd, buf, stopping_)) {
            ::close(fd);
            return;
        }
    }
    RecordedRequest req;
    std::string head = buf.substr(0, headerEnd);
    size_t lineEnd = head.find("\r\n");
    std::string requestLine = head.substr(0, lineEnd);
    // For "GET /a/b HTTP/1.1" the spaces are at 3 and 8, so the target is the 4 characters "/a/b"
    // and the path "a/b". A query string would stay part of the path.
    size_t sp1 = requestLine.find(' ');
    size_t sp2 = requestLine.find(' ', sp1 + 1);
    req.method = requestLine.substr(0, sp1);
    std::string target = requestLine.substr(sp1 + 1, sp2 - sp1 - 1);
    req.path = !target.empty() && target[0] == '/' ? target.substr(1) : target;
    size_t contentLength = 0;
    size_t pos = lineEnd == std::string::npos ? head.size() : lineEnd + 2;
    while (pos < head.size()) {
        size_t e = head.find("\r\n", pos);
        if (e == std::string::npos) e = head.size();
        std::string line = head.substr(pos, e - pos);
        req.headers.push_back(line);
        if (strncasecmp(line.c_str(), "Content-Length:", 15) == 0) contentLength = std::stoul(line.substr(15));
        pos = e + 2;
    }
    // What was read past the blank line is already the start of the body.
    std::string body = buf.substr(headerEnd + 4);
    while (body.size() < contentLength) {
        if (!readMore(fd, body, stopping_)) break;
    }
    // Without a Content-Length the recorded body is empty; if the connection ends early, it is as
    // long as what arrived.
    req.body = body.substr(0, contentLength);
    // Copied because req is moved into the record before the reply is looked up.
    std::string path = req.path;
    {
        // The request is recorded before it is answered, so a client that has its answer finds the
        // request in requests(). The scope releases the mutex, which replyFor() locks again.
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back(std::move(req));
    }
    arrived_.notify_all();

    ScriptedReply reply = replyFor(path);
    // Sleeps in steps of 5 ms so that stopping the server cuts a long delay short; a delay of 12
    // ms becomes three steps, 15 ms.
    for (int waited = 0; waited < reply.delayMs && !stopping_; waited += 5)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (!reply.dropConnection) {
        std::string payload = reply.gzip ? gzipText(reply.body) : reply.body;
        std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + reasonFor(reply.status) + "\r\n";
        if (reply.gzip) out += "Content-Encoding: gzip\r\n";
        // The length counts the bytes sent, so it is taken from the payload after compression.
        out += "Content-Length: " + std::to_string(payload.size()) + "\r\nConnection: close\r\n\r\n";
        out += payload;
        sendAll(fd, out);
    }
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
}

// Drains before asking done(), so even a time-out of 0 gives the queue one run and the condition
// one check.
bool pumpMainThreadUntil(const std::function<bool()>& done, int timeoutMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        engine::MainThreadQueue::shared().drain();
        if (done()) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void pumpMainThreadFor(int ms) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < deadline) {
        engine::MainThreadQueue::shared().drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Catches what was queued during the last sleep.
    engine::MainThreadQueue::shared().drain();
}

std::string gzipText(const std::string& text) {
    z_stream zs{};
    // 15 is the largest window; adding 16 makes zlib write a gzip header and trailer instead of
    // its own format.
    deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // Room for the worst case lets a single deflate call with Z_FINISH complete; the string is cut
    // to total_out afterwards.
    std::string out(deflateBound(&zs, text.size()) + 32, '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    zs.avail_in = static_cast<uInt>(text.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

}  // namespace testing_support
