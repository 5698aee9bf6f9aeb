// Wall and steady clocks.
#include "engine/base/Clock.h"

#include <chrono>

namespace engine {
namespace {
// Reads the system clocks unless a test clock is installed through this pointer, which the test
// clock's constructor sets and its destructor clears.
TestClock* g_testClock = nullptr;
}

time_t now() {
    if (g_testClock) return static_cast<time_t>(g_testClock->millis_ / 1000);
    return std::time(nullptr);
}

int64_t nowMillis() {
    if (g_testClock) return g_testClock->millis_;
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

double steadySeconds() {
    if (g_testClock) return g_testClock->steady_;
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

TestClock::TestClock(int64_t epochMillis) : millis_(epochMillis) { g_testClock = this; }

TestClock::~TestClock() {
    // A clock installed later stays in place when an earlier one is destroyed.
    if (g_testClock == this) g_testClock = nullptr;
}

void TestClock::setMillis(int64_t epochMillis) {
    // Going from 1000 to 3500 adds 2.5 steady seconds; going back adds none, which keeps the
    // steady clock monotonic.
    if (epochMillis > millis_) steady_ += static_cast<double>(epochMillis - millis_) / 1000.0;
    millis_ = epochMillis;
}

void TestClock::advanceSeconds(double seconds) {
    millis_ += static_cast<int64_t>(seconds * 1000.0);
    steady_ += seconds;
}

}  // namespace engine
