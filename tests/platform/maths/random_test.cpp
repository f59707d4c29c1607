// The random generator under test: the published PCG32 sequence, seeds and ranges.
#include <platform/maths/random.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <vector>

namespace tp {
namespace {

// Pins the generator's exact output for fixed seeds and checks the bounds of the ranges built on
// it. firstDraws takes the generator by reference and advances it, so a second call continues the
// sequence unless the generator is reseeded. Since the seeds are fixed, the loops that look for
// full coverage give the same result on each run.
std::vector<uint32_t> firstDraws(Random& random, size_t count) {
    std::vector<uint32_t> draws;
    for (size_t i = 0; i < count; ++i) {
        draws.push_back(random.nextU32());
    }
    return draws;
}

TEST(Random, MatchesThePublishedPcg32Sequence) {
    // The reference output for initial state 42 on stream 54.
    Random random(42, 54);
    const std::vector<uint32_t> expected = {0xa15c02b7, 0x7b47f409, 0xba1d3330,
                                            0x83d2f293, 0xbfa4784b, 0xcbed606e};
    EXPECT_EQ(expected, firstDraws(random, expected.size()));
}

TEST(Random, SeedGivesAFixedSequence) {
    // Pinned: a change here changes every seeded run and every recorded scenario.
    Random random(1);
    const std::vector<uint32_t> expected = {0xf063dc4b, 0xb1241f91, 0xf842f2c2, 0xa65b6d95,
                                            0x4e014d81};
    EXPECT_EQ(expected, firstDraws(random, expected.size()));

    // A fresh generator, as the one above has moved on. Its first draw, 0xf063dc4b, is 4033076299,
    // which leaves 49 when divided by the width 150, and 30 + 49 is 79.
    Random ranges(1);
    EXPECT_EQ(79, ranges.range(30, 180));
    EXPECT_EQ(89, ranges.range(30, 180));
    EXPECT_EQ(0.969771564f, ranges.value());
}

TEST(Random, ReseedRestartsAndSeedsDiffer) {
    Random random(12345);
    std::vector<uint32_t> first = firstDraws(random, 8);
    // Eight draws have moved the state on, so matching them again shows that reseeding clears it
    // fully.
    random.reseed(12345);
    EXPECT_EQ(first, firstDraws(random, 8));
    Random other(12346);
    EXPECT_NE(first, firstDraws(other, 8));
}

TEST(Random, IntRangeExcludesTheTop) {
    Random random(7);
    std::set<int32_t> seen;
    for (int i = 0; i < 20000; ++i) {
        int32_t draw = random.range(30, 180);
        ASSERT_GE(draw, 30);
        ASSERT_LT(draw, 180);
        seen.insert(draw);
    }
    // The values 30 to 179 make 150, so with the bounds checked above, each of them has come up.
    EXPECT_EQ(150u, seen.size());
}

TEST(Random, IntRangeEdges) {
    Random random(3);
    EXPECT_EQ(5, random.range(5, 5));
    // An empty or reversed integer range gives back its first argument.
    EXPECT_EQ(5, random.range(5, 3));
    EXPECT_EQ(-4, random.range(-4, -3));
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    bool sawNegative = false;
    bool sawPositive = false;
    for (int i = 0; i < 100; ++i) {
        // The width is 4294967295, too large for int32_t, so a signed subtraction would overflow.
        int32_t draw = random.range(kMin, kMax);
        EXPECT_LT(draw, kMax);
        sawNegative = sawNegative || draw < 0;
        sawPositive = sawPositive || draw > 0;
    }
    EXPECT_TRUE(sawNegative && sawPositive);
}

TEST(Random, InclusiveIntRangeReachesBothEnds) {
    Random random(11);
    std::set<int32_t> seen;
    for (int i = 0; i < 1000; ++i) {
        int32_t draw = random.rangeInclusive(1, 3);
        ASSERT_GE(draw, 1);
        ASSERT_LE(draw, 3);
        seen.insert(draw);
    }
    EXPECT_EQ((std::set<int32_t>{1, 2, 3}), seen);
    EXPECT_EQ(9, random.rangeInclusive(9, 9));
}

TEST(Random, FloatRangesStayInside) {
    Random random(99);
    for (int i = 0; i < 10000; ++i) {
        float unit = random.value();
        ASSERT_GE(unit, 0.0f);
        // Unlike the integer range, 1 itself is allowed here.
        ASSERT_LE(unit, 1.0f);
        float spread = random.range(-1.0f, 1.0f);
        ASSERT_GE(spread, -1.0f);
        ASSERT_LE(spread, 1.0f);
        // Reversed float bounds still draw between the two, where reversed integers return the
        // first.
        float reversed = random.range(3.0f, 1.0f);
        ASSERT_GE(reversed, 1.0f);
        ASSERT_LE(reversed, 3.0f);
    }
    EXPECT_EQ(2.5f, random.range(2.5f, 2.5f));
}

TEST(Random, IndexCoversTheList) {
    Random random(5);
    // An empty list also gives 0, so the caller must check for emptiness before using the index.
    EXPECT_EQ(0u, random.index(0));
    EXPECT_EQ(0u, random.index(1));
    std::set<size_t> seen;
    for (int i = 0; i < 500; ++i) {
        size_t draw = random.index(4);
        ASSERT_LT(draw, 4u);
        seen.insert(draw);
    }
    EXPECT_EQ(4u, seen.size());
}

TEST(Random, ProcessGeneratorIsSeedable) {
    seedProcessRandom(77);
    std::vector<uint32_t> fromProcess = firstDraws(processRandom(), 5);
    Random local(77);
    EXPECT_EQ(firstDraws(local, 5), fromProcess);
    // The process generator is shared, so its state would otherwise carry over into later tests in
    // the same run.
    seedProcessRandom(1);
}

} // namespace
} // namespace tp
