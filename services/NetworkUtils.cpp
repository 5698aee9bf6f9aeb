// The account-server request layer: URL, header lines, bodies and the reply rule (200 is success,
// 401 to a request that carried the session token signs the account out).
#include "services/NetworkUtils.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "services/AccountStore.h"
#include "services/Plumo.h"

namespace vantor {

namespace {

std::string& baseUrl() {
    static std::string url;
    return url;
}

// Values from a server, a file or the Java side must not end a header line early or add one.
std::string headerValue(const std::string& value) {
    std::string out;
    out.reserve(value.size());
    for (char c : value)
        if (c != '\r' && c != '\n' && c != '\0') out += c;
    return out;
}

bool isEmptyJson(const nlohmann::json& v) {
    return v.is_null() || ((v.is_object() || v.is_array()) && v.empty());
}

// The request for the path, or, without a configured server, null after the callback has been
// told of the failure.
engine::HttpRequest* requestOrFail(const std::string& path, const HttpCallback& callback) {
    engine::HttpRequest* request = createRequest(path, callback);
    if (!request) {
        engine::log("no account server configured, %s not sent", path.c_str());
        if (callback) callback(false, "");
    }
    return request;
}

void sendWithBody(const std::string& path, const char* contentType, const char* data, size_t size,
                  const HttpCallback& callback) {
    engine::HttpRequest* request = requestOrFail(path, callback);
    if (!request) return;
    request->setMethod(engine::HttpRequest::Method::kPost);
    if (size > 0) {
        request->setRequestData(data, size);
        std::vector<std::string> headers = request->getHeaders();
        headers.push_back(std::string("Content-Type:") + contentType);
        char length[32];
        std::snprintf(length, sizeof length, "Content-Length:%d", static_cast<int>(size));
        headers.push_back(length);
        request->setHeaders(std::move(headers));
    }
    engine::HttpClient::shared().send(request);
}

void sendWithoutBody(const std::string& path, engine::HttpRequest::Method method, const HttpCallback& callback) {
    engine::HttpRequest* request = requestOrFail(path, callback);
    if (!request) return;
    request->setMethod(method);
    engine::HttpClient::shared().send(request);
}

}  // namespace

namespace {

// 127.0.0.0/8 written strictly as four decimal parts of 0-255: one to three digits each, no sign,
// no space and no leading zero (a resolver may read "0127" as octal, a different host).
bool isLoopbackQuad(const std::string& host) {
    int parts[4];
    size_t i = 0;
    for (int p = 0; p < 4; ++p) {
        if (p > 0) {
            if (i >= host.size() || host[i] != '.') return false;
            ++i;
        }
        size_t start = i;
        int value = 0;
        while (i < host.size() && i - start < 3 && host[i] >= '0' && host[i] <= '9') value = value * 10 + (host[i++] - '0');
        const size_t digits = i - start;
        if (digits == 0 || (digits > 1 && host[start] == '0') || value > 255) return false;
        parts[p] = value;
    }
    return i == host.size() && parts[0] == 127;
}

}  // namespace

bool isTrustedBaseUrl(const std::string& url) {
    if (url.rfind("https://", 0) == 0) return url.size() > 8;
    const std::string http = "http://";
    if (url.rfind(http, 0) != 0) return false;
    std::string rest = url.substr(http.size());
    // The host ends at the first "/", and must not hide behind user information ("a@b").
    std::string authority = rest.substr(0, rest.find('/'));
    if (authority.find('@') != std::string::npos) return false;
    std::string host;
    if (!authority.empty() && authority[0] == '[') {
        size_t close = authority.find(']');
        if (close == std::string::npos) return false;
        host = authority.substr(0, close + 1);
    } else {
        host = authority.substr(0, authority.find(':'));
    }
    if (host == "localhost" || host == "[::1]") return true;
    return isLoopbackQuad(host);
}

bool setBaseUrl(const std::string& url) {
    if (!url.empty() && !isTrustedBaseUrl(url)) {
        engine::log("account server URL refused: it must be https or a loopback address");
        baseUrl().clear();
        return false;
    }
    baseUrl() = url;
    return true;
}

const std::string& getBaseUrl() { return baseUrl(); }

engine::HttpRequest* createRequest(const std::string& path, const HttpCallback& callback) {
    const std::string& base = baseUrl();
    if (base.empty()) return nullptr;
    auto* request = engine::createRef<engine::HttpRequest>();
    request->setUrl(base + path);

    std::vector<std::string> headers;
    headers.push_back("Accept-Encoding:gzip");
    std::string token = headerValue(AccountStore::shared()->getToken());
    if (!token.empty()) headers.push_back("X-QVB-SESSION-TOKEN:" + token);
    char client[128];
    std::snprintf(client, sizeof client, "%s/%s/%s", "android", plumo::getVersion().c_str(),
                  plumo::getBuild().c_str());
    headers.push_back("X-CLIENT:" + headerValue(client));
    std::string adId = headerValue(plumo::getAdjustId());
    if (!adId.empty()) headers.push_back("X-DEVICE-AD-ID:" + adId);
    std::string country = headerValue(plumo::getCountry());
    if (!country.empty()) headers.push_back("X-COUNTRY:" + country);
    request->setHeaders(std::move(headers));

    request->setResponseCallback(
        [token, callback](engine::HttpRequest*, const engine::HttpResponse& response) {
            if (!response.succeeded) {
                engine::log("account server request failed: %s", response.errorText.c_str());
                if (callback) callback(false, "");
                return;
            }
            std::string body(response.body.begin(), response.body.end());
            long status = response.responseCode;
            // The token copied when the request was built decides, so that a sign-out in the
            // meantime does not hide a 401 to the old token.
            if (status == 401 && !token.empty()) AccountStore::shared()->signOut();
            if (status != 200) engine::log("account server replied with status %ld", status);
            if (callback) callback(status == 200, std::move(body));
        });
    return request;
}

void NetworkUtils::GET(const std::string& path, const HttpCallback& callback) {
    sendWithoutBody(path, engine::HttpRequest::Method::kGet, callback);
}

void NetworkUtils::POST(const std::string& path, const std::string& body, const HttpCallback& callback) {
    sendWithBody(path, "application/octet-stream", body.data(), body.size(), callback);
}

void NetworkUtils::POST(const std::string& path, const std::vector<unsigned char>& body,
                        const HttpCallback& callback) {
    sendWithBody(path, "application/octet-stream", reinterpret_cast<const char*>(body.data()), body.size(),
                 callback);
}

void NetworkUtils::POST(const std::string& path, const nlohmann::json& body, const HttpCallback& callback) {
    std::string text;
    if (!isEmptyJson(body)) {
        // Strings that are not valid UTF-8 are sent with replacement characters rather than
        // failing the whole request.
        text = body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    sendWithBody(path, "application/json", text.data(), text.size(), callback);
}

void NetworkUtils::DELETE(const std::string& path, const HttpCallback& callback) {
    sendWithoutBody(path, engine::HttpRequest::Method::kDelete, callback);
}

}  // namespace vantor
