// Functions that call a function once for every cell of the board, of a row or of a column.
#pragma once

#include <functional>

#include "model/IVec2.h"

// All 81 cells in cell-index order: rows 0..8, within a row columns 0..8.
void for_all(const std::function<void(const IVec2&)>& fn);
// The cells (0..8, y).
void for_row(int y, const std::function<void(const IVec2&)>& fn);
// The cells (x, 0..8).
void for_column(int x, const std::function<void(const IVec2&)>& fn);
