// Numbers as text under test: shortest forms that read back, strict parsing, guarded conversions.
#include <platform/text/number_text.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace tp {
namespace {

// Checks the conversions between numbers and plain text in both directions, and the guarded
// conversions from double to integers. Formatting must give the shortest text that reads back as
// the same value. Parsing takes the whole text or returns an empty optional, so tables can hold
// std::nullopt for refused input. The guarded conversions take the other way and always return a
// number, clamping whatever does not fit.
TEST(FormatDouble, ShortestPlainText) {
    struct Case {
        double value;
        std::string text;
    };
    const std::vector<Case> cases = {
        {12345, "12345"},
        {1234.5, "1234.5"},
        {-0.25, "-0.25"},
        {0, "0"},
        {-0.0, "0"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1.0 / 3.0, "0.3333333333333333"},
        {123456789.125, "123456789.125"},
        {9223372036854775807.0, "9223372036854776000"},
        {1e21, "1000000000000000000000"},
        {1.2345e21, "1234500000000000000000"},
        {1e22, "1e+22"},
        {-1.5e300, "-1.5e+300"},
        {1e-7, "0.0000001"},
        {1.5e-8, "1.5e-8"},
        {5e-324, "5e-324"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.text, formatDouble(c.value));
    }
}

TEST(FormatDouble, ParsesBackToTheSameBits) {
    // Negative zero and NaN are not in this list: formatDouble writes -0.0 as 0, so its sign bit
    // could not come back, and NaN has many bit patterns.
    const std::vector<double> values = {
        0.1,
        1e-7,
        123456789.125,
        9223372036854775807.0,
        -2.5e-300,
        std::numeric_limits<double>::max(),
        std::numeric_limits<double>::min(),
        std::numeric_limits<double>::denorm_min(),
        std::nextafter(1.0, 2.0),
        0.1 + 0.2,
        -1e21,
        4.35,
        1234567.8901234567,
        std::numeric_limits<double>::infinity(),
    };
    for (double value : values) {
        std::string text = formatDouble(value);
        std::optional<double> parsed = parseDouble(text);
        ASSERT_TRUE(parsed.has_value()) << text;
        // Compares the bytes, so a result that is off by the last bit fails.
        EXPECT_EQ(0, std::memcmp(&value, &*parsed, sizeof(double))) << text;
    }
}

TEST(FormatFloat, ShortestSinglePrecision) {
    struct Case {
        float value;
        std::string text;
    };
    // Digits are the fewest that identify the float, not the double it widens to: a third needs
    // only 0.33333334. 16777217 is 2^24 + 1, which a float cannot hold, so the literal is already
    // 16777216 before it is formatted.
    const std::vector<Case> cases = {
        {1.5f, "1.5"},
        {2.0f, "2"},
        {0.1f, "0.1"},
        {1.0f / 3.0f, "0.33333334"},
        {6.0f / 0.2f, "30"},
        {16777217.0f, "16777216"},
        {1e10f, "10000000000"},
        {-0.0f, "0"},
        {3.4028235e38f, "3.4028235e+38"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.text, formatFloat(c.value));
        // No case has the value -1, so a refused text shows up as a mismatch.
        EXPECT_EQ(c.value, parseFloat(c.text).value_or(-1.0f)) << c.text;
    }
}

TEST(ParseDouble, AcceptsAndRejects) {
    struct Case {
        std::string text;
        std::optional<double> value;
    };
    // Surrounding whitespace and one sign are allowed, and digits may be missing on one side of
    // the point. Too small a number is accepted as zero, as in 1e-400, while too large a one,
    // 1e400, is refused and does not become infinity. The word inf is accepted.
    const std::vector<Case> cases = {
        {"1.5", 1.5},
        {"+1.5", 1.5},
        {"-2e-3", -0.002},
        {"1E5", 100000.0},
        {"2.5e+2", 250.0},
        {".5", 0.5},
        {"5.", 5.0},
        {"  42\t\r\n", 42.0},
        {"007", 7.0},
        {"1e-400", 0.0},
        {"inf", std::numeric_limits<double>::infinity()},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"1.5x", std::nullopt},
        {"1,5", std::nullopt},
        {"1 2", std::nullopt},
        {"+-1", std::nullopt},
        {"++1", std::nullopt},
        {"--1", std::nullopt},
        {"+", std::nullopt},
        {"0x10", std::nullopt},
        {"1e", std::nullopt},
        {"e5", std::nullopt},
        {"1e400", std::nullopt},
        {"-1e400", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value, parseDouble(c.text)) << '"' << c.text << '"';
    }
    // The table cannot show this, since -0.0 equals 0.0. The fallback 1.0 has no sign bit, so a
    // refusal fails too.
    EXPECT_TRUE(std::signbit(parseDouble("-1e-400").value_or(1.0)));
    // NaN is not equal to itself and therefore needs its own check.
    EXPECT_TRUE(std::isnan(parseDouble("nan").value_or(0.0)));
}

TEST(ParseFloat, RoundsOnceFromTheText) {
    EXPECT_EQ(0.1f, parseFloat("0.1"));
    // Lies halfway between the floats 16777216 and 16777218 and goes to the even one.
    EXPECT_EQ(16777216.0f, parseFloat("16777217"));
    // Fits a double but is beyond the largest float, about 3.4e38, so it is refused.
    EXPECT_EQ(std::nullopt, parseFloat("1e39"));
    EXPECT_EQ(std::nullopt, parseFloat("1.0f"));
}

TEST(ParseInt, AcceptsAndRejects) {
    struct Case {
        std::string text;
        std::optional<int32_t> value;
    };
    // Both limits are accepted and the numbers one past them are refused, neither wrapped nor
    // clamped. Leading zeros do not mean octal, and a point or exponent is refused even when the
    // value is whole, as in 1.0.
    const std::vector<Case> cases = {
        {"123", 123},
        {"+7", 7},
        {"-2147483648", std::numeric_limits<int32_t>::min()},
        {"2147483647", std::numeric_limits<int32_t>::max()},
        {" 12 ", 12},
        {"0012", 12},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"1.0", std::nullopt},
        {"1e3", std::nullopt},
        {"12a", std::nullopt},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
        {"0x1A", std::nullopt},
        {"1 2", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value, parseInt32(c.text)) << '"' << c.text << '"';
    }
}

TEST(ParseInt, SixtyFourBitLimits) {
    EXPECT_EQ(std::numeric_limits<int64_t>::max(), parseInt64("9223372036854775807"));
    // The lowest value has no positive counterpart in 64 bits, so it cannot be read as a positive
    // int64_t and then negated.
    EXPECT_EQ(std::numeric_limits<int64_t>::min(), parseInt64("-9223372036854775808"));
    EXPECT_EQ(std::nullopt, parseInt64("9223372036854775808"));
}

TEST(GuardedConversion, TruncatesAndClamps) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    constexpr int32_t kMin32 = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax32 = std::numeric_limits<int32_t>::max();
    constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();
    constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();

    // NaN has no nearest integer and gives 0. Fractions are cut towards zero, so -2.9 gives -2 and
    // not -3.
    EXPECT_EQ(0, toInt32Guarded(kNaN));
    EXPECT_EQ(2, toInt32Guarded(2.9));
    EXPECT_EQ(-2, toInt32Guarded(-2.9));
    EXPECT_EQ(kMax32, toInt32Guarded(1e10));
    // Above the limit as a double, though cutting the fraction would give the limit as well.
    EXPECT_EQ(kMax32, toInt32Guarded(2147483647.5));
    EXPECT_EQ(kMin32, toInt32Guarded(-1e10));
    EXPECT_EQ(kMax32, toInt32Guarded(kInf));
    EXPECT_EQ(kMin32, toInt32Guarded(-kInf));

    EXPECT_EQ(0, toInt64Guarded(kNaN));
    // The literal rounds to 2^63, one more than the largest int64_t. A plain cast of it would be
    // undefined, so the range check must treat this exact value as too large.
    EXPECT_EQ(kMax64, toInt64Guarded(9223372036854775807.0));
    EXPECT_EQ(kMin64, toInt64Guarded(-9.3e18));
    EXPECT_EQ(kMin64, toInt64Guarded(-kInf));
    // A double still holds the half at this size, so the fraction really is cut here.
    EXPECT_EQ(int64_t{1'000'000'000'000'000}, toInt64Guarded(1e15 + 0.5));
    EXPECT_EQ(int64_t{-9'007'199'254'740'992}, toInt64Guarded(-9007199254740992.0));
}

} // namespace
} // namespace tp
