// A hint applied to a game state alone, as the walkthrough's commit changes the game.
#include "model/HintOnState.h"

#include <set>
#include <vector>

#include "model/GameState.h"
#include "model/SmartHint.h"

// Each hint type is turned into calls on the state itself. Filling notes walks the whole board,
// the two pair patterns strike notes cell by cell, and any other type enters a single digit. The
// hint is only read, and the function reports nothing back, so a caller that needs to know whether
// something changed must compare the state.
void applyHintToState(GameState* state, const SmartHint* hint) {
    switch (hint->type) {
        case SmartHint::kFillAllNotes:
            for (int i = 0; i < kCellCount; ++i) {
                IVec2 cell = cellAt(i);
                if (!state->isNotesFilled(cell)) state->fillNotes(cell);
            }
            break;
        case SmartHint::kHiddenPairs: {
            DigitSet subset(hint->digits);
            std::vector<IVec2> unit;
            const IVec2& t = hint->target;
            if (hint->groupType == SmartHint::kColumn) {
                for (int y = 0; y < 9; ++y) unit.emplace_back(t.x, y);
            } else if (hint->groupType == SmartHint::kRow) {
                for (int x = 0; x < 9; ++x) unit.emplace_back(x, t.y);
            } else {
                // Integer division finds the box's first column and row: t.x = 7 gives 7 / 3 * 3 =
                // 6, so columns 6 to 8.
                int x0 = t.x / 3 * 3, y0 = t.y / 3 * 3;
                for (int dy = 0; dy < 3; ++dy) {
                    for (int dx = 0; dx < 3; ++dx) unit.emplace_back(x0 + dx, y0 + dy);
                }
            }
            for (const IVec2& cell : unit) {
                DigitSet notes(state->getNotes(cell));
                // Cells whose notes lie wholly within the hint's digits keep them. With digits 2
                // and 7, a cell noting {2, 7} or {2} is left alone, while {2, 5} has 2 and 7
                // struck.
                if (!notes.empty() && (notes.mask() & ~subset.mask())) state->removeNotes(cell, hint->digits);
            }
            break;
        }
        case SmartHint::kPointingPairs: {
            if (hint->digits.empty() || hint->boxes.empty()) break;
            std::set<int> digit = {*hint->digits.begin()};
            const IVec2& box = hint->boxes[0];
            // The box is given in box coordinates, 0 to 2 each way, not as a cell.
            auto inBox = [&](int x, int y) { return x / 3 == box.x && y / 3 == box.y; };
            if (hint->groupType == SmartHint::kColumn && !hint->columns.empty()) {
                int x = hint->columns[0];
                for (int y = 0; y < 9; ++y) {
                    if (!inBox(x, y)) state->removeNotes(IVec2(x, y), digit);
                }
            } else if (hint->groupType == SmartHint::kRow && !hint->rows.empty()) {
                int y = hint->rows[0];
                for (int x = 0; x < 9; ++x) {
                    if (!inBox(x, y)) state->removeNotes(IVec2(x, y), digit);
                }
            } else if (hint->groupType == SmartHint::kBox) {
                for (int dy = 0; dy < 3; ++dy) {
                    for (int dx = 0; dx < 3; ++dx) {
                        int x = 3 * box.x + dx, y = 3 * box.y + dy;
                        // Cells on the hint's own line keep the digit; the rest of the box loses
                        // it.
                        if (!hint->columns.empty() && x == hint->columns[0]) continue;
                        if (!hint->rows.empty() && y == hint->rows[0]) continue;
                        state->removeNotes(IVec2(x, y), digit);
                    }
                }
            }
            break;
        }
        default:
            state->fill(hint->target, hint->number);
            break;
    }
}
