/*
 * Feeds frame times to Clock::Advance, which returns how many fixed steps to run in that frame.
 * Time left over from one frame counts toward later ones, so totals must come out right over many
 * frames.
 */
#include "engine/core/Clock.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

TEST(Clock, FixedStepsNeitherDriftNorGetLost) {
    Clock sixty;
    int steps = 0;
    // 36,000 frames of 1/60 s are 600 s, or 30,000 steps of 0.02 s. Many frames run one step and
    // some none, so a lost remainder would show in the sum.
    for (int i = 0; i < 60 * 600; ++i) steps += sixty.Advance(1.0f / 60);
    EXPECT_EQ(steps, 50 * 600) << "ten minutes at 60 frames a second";
    EXPECT_EQ(sixty.FrameCount(), 36000u);
    EXPECT_NEAR(sixty.Time(), 600.0, 1e-3);

    // A delta of exactly one step (as a float, slightly below 0.02) still runs one step a frame.
    Clock exact;
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(exact.Advance(Clock::kFixedStep), 1) << "frame " << i;

    Clock slow;
    EXPECT_EQ(slow.Advance(0.5f), 25) << "a long frame runs all of its steps";
}

TEST(Clock, TimeScaleAffectsGameTimeAndFixedStepsOnly) {
    Clock clock;
    clock.SetTimeScale(3);
    int steps = 0;
    for (int i = 0; i < 100; ++i) steps += clock.Advance(0.01f);
    // One real second at scale 3 is 3 s of game time, and 3 / 0.02 = 150.
    EXPECT_EQ(steps, 150);
    EXPECT_NEAR(clock.Time(), 3.0, 1e-4);
    EXPECT_NEAR(clock.UnscaledTime(), 1.0, 1e-4);
    EXPECT_FLOAT_EQ(clock.DeltaTime(), 0.03f);
    EXPECT_FLOAT_EQ(clock.UnscaledDeltaTime(), 0.01f);

    clock.SetTimeScale(0);
    EXPECT_EQ(clock.Advance(1.0f), 0);
    EXPECT_NEAR(clock.Time(), 3.0, 1e-4);
    EXPECT_NEAR(clock.UnscaledTime(), 2.0, 1e-4);

    clock.SetTimeScale(-5);
    // A negative scale becomes 0, but NaN falls back to normal speed.
    EXPECT_EQ(clock.TimeScale(), 0.0f);
    clock.SetTimeScale(NAN);
    EXPECT_EQ(clock.TimeScale(), 1.0f);
}

TEST(Clock, IgnoresNegativeAndNonFiniteDeltas) {
    Clock clock;
    EXPECT_EQ(clock.Advance(-1.0f), 0);
    EXPECT_EQ(clock.Advance(NAN), 0);
    EXPECT_EQ(clock.Advance(INFINITY), 0);
    EXPECT_EQ(clock.Time(), 0.0);
    // Rejected deltas add no time but still count as frames.
    EXPECT_EQ(clock.FrameCount(), 3u);
    // Unclamped, 1e9 s would be 5e10 steps, more than an int holds.
    EXPECT_EQ(clock.Advance(1e9f), int(std::lround(Clock::kMaxDelta / 0.02))) << "clamped, not overflowed";
}
