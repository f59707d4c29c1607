// Canvas graphics under test: fill amounts, text length without markup and a button's tint.
#include <platform/ui/rich_text.h>

#include <tests/platform/ui/ui_fixture.h>

#include <limits>

namespace tp::ui_tests {
namespace {

TEST(ImageFill, AmountIsClampedAndNanCountsAsZero) {
    struct Case {
        float set;
        float want;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Infinities clamp to the nearer end like any other value out of range; NaN has no nearer end
    // and becomes 0.
    const std::vector<Case> cases = {{0.25f, 0.25f}, {-0.5f, 0},         {1.5f, 1}, {inf, 1},
                                     {-inf, 0},      {std::nanf(""), 0}, {0, 0},    {1, 1}};
    Image image;
    // Set to Filled so that the shown fill follows the amount; both are then checked against the
    // same clamped value.
    image.imageType = ImageType::Filled;
    for (const auto& c : cases) {
        image.setFillAmount(c.set);
        EXPECT_EQ(image.fillAmount(), c.want) << "set " << c.set;
        EXPECT_EQ(image.shownFill(), c.want) << "set " << c.set;
    }
}

TEST(TextCount, CodePointsWithoutMarkup) {
    struct Case {
        const char* text;
        bool richText;
        int32_t want;
        const char* shown;
    };
    // Only real tags are dropped: "a < b > c" keeps its brackets and counts 9. With rich text off
    // the tags count too: 15 + 2 + 8 = 25. The count is in code points, not bytes: four characters
    // of three bytes and a space give 5.
    const std::vector<Case> cases = {
        {"Play", true, 4, "Play"},
        {"<color=\"green\">+25</color> coins", true, 9, "+25 coins"},
        {"<color=#FF0000>x</color><b>y</b><size=40>z</size>", true, 3, "xyz"},
        {"a < b > c", true, 9, "a < b > c"},
        {"<color=\"green\">ok</color>", false, 25, "<color=\"green\">ok</color>"},
        {"\xEC\x95\x88\xEB\x85\x95 \xE4\xBD\xA0\xE5\xA5\xBD", true, 5, nullptr}, // Hangul, hanzi
        {"", true, 0, ""},
    };
    for (const auto& c : cases) {
        Text text;
        text.setText(c.text);
        text.setRichText(c.richText);
        EXPECT_EQ(text.characterCount(), c.want) << c.text;
        // A null here means that only the count is checked.
        if (c.shown) {
            EXPECT_EQ(text.shownText(), c.shown) << c.text;
        }
    }
}

using GraphicTest = UiTest;

TEST_F(GraphicTest, ButtonTintShowsInTheImageColourOnly) {
    Canvas& root = canvas();
    Button& b = button(root.gameObject(), "Buy");
    Image& image = *b.gameObject().getComponent<Image>();
    image.color = {1, 0, 0, 1};
    b.setInteractable(false);
    // The tint is worked out for showing and never written into the image's own colour, which is
    // why switching the button back on gives exactly the original red.
    EXPECT_EQ(image.color, (Color{1, 0, 0, 1}));
    EXPECT_NEAR(image.shownColor().r, 0.784, 1e-3);
    EXPECT_NEAR(image.shownColor().a, 0.502, 1e-3);
    b.setInteractable(true);
    EXPECT_EQ(image.shownColor(), (Color{1, 0, 0, 1}));
}

} // namespace
} // namespace tp::ui_tests
