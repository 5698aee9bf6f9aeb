// The game screen as the screens open it: on a game of the screen's own, run until its cells have
// come in.
#pragma once

#include <vector>

#include "model/IVec2.h"

class GameScene;
class GameState;

namespace screens_tool {

// The cells the game's puzzle leaves open, row by row.
std::vector<IVec2> openCells(GameState* game);
// Opens the game screen for the game and runs it for seconds (the cells' enter animation takes
// two); null when the screen cannot be built.
GameScene* runGame(GameState* game, float seconds = 2.0f);

}  // namespace screens_tool
