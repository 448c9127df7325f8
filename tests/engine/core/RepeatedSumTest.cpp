#include "engine/core/RepeatedSum.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

using engine::RepeatedSum;

namespace {

double Loop(double x, double step, std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i) x += step;
    return x;
}

::testing::AssertionResult SameBits(double start, double step, std::int64_t count) {
    const double loop = Loop(start, step, count), fast = RepeatedSum(start, step, count);
    if (std::bit_cast<std::uint64_t>(loop) == std::bit_cast<std::uint64_t>(fast) ||
        (std::isnan(loop) && std::isnan(fast)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::hexfloat << start << " + " << step << " x " << count
                                         << ": the loop gives " << loop << ", the sum " << fast;
}

}  // namespace

// The cases where one addition does not add what the others do: the edges of binades both ways,
// ties that round to even, steps below half a unit, zero and signs on either side of it, steps
// larger than the sum, and what is not finite.
TEST(RepeatedSum, MatchesTheLoopOfAdditionsBitForBit) {
    const double inf = std::numeric_limits<double>::infinity();
    const double frame = double(1.0f / 60);
    struct Case {
        double start, step;
        std::int64_t count;
    };
    const Case cases[] = {
        {0, frame, 216000},               // a game hour of frames from zero, through every binade
        {0.3, frame * 1.25, 5000},        // an animation clock at a rate
        {1.9, -frame, 400},               // falling through binades towards zero and past it
        {1.0, std::ldexp(1.0, -53), 10},  // half a unit of the binade above 1: a tie each time
        {1.0 + std::ldexp(1.0, -52), std::ldexp(1.0, -53), 10},  // the same tie from an odd last bit
        {3.0, std::ldexp(3.0, -52), 1000},                       // one and a half units: ties that alternate
        {1e6, 1e-11, 1000},                                      // below half a unit: nothing changes
        {-2.5, frame, 300},                                      // negative, rising through zero
        {-0.0, frame, 3},
        {1e-310, 1e-310, 50},  // subnormal
        {1.0, 3.0, 40},        // steps larger than the sum
        {inf, -frame, 1 << 20},
        {5.0, std::nan(""), 3},
        {std::numeric_limits<double>::max() / 2, std::numeric_limits<double>::max() / 8, 10},  // to infinity
        {2.0, frame, 0},
    };
    for (const Case& c : cases) EXPECT_TRUE(SameBits(c.start, c.step, c.count));

    std::mt19937_64 random(3);
    auto amount = [&] {
        const double mantissa = double(random() % 1000000 + 1);
        return std::ldexp(mantissa, -int(random() % 70)) * (random() % 2 ? 1 : -1);
    };
    for (int i = 0; i < 20000; ++i) {
        const double start = random() % 8 == 0 ? 0.0 : amount() * (random() % 3 == 0 ? 1e6 : 1);
        const double step = amount();
        const std::int64_t count = std::int64_t(random() % 6 == 0 ? random() % 100000 : random() % 500);
        ASSERT_TRUE(SameBits(start, step, count)) << "case " << i;
    }
}
