// Conversions of numbers read from outside (files, replies, assets) into integers: a value the
// target cannot hold is clamped or refused instead of cast, since such a cast is undefined.
#pragma once

#include <cstdint>
#include <limits>

namespace engine {

// v truncated toward zero, clamped into [lo, hi]; NaN gives fallback.
int64_t clampToInt64(double v, int64_t lo, int64_t hi, int64_t fallback = 0);
// The same into an int; by default the whole int range.
int clampToInt(double v, int lo = std::numeric_limits<int>::min(), int hi = std::numeric_limits<int>::max(),
               int fallback = 0);
// Whether v truncated toward zero lies within [lo, hi]; stores it in out only then. NaN and
// infinities are refused.
bool intInRange(double v, int64_t lo, int64_t hi, int64_t& out);
// An integer held in 64 bits, clamped into [lo, hi].
int64_t clampInt64(int64_t v, int64_t lo, int64_t hi);
// a + b, held to the int64_t range instead of overflowing (times and counts from files).
int64_t addSaturating(int64_t a, int64_t b);
// A double as a float: finite values beyond the float range become the largest float of their sign.
float clampToFloat(double v);
// The leading decimal integer of text (as atoi reads it), clamped into [lo, hi]; 0 clamped into
// [lo, hi] when text starts with no number.
int parseIntClamped(const char* text, int lo = std::numeric_limits<int>::min(),
                    int hi = std::numeric_limits<int>::max());
// The leading number of text (as atof reads it), clamped into [lo, hi]; fallback for no number or NaN.
double parseDoubleClamped(const char* text, double lo, double hi, double fallback = 0);

}  // namespace engine
