/*
 * Draws thousands of values from seeded generators to check the bounds of integer and float
 * ranges, and that equal seeds repeat a sequence while different ones part.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.hpp"

TEST(Random, IntegerRangeExcludesTheUpperBound) {
    eng::Random r(42);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = r.range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    // All five of -2, -1, 0, 1 and 2 must turn up.
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(r.range(4, 4), 4);
    // An empty or reversed range gives its first argument.
    EXPECT_EQ(r.range(5, 1), 5);
}

TEST(Random, FloatRangeIsInclusiveAndSeedsRepeat) {
    eng::Random r(7), again(7), other(8);
    float lo = 1, hi = 0;
    bool differs = false;
    for (int i = 0; i < 5000; ++i) {
        float v = r.range(0.f, 1.f);
        ASSERT_GE(v, 0.f);
        ASSERT_LE(v, 1.f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        EXPECT_EQ(v, again.range(0.f, 1.f));
        differs |= v != other.range(0.f, 1.f);
    }
    EXPECT_LT(lo, 0.01f);
    EXPECT_GT(hi, 0.99f);
    EXPECT_TRUE(differs);
    EXPECT_EQ(r.range(2.5f, 2.5f), 2.5f);
}
