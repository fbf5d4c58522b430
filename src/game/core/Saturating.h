#pragma once
// Counts from a profile may hold any 32-bit value (the save file allows it, and an edited one
// will); the rules' arithmetic on them stops at the ends of the range instead of wrapping.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace game {

// `value` held to the 32-bit range.
constexpr std::int32_t Saturate(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// a + b, held to the 32-bit range.
constexpr std::int32_t SaturatingAdd(std::int32_t a, std::int64_t b) {
    return Saturate(static_cast<std::int64_t>(a) +
                    std::clamp<std::int64_t>(b, -(std::int64_t{1} << 32), std::int64_t{1} << 32));
}

// a - b without wrapping: the gap between two counters.
constexpr std::int64_t Difference(std::int32_t a, std::int32_t b) {
    return static_cast<std::int64_t>(a) - static_cast<std::int64_t>(b);
}

// Adds one to a counter that stops at the largest value.
constexpr void Increment(std::int32_t& counter) {
    counter = SaturatingAdd(counter, 1);
}
// Takes one from a counter that stops at the smallest value.
constexpr void Decrement(std::int32_t& counter) {
    counter = SaturatingAdd(counter, -1);
}

// A figure of a formula, rounded up and held within [-limit, limit] (NaN gives 0).
inline std::int32_t CeilWithin(double value, std::int32_t limit) {
    if (std::isnan(value)) return 0;
    const double l = static_cast<double>(limit);
    return static_cast<std::int32_t>(std::clamp(std::ceil(value), -l, l));
}

}  // namespace game
