#pragma once
// Conversions of doubles that may be NaN, infinite or out of range to integers. Every such
// conversion in the program goes through here: a plain cast of those values is undefined.

#include <climits>
#include <cmath>
#include <cstdint>

namespace lumivo {

// Truncates toward zero like a cast; NaN gives 0, values beyond the int range saturate.
constexpr int SaturatingToInt(double x) {
    if (x != x) return 0;
    if (x >= 2147483647.0) return INT_MAX;
    if (x <= -2147483648.0) return INT_MIN;
    return static_cast<int>(x);
}

constexpr int64_t SaturatingToInt64(double x) {
    if (x != x) return 0;
    if (x >= 9223372036854775807.0) return INT64_MAX;
    if (x <= -9223372036854775808.0) return INT64_MIN;
    return static_cast<int64_t>(x);
}

// floor, then saturate.
inline int SaturatingFloorToInt(double x) { return SaturatingToInt(std::floor(x)); }

}  // namespace lumivo
