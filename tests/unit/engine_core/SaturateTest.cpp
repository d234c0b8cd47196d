/*
 * Checks conversions from floating point to integers that stop at the ends of the target's range,
 * one dropping the fraction and one rounding. NaN has no nearest integer, so it gives 0 unless the
 * caller names another value.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>

#include "eng/Saturate.h"

namespace {

using eng::saturatingCast;
using eng::saturatingRound;

constexpr float kInf = std::numeric_limits<float>::infinity();

// Every float has an answer: in range as a cast would give it, beyond it the nearest end.
TEST(SaturateTest, FloatsBecomeTheNearestIntegerInRange) {
    struct Case {
        float value;
        int cast, rounded;
    };
    // The cast cuts toward zero, while rounding takes halves away from zero, so -2.5 gives -2 and
    // -3.
    const Case cases[] = {
        {0.f, 0, 0},
        {2.5f, 2, 3},
        {-2.5f, -2, -3},
        {-0.4f, 0, 0},
        {2147483520.f, 2147483520, 2147483520},  // the largest float below 2^31
        {2147483648.f, INT_MAX, INT_MAX},        // 2^31: a plain cast is undefined
        {-2147483648.f, INT_MIN, INT_MIN},
        {-3e9f, INT_MIN, INT_MIN},
        {1e30f, INT_MAX, INT_MAX},
        {kInf, INT_MAX, INT_MAX},
        {-kInf, INT_MIN, INT_MIN},
        {std::nanf(""), 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(saturatingCast<int>(c.value), c.cast) << c.value;
        EXPECT_EQ(saturatingRound<int>(c.value), c.rounded) << c.value;
    }
}

TEST(SaturateTest, OtherWidthsDoublesAndTheValueForNaN) {
    EXPECT_EQ(saturatingCast<std::uint8_t>(300.0), 255);
    EXPECT_EQ(saturatingCast<std::uint8_t>(-1.0), 0);
    EXPECT_EQ(saturatingCast<unsigned>(4294967295.0), 4294967295u);
    // One past the largest unsigned value, 2^32 - 1, which the line before still reaches exactly.
    EXPECT_EQ(saturatingCast<unsigned>(4294967296.0), 4294967295u);
    EXPECT_EQ(saturatingCast<long long>(1e19), LLONG_MAX);
    EXPECT_EQ(saturatingCast<long long>(-9.3e18), LLONG_MIN);
    // Above INT_MAX until the fraction is dropped. A double can hold such a value, a float cannot.
    EXPECT_EQ(saturatingCast<int>(2147483647.9), INT_MAX);
    EXPECT_EQ(saturatingRound<int>(std::nan(""), -1), -1);
    EXPECT_EQ(saturatingCast<short>(std::nanf(""), short{7}), 7);
}

}  // namespace
