// The game screen in play, paused, with notes and with an error, and the new-game menu over it.
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"
#include "framework/DialogBase.h"
#include "model/PuzzleStore.h"
#include "screens/game/GameChooser.h"
#include "screens/game/GameScene.h"
#include "tools/screens/GameScreenRun.h"
#include "tools/screens/ScreenRegistry.h"

namespace {

using screens_tool::openCells;
using screens_tool::runGame;

// A classic Medium game with a dozen correct entries, 3 minutes 7 seconds played.
GameState* gameInPlay() {
    GameState* game = PuzzleStore::shared()->newGame(kMedium);
    const auto open = openCells(game);
    for (size_t i = 0; i < open.size() && i < 12; ++i) game->fill(open[i * 3 % open.size()], game->puzzle->getAnswer(open[i * 3 % open.size()]));
    game->elapsed = 187;
    return game;
}

// Selects an entered cell so its row, column, box and digit light up.
engine::Scene* buildPlaying() {
    GameState* game = gameInPlay();
    for (IVec2 c : openCells(game))
        if (game->cells[cellIndex(c)] != 0) {
            game->setSelectedCell(c);
            break;
        }
    GameScene* screen = runGame(game);
    if (screen) screen->updateCells(), screen->updateNumbers();
    return screen;
}

engine::Scene* buildPaused() {
    GameScene* screen = runGame(gameInPlay());
    if (screen) screen->pauseGame();
    return screen;
}

// Notes mode on, notes in several empty cells, one of them selected.
engine::Scene* buildNotes() {
    GameState* game = gameInPlay();
    int noted = 0;
    IVec2 selected(4, 4);
    for (IVec2 c : openCells(game)) {
        if (game->cells[cellIndex(c)] != 0 || noted >= 8) continue;
        const DigitSet candidates = game->getCandidates(c);
        int kept = 0;
        for (int d : candidates)
            if (kept++ < 3) game->fillNote(c, d);
        if (noted++ == 2) selected = c;
    }
    game->setSelectedCell(selected);
    GameScene* screen = runGame(game);
    if (!screen) return nullptr;
    screen->toggleNotes();
    screen->updateCells();
    return screen;
}

// A wrong digit that clashes with a peer, selected, with one mistake counted.
engine::Scene* buildError() {
    GameState* game = gameInPlay();
    for (IVec2 c : openCells(game)) {
        if (game->cells[cellIndex(c)] != 0) continue;
        int wrong = 0;
        for (int d = 1; d <= 9 && !wrong; ++d)
            if (d != game->puzzle->getAnswer(c) && !game->canFill(c, d)) wrong = d;
        if (!wrong) continue;
        game->fill(c, wrong);
        game->setSelectedCell(c);
        break;
    }
    GameScene* screen = runGame(game);
    if (screen) screen->updateNumbers();
    return screen;
}

engine::Scene* buildChooser() {
    GameScene* screen = runGame(gameInPlay());
    if (!screen) return nullptr;
    screen->pauseGame();
    vantor::show<GameChooser>(0.0f);
    return screen;
}

const screens_tool::ScreenRegistration kGameScreens({
    {"game_playing", "the game screen in play: entries, the selected cell and its highlights", buildPlaying, 0.2f},
    {"game_paused", "the game screen paused: cells hidden under the pause overlay", buildPaused, 0.2f},
    {"game_notes", "the game screen in notes mode with notes in several cells", buildNotes, 0.2f},
    {"game_error", "the game screen with a wrong digit clashing with a peer", buildError, 0.2f},
    {"game_chooser", "the new-game menu over the paused game screen", buildChooser, 0.5f},
});

}  // namespace
