// The first-step achievements, read from the board of the game in progress after a right entry.
#include "achievements/AchvHelper.h"
#include "achievements/CareerAchvItem.h"
#include "model/GameState.h"
#include "model/PlaybackSandbox.h"

namespace {

bool hasNoState(AchvHelper* helper, CareerAchvType id) { return helper->getState(CareerAchvItem(id)) == 0; }

}  // namespace

bool isFirstNumberAchieved(GameState* game) {
    return game && game->puzzle && game->getFillCount() > (game->tutorial ? 3 : 0);
}

std::vector<CareerAchvItem> AchvHelper::checkFirstStepAchv(GameState* game) {
    std::vector<CareerAchvItem> arrived;
    if (!game || !game->puzzle || PlaybackSandbox::isOn()) return arrived;
    IVec2 cell = game->getSelectedCell();
    // The tutorial fills its first cells for the player, so its first number counts from the fourth.
    bool candidates[4] = {
        hasNoState(this, 0) && isFirstNumberAchieved(game),
        false,
        false,
        false,
    };
    // The selection is the cell just filled; one off the board names no unit.
    if (isOnBoard(cell)) {
        candidates[1] = hasNoState(this, 1) && game->isRowFilled(cell.y);
        candidates[2] = hasNoState(this, 2) && game->isColumnFilled(cell.x);
        candidates[3] = hasNoState(this, 3) && game->isBoxFilled(cell);
    }
    for (int id = 0; id < 4; ++id)
        if (candidates[id]) markArrived(CareerAchvItem(id), arrived);
    if (!arrived.empty()) saveStates();
    return arrived;
}
