// The shared random-number engine of the process.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The one MT19937 engine that the game draws from; seeded from the system at first use.
std::mt19937& randomEngine();
// Reseeds the shared engine (tests use fixed seeds).
void seedRandom(uint32_t seed);
// A uniform integer in [lo, hi] from the shared engine.
int randomInt(int lo, int hi);
// A uniform real in [0, 1) from the shared engine.
double randomReal();

}  // namespace engine
