// Counts heap allocations made through operator new in the benchmark program, so a benchmark can
// report how many a steady-state step makes.
#pragma once

#include <cstdint>

namespace bench_support {

// Allocations through operator new since the program started.
uint64_t allocationCount();

}  // namespace bench_support
