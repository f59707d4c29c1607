// The simplex noise: reference values bit for bit, its range and its continuity.
#include <framework/utilities/noise.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace framework::utilities_tests {
namespace {

using Util::Noise;

struct NoisePoint {
    double x, y, z;
    float expected; // bit-exact reference values
};

TEST(NoiseTest, MatchesReferenceValuesBitForBit) {
    const std::vector<NoisePoint> points = {
        {0, 0, 0, 0.5f},
        {0.5, 0, 0, 0x1.6e0492p-1f}, // about 0.71488
        {0, 0.5, 0, 0x1.0dbb88p-1f},
        {0, 0, 0.5, 0x1.00d1bep-1f},
        {1.25, -0.75, 3.5, 0x1.3aa504p-2f},
        {-2.0, 0, 0, 0.5f}, // a lattice point on the negative side of a cell border
        {-512.3, 0, 0, 0x1.ffde62p-2f},
        {0, 731.77, 0, 0x1.6bf268p-3f},
        {12.5, 7.25, -3.125, 0x1.3866b8p-2f},
        {-0.1, 0.2, -0.3, 0x1.07366p-1f},
        {255.5, 256.5, -257.5, 0x1.1b9de8p-1f}, // wraps the permutation both ways
        {999.9, 0, 0, 0x1.01114ep-1f},
    };
    for (const auto& p : points)
        EXPECT_EQ(Noise::GetNoise(p.x, p.y, p.z), p.expected)
            << "at (" << p.x << ", " << p.y << ", " << p.z << ")";
}

TEST(NoiseTest, StaysInRangeAndIsContinuousAcrossCellBorders) {
    float previous = Noise::GetNoise(-3.0, 0.7, 0.2);
    for (int32_t i = 1; i <= 6000; ++i) {
        const double x = -3.0 + i * 0.001;
        const float v = Noise::GetNoise(x, 0.7, 0.2);
        ASSERT_GE(v, 0.0f) << x;
        ASSERT_LE(v, 1.0f) << x;
        // Steps of 0.001 cross several borders (at integers and at skewed diagonals).
        ASSERT_NEAR(v, previous, 0.01f) << x;
        previous = v;
    }
    EXPECT_EQ(Noise::GetNoise(3.3, -1.1, 8.0), Noise::GetNoise(3.3, -1.1, 8.0));
}

TEST(NoiseTest, FarAndNonFiniteInputsGiveAValueInRange) {
    for (double v : {1e12, -1e12, 1e300, std::numeric_limits<double>::quiet_NaN()}) {
        const float n = Noise::GetNoise(v, 0, 0);
        EXPECT_TRUE(n >= 0.0f && n <= 1.0f) << v << " gave " << n;
    }
}

} // namespace
} // namespace framework::utilities_tests
