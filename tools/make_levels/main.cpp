// make_levels: writes the twelve level files with a fixed seed, so a rebuild gives the same bytes.
// Usage: make_levels [OUT_DIR] [--seed N] [--threads N] [--scale F]
// (--scale makes each file F times as long as the shipped count, for quick trials).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <thread>

#include "engine/platform/AssetDir.h"
#include "engine/platform/FileUtils.h"
#include "tools/make_levels/LevelMaker.h"

int main(int argc, char** argv) {
    std::string dir = engine::findAssetDir() + "/levels";
    uint32_t seed = levels::kDefaultSeed;
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    double scale = 1.0;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--seed" && i + 1 < argc) {
            seed = uint32_t(std::strtoul(argv[++i], nullptr, 10));
        } else if (arg == "--threads" && i + 1 < argc) {
            threads = unsigned(std::max(1, std::atoi(argv[++i])));
        } else if (arg == "--scale" && i + 1 < argc) {
            scale = std::atof(argv[++i]);
        } else if (arg == "--help" || arg == "-h") {
            std::printf("usage: make_levels [OUT_DIR] [--seed N] [--threads N] [--scale F]\n");
            return 0;
        } else {
            dir = arg;
        }
    }
    auto start = std::chrono::steady_clock::now();
    std::set<std::string> seen;
    for (int file = 0; file < 12; ++file) {
        int count = std::max(1, int(levels::levelFileRecords(file) * scale));
        long tried = 0;
        std::vector<levels::Record> records = levels::makeLevelFile(seed, file, count, seen, threads, &tried);
        std::string bytes = levels::encodeLevelFile(records);
        std::string path = dir + "/" + levels::levelFileName(file);
        if (!engine::FileUtils::shared().writeStringToFile(bytes, path)) {
            std::fprintf(stderr, "make_levels: cannot write %s\n", path.c_str());
            return 1;
        }
        double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("%s: %zu records from %ld candidates (%.1f s)\n", path.c_str(), records.size(), tried, secs);
        std::fflush(stdout);
    }
    return 0;
}
