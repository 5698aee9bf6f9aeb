// Starting a game from a puzzle, and the cell a new or restarted game selects.
#include "model/GameState.h"

#include "model/SmartHint.h"
#include "model/SmartHintFinder.h"

GameState::GameState(Puzzle* p) : puzzle(p) {
    cells.assign(p->numbers.begin(), p->numbers.end());
    // Easy record 0 of any group is the tutorial's slot.
    tutorial = p->difficulty == kEasy && (p->id & 0xFFFF) == 0;
    selectedCell = getDefaultCell();
    resetUsedNum();
}

GameState::GameState(Puzzle* p, long day) : GameState(p) { date = day; }

GameState::GameState(Puzzle* p, int eventId) : GameState(p) {
    event = eventId;
    date = 0;
}

IVec2 GameState::getDefaultCell() {
    SmartHint* hint = SmartHintFinder(this).findHint();
    if (hint && hint->type == SmartHint::kLastFreeCell) return hint->target;
    if (hint && hint->type == SmartHint::kLastRemainingCell) {
        for (int i = 0; i < int(cells.size()); ++i) {
            if (cells[size_t(i)] == hint->number) return cellAt(i);
        }
    }
    return getFirstEmptyCell();
}
