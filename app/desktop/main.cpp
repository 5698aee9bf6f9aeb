// The desktop host: starts the game on this machine.
#include "app/desktop/DesktopJavaSide.h"
#include "engine/engine.h"

int main() {
    engine::log("sudoku desktop host");
    auto javaSide = desktop::installDesktopJavaSide();
    return 0;
}
