/*
 * Exercises the seeded random generator: repeatability for a seed, the range of its results and
 * their spread. The generator keeps its state between calls, so each test seeds it before drawing.
 */
#include "Random.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

std::vector<int32_t> Draw(uint64_t seed, int32_t n, int count)
{
    RandSeed(seed);
    std::vector<int32_t> values;
    for (int i = 0; i < count; ++i)
        values.push_back(Random(n));
    return values;
}

}  // namespace

TEST(Random, SameSeedGivesSameSequence)
{
    EXPECT_EQ(Draw(42, 1000, 200), Draw(42, 1000, 200));
    EXPECT_EQ(Draw(0, 1000, 200), Draw(0, 1000, 200));
    EXPECT_NE(Draw(42, 1000, 200), Draw(43, 1000, 200));
}

TEST(Random, StaysInRangeAndGivesZeroForNoRange)
{
    RandSeed(7);
    for (int32_t n : {1, 2, 3, 7, 256, 1000, 0x7FFFFFFF})
        for (int i = 0; i < 2000; ++i) {
            const int32_t v = Random(n);
            ASSERT_GE(v, 0);
            ASSERT_LT(v, n);
        }
    for (int32_t n : {0, -1, -1000, INT32_MIN})
        EXPECT_EQ(Random(n), 0);
}

TEST(Random, IsRoughlyUniform)
{
    RandSeed(12345);
    std::array<int, 8> counts{};
    constexpr int draws = 80000;
    for (int i = 0; i < draws; ++i)
        ++counts[static_cast<size_t>(Random(8))];
    for (int c : counts) {
        // Each of the 8 buckets expects 80000 / 8 = 10000 hits, so a count must lie strictly
        // between 9500 and 10500. The fixed seed makes the outcome the same on every run.
        EXPECT_GT(c, draws / 8 * 95 / 100);
        EXPECT_LT(c, draws / 8 * 105 / 100);
    }
}
