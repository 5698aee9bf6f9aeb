// Restarting a game from its givens and reviving it after the third mistake; both reach into the
// puzzle store and the achievements.
#include "achievements/AchvHelper.h"
#include "model/GameState.h"
#include "model/PuzzleStore.h"

void GameState::secondChance() {
    mistakes -= 1;
    PuzzleStore::shared()->addRevivialCount();
    AchvHelper::shared()->showAchvInGroupIfAny(kAchvLife);
}

void GameState::reset() {
    cells = puzzle->numbers;
    // Chosen on the restored board, before the notes and groups go.
    selectedCell = getDefaultCell();
    conflict.clear();
    notes = NoteMap();
    history.clear();
    mistakes = 0;
    elapsed = 0;
    hintPv = 0;
    lifePv = 0;
    failureRecorded = false;
    resetUsedNum();
    PuzzleStore::shared()->saveGame(this);
}
