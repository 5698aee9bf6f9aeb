// The game screen's first frame on a pipe.
#include "app/desktop/GameScreenSignal.h"

#include <GL/gl.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "screens/game/GameScene.h"

namespace desktop {

// Reads the variable once, compares scenes on each call until they match, then tries a single
// write that is not repeated even if it fails.
void signalGameScreenFrame() {
    static const char* fd = std::getenv("SUDOKU_GAME_FRAME_FD");
    static bool done = false;
    if (done || !fd || !*fd) return;
    GameScene* screen = GameScene::getCurrent();
    if (!screen || engine::Director::shared().getRunningScene() != screen) return;
    done = true;
    // Waits for GL to complete the frame, so the byte cannot precede it.
    glFinish();
    const char byte = 1;
    if (::write(std::atoi(fd), &byte, 1) != 1) engine::log("game-screen signal not written");
}

}  // namespace desktop
