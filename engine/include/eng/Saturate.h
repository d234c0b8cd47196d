#pragma once

#include <cmath>
#include <concepts>
#include <limits>

namespace eng {

// Float-to-integer conversions that are defined for every input. A plain cast of NaN, an
// infinity or a value beyond the integer's range is undefined behaviour (on x86 it gives the
// integer's minimum, which has turned a bad table value into a negative distance): these give
// the nearest end of the range instead, and `ifNaN` for NaN.

// Towards zero, like a cast.
template <std::integral Int, std::floating_point Float>
constexpr Int saturatingCast(Float value, Int ifNaN = 0) noexcept {
    using Limits = std::numeric_limits<Int>;
    // The range's ends as floats, both exact: the minimum is 0 or minus a power of two, and
    // the first value above the maximum is a power of two.
    constexpr Float kLowest = static_cast<Float>(Limits::min());
    constexpr Float kAboveHighest = static_cast<Float>(Limits::max() / 2 + 1) * Float(2);
    if (value != value) return ifNaN;
    if (value <= kLowest) return Limits::min();
    if (value >= kAboveHighest) return Limits::max();
    return static_cast<Int>(value);
}

// To the nearest integer, halves away from zero (like std::lround).
template <std::integral Int, std::floating_point Float>
Int saturatingRound(Float value, Int ifNaN = 0) noexcept {
    return saturatingCast<Int>(std::round(value), ifNaN);
}

}  // namespace eng
