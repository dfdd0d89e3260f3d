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

}  // namespace game::battleMath
