// The rating prompt.
#include "screens/shell/RateUs.h"

#include "engine/base/Log.h"
#include "framework/FlatButton.h"
#include "framework/NodeHelpers.h"
#include "model/PuzzleStore.h"
#include "model/Settings.h"
#include "services/Plumo.h"
#include "screens/shell/SkinManager.h"

// Decides whether the rating prompt is due and builds its dialog. Both halves share the stored
// "rateUs" flag: isReady refuses once it is set, and makeContent sets it. The solved count may
// equal the threshold, so with a threshold of 5 the fifth puzzle is enough.
bool RateUs::isReady() {
    if (Settings::getBool("rateUs", false)) return false;
    int threshold = plumo::getIntConfig("rate");
    // No configured value (0 or below) would prompt a player who has solved nothing yet.
    if (threshold <= 0) threshold = kDefaultThreshold;
    return PuzzleStore::shared()->getTotalDoneCount() >= threshold;
}

void RateUs::makeContent() {
    content = makeNodeWithSkin(nullptr, "layout/setting_rate_us.xml");
    if (!content) {
        engine::log("RateUs: layout/setting_rate_us.xml could not be built");
        content = engine::Node::create();
    }
    dismissOnBack = true;
    if (auto* yes = vantor::findChildById<vantor::FlatButton>(content, "btn_yes"))
        yes->setCallBack([this] {
            plumo::rateApp();
            dismiss();
        });
    if (auto* cancel = vantor::findChildById<vantor::FlatButton>(content, "btn_cancel"))
        cancel->setCallBack([this] { dismiss(); });
    // Set when the dialog is built, not when a button is tapped, so cancelling or leaving with the
    // back key also ends the prompting.
    Settings::set("rateUs", true);
}
