// The game screen opened and run for the screens that draw a game.
#include "tools/screens/GameScreenRun.h"

#include "engine/scene/Director.h"
#include "framework/StatefulScene.h"
#include "model/GameState.h"
#include "model/Puzzle.h"
#include "screens/game/GameScene.h"
#include "tools/screens/ScreenRegistry.h"

namespace screens_tool {

std::vector<IVec2> openCells(GameState* game) {
    std::vector<IVec2> out;
    for (int i = 0; i < kCellCount; ++i)
        if (game->puzzle->numbers[i] == 0) out.push_back(cellAt(i));
    return out;
}

GameScene* runGame(GameState* game, float seconds) {
    GameScene* screen = vantor::createScene<GameScene>(game, false);
    if (!screen) return nullptr;
    engine::Director::shared().runWithScene(screen);
    settle(seconds);
    return screen;
}

}  // namespace screens_tool
