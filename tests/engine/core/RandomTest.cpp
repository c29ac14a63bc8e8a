#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/Random.h"

namespace engine {
namespace {

struct RangeCase {
    int a, b;
    int low, high;  // every draw lies in [low, high] and both ends come up
};

class IntegerRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(IntegerRangeTest, DrawsCoverExactlyTheDocumentedInterval) {
    const auto c = GetParam();
    Random random(42);
    std::set<int> seen;
    // With at most five values to find, 2000 draws leave practically no chance of missing one.
    for (int i = 0; i < 2000; ++i) {
        const int v = random.Range(c.a, c.b);
        ASSERT_GE(v, c.low);
        ASSERT_LE(v, c.high);
        seen.insert(v);
    }
    EXPECT_EQ(*seen.begin(), c.low);
    EXPECT_EQ(*seen.rbegin(), c.high);
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.high - c.low + 1));
}

INSTANTIATE_TEST_SUITE_P(Cases, IntegerRangeTest,
                         ::testing::Values(RangeCase{0, 5, 0, 4},  // a included, b excluded
                                           RangeCase{-3, 0, -3, -1},
                                           RangeCase{5, 0, 1, 5},  // reversed: b excluded, a included
                                           RangeCase{7, 7, 7, 7},  // equal: a
                                           RangeCase{0, 1, 0, 0}));

TEST(RandomTest, FloatDrawsIncludeBothEnds) {
    Random random(3);
    // Started at the opposite ends so that the first draws replace them. Of 200000 even draws
    // about 20 fall within 1e-4 of each end.
    float low = 1, high = 0;
    for (int i = 0; i < 200000; ++i) {
        const float v = random.Range(0.0f, 1.0f);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    EXPECT_LT(low, 1e-4f);
    EXPECT_GT(high, 1 - 1e-4f);
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
    const float reversed = random.Range(3.0f, 1.0f);
    EXPECT_TRUE(reversed >= 1.0f && reversed <= 3.0f);
}

TEST(RandomTest, TheSameSeedGivesTheSameRun) {
    Random a(99), b(99), c(100);
    bool differs = false;
    for (int i = 0; i < 50; ++i) {
        const int x = a.Range(0, 1000);
        EXPECT_EQ(x, b.Range(0, 1000));
        // One draw may match by chance, so a single difference in 50 is enough.
        differs |= x != c.Range(0, 1000);
    }
    EXPECT_TRUE(differs);
}

// The draws of a seed are the same in every build (the desktop's libstdc++,
// the browser's libc++): a recorded run replays in either. These numbers came
// out of both.
TEST(RandomTest, ASeedDrawsTheSameNumbersInEveryBuild) {
    Random random(7);
    std::vector<int> ints;
    for (int i = 0; i < 6; ++i) ints.push_back(random.Range(0, 1000));
    EXPECT_EQ(ints, (std::vector<int>{15, 250, 878, 46, 421, 428}));
    EXPECT_FLOAT_EQ(random.Range(0.0f, 1.0f), 0.834351838f);
    EXPECT_FLOAT_EQ(random.Range(0.0f, 1.0f), 0.152149916f);
    EXPECT_FLOAT_EQ(random.Range(0.0f, 1.0f), 0.324683666f);
    EXPECT_EQ(random.Range(10, -10), -9);
}

}  // namespace
}  // namespace engine
