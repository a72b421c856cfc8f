#include <gtest/gtest.h>

#include <vector>

#include "engine/core/InlineVector.hpp"

// Filled within its place, just past it and far past it, the list keeps its values in order through
// the moves to the heap, an erase and a clear.
TEST(InlineVector, KeepsOrderInPlaceAndOnTheHeap) {
    for (int n : {3, 4, 5, 40}) {
        SCOPED_TRACE(n);
        eng::InlineVector<int, 4> v;
        std::vector<int> expected;
        for (int i = 0; i < n; ++i) {
            v.push_back(i * 10);
            expected.push_back(i * 10);
        }
        ASSERT_EQ(v.size(), size_t(n));
        EXPECT_EQ(std::vector<int>(v.begin(), v.end()), expected);
        v.erase(v.begin() + 1);
        expected.erase(expected.begin() + 1);
        EXPECT_EQ(std::vector<int>(v.begin(), v.end()), expected);
        EXPECT_EQ(v.back(), expected.back());
        v.clear();
        EXPECT_TRUE(v.empty());
        for (int i = 0; i < n; ++i) v.push_back(-i);
        EXPECT_EQ(v[size_t(n - 1)], -(n - 1));
    }
}
