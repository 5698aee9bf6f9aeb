// The shared random-number engine.
#include "engine/base/Random.h"

namespace engine {

// Seeding and drawing share one engine built at the first call, so a fixed seed repeats the
// results for the same sequence of draws.
std::mt19937& randomEngine() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

void seedRandom(uint32_t seed) { randomEngine().seed(seed); }

// lo must not exceed hi, as the distribution requires.
int randomInt(int lo, int hi) {
    std::uniform_int_distribution<int> dist(lo, hi);
    return dist(randomEngine());
}

double randomReal() {
    std::uniform_real_distribution<double> dist(0.0, 1.0);
    return dist(randomEngine());
}

}  // namespace engine
