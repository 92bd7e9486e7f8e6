// The seedable random source: ranges and reproducibility.
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <set>

using engine::Random;

TEST(Random, IntegerRangeExcludesMaxAndCoversEveryValue) {
    // The fixed seed makes the 2000 draws the same on each run, so the coverage check below cannot
    // fail by chance.
    Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    // The values are -2, -1, 0, 1 and 2. An empty or reversed integer range returns its first
    // argument.
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_EQ(Random::Range(5, 1), 5);
}

TEST(Random, FloatRangeIsInclusiveAndSwapsReversedBounds) {
    Random::InitState(11);
    for (int i = 0; i < 2000; ++i) {
        const float v = Random::Range(3.0f, 1.0f);
        ASSERT_GE(v, 1.0f);
        ASSERT_LE(v, 3.0f);
    }
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

TEST(Random, SameSeedSameSequenceAndStateCanBeRestored) {
    Random::InitState(42);
    const int a = Random::Range(0, 1000000);
    // The state is saved after a is drawn, so restoring it must replay b and not a.
    const auto saved = Random::State();
    const int b = Random::Range(0, 1000000);
    Random::InitState(42);
    EXPECT_EQ(Random::Range(0, 1000000), a);
    Random::SetState(saved);
    EXPECT_EQ(Random::Range(0, 1000000), b);
    Random::InitState(43);
    EXPECT_NE(Random::Range(0, 1000000), a);
}
