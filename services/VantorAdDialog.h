// The dialog of a house-ad campaign: title, text and a row of buttons that may open links.
#pragma once

#include <string>
#include <vector>

#include "framework/DialogBase.h"
#include "services/VantorAd.h"

namespace vantor {

class VantorAdDialog : public DialogBase {
public:
    using DialogBase::init;
    // Stores the campaign and builds the dialog without an enter delay; on success reports
    // "ad_show". A campaign that cannot be drawn or has no button to leave by is not shown.
    bool init(CampaignInfo campaign);
    void makeContent() override;

    int32_t id = 0;
    std::string title;
    std::string description;
    std::vector<ActionInfo> actions;
};

// Whether a campaign link may be opened: http or https only.
bool isOpenableCampaignLink(const std::string& link);

}  // namespace vantor
