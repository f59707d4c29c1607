// Colours under test: mixing, channels from 0 to 255, and the default.
#include <platform/maths/types.h>

#include <gtest/gtest.h>

namespace tp {
namespace {

// Checks that mixing holds its factor between 0 and 1, that 0 to 255 channels scale to 0 to 1, and
// that a default colour is opaque white.
TEST(Color, LerpClampsAndMixesAllFourChannels) {
    Color from{0, 0, 0, 0};
    Color to{1, 0.5f, 0.25f, 1};
    EXPECT_EQ((Color{0.5f, 0.25f, 0.125f, 0.5f}), lerpColor(from, to, 0.5f));
    EXPECT_EQ(to, lerpColor(from, to, 2.0f));
    EXPECT_EQ(from, lerpColor(from, to, -1.0f));
}

TEST(Color, From255) {
    EXPECT_EQ((Color{1, 0, 1, 1}), colorFrom255(255, 0, 255));
    // 300 and -5 are clamped to 1 and 0; the fourth argument is alpha.
    EXPECT_EQ((Color{1, 0, 0, 0}), colorFrom255(300, -5, 0, 0));
    EXPECT_FLOAT_EQ(51.0f / 255.0f, colorFrom255(51, 0, 0).r);
}

TEST(Color, DefaultIsOpaqueWhite) {
    EXPECT_EQ((Color{1, 1, 1, 1}), Color{});
}

} // namespace
} // namespace tp
