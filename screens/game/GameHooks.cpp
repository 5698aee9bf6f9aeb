// The game screen's layout kinds and hooks.
#include "screens/game/GameHooks.h"

#include "framework/CustomNodeMaker.h"
#include "framework/NodeHelpers.h"
#include "screens/game/CellSprite.h"
#include "screens/game/CoinHud.h"
#include "screens/game/CollectReward.h"
#include "screens/game/GameScene.h"
#include "services/AdManagerHooks.h"

void registerGameHooks() {
    // Highlighted cells rise into the running game screen's "content".
    CellSprite::setHighlightLayerSource([]() -> engine::Node* {
        GameScene* screen = GameScene::getCurrent();
        return screen ? screen->getContent() : nullptr;
    });
    vantor::registerCustomNodeKind("CoinHud", vantor::plainNodeFactory<CoinHud>());
    // The reward dialog the ads manager keeps ready for the diamonds-shortage video.
    adManagerHooks().createRewardDialog = [](int credits) -> engine::Node* { return vantor::create<CollectReward>(credits); };
}
