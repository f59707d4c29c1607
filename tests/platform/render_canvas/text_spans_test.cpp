// Rich-text colour runs under test: tags that split the text, and the colours they name.
#include <platform/render/canvas/text_spans.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tp {
namespace {

// Feeds marked-up text to splitTextSpans with white as the base colour and compares the runs it
// returns, text and colour, with a table. A second test calls parseMarkupColor directly on colours
// it must read and colours it must refuse.
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kGreen{0, 128.0f / 255, 0, 1};
constexpr Color kRed{1, 0, 0, 1};

struct SpanCase {
    const char* text;
    bool richText;
    std::vector<TextSpan> expected;
};

TEST(TextSpans, ColourTagsSplitTheTextAndOtherTagsDisappear) {
    // An inner closing tag returns to the colour around it, so c after the green b is red again.
    // Neighbouring text of one colour forms a single run, as in "bold big", and an unknown colour
    // name changes nothing, which makes "xy" one white run. An unknown tag stays in the text.
    const std::vector<SpanCase> cases{
        {"plain", true, {{"plain", kWhite}}},
        {"a <color=\"green\">b</color> c", true, {{"a ", kWhite}, {"b", kGreen}, {" c", kWhite}}},
        {"<color=#FF0000>x</color>", true, {{"x", kRed}}},
        {"<color=#ff000080>x</color>", true, {{"x", {1, 0, 0, 128.0f / 255}}}},
        {"<#ff0000>x</#>y", true, {{"x", kRed}, {"y", kWhite}}},
        {"<b>bold</b> <size=40>big</size>", true, {{"bold big", kWhite}}},
        {"<color=red>a<color=green>b</color>c</color>",
         true,
         {{"a", kRed}, {"b", kGreen}, {"c", kRed}}},
        {"1 < 2 <notatag>", true, {{"1 < 2 <notatag>", kWhite}}},
        {"<color=red>x</color>", false, {{"<color=red>x</color>", kWhite}}},
        {"</color>stray", true, {{"stray", kWhite}}},
        {"<color=nonsense>x</color>y", true, {{"xy", kWhite}}},
    };
    for (const SpanCase& c : cases) {
        SCOPED_TRACE(c.text);
        const auto spans = splitTextSpans(c.text, kWhite, c.richText);
        // Stops the test on a wrong count, because the loop indexes the expected runs by the
        // position of the actual ones.
        ASSERT_EQ(spans.size(), c.expected.size());
        for (size_t i = 0; i < spans.size(); ++i) {
            EXPECT_EQ(spans[i].text, c.expected[i].text);
            // The tolerance is smaller than one colour step, 1/255 or about 0.0039, so a channel
            // off by one still fails.
            EXPECT_NEAR(spans[i].color.r, c.expected[i].color.r, 1e-3);
            EXPECT_NEAR(spans[i].color.g, c.expected[i].color.g, 1e-3);
            EXPECT_NEAR(spans[i].color.b, c.expected[i].color.b, 1e-3);
            EXPECT_NEAR(spans[i].color.a, c.expected[i].color.a, 1e-3);
        }
    }
}

TEST(TextSpans, MarkupColoursParse) {
    // Three digits are a short form of six, and names may be quoted and in any case. Five digits
    // or a non-hex digit give no colour.
    EXPECT_EQ(parseMarkupColor("#fff"), (Color{1, 1, 1, 1}));
    EXPECT_EQ(parseMarkupColor("\"Orange\""), colorFrom255(255, 165, 0));
    EXPECT_FALSE(parseMarkupColor("#12345"));
    EXPECT_FALSE(parseMarkupColor("#gg0000"));
}

} // namespace
} // namespace tp
