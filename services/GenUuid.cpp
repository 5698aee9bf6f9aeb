// The identifier generator.
#include "services/GenUuid.h"

#include <mutex>
#include <random>

namespace vantor {

std::string genUuid() {
    static constexpr char kAlphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    static std::mt19937 generator{std::random_device{}()};
    static std::mutex mutex;
    // Each draw changes the generator's state, so threads take turns.
    std::lock_guard<std::mutex> lock(mutex);
    // Both ends are included: 62 characters, indices 0 to 61; 62 would pick the terminating zero.
    std::uniform_int_distribution<int> pick(0, 61);
    std::string id(16, '0');
    for (char& c : id) c = kAlphabet[pick(generator)];
    return id;
}

}  // namespace vantor
