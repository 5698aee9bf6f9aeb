// The quit signals only set a flag: everything else happens in the frame loop.
#include "app/desktop/QuitSignals.h"

#include <csignal>

namespace desktop {
namespace {

volatile std::sig_atomic_t received = 0;

void onQuitSignal(int signal) { received = signal; }

}  // namespace

void installQuitSignals() {
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int quitSignal() { return received; }

void clearQuitSignal() { received = 0; }

}  // namespace desktop
