// make_levels: writes the twelve level files with a fixed seed, so a rebuild gives the same bytes.
// Usage: make_levels [OUT_DIR] [--seed N] [--threads N] [--scale F]; --help tells more.
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include "engine/platform/AssetDir.h"
#include "engine/platform/FileUtils.h"
#include "tools/make_levels/LevelMaker.h"

namespace {

// Turns the command line into a seed, a thread count, a scale and an output folder, then makes,
// encodes and writes one level file at a time. Option values are checked before the disk is
// touched: a bad one goes through fail and ends the run with status 2, while a folder or write
// error ends it with 1. All twelve passes share one set of givens, so the order of the files is
// part of the result. The usage text is a printf format whose %u takes the default seed.
const char kUsage[] =
    "usage: make_levels [OUT_DIR] [--seed N] [--threads N] [--scale F]\n"
    "  OUT_DIR      where the twelve level files go, made when missing (default: levels/ in the\n"
    "               assets folder, $SUDOKU_ASSET_DIR or the one beside the program)\n"
    "  --seed N     the generator's seed (default %u); the same seed gives the same bytes\n"
    "  --threads N  worker threads, 1 to 256 (default: one per core); the bytes do not change\n"
    "  --scale F    make each file F times its shipped length, for quick trials (default 1)\n"
    "  -h, --help   print this and stop\n";

// A whole decimal number in [low, high], nothing after it.
bool parseWhole(const std::string& text, unsigned long long low, unsigned long long high, unsigned long long& out) {
    // from_chars accepts no leading space or sign here and stops at the first foreign character,
    // so "12x" parses as 12 but fails the end test. out may be written even when the result is
    // false, so callers use it only on true.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size() && out >= low && out <= high;
}

int fail(const std::string& message) {
    std::fprintf(stderr, "make_levels: %s (see --help)\n", message.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string dir;
    uint32_t seed = levels::kDefaultSeed;
    // hardware_concurrency may return 0 when the core count is unknown.
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    double scale = 1.0;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::printf(kUsage, unsigned(levels::kDefaultSeed));
            return 0;
        }
        if (arg == "--seed" || arg == "--threads" || arg == "--scale") {
            if (i + 1 >= argc) return fail(arg + " needs a value");
            // Taking the value here moves i past it, so "--seed -5" is reported as a bad number
            // and not as an unknown option.
            std::string v = argv[++i];
            unsigned long long n = 0;
            if (arg == "--seed") {
                if (!parseWhole(v, 0, 0xFFFFFFFFull, n)) return fail("--seed needs a whole number below 2^32, not " + v);
                seed = uint32_t(n);
            } else if (arg == "--threads") {
                if (!parseWhole(v, 1, 256, n)) return fail("--threads needs a whole number from 1 to 256, not " + v);
                threads = unsigned(n);
            } else {
                char* end = nullptr;
                scale = std::strtod(v.c_str(), &end);
                // strtod leaves end on the terminator for an empty string too, hence the separate
                // test. Writing !(scale > 0) also turns away NaN, which a plain scale <= 0 would
                // let through.
                if (v.empty() || *end != '\0' || !(scale > 0) || scale > 100)
                    return fail("--scale needs a number above 0 and at most 100, not " + v);
            }
        } else if (!arg.empty() && arg[0] == '-') {
            return fail("unknown option " + arg);
        } else if (!dir.empty()) {
            return fail("only one OUT_DIR may be given, not also " + arg);
        } else {
            dir = arg;
        }
    }
    if (dir.empty()) {
        std::string assets = engine::findAssetDir();
        if (assets.empty()) return fail("no assets folder found: give OUT_DIR or set SUDOKU_ASSET_DIR");
        dir = assets + "/levels";
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // The folder's presence decides, not the error code of the call above.
    if (!std::filesystem::is_directory(dir, ec)) {
        std::fprintf(stderr, "make_levels: cannot make the folder %s\n", dir.c_str());
        return 1;
    }
    auto start = std::chrono::steady_clock::now();
    // Lives outside the loop so that a candidate taken for one file is skipped in the later ones.
    std::set<std::string> seen;
    for (int file = 0; file < 12; ++file) {
        // The product is cut to a whole number, so 200 records at scale 0.001 give 0, raised to 1.
        int count = std::max(1, int(levels::levelFileRecords(file) * scale));
        long tried = 0;
        std::vector<levels::Record> records = levels::makeLevelFile(seed, file, count, seen, threads, &tried);
        std::string bytes = levels::encodeLevelFile(records);
        std::string path = dir + "/" + levels::levelFileName(file);
        if (!engine::FileUtils::shared().writeStringToFile(bytes, path)) {
            std::fprintf(stderr, "make_levels: cannot write %s\n", path.c_str());
            return 1;
        }
        // Measured from before the first file, so the printed time is a running total.
        double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("%s: %zu records from %ld candidates (%.1f s)\n", path.c_str(), records.size(), tried, secs);
        std::fflush(stdout);
    }
    return 0;
}
