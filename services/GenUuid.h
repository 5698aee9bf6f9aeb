// Random 16-character identifiers for statistics batches and recorded sessions.
#pragma once

#include <string>

namespace vantor {

// 16 characters from "0-9A-Za-z". Drawn from a generator of its own, seeded once per process
// from the system's random device, so identifiers differ between installs and launches.
std::string genUuid();

}  // namespace vantor
