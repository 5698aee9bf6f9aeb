// The cell visitors.
#include "model/CellVisitors.h"

// Calls the function at once for one cell after another, passing a temporary, so a callback has to
// copy any cell it keeps.
void for_all(const std::function<void(const IVec2&)>& fn) {
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) fn(IVec2(x, y));
}

void for_row(int y, const std::function<void(const IVec2&)>& fn) {
    for (int x = 0; x < 9; ++x) fn(IVec2(x, y));
}

void for_column(int x, const std::function<void(const IVec2&)>& fn) {
    for (int y = 0; y < 9; ++y) fn(IVec2(x, y));
}
