// The stage the screen benchmarks run on: a fresh writable folder and a headless director at the
// phone's size with the screen hooks, the default theme, the common sheet and an empty puzzle store.
#pragma once

#include <filesystem>
#include <string>

namespace bench_support {

class BenchStage {
public:
    // Points the writable path at a new folder named after prefix and the process, and sets up the
    // director, the hooks, the theme, the sheet and the store on it.
    explicit BenchStage(const std::string& prefix);
    // Waits for the saves, drops every scene and removes the folder.
    ~BenchStage();
    BenchStage(const BenchStage&) = delete;
    BenchStage& operator=(const BenchStage&) = delete;

private:
    std::filesystem::path dir_;
};

}  // namespace bench_support
