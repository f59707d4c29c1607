// Numbers for the screen under test: rounding halves away from zero, digits, percent, non-finite.
#include <platform/text/display_format.h>

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace tp {
namespace {

// Checks the functions that turn numbers into text for the screen, each against a table of values
// and expected strings. The first table runs every value through both formatGrouped and
// formatFixed, so the two may differ only in the thousands commas. The other tests cover two-digit
// padding, percentages, the optional single decimal, and NaN and infinities.
struct RoundingCase {
    double value;
    int decimals;
    std::string grouped;
    std::string fixed;
};

TEST(DisplayFormat, HalvesRoundAwayFromZeroOnTheDecimalValue) {
    // Rounding follows the decimal digits and not the stored binary value. 1.005 is held as
    // slightly less than 1.005, yet two decimals must give 1.01. A half goes away from zero, so
    // 2.5 gives 3 and -2.5 gives -3. A result of zero loses its minus sign: -0.4 gives 0. A carry
    // may add a digit and a comma, as 999.95 does in becoming 1,000.0.
    const std::vector<RoundingCase> cases = {
        {0.5, 0, "1", "1"},
        {1.5, 0, "2", "2"},
        {2.5, 0, "3", "3"},
        {-2.5, 0, "-3", "-3"},
        {-0.5, 0, "-1", "-1"},
        {0.4, 0, "0", "0"},
        {-0.4, 0, "0", "0"},
        {-0.001, 2, "0.00", "0.00"},
        {1.25, 1, "1.3", "1.3"},
        {-1.25, 1, "-1.3", "-1.3"},
        {1.35, 1, "1.4", "1.4"},
        {0.125, 2, "0.13", "0.13"},
        {1.005, 2, "1.01", "1.01"},
        {-1.005, 2, "-1.01", "-1.01"},
        {9.995, 2, "10.00", "10.00"},
        {999.95, 1, "1,000.0", "1000.0"},
        {999999.5, 0, "1,000,000", "1000000"},
        {1234.56, 1, "1,234.6", "1234.6"},
        {-1234, 0, "-1,234", "-1234"},
        {-1234.5, 0, "-1,235", "-1235"},
        {100, 0, "100", "100"},
        {1000, 0, "1,000", "1000"},
        {12, 2, "12.00", "12.00"},
        {0, 2, "0.00", "0.00"},
        {0.05, 1, "0.1", "0.1"},
        {0.004, 0, "0", "0"},
        {1e15, 0, "1,000,000,000,000,000", "1000000000000000"},
        {1e15, 1, "1,000,000,000,000,000.0", "1000000000000000.0"},
        {123456789.125, 2, "123,456,789.13", "123456789.13"},
        {1e-7, 2, "0.00", "0.00"},
        {5e-7, 6, "0.000001", "0.000001"},
    };
    for (const RoundingCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " at " << c.decimals);
        EXPECT_EQ(c.grouped, formatGrouped(c.value, c.decimals));
        EXPECT_EQ(c.fixed, formatFixed(c.value, c.decimals));
    }
}

TEST(DisplayFormat, TwoDigits) {
    struct Case {
        double value;
        std::string text;
    };
    // The value is rounded first and padded afterwards: 2.5 becomes 3, then 03. The sign is not
    // counted as a digit, so -5 gives -05, and longer numbers such as 123 are not cut.
    const std::vector<Case> cases = {
        {5, "05"},    {59.6, "60"}, {2.5, "03"},  {0, "00"},      {9.5, "10"},
        {123, "123"}, {-5, "-05"},  {-0.4, "00"}, {-12.5, "-13"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.text, formatTwoDigits(c.value)) << c.value;
    }
}

TEST(DisplayFormat, Percent) {
    struct Case {
        double fraction;
        std::string text;
    };
    // 0.145 * 100 is 14.499999999999998 in binary; the decimal value rounds to 15.
    const std::vector<Case> cases = {
        {0.05, "5%"},   {0.145, "15%"}, {0.125, "13%"}, {1, "100%"},   {0, "0%"},
        {-0.05, "-5%"}, {0.004, "0%"},  {0.005, "1%"},  {2.5, "250%"}, {-0.001, "0%"},
    };
    // Fractions above one are not clamped, so 2.5 gives 250%, and a small negative such as -0.001
    // gives 0% without a sign.
    for (const Case& c : cases) {
        EXPECT_EQ(c.text, formatPercent(c.fraction)) << c.fraction;
    }
}

TEST(DisplayFormat, AtMostOneDecimal) {
    struct Case {
        double value;
        std::string text;
    };
    // A zero decimal is dropped after rounding: 1.96 rounds to 2.0 and shows as 2. No thousands
    // comma is added.
    const std::vector<Case> cases = {
        {1.5, "1.5"}, {2, "2"},           {1.96, "2"},     {1.25, "1.3"},
        {-0.04, "0"}, {1234.5, "1234.5"}, {-7.05, "-7.1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.text, formatAtMostOneDecimal(c.value)) << c.value;
    }
}

// Values that are not finite become words, with no decimals or padding added whatever was asked
// for.
TEST(DisplayFormat, NonFinite) {
    EXPECT_EQ("NaN", formatGrouped(std::numeric_limits<double>::quiet_NaN(), 0));
    EXPECT_EQ("-Infinity", formatFixed(-std::numeric_limits<double>::infinity(), 2));
    EXPECT_EQ("Infinity", formatTwoDigits(std::numeric_limits<double>::infinity()));
}

} // namespace
} // namespace tp
