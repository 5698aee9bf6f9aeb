// The hint credits on screen: the reward dialog before and during the flight of its diamonds into
// the counter, the shop opened from the counter, the diamond-shortage dialog, the free-hint offer
// and the game screen's two spare dialogs.
#include "engine/render/LayerColor.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/AttributeValues.h"
#include "framework/DialogBase.h"
#include "framework/NodeHelpers.h"
#include "screens/game/CoinHud.h"
#include "screens/game/CollectReward.h"
#include "screens/game/CollectionAnimation.h"
#include "screens/game/GameFreeHintDialog.h"
#include "screens/game/GameSpareDialogs.h"
#include "screens/shell/NoMoneyDialog.h"
#include "screens/shell/ShopDialog.h"
#include "screens/shell/SkinManager.h"
#include "tools/screens/ScreenRegistry.h"

namespace {

// A scene of the theme's background with a diamond counter in the top-right corner, as a screen's
// layout places it; returns the counter through counter when asked.
engine::Scene* runCounterBackdrop(CoinHud** counter = nullptr) {
    engine::Scene* scene = engine::Scene::create();
    const nlohmann::json& theme = SkinManager::shared()->getSkin()->json;
    scene->addChild(engine::LayerColor::create(vantor::getColor(theme, "bgColor")));
    auto* bar = engine::Node::create();
    bar->setContentSize({750, 120});
    bar->setPosition(0, 1214);
    scene->addChild(bar);
    CoinHud* made = vantor::make<CoinHud>(bar);
    if (made) made->setPosition(620, 60);
    engine::Director::shared().runWithScene(scene);
    screens_tool::settle(0.05f);
    if (counter) *counter = made;
    return scene;
}

// The reward dialog of 10 collected a moment ago: it is shrinking away while the diamonds fly.
engine::Scene* rewardFlightScreen() {
    engine::Scene* scene = runCounterBackdrop();
    CollectReward* dialog = vantor::show<CollectReward>(10);
    if (!dialog) return nullptr;
    screens_tool::settle(0.4f);
    // What the collect button does, without a touch: store, fly, close.
    if (!showCollectAnimation(10)) return nullptr;
    dialog->dismiss();
    return scene;
}

// The shop opened by a tap on the counter, which is drawn above it.
engine::Scene* shopScreen() {
    CoinHud* counter = nullptr;
    engine::Scene* scene = runCounterBackdrop(&counter);
    if (!counter || !vantor::show<ShopDialog>(0.0f)) return nullptr;
    return scene;
}

template <class T, class... Args>
engine::Scene* dialogOverCounter(Args... args) {
    engine::Scene* scene = runCounterBackdrop();
    return vantor::show<T>(args...) ? scene : nullptr;
}

const screens_tool::ScreenRegistration kCreditScreens({
    {"reward_dialog", "the reward dialog of 10 diamonds, before collecting", [] { return dialogOverCounter<CollectReward>(10); }},
    {"reward_flight", "the reward collected: ten diamonds in flight to the lifted counter",
     [] { return rewardFlightScreen(); }, 0.45f},
    {"shop_dialog", "the diamond shop, with the counter lifted above it", [] { return shopScreen(); }},
    {"no_money_dialog", "the diamond-shortage dialog", [] { return dialogOverCounter<NoMoneyDialog>(0.0f); }},
    {"free_hint_offer", "the offer of three free hints for a video", [] { return dialogOverCounter<GameFreeHintDialog>(0.0f); }},
    {"game_back_dialog", "the spare way-out dialog of the game screen (nothing opens it)",
     [] { return dialogOverCounter<GameBackDialog>(0.0f); }},
    {"life_intro_dialog", "the spare note on the three lives (nothing opens it)", [] { return dialogOverCounter<GameLifeIntro>(0.0f); }},
});

}  // namespace
