// The six-round averages: when they come, the rounded-up score and totals that do not wrap.
#include <jumping/progress/average_window.h>

#include <gtest/gtest.h>

#include <vector>

namespace jumping {
namespace {

// From an empty window: the first averages come at the sixth death over the five rounds
// already summed, and every later one at each sixth death after, over six rounds.
TEST(AverageWindow, AveragesAppearAtTheSixthDeathAndThenEverySixth) {
    struct Death {
        int32_t score;
        bool averaged;
        int32_t averageScore;
        float averageHeight;
    };
    const std::vector<Death> deaths = {
        {1, false, 0, 0}, {2, false, 0, 0}, {3, false, 0, 0},
        {4, false, 0, 0}, {5, false, 0, 0}, {6, true, 3, 2.5f}, // (1+2+3+4+5) / 6 = 2.5, rounded up
        {6, false, 0, 0}, {6, false, 0, 0}, {6, false, 0, 0},
        {6, false, 0, 0}, {6, false, 0, 0}, {9, true, 6, 6}, // six rounds of 6
    };
    AverageWindow window;
    for (size_t i = 0; i < deaths.size(); ++i) {
        const Death& d = deaths[i];
        const auto averages = addRoundToAverage(window, d.score, static_cast<float>(d.score));
        ASSERT_EQ(averages.has_value(), d.averaged) << "death " << i + 1;
        if (averages) {
            EXPECT_EQ(averages->score, d.averageScore) << "death " << i + 1;
            EXPECT_FLOAT_EQ(averages->height, d.averageHeight) << "death " << i + 1;
        }
    }
    // The round that closed a window starts the next one.
    EXPECT_EQ(window.addTimes, 0);
    EXPECT_EQ(window.scoreTotal, 9);
    EXPECT_FLOAT_EQ(window.heightTotal, 9);
}

TEST(AverageWindow, TheScoreAverageIsACeilingNotAnIntegerDivision) {
    struct Case {
        int32_t total;
        int32_t average;
    };
    for (const Case& c : std::vector<Case>{{0, 0}, {1, 1}, {6, 1}, {7, 2}, {12, 2}, {13, 3}}) {
        AverageWindow window{5, c.total, 0};
        const auto averages = addRoundToAverage(window, 100, 1);
        ASSERT_TRUE(averages);
        EXPECT_EQ(averages->score, c.average) << c.total;
    }
}

// Totals read from a corrupt store stop at the int32 bounds instead of wrapping.
TEST(AverageWindow, HugeStoredTotalsDoNotWrap) {
    AverageWindow window{INT32_MAX, INT32_MAX - 1, 0};
    EXPECT_TRUE(addRoundToAverage(window, 3, 1)); // the count is past five, so it averages
    window = AverageWindow{2, INT32_MAX - 1, 0};
    EXPECT_FALSE(addRoundToAverage(window, 3, 1));
    EXPECT_EQ(window.scoreTotal, INT32_MAX);
    EXPECT_EQ(window.addTimes, 3);
}

} // namespace
} // namespace jumping
