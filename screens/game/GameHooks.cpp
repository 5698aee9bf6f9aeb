// The game screen's layout kinds and hooks.
#include "screens/game/GameHooks.h"

#include "screens/game/CellSprite.h"
#include "screens/game/GameScene.h"

void registerGameHooks() {
    // Highlighted cells rise into the running game screen's "content".
    CellSprite::setHighlightLayerSource([]() -> engine::Node* {
        GameScene* screen = GameScene::getCurrent();
        return screen ? screen->getContent() : nullptr;
    });
}
