// The landing arithmetic: the perfect tolerance, the multiplier's run, the tutorial and the finish.
#include <jumping/round/landing_rules.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace jumping {
namespace {

TEST(LandingRules, PerfectWithinOneHundredthEitherSide) {
    struct Case {
        float below;
        float stack;
        bool perfect;
    };
    const std::vector<Case> cases = {
        {0, 0, true},         {0, 0.01f, true},                             // exactly the tolerance
        {0, -0.01f, true},    {0.01f, 0, true},        {0, 0.0101f, false}, // just outside
        {0, -0.0101f, false}, {-0.25f, -0.255f, true}, {-0.25f, -0.2605f, false}, {0, 1.5f, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isPerfectAlignment(c.below, c.stack), c.perfect)
            << "below " << c.below << ", stack " << c.stack;
}

// With no bonus, the points of a run of perfect landings are the multiplier after each:
// reached on one landing and kept for the next m.
TEST(LandingRules, PerfectMultiplierRunsOneTwoTwoTwoThree) {
    PerfectChain chain;
    std::vector<int32_t> multipliers;
    for (int32_t i = 0; i < 14; ++i) {
        chain = advancePerfectChain(chain);
        multipliers.push_back(chain.perfectTimesMax);
    }
    EXPECT_EQ(multipliers, (std::vector<int32_t>{1, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 4, 5}));
    EXPECT_EQ(chain.perfectScore, 0);
}

TEST(LandingRules, TutorialTakesOneOrTwoTapsFirstThenOnlyTwo) {
    struct Case {
        int32_t step;
        int32_t taps;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {0, 0, false}, {0, 1, true},  {0, 2, true},  {1, 0, false},  {1, 1, false},
        {1, 2, true},  {2, 2, false}, {3, 1, false}, {-1, 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tutorialAcceptsLanding(c.step, c.taps), c.accepted)
            << "step " << c.step << ", taps " << c.taps;
}

TEST(LandingRules, FinishTestNeedsEveryRowAndALivingBear) {
    EXPECT_TRUE(landingFinishesLevel(5, 5, false));
    EXPECT_FALSE(landingFinishesLevel(5, 5, true));
    EXPECT_FALSE(landingFinishesLevel(4, 5, false));
    EXPECT_FALSE(landingFinishesLevel(-1, 0, false));
}

TEST(LandingRules, PointsStopAtTheInt32Bounds) {
    int32_t score = std::numeric_limits<int32_t>::max() - 1;
    addPoints(score, 5);
    EXPECT_EQ(score, std::numeric_limits<int32_t>::max());
    int32_t low = 3;
    addPoints(low, -10);
    EXPECT_EQ(low, -7);
}

} // namespace
} // namespace jumping
