// The navigator's coin amounts and the suffix list from thousands to letter pairs.
#include <battle/screens/page_navigator.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace battle::test {
namespace {

TEST(BigNumberText, FormatsCoinValues) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double value;
        const char* text;
    };
    // The suffix is chosen from the unrounded value, so 999,950 stays in thousands: 999.95 rounds
    // to "1,000.0K" instead of becoming "1.0M". Negative amounts take no suffix, and NaN and both
    // infinities read "0".
    const std::vector<Case> cases = {
        {0, "0"},
        {999, "999"},
        {999.5, "1,000"}, // rounds after the branch is chosen
        {1000, "1.0K"},
        {1250, "1.3K"}, // halves away from zero
        {1500, "1.5K"},
        {6144, "6.1K"},
        {12345, "12.3K"},
        {287000, "287.0K"},
        {1e6 - 50, "1,000.0K"},
        {1e6, "1.0M"},
        {1e9, "1.0B"},
        {1e12, "1.0T"},
        {1e15, "1.0aa"},
        {1e18, "1.0bb"},
        {1e300, "1.0cx"},
        {1e305, "100,000.0cx"}, // past the last suffix
        {std::numeric_limits<double>::max(), "179,769,313.5cx"},
        {-1500, "-1,500"},
        {-0.4, "0"},
        {std::nan(""), "0"},
        {inf, "0"},
        {-inf, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UI::changeBigNumToGameStr(c.value), c.text) << c.value;
}

TEST(BigNumberText, EveryExactPowerOfAThousandTakesItsOwnSuffix) {
    const auto& suffixes = UI::suffixes();
    for (int32_t n = 1; n <= UI::kSuffixCount; ++n) {
        // Parsing the text gives the double nearest to the power. Repeated multiplication could
        // end just below it and pick the suffix before.
        const double power = std::stod("1e" + std::to_string(3 * n));
        EXPECT_EQ(UI::changeBigNumToGameStr(power), "1.0" + suffixes[static_cast<size_t>(n) - 1])
            << "1e" << 3 * n;
    }
}

// The indexes follow from the order: four single letters at 0 to 3, 26 doubled ones at 4 to 29,
// then pairs. "ab" to "az" fill 30 to 54, and the next row starts at "bc", since the second letter
// always comes later in the alphabet.
TEST(BigNumberText, SuffixListRunsFromThousandsThroughDoubledLettersToLetterPairs) {
    const auto& suffixes = UI::suffixes();
    EXPECT_EQ(suffixes[0], "K");
    EXPECT_EQ(suffixes[3], "T");
    EXPECT_EQ(suffixes[4], "aa");
    EXPECT_EQ(suffixes[29], "zz");
    EXPECT_EQ(suffixes[30], "ab");
    EXPECT_EQ(suffixes[54], "az");
    EXPECT_EQ(suffixes[55], "bc");
    EXPECT_EQ(suffixes[99], "cx");
    // A set drops duplicates, so equal sizes prove that no two powers share a suffix.
    EXPECT_EQ(std::set<std::string>(suffixes.begin(), suffixes.end()).size(), suffixes.size());
}

} // namespace
} // namespace battle::test
