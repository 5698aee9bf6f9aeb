// Clamping and range checks for numbers from outside.
#include "engine/base/NumberLimits.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

// 2^63 exactly; every double below it and at or above -2^63 converts to int64_t.
constexpr double kTwo63 = 9223372036854775808.0;

}  // namespace

// A reversed range counts as the single value lo, since std::clamp is undefined when hi is below
// lo: 5 clamped into [10, 3] gives 10.
int64_t clampInt64(int64_t v, int64_t lo, int64_t hi) { return std::clamp(v, lo, std::max(lo, hi)); }

int64_t clampToInt64(double v, int64_t lo, int64_t hi, int64_t fallback) {
    // NaN would fail both comparisons below and reach the cast. The fallback is returned as given,
    // not clamped into [lo, hi].
    if (std::isnan(v)) return fallback;
    v = std::trunc(v);
    int64_t whole;
    // 2^63 is one past the largest int64_t, so it saturates here, while -2^63 is representable and
    // goes on to the cast. Infinities saturate too and end up at hi or lo.
    if (v >= kTwo63) whole = std::numeric_limits<int64_t>::max();
    else if (v < -kTwo63) whole = std::numeric_limits<int64_t>::min();
    else whole = static_cast<int64_t>(v);
    return clampInt64(whole, lo, hi);
}

int clampToInt(double v, int lo, int hi, int fallback) {
    return static_cast<int>(clampToInt64(v, lo, hi, fallback));
}

bool intInRange(double v, int64_t lo, int64_t hi, int64_t& out) {
    if (!std::isfinite(v)) return false;
    // Truncating before the range test lets 10.9 pass when hi is 10, and stores 10.
    v = std::trunc(v);
    if (!(v >= -kTwo63 && v < kTwo63)) return false;
    const int64_t whole = static_cast<int64_t>(v);
    if (whole < lo || whole > hi) return false;
    out = whole;
    return true;
}

int64_t addSaturating(int64_t a, int64_t b) {
    int64_t sum;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // A sum overflows only when both operands have the same sign, so the sign of b tells which
    // limit was passed.
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

float clampToFloat(double v) {
    constexpr double kMax = std::numeric_limits<float>::max();
    // Infinities and NaN skip this branch and keep their meaning as floats.
    if (std::isfinite(v) && std::fabs(v) > kMax) return v > 0 ? std::numeric_limits<float>::max()
                                                               : -std::numeric_limits<float>::max();
    return static_cast<float>(v);
}

int parseIntClamped(const char* text, int lo, int hi) {
    if (!text) return static_cast<int>(clampInt64(0, lo, hi));
    errno = 0;
    // strtoll saturates at the 64-bit limits instead of overflowing, unlike atoi.
    long long n = std::strtoll(text, nullptr, 10);
    return static_cast<int>(clampInt64(static_cast<int64_t>(n), lo, hi));
}

double parseDoubleClamped(const char* text, double lo, double hi, double fallback) {
    if (!text) return fallback;
    char* end = nullptr;
    double v = std::strtod(text, &end);
    if (end == text || std::isnan(v)) return fallback;
    return std::clamp(v, lo, std::max(lo, hi));
}

}  // namespace engine
