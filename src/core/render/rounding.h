#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

namespace furloom {

// Conversions of reals to pixel integers. Rounding is to nearest with ties to
// even, independent of the floating-point environment. Every result saturates
// (NaN gives 0), so geometry far outside any bitmap, such as a ball almost
// touching the camera, can never overflow the integer arithmetic that follows.

inline constexpr double kInt64Limit = 4611686018427387904.0;  // 2^62

inline std::int64_t saturateToInt64(double v) {
    if (std::isnan(v)) return 0;
    if (v >= kInt64Limit) return static_cast<std::int64_t>(kInt64Limit);
    if (v <= -kInt64Limit) return -static_cast<std::int64_t>(kInt64Limit);
    return static_cast<std::int64_t>(v);
}

inline std::int64_t roundHalfEven64(double v) {
    if (std::isnan(v)) return 0;
    if (std::fabs(v) >= kInt64Limit) return saturateToInt64(v);
    const double f = std::floor(v);
    const double diff = v - f;
    double r = f;
    if (diff > 0.5) {
        r = f + 1.0;
    } else if (diff == 0.5) {
        r = std::fmod(f, 2.0) == 0.0 ? f : f + 1.0;
    }
    return static_cast<std::int64_t>(r);
}

inline std::int64_t truncate64(double v) { return saturateToInt64(std::trunc(v)); }

inline int clampToInt(std::int64_t v) {
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

inline int roundHalfEven(double v) { return clampToInt(roundHalfEven64(v)); }

// A double narrowed to float without leaving float's range.
inline float saturateToFloat(double v) {
    constexpr double kMax = std::numeric_limits<float>::max();
    if (std::isnan(v)) return 0.0f;
    return static_cast<float>(v > kMax ? kMax : (v < -kMax ? -kMax : v));
}

// The remainder of a by m (m > 0) in 0..m-1. Textures are mostly a power of
// two wide and high, where a mask gives it without a 64-bit division, which
// cost a tenth of a frame when every textured row took two.
inline std::int64_t positiveMod(std::int64_t a, std::int64_t m) {
    if ((m & (m - 1)) == 0) return a & (m - 1);
    const std::int64_t r = a % m;
    return r < 0 ? r + m : r;
}

}  // namespace furloom
