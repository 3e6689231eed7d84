// Random source: reproducible from a seed (pinned, since seeded runs and tests rely on the exact
// numbers), and the range contract at its edges.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "engine/Random.h"

namespace engine {
namespace {

TEST(RandomTest, GeneratorMatchesTheReferenceAlgorithms) {
    // xoshiro256** seeded by splitmix64(0): computed independently from the published algorithms.
    Random::Seed(0);
    EXPECT_EQ(Random::Next(), 0x99ec5f36cb75f2b4ULL);
    EXPECT_EQ(Random::CurrentSeed(), 0u);
}

TEST(RandomTest, ASeedAlwaysGivesTheSameRanges) {
    // Pinned: changing the generator or the reduction would change every seeded run.
    Random::Seed(20261223);
    std::vector<int> first;
    for (int i = 0; i < 8; ++i) first.push_back(Random::Range(0, 52));
    EXPECT_EQ(first, (std::vector<int>{29, 26, 17, 3, 2, 7, 29, 4}));

    Random::Seed(20261223);
    for (int expected : first) EXPECT_EQ(Random::Range(0, 52), expected);
    Random::Seed(20261224);
    std::vector<int> other;
    for (int i = 0; i < 8; ++i) other.push_back(Random::Range(0, 52));
    EXPECT_NE(other, first);
}

TEST(RandomTest, RangesStayWithinTheirBoundsAndReachEveryValue) {
    struct Case {
        int min;
        int max;
        std::set<int> expected;
    };
    const std::vector<Case> cases = {
        {0, 1, {0}}, {7, 7, {7}}, {-3, 2, {-3, -2, -1, 0, 1}}, {5, 2, {3, 4, 5}},  // reversed: (max, min]
    };
    Random::Seed(7);
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(c.min, c.max));
        EXPECT_EQ(seen, c.expected) << c.min << ".." << c.max;
    }
    std::set<int> cards;
    for (int i = 0; i < 20000; ++i) cards.insert(Random::Range(0, 52));
    EXPECT_EQ(cards.size(), 52u);
    EXPECT_EQ(*cards.begin(), 0);
    EXPECT_EQ(*cards.rbegin(), 51);
    for (int i = 0; i < 1000; ++i) {
        const int wide = Random::Range(INT_MIN, INT_MAX);
        EXPECT_LT(wide, INT_MAX);
    }
}

TEST(RandomTest, FloatsStayWithinZeroAndOne) {
    Random::Seed(11);
    double sum = 0;
    for (int i = 0; i < 10000; ++i) {
        const float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
        const float r = Random::Range(-2.0f, 3.0f);
        ASSERT_GE(r, -2.0f);
        ASSERT_LE(r, 3.0f);
    }
    EXPECT_NEAR(sum / 10000, 0.5, 0.02);
}

}  // namespace
}  // namespace engine
