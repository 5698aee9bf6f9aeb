// House-ad campaigns: once per process the campaign server is asked for a campaign of the maker's
// own, which is shown in its dialog; the server names the device by a GUID kept in "vantor_guid".
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Node.h"

namespace vantor {

// One button of a campaign.
struct ActionInfo {
    std::string name;
    // The address the button opens; may be empty.
    std::string link;
};

struct CampaignInfo {
    int32_t id = 0;
    std::string title;
    std::string description;
    std::vector<ActionInfo> actions;
};

// Tolerant readers: a missing or mistyped member leaves its field as it was.
void from_json(const nlohmann::json& j, ActionInfo& action);
void from_json(const nlohmann::json& j, CampaignInfo& campaign);

// The platform number sent when the device signs in.
int getPlatform();

class VantorAd {
public:
    // Asks the campaign server for a campaign, the first time in this process that a GUID or an
    // advertising id is known, and shows the campaign that comes back.
    static void loadAndShow();
};

// The campaign server's base URL, ending with "/"; the client's fixed address unless the
// configuration names another. Only https or a loopback address is taken, since the device GUID
// travels in the headers: any other URL is refused with a log line and leaves the client offline.
// Returns whether the URL was taken.
bool setCampaignBaseUrl(const std::string& url);
const std::string& getCampaignBaseUrl();
// The client's fixed campaign server.
extern const char* const kDefaultCampaignBaseUrl;

// Reports one event of a campaign ("ad_show", "ad_click") to the campaign server; fire and forget.
void sendCampaignEvent(int campaignId, const std::string& eventType);

// Makes the dialog of a campaign (autoreleased), or null, in place of the campaign dialog (tests).
using CampaignDialogFactory = std::function<engine::Node*(CampaignInfo& campaign)>;
// An empty factory goes back to the campaign dialog.
void setCampaignDialogFactory(CampaignDialogFactory factory);

// Forgets the per-process state (login requested, cached GUID) so tests can start a new process.
void resetCampaignClientForTesting();

}  // namespace vantor
