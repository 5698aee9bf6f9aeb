// The reward dialog.
#include "screens/game/CollectReward.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/render/Label.h"
#include "framework/FlatButton.h"
#include "framework/NodeHelpers.h"
#include "screens/game/CollectionAnimation.h"
#include "screens/shell/SkinManager.h"

// Shows a reward of n and hands it out when the button is pressed: the count is kept before the
// base init so that makeContent can show it, and collect then plays the animation, reports 1 to
// the callback and closes.
bool CollectReward::init(int n) {
    count_ = n;
    return vantor::DialogBase::init(0);
}

void CollectReward::makeContent() {
    content = makeNodeWithSkin(nullptr, "layout/reward_dialog.xml");
    if (!content) {
        engine::log("CollectReward: layout/reward_dialog.xml could not be built");
        // With an empty node the lookups below find nothing and are skipped.
        content = engine::Node::create();
    }
    auto* count = vantor::findChildById<engine::Label>(content, "label_count");
    if (count) count->setString(std::to_string(count_));
    if (auto* times = vantor::findChildById(content, "label_x"); times && count)
        times->setPositionX(count->getPositionX() - (count->getContentSize().width * 0.5f + 15));
    if (auto* collectBtn = vantor::findChildById<vantor::FlatButton>(content, "btn_collect"))
        collectBtn->setCallBack([this] { collect(); });
}

void CollectReward::collect() {
    // One reward is stored once, however many taps reach the button before it closes.
    if (isDismissing()) return;
    showCollectAnimation(count_);
    notifyCallback(1);
    dismiss();
}
