// The campaign client: GUID file, requests to the campaign server, the login and event reports.
#include "services/VantorAd.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/JsonText.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionScene.h"
#include "framework/Format.h"
#include "framework/Language.h"
#include "framework/NodeHelpers.h"
#include "model/OptTo.h"
#include "services/GenUuid.h"
#include "services/NetworkUtils.h"
#include "services/Plumo.h"
#include "services/VantorAdDialog.h"

namespace vantor {

// Talks to the campaign server over HTTP and keeps the device's GUID. loadAndShow sends one login
// per process; onReply takes in any new GUID and hands the parsed reply to onLogin, which puts the
// campaign's dialog on the current scene. Campaign events go out through the same sendRequest, so
// their replies can also replace or drop the GUID. The request functions share one ClientState,
// and an empty baseUrl in it stops the sending.
const char* const kDefaultCampaignBaseUrl = "https://campaign.quelvix.com/";

namespace {

using json = nlohmann::json;
using Callback = std::function<void(bool, const json&)>;

constexpr const char* kGuidFile = "vantor_guid";
// Dialogs sit at this local z-order on the running scene.
constexpr int kDialogZOrder = 500;

// An empty guid means "not known yet", an empty baseUrl means "offline", and an empty
// dialogFactory means the ordinary campaign dialog.
struct ClientState {
    bool loginRequested = false;
    std::string guid;
    std::string baseUrl = kDefaultCampaignBaseUrl;
    CampaignDialogFactory dialogFactory;
};

// The function-local static is built on first use, so callers do not depend on the order in which
// globals are initialised.
ClientState& state() {
    static ClientState s;
    return s;
}

std::string guidPath() { return engine::FileUtils::shared().writablePathFor(kGuidFile); }

// A GUID from the server or the file must not end a header line early or add one.
std::string headerSafe(const std::string& value) {
    // Drops the three characters and keeps the rest, so "ab\r\ncd" becomes "abcd". Only the header
    // copy is cleaned; the cached and stored GUID stay as received.
    std::string out;
    for (char c : value)
        if (c != '\r' && c != '\n' && c != '\0') out += c;
    return out;
}

std::string getGuid() {
    auto& s = state();
    // While no GUID is known, every call reads the file again; once one is cached, the file is
    // left alone.
    if (s.guid.empty()) s.guid = engine::FileUtils::shared().getStringFromFile(guidPath());
    return s.guid;
}

void storeGuid(const std::string& guid) {
    if (!engine::FileUtils::shared().writeStringToFile(guid, guidPath()))
        engine::log("failed to write %s", kGuidFile);
    // The cached copy is set even when the write fails, so this process goes on with the new GUID
    // and only a later one would miss it.
    state().guid = guid;
}

void forgetGuid() {
    // Both copies must go: with only the cache cleared, the next getGuid would load the old GUID
    // from the file again.
    state().guid.clear();
    engine::FileUtils::shared().removeFile(guidPath());
}

void onReply(const engine::HttpResponse& response, const Callback& callback) {
    // Only a 200 with a parsable body counts as success. The callback, if there is one, runs
    // exactly once on each path, with a null JSON value on failure.
    if (response.succeeded && response.responseCode == 200) {
        json reply = engine::parseJsonText(response.body.data(), response.body.size());
        if (reply.is_discarded()) {
            engine::log("failed to parse rsp");
            if (callback) callback(false, json());
            return;
        }
        // The GUID is stored before the callback runs, so a request sent from the callback already
        // carries the new one. A "guid" that is not a string, such as null, is stored as an empty
        // one, which the next request treats as having none.
        if (reply.is_object() && reply.contains("guid")) {
            const json& g = reply["guid"];
            storeGuid(g.is_string() ? g.get<std::string>() : std::string());
        }
        if (callback) callback(true, reply);
        return;
    }
    // The server no longer accepts this GUID. Other failures, such as a 500 or a lost connection,
    // keep it.
    if (response.responseCode == 401) forgetGuid();
    if (callback) callback(false, json());
}

void sendRequest(const std::string& path, const std::string& body, const Callback& callback) {
    const std::string& base = state().baseUrl;
    // A refused base URL leaves this empty. The callback then runs before sendRequest returns, not
    // later as with a real reply.
    if (base.empty()) {
        engine::log("no campaign server configured, %s not sent", path.c_str());
        if (callback) callback(false, json());
        return;
    }
    auto* request = engine::createRef<engine::HttpRequest>();
    request->setUrl(base + path);
    std::vector<std::string> headers;
    std::string guid = headerSafe(getGuid());
    if (!guid.empty()) headers.push_back("X-QVB-GUID:" + guid);
    // The body decides the method: with one the request is a JSON POST whose length is counted in
    // bytes, without one a GET with no content headers.
    if (!body.empty()) {
        headers.push_back("Content-Type:application/json");
        headers.push_back(vantor::to_string("Content-Length:%d", static_cast<int>(body.size())));
        request->setRequestData(body.data(), body.size());
        request->setMethod(engine::HttpRequest::Method::kPost);
    } else {
        request->setMethod(engine::HttpRequest::Method::kGet);
    }
    request->setHeaders(std::move(headers));
    // The callback is captured by value because the caller's reference may be gone by the time the
    // reply arrives.
    request->setResponseCallback(
        [callback](engine::HttpRequest*, const engine::HttpResponse& response) { onReply(response, callback); });
    engine::HttpClient::shared().send(request);
}

// Writes JSON on one line with UTF-8 left unescaped. Invalid UTF-8, for instance in a device model
// name, is replaced; the default handler would throw instead.
std::string compact(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

void showCampaign(const json& reply) {
    CampaignInfo campaign;
    // The reply is const, so operator[] must not be used on a missing key; onLogin checks for
    // "campaign" first.
    from_json(reply["campaign"], campaign);
    engine::Scene* target = engine::Director::shared().getRunningScene();
    // During a scene change the running scene is the transition itself, so the dialog is put on
    // the scene that is coming in.
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(target)) target = transition->getInScene();
    if (!target) return;
    const auto& factory = state().dialogFactory;
    engine::Node* dialog = factory ? factory(campaign) : create<VantorAdDialog>(campaign);
    if (dialog) target->addChild(dialog, kDialogZOrder);
}

void onLogin(bool ok, const json& reply) {
    if (!ok) {
        engine::log("login failed");
        return;
    }
    // A login without a campaign is still a success: nothing is shown, and a GUID in the reply has
    // already been stored by onReply.
    if (reply.is_object() && reply.contains("campaign")) showCampaign(reply);
}

}  // namespace

void from_json(const json& j, ActionInfo& action) {
    opt_to<std::string>(j, "name", action.name);
    opt_to<std::string>(j, "link", action.link);
}

void from_json(const json& j, CampaignInfo& campaign) {
    if (!j.is_object()) return;
    auto id = j.find("id");
    if (id != j.end() && id->is_number()) {
        // A fractional id keeps its whole part; one that does not fit 32 bits is refused (the id
        // stays as it was) rather than cast, which would be undefined for a float.
        int32_t value = 0;
        if (jsonToInt32(*id, value)) campaign.id = value;
        else engine::log("campaign id %s is out of range; ignored", id->dump().c_str());
    }
    opt_to<std::string>(j, "title", campaign.title);
    opt_to<std::string>(j, "description", campaign.description);
    auto actions = j.find("actions");
    if (actions != j.end() && actions->is_array()) {
        // An "actions" array replaces the old list, even when it is empty; a missing or mistyped
        // one leaves the list alone. Each element adds one entry, in the server's order.
        campaign.actions.clear();
        for (const auto& a : *actions) {
            ActionInfo action;
            from_json(a, action);
            campaign.actions.push_back(std::move(action));
        }
    }
}

int getPlatform() { return 1; }

void VantorAd::loadAndShow() {
    auto& s = state();
    if (s.loginRequested) return;
    json body;
    std::string guid = getGuid();
    if (!guid.empty()) {
        // A known GUID already identifies the device, so only the values that can change between
        // runs are sent with it.
        body = {{"version", plumo::getVersion()}, {"build", plumo::getBuild()}, {"lang", getLanguageCode()}};
    } else {
        std::string adid = plumo::getAdjustId();
        // Without a GUID or an advertising id the server cannot tell the device; a later call tries again.
        if (adid.empty()) return;
        body = {{"platform", getPlatform()},    {"model", plumo::getModel()},   {"os", plumo::getOsVersion()},
                {"adid", adid},                 {"pkg", plumo::getPackage()},   {"version", plumo::getVersion()},
                {"build", plumo::getBuild()},   {"lang", getLanguageCode()}};
    }
    // Set before sending and not cleared on failure, so a failed login is not repeated in this
    // process. After a 401 the full device description therefore goes out in a later process at
    // the earliest.
    s.loginRequested = true;
    sendRequest("user/login", compact(body), onLogin);
}

void sendCampaignEvent(int campaignId, const std::string& eventType) {
    // Taken once so that the envelope and its single event carry the same time.
    auto now = static_cast<int32_t>(engine::now());
    json body = {{"uuid", genUuid()},
                 {"clientTimestamp", now},
                 {"events", json::array({{{"createdAt", now},
                                          {"eventType", eventType},
                                          {"params", {{"campaignId", campaignId}}}}})}};
    sendRequest("event", compact(body), nullptr);
}

bool setCampaignBaseUrl(const std::string& url) {
    if (!isTrustedBaseUrl(url)) {
        engine::log("campaign server URL refused: %s", url.c_str());
        // The previous URL is dropped too, so after a refusal requests fail at once instead of
        // going to the old server. A later accepted URL brings the client back online.
        state().baseUrl.clear();
        return false;
    }
    state().baseUrl = url;
    return true;
}

const std::string& getCampaignBaseUrl() { return state().baseUrl; }

void setCampaignDialogFactory(CampaignDialogFactory factory) { state().dialogFactory = std::move(factory); }

void resetCampaignClientForTesting() {
    // The GUID file, base URL and dialog factory stay, so the next getGuid reads the file as a
    // fresh process would.
    auto& s = state();
    s.loginRequested = false;
    s.guid.clear();
}

}  // namespace vantor
