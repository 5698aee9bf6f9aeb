// Fuzzes the readers of the account server's reply bodies: the JSON text, the account of a
// registration, the campaign of a login, and the recorder switch.
#include "engine/platform/JsonText.h"
#include "fuzz/support/FuzzEnv.h"
#include "services/AccountStore.h"
#include "services/VantorAd.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    nlohmann::json reply = engine::parseJsonText(reinterpret_cast<const char*>(data), size);
    if (reply.is_discarded()) return 0;
    AccountInfo account;
    from_json(reply, account);
    vantor::CampaignInfo campaign;
    if (reply.is_object() && reply.contains("campaign")) vantor::from_json(reply["campaign"], campaign);
    vantor::from_json(reply, campaign);
    if (reply.is_object()) {
        auto it = reply.find("enable");
        if (it != reply.end() && it->is_boolean()) (void)it->get<bool>();
    }
    reply.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return 0;
}
