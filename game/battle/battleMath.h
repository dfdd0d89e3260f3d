#pragma once
// Integer arithmetic of the battle rules: sums and products of content values are taken in 64
// bits and held to the 32-bit range, so doubled buffs or stacked bonuses can never wrap around.
#include <algorithm>
#include <cstdint>
#include <limits>

namespace game::battleMath {

inline int32_t clamp32(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}
inline int32_t add(int32_t a, int32_t b) { return clamp32(static_cast<int64_t>(a) + b); }
inline int32_t sub(int32_t a, int32_t b) { return clamp32(static_cast<int64_t>(a) - b); }
inline int32_t mul(int32_t a, int32_t b) { return clamp32(static_cast<int64_t>(a) * b); }
inline int32_t neg(int32_t a) { return clamp32(-static_cast<int64_t>(a)); }

// Scales by a factor written in a table: 1 or more multiplies, below 0 divides by minus the
// factor in single precision, cut toward zero (-2 halves). A factor of 0 keeps the value, as a
// divisor of 0 would otherwise have nothing to divide by.
inline int32_t scale(int32_t v, int32_t f) {
    if (f >= 1) return mul(v, f);
    if (f == 0) return v;
    return clamp32(static_cast<int64_t>(static_cast<float>(v) / static_cast<float>(-static_cast<int64_t>(f))));
}

}  // namespace game::battleMath
