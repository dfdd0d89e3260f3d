// The factor rule of the effect keywords, with the 32-bit limits held.
#include <gtest/gtest.h>

#include <limits>

#include "game/battle/battleMath.h"

namespace {

// A positive factor multiplies and stops at the 32-bit maximum, a negative one divides by its
// magnitude, and 0 leaves the value alone. Division drops the fraction towards zero: 10 by -3
// gives 3, -7 by -2 gives -3.
TEST(BattleMath, ScaleByATableFactor) {
    struct scaleCase {
        int32_t v, f, expected;
    };
    const int32_t big = std::numeric_limits<int32_t>::max();
    for (const auto& c : {scaleCase{10, 1, 10}, scaleCase{10, 3, 30}, scaleCase{10, -1, 10}, scaleCase{10, -2, 5},
                          scaleCase{10, -3, 3}, scaleCase{-7, -2, -3}, scaleCase{10, 0, 10}, scaleCase{big, 2, big},
                          scaleCase{5, std::numeric_limits<int32_t>::min(), 0}})
        EXPECT_EQ(game::battleMath::scale(c.v, c.f), c.expected) << c.v << " by " << c.f;
}

}  // namespace
