// The shared limits on numbers from outside: clamping, refusing and saturating without undefined casts.
#include "engine/base/NumberLimits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Checks helpers that bring numbers of unknown size into a fixed range. Three behaviours are kept
// apart: clamping moves a value to the nearest limit, intInRange() refuses it, and addition stops
// at the limits of 64 bits. Casting a double that does not fit an integer type is undefined in
// C++, so the tables concentrate on values at and just past the limits, infinities and NaN.
constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int64_t kI64Min = std::numeric_limits<int64_t>::min();
constexpr int64_t kI64Max = std::numeric_limits<int64_t>::max();
const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(NumberLimits, ClampToIntHoldsEveryDoubleToTheRange) {
    struct Case {
        double v;
        int lo, hi;
        int expected;
    };
    // Fractions are cut toward zero, so 2.9 gives 2 and -2.9 gives -2. NaN has no nearest limit
    // and gives the fallback, -5, which no other row expects.
    const Case cases[] = {
        {1e300, kIntMin, kIntMax, kIntMax},   {-1e300, kIntMin, kIntMax, kIntMin},
        {kInf, kIntMin, kIntMax, kIntMax},    {-kInf, kIntMin, kIntMax, kIntMin},
        {kNaN, kIntMin, kIntMax, -5},         {2.9, kIntMin, kIntMax, 2},
        {-2.9, kIntMin, kIntMax, -2},         {2147483647.9, kIntMin, kIntMax, kIntMax},
        {300, 0, 255, 255},                   {-1, 0, 255, 0},
        {9.3e18, kIntMin, kIntMax, kIntMax},  {-9.3e18, kIntMin, kIntMax, kIntMin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(engine::clampToInt(c.v, c.lo, c.hi, -5), c.expected);
    }
    EXPECT_EQ(engine::clampToInt64(1e300, kI64Min, kI64Max), kI64Max);
    EXPECT_EQ(engine::clampToInt64(-1e300, kI64Min, kI64Max), kI64Min);
    // This is exactly the smallest 64-bit value, so it fits and must come back unchanged.
    EXPECT_EQ(engine::clampToInt64(-9223372036854775808.0, kI64Min, kI64Max), kI64Min);
}

TEST(NumberLimits, IntInRangeRefusesWhatDoesNotFit) {
    struct Case {
        double v;
        bool taken;
        int64_t out;
    };
    // The fraction goes before the range check: -2147483648.5 becomes -2147483648 and is taken,
    // while -2147483649.0 is refused.
    const Case cases[] = {
        {12.7, true, 12}, {-12.7, true, -12}, {2147483647.0, true, kIntMax}, {2147483648.0, false, 0},
        {-2147483648.5, true, kIntMin}, {-2147483649.0, false, 0}, {1e300, false, 0}, {kNaN, false, 0},
        {kInf, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        int64_t out = 0;
        EXPECT_EQ(engine::intInRange(c.v, kIntMin, kIntMax, out), c.taken);
        EXPECT_EQ(out, c.out);
    }
}

TEST(NumberLimits, TextAndSumsSaturate) {
    EXPECT_EQ(engine::parseIntClamped("99999999999999999999"), kIntMax);
    EXPECT_EQ(engine::parseIntClamped("-99999999999"), kIntMin);
    EXPECT_EQ(engine::parseIntClamped(" 42px"), 42);
    EXPECT_EQ(engine::parseIntClamped("x"), 0);
    // Text without a number counts as 0 above, but the result must still lie within 1 to 9, hence
    // 1.
    EXPECT_EQ(engine::parseIntClamped("x", 1, 9), 1);
    EXPECT_EQ(engine::parseIntClamped("70000", -65536, 65536), 65536);
    EXPECT_EQ(engine::parseIntClamped(nullptr), 0);
    // 1e999 is too large for a double and ends at the upper limit; "nan" and empty text below give
    // the fallback 3.
    EXPECT_EQ(engine::parseDoubleClamped("1e999", 0, 10), 10);
    EXPECT_EQ(engine::parseDoubleClamped("nan", 0, 10, 3), 3);
    EXPECT_EQ(engine::parseDoubleClamped("", 0, 10, 3), 3);
    EXPECT_EQ(engine::addSaturating(kI64Max, 1), kI64Max);
    EXPECT_EQ(engine::addSaturating(kI64Min, -60), kI64Min);
    EXPECT_EQ(engine::addSaturating(kI64Min, kI64Max), -1);
    EXPECT_EQ(engine::clampToFloat(1e300), std::numeric_limits<float>::max());
    EXPECT_EQ(engine::clampToFloat(-1e300), -std::numeric_limits<float>::max());
    EXPECT_EQ(engine::clampToFloat(0.5), 0.5f);
    // Finite values stop at the largest float, but an infinity stays infinite.
    EXPECT_TRUE(std::isinf(engine::clampToFloat(kInf)));
}

}  // namespace
