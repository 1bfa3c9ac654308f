#include "platform/engine/FramePacing.h"

#include <gtest/gtest.h>

using Platform::FramePacing;

namespace {

constexpr double kPeriod = 1.0 / 60.0;

FramePacing StillFor(int frames, std::uint64_t count = 7) {
    FramePacing p;
    p.Observe(count);
    for (int i = 0; i < frames; ++i) p.Observe(count);
    return p;
}

TEST(EngineFramePacing, SlowsOnlyAfterTheActivityCountStoodStill) {
    EXPECT_DOUBLE_EQ(StillFor(FramePacing::kQuietFrames - 1).Longest(kPeriod, false), kPeriod);
    EXPECT_DOUBLE_EQ(StillFor(FramePacing::kQuietFrames).Longest(kPeriod, false), FramePacing::kQuietPeriod);
    // A frame that moves anything is back at the full rate at once.
    FramePacing p = StillFor(100);
    p.Observe(8);
    EXPECT_FALSE(p.quiet());
    EXPECT_DOUBLE_EQ(p.Longest(kPeriod, false), kPeriod);
}

TEST(EngineFramePacing, PausedWaitsLongestAndSlowRatesKeepTheirPeriod) {
    EXPECT_DOUBLE_EQ(StillFor(0).Longest(kPeriod, true), 0.1);
    EXPECT_DOUBLE_EQ(StillFor(100).Longest(kPeriod, true), 0.1);
    // A frame rate already below the quiet one is never sped up.
    EXPECT_DOUBLE_EQ(StillFor(100).Longest(0.5, false), 0.5);
    EXPECT_DOUBLE_EQ(StillFor(0).Longest(0.5, true), 0.5);
}

}  // namespace
