/*
 * Checks the seeded generator for repeatability and for the bounds of its ranges. The integer form
 * of Range leaves out its upper end, the float form may reach it, and both are tried with empty,
 * reversed and extreme bounds. Seeds are fixed, so a failure repeats on every run.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <vector>

using namespace engine;

TEST(Random, SameSeedGivesTheSameSequenceEverywhere) {
    // The sequence for seed 1, computed separately from the algorithm's definition: a change here
    // would change every game that depends on a seed.
    Random random(1);
    EXPECT_EQ(random.NextUint64(), 0xb3f2af6d0fc710c5ull);
    EXPECT_EQ(random.NextUint64(), 0x853b559647364ceaull);
    EXPECT_EQ(random.NextUint64(), 0x92f89756082a4514ull);

    Random a(12345), b(12345), c(12346);
    std::vector<int> fromA, fromB, fromC;
    for (int i = 0; i < 100; ++i) {
        fromA.push_back(a.Range(0, 1000));
        fromB.push_back(b.Range(0, 1000));
        fromC.push_back(c.Range(0, 1000));
    }
    EXPECT_EQ(fromA, fromB);
    EXPECT_NE(fromA, fromC);

    b.Seed(12345);
    EXPECT_EQ(b.Range(0, 1000), fromA[0]) << "reseeding restarts the sequence";
}

TEST(Random, IntegerRangeExcludesTheUpperEnd) {
    Random random(7);
    int counts[10] = {};
    for (int i = 0; i < 100000; ++i) {
        int v = random.Range(0, 10);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 10);
        ++counts[v];
    }
    // Ten equally likely values share 100000 draws, about 10000 each with a standard deviation
    // near 95, so 600 is more than six deviations.
    for (int c : counts) EXPECT_NEAR(c, 10000, 600);

    // An empty or reversed range gives back its first argument.
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 3), 5);
    EXPECT_EQ(random.Range(-4, -3), -4);
    for (int i = 0; i < 1000; ++i) {
        // This range is wider than the largest int, so its width cannot be worked out in int
        // arithmetic.
        int v = random.Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
        int w = random.Range(-3, -1);
        ASSERT_TRUE(w == -3 || w == -2) << w;
    }
}

TEST(Random, FloatRangeIncludesBothEnds) {
    Random random(99);
    // Starting at the opposite ends lets the first draw replace both.
    float low = 1, high = 0;
    for (int i = 0; i < 100000; ++i) {
        float v = random.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        low = std::min(low, v);
        high = std::max(high, v);
        float r = random.Range(-2.5f, 7.25f);
        ASSERT_GE(r, -2.5f);
        ASSERT_LE(r, 7.25f);
    }
    EXPECT_LT(low, 0.001f);
    EXPECT_GT(high, 0.999f);
    EXPECT_EQ(random.Range(3.0f, 3.0f), 3.0f);
    float swapped = random.Range(1.0f, 0.0f);
    EXPECT_TRUE(swapped >= 0.0f && swapped <= 1.0f);
    float wide = random.Range(-FLT_MAX, FLT_MAX);
    EXPECT_TRUE(wide >= -FLT_MAX && wide <= FLT_MAX) << "no overflow in the span";
}
