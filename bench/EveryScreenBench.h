// One frame benchmark for every screen and dialog that tools/screens can draw.
#pragma once

namespace bench_support {

// Registers "BM_ScreenFrame/<screen>" for each registered screen (call before the benchmarks run,
// once every screen family has registered itself).
void registerEveryScreenBenchmark();

}  // namespace bench_support
