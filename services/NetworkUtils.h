// Requests to the game's account server: one builder fixes the URL and the standard header lines,
// and the request functions add the body and turn the reply into one call of the caller's callback.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/HttpClient.h"

namespace vantor {

// Called once on the main thread with (transfer succeeded with status 200, reply body).
using HttpCallback = std::function<void(bool, std::string)>;

// The account server's base URL, ending with "/"; paths are appended to it unchanged. It comes
// from configuration. Since the session token travels in the headers, only an https URL or one
// on the loopback address is taken: any other is refused with a log line and leaves the base
// URL empty, so that requests fail at once. Returns whether the URL was taken.
bool setBaseUrl(const std::string& url);
const std::string& getBaseUrl();
// Whether a base URL may carry the session token: https, or http to a loopback address.
bool isTrustedBaseUrl(const std::string& url);

// A new request for the path with URL, standard header lines and reply handler set and the
// method unset; null when no base URL is configured.
engine::HttpRequest* createRequest(const std::string& path, const HttpCallback& callback);

class NetworkUtils {
public:
    static void GET(const std::string& path, const HttpCallback& callback);
    // The text's bytes as an "application/octet-stream" body.
    static void POST(const std::string& path, const std::string& body, const HttpCallback& callback);
    // The bytes as an "application/octet-stream" body.
    static void POST(const std::string& path, const std::vector<unsigned char>& body, const HttpCallback& callback);
    // The value as compact JSON text; null, {} and [] send no body at all.
    static void POST(const std::string& path, const nlohmann::json& body, const HttpCallback& callback);
    static void DELETE(const std::string& path, const HttpCallback& callback);
};

}  // namespace vantor
