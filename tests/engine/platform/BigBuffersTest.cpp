// Big buffers go back to the system when freed, also after the first one (the allocator's own
// rule would keep the later ones resident).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/BigBuffers.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
#define SUDOKU_OWN_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
// GCC announces the address sanitizer with this macro, while Clang uses the feature test above.
// Either way the C library's allocator is replaced and its settings mean nothing.
#define SUDOKU_OWN_ALLOCATOR 1
#endif

namespace {

#if !defined(SUDOKU_OWN_ALLOCATOR) && defined(__GLIBC__)
// Gives the process's resident memory in KiB. strtol starts after the six characters of "VmRSS:",
// skips the blanks and stops at the unit. The result is -1 when the file or the line is missing.
long residentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}
#endif

TEST(BigBuffers, SheetSizedBuffersLeaveNoResidentPagesOnceFreed) {
#if defined(SUDOKU_OWN_ALLOCATOR) || !defined(__GLIBC__)
    GTEST_SKIP() << "the C library's allocator is not the one in use";
#else
    if (residentKiB() < 0) GTEST_SKIP() << "no /proc/self/status";
    engine::returnBigBuffersWhenFreed();
    constexpr size_t kSheet = size_t(16) << 20;
    // One round would prove little: glibc raises its mapping threshold when a mapped block is
    // freed, so it is the later rounds that could keep their pages.
    for (int round = 0; round < 3; ++round) {
        const long before = residentKiB();
        {
            std::vector<char> pixels(kSheet, 1);
            // The volatile read keeps the compiler from dropping the otherwise unused buffer. Its
            // 16384 KiB must show as growth of over 12288.
            volatile char seen = pixels[kSheet / 2];
            (void)seen;
            EXPECT_GT(residentKiB() - before, 12 * 1024) << "the buffer's pages were never touched";
        }
        EXPECT_LT(residentKiB() - before, 4 * 1024) << "round " << round << " kept the freed pages";
    }
#endif
}

}  // namespace
