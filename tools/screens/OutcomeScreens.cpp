// The end of a game: the won dialog of a classic and of a daily game, and the failed dialog.
#include <vector>

#include "engine/base/Clock.h"
#include "engine/scene/Scene.h"
#include "model/PuzzleStore.h"
#include "screens/game/GameScene.h"
#include "tools/screens/GameScreenRun.h"
#include "tools/screens/ScreenRegistry.h"

namespace {

using screens_tool::openCells;
using screens_tool::runGame;

// Enters every answer but the last, then the last one on the screen: the win.
engine::Scene* buildWon(GameState* game, int mistakes, float elapsed) {
    const auto open = openCells(game);
    for (size_t i = 0; i + 1 < open.size(); ++i) game->fill(open[i], game->puzzle->getAnswer(open[i]));
    game->mistakes = mistakes;
    game->elapsed = elapsed;
    GameScene* screen = runGame(game);
    if (!screen) return nullptr;
    const IVec2 last = open.back();
    game->setSelectedCell(last);
    screen->fillNumber(last, game->puzzle->getAnswer(last));
    return screen;
}

engine::Scene* buildWonClassic() { return buildWon(PuzzleStore::shared()->newGame(kMedium), 0, 412); }

engine::Scene* buildWonDaily() {
    return buildWon(PuzzleStore::shared()->loadDaily(engine::now()), 1, 1385);
}

// Two wrong digits counted, then the third through the screen.
engine::Scene* buildFailed() {
    GameState* game = PuzzleStore::shared()->newGame(kHard);
    const auto open = openCells(game);
    for (size_t i = 0; i < open.size() / 3; ++i) game->fill(open[i * 2], game->puzzle->getAnswer(open[i * 2]));
    game->elapsed = 655;
    GameScene* screen = runGame(game);
    if (!screen) return nullptr;
    for (IVec2 c : open) {
        if (game->cells[cellIndex(c)] != 0) continue;
        const int answer = game->puzzle->getAnswer(c);
        game->setSelectedCell(c);
        for (int d = 1; d <= 9 && !game->isFailure(); ++d)
            if (d != answer) screen->fillNumber(c, d);
        break;
    }
    return screen;
}

const screens_tool::ScreenRegistration kOutcomeScreens({
    {"game_won", "the won dialog of a classic game with the mascot, no mistake", buildWonClassic, 3.0f},
    {"game_won_daily", "the won dialog of a daily challenge with its badge, one mistake", buildWonDaily, 3.0f},
    {"game_failed", "the failed dialog over the game screen after the third mistake", buildFailed, 0.6f},
});

}  // namespace
