// The benchmark program's start: the game's log is kept quiet and a recording Java side answers
// the platform calls, so the figures are not buried under log lines; files go to a scratch folder.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/EveryScreenBench.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/RecordingJavaSide.h"

int main(int argc, char** argv) {
    bench_support::registerEveryScreenBenchmark();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::atomic<long> hidden{0};
    engine::setLogSink([&hidden](const std::string&) { ++hidden; });
    testing_support::InstalledRecordingJavaSide java;
    // Saved games and statistics written while measuring stay out of the player's own files.
    std::string scratch = (std::filesystem::temp_directory_path() / "sudoku-bench-XXXXXX").string();
    if (!::mkdtemp(scratch.data())) {
        std::fprintf(stderr, "sudoku_bench: cannot make a scratch folder in %s\n", scratch.c_str());
        return 1;
    }
    engine::FileUtils::shared().setWritablePath(scratch);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    engine::setLogSink({});
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
    std::fprintf(stderr, "sudoku_bench: %ld log lines of the game were not shown\n", hidden.load());
    return 0;
}
