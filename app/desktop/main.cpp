// The desktop host: starts the game on this machine.
#include "engine/engine.h"

int main() {
    engine::log("sudoku desktop host");
    return 0;
}
