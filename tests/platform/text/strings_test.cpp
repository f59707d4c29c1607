// The text helpers under test: split, trim, affixes and join.
#include <platform/text/strings.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tp {
namespace {

// Checks split, trim, startsWith, endsWith and join on ordinary text and on the edges: empty text,
// empty parts and text shorter than the affix.
TEST(Split, KeepsEmptyFields) {
    struct Case {
        std::string text;
        std::vector<std::string> fields;
    };
    // There is always one field more than there are separators, so ",a," gives three and empty
    // text gives one empty field, not none.
    const std::vector<Case> cases = {
        {"a,b,c", {"a", "b", "c"}}, {"a,,b", {"a", "", "b"}}, {",a,", {"", "a", ""}}, {"", {""}},
        {"abc", {"abc"}},           {",", {"", ""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.fields, split(c.text, ',')) << '"' << c.text << '"';
    }
}

TEST(Trim, BothEndsOnly) {
    EXPECT_EQ("a b", trim("  \ta b\r\n"));
    EXPECT_EQ("", trim(" \t "));
    EXPECT_EQ("", trim(""));
    EXPECT_EQ("12", trim("xx12x", "x"));
    // Characters given by the caller replace the default whitespace, so the inner spaces stay.
    EXPECT_EQ(" 1 ", trim("_ 1 _", "_"));
}

TEST(Affixes, StartsAndEnds) {
    EXPECT_TRUE(startsWith("level_12", "level_"));
    EXPECT_FALSE(startsWith("lev", "level_"));
    EXPECT_TRUE(endsWith("icon.png", ".png"));
    // Text shorter than the suffix is simply no match.
    EXPECT_FALSE(endsWith("png", ".png"));
    EXPECT_TRUE(startsWith("any", ""));
}

TEST(Join, SeparatorsBetweenParts) {
    EXPECT_EQ("1_2_3", join({"1", "2", "3"}, "_"));
    EXPECT_EQ("solo", join({"solo"}, ", "));
    EXPECT_EQ("", join({}, ","));
    // Two empty parts still get their separator, which makes this the reverse of splitting ",".
    EXPECT_EQ(",", join({"", ""}, ","));
}

} // namespace
} // namespace tp
