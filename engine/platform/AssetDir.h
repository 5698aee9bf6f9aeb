// Where the programs find the game's assets: a folder named by the user, else the one that
// belongs to the program (installed beside it, or linked into the build tree).
#pragma once

#include <string>

namespace engine {

// The folder of the running program, without a trailing slash; "" when it cannot be told.
std::string executableDir();

// The assets folder: $SUDOKU_ASSET_DIR when set; else, from the program's folder, an installed
// "../share/sudoku/assets", else the nearest "assets" in that folder or up to two above it (the
// build tree). "" when none is there.
std::string findAssetDir();

}  // namespace engine
