// Wall and steady clocks, each replaceable by a test clock.
#pragma once

#include <cstdint>
#include <ctime>

namespace engine {

// Seconds since the epoch, as time() gives them.
time_t now();
// Milliseconds since the epoch.
int64_t nowMillis();
// Seconds on a monotonic clock with an arbitrary origin.
double steadySeconds();

// A settable clock for tests: while installed, all three functions read it.
class TestClock {
public:
    // Installs the test clock at the given epoch milliseconds.
    explicit TestClock(int64_t epochMillis);
    // Restores the real clocks.
    ~TestClock();
    TestClock(const TestClock&) = delete;
    TestClock& operator=(const TestClock&) = delete;

    // Sets the wall time; the steady clock does not move back.
    void setMillis(int64_t epochMillis);
    // Moves both clocks forward.
    void advanceSeconds(double seconds);
    int64_t millis() const { return millis_; }

private:
    friend time_t now();
    friend int64_t nowMillis();
    friend double steadySeconds();
    int64_t millis_;
    double steady_ = 0;
};

}  // namespace engine
