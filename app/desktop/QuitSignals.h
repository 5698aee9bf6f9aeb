// SIGINT and SIGTERM as a request to quit: the host's frame loops look at it once a frame.
#pragma once

namespace desktop {

// Installs the handlers of SIGINT and SIGTERM. Done before SDL starts, SDL keeps them.
void installQuitSignals();
// The signal that asked the program to quit, or 0.
int quitSignal();
// Forgets a signal already received (for tests that send one).
void clearQuitSignal();

}  // namespace desktop
