// The float range held by the camera bounds: clamping and its own uniform draw.
#include <gtest/gtest.h>

#include "platform/engine/Random.h"
#include "world/game/MinMax.h"

namespace {

TEST(MinMaxTest, ClampsAndDrawsWithinItsEnds) {
    const MinMax range(2, 8);
    EXPECT_EQ(range.Clamp(1), 2);
    EXPECT_EQ(range.Clamp(9), 8);
    EXPECT_EQ(range.Clamp(5.5f), 5.5f);

    Platform::Random::InitState(7);
    float first[3];
    for (float& v : first) {
        v = range.GetRandom();
        EXPECT_GE(v, 2);
        EXPECT_LE(v, 8);
    }
    // Drawn from the engine's generator: the same seed gives the same values.
    Platform::Random::InitState(7);
    for (float v : first) EXPECT_EQ(range.GetRandom(), v);
    EXPECT_EQ(MinMax(3, 3).GetRandom(), 3);
}

}  // namespace
