// Tells a waiting start-up benchmark when the game screen's first frame is drawn: one byte on the
// file descriptor named by SUDOKU_GAME_FRAME_FD, once (a second launch comes back to the game).
#pragma once

namespace desktop {

// Called after each frame: writes the byte the first time the running scene is the game screen
// (its transition in finished). Does nothing when SUDOKU_GAME_FRAME_FD is not set.
void signalGameScreenFrame();

}  // namespace desktop
