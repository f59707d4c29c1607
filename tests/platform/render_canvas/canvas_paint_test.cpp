// The canvas painter under test, read back by pixel: images, fills, clipping, order, sprites, text.
#include "canvas_fixture.h"

#include <platform/render/canvas/canvas_renderer.h>
#include <platform/ui/ui.h>

#include <tests/support/log_watch.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

namespace tp::canvas_tests {
namespace {

// Paints small canvases and judges the result, mostly from the pixels read back. A test builds
// elements under a canvas and calls paint(), which runs an engine frame so that layout settles,
// draws over black and returns the frame to probe with the colour predicates below or with
// litBounds(). Elements sit in canvas units with y up from the bottom left, which are pixels
// unless a test changes the screen size or scale. The last tests compare the renderer's running
// counters between paints instead, so there the number and order of paints matter.
bool isRed(Rgb p) {
    return p.r > 200 && p.g < 40 && p.b < 40;
}
bool isBlue(Rgb p) {
    return p.b > 200 && p.r < 40 && p.g < 40;
}
// Stricter than Frame::lit(), which needs a sum above 60: a faint edge pixel summing to 45 is
// neither black nor lit.
bool isBlack(Rgb p) {
    return p.r + p.g + p.b < 30;
}
// Shared edges count as inside. litBounds() gives an exclusive maximum, so a lit pixel in column
// 179 makes a maximum of 180 and still fits an area ending at 180. An empty box, with its huge
// minimum and hugely negative maximum, passes as well, so a caller has to rule that out
// separately.
bool inside(const Rect& box, const Rect& within) {
    return box.min.x >= within.min.x && box.min.y >= within.min.y && box.max.x <= within.max.x &&
           box.max.y <= within.max.y;
}

TEST_F(CanvasPaintTest, ASolidImageShowsItsColourInItsRectOnly) {
    Canvas& c = canvas();
    image(c, "Red", {40, 60}, {60, 40}, kRed);
    const Frame frame = paint();
    // The middle and two opposite corner pixels: 40 + 60 puts the last column at 99, and 60 + 40
    // the last row at 99. Only the first pair names its type; the other braces are converted to
    // it.
    for (auto [x, y] : {std::pair{70, 80}, {40, 60}, {99, 99}})
        EXPECT_TRUE(isRed(frame.at(x, y))) << x << "," << y;
    // One pixel beyond each of the four sides, then a point far from the image.
    for (auto [x, y] : {std::pair{39, 80}, {100, 80}, {70, 59}, {70, 100}, {150, 150}})
        EXPECT_TRUE(isBlack(frame.at(x, y))) << x << "," << y;
}

// One way to fill an image, with points that must show it and points that must stay black. What
// origin counts depends on the method: 0 is left for Horizontal but bottom for Vertical and
// Radial360, where 2 is the top.
struct FillCase {
    const char* name;
    FillMethod method;
    int32_t origin;
    bool clockwise;
    float amount;
    std::vector<Vec2> filled; // fractions of the image
    std::vector<Vec2> unfilled;
};

TEST_F(CanvasPaintTest, FillsShowTheirPartOnly) {
    // The centres of the image's four quarters, well away from the straight edges a half or
    // quarter fill leaves between them.
    const Vec2 bl{0.25f, 0.25f}, br{0.75f, 0.25f}, tl{0.25f, 0.75f}, tr{0.75f, 0.75f};
    // A full-circle sweep from the bottom going clockwise passes the left side first, so 0.25
    // covers the lower left quarter and 0.75 leaves only the lower right. Half of a 90 degree
    // sweep about the lower left corner ends on the diagonal: clockwise starts at the left edge
    // and fills above it, anticlockwise fills below. That is why those cases probe (0.2, 0.8) and
    // (0.8, 0.2), which lie off the diagonal.
    const std::vector<FillCase> cases{
        {"horizontal from left", FillMethod::Horizontal, 0, true, 0.5f, {bl, tl}, {br, tr}},
        {"horizontal from right", FillMethod::Horizontal, 1, true, 0.5f, {br, tr}, {bl, tl}},
        {"vertical from bottom", FillMethod::Vertical, 0, true, 0.5f, {bl, br}, {tl, tr}},
        {"vertical from top", FillMethod::Vertical, 1, true, 0.5f, {tl, tr}, {bl, br}},
        {"radial 360 bottom clockwise", FillMethod::Radial360, 0, true, 0.25f, {bl}, {br, tl, tr}},
        {"radial 360 bottom anticlockwise",
         FillMethod::Radial360,
         0,
         false,
         0.25f,
         {br},
         {bl, tl, tr}},
        {"radial 360 top clockwise", FillMethod::Radial360, 2, true, 0.25f, {tr}, {bl, br, tl}},
        {"radial 360 three quarters", FillMethod::Radial360, 0, true, 0.75f, {bl, tl, tr}, {br}},
        {"radial 90 bottom left clockwise",
         FillMethod::Radial90,
         0,
         true,
         0.5f,
         {{0.2f, 0.8f}},
         {{0.8f, 0.2f}}},
        {"radial 90 bottom left anticlockwise",
         FillMethod::Radial90,
         0,
         false,
         0.5f,
         {{0.8f, 0.2f}},
         {{0.2f, 0.8f}}},
        {"radial 180 bottom clockwise",
         FillMethod::Radial180,
         0,
         true,
         0.5f,
         {{0.2f, 0.4f}},
         {{0.8f, 0.4f}}},
        {"nothing at 0", FillMethod::Radial360, 0, true, 0, {}, {bl, br, tl, tr}},
        {"all at 1", FillMethod::Radial360, 0, true, 1, {bl, br, tl, tr}, {}},
    };
    Canvas& c = canvas();
    // One image serves all the cases, so the loop has to set every fill property each time or a
    // value from the case before would carry over.
    Image& filled = image(c, "Fill", {50, 50}, {100, 100}, kRed);
    filled.imageType = ImageType::Filled;
    // Turns a fraction of the image into a target pixel, using the image's corner at 50 and its
    // size of 100: 0.25 gives 50 + 25 = 75.
    const auto pixel = [](Vec2 f) {
        return std::pair{50 + static_cast<int32_t>(f.x * 100),
                         50 + static_cast<int32_t>(f.y * 100)};
    };
    for (const FillCase& fill : cases) {
        SCOPED_TRACE(fill.name);
        filled.fillMethod = fill.method;
        filled.fillOrigin = fill.origin;
        filled.fillClockwise = fill.clockwise;
        filled.setFillAmount(fill.amount);
        const Frame frame = paint();
        for (Vec2 f : fill.filled) {
            const auto [x, y] = pixel(f);
            EXPECT_TRUE(isRed(frame.at(x, y))) << "expected filled at " << f.x << "," << f.y;
        }
        for (Vec2 f : fill.unfilled) {
            const auto [x, y] = pixel(f);
            EXPECT_TRUE(isBlack(frame.at(x, y))) << "expected empty at " << f.x << "," << f.y;
        }
    }
}

TEST_F(CanvasPaintTest, CanvasGroupAlphaBlendsOverWhatIsBelow) {
    Canvas& c = canvas();
    RectTransform& group = element(c, "Group", {0, 0}, {200, 200});
    // Half of white over black is 255 * 0.5, about 128. The red image adds its own alpha of 0.5,
    // so its red comes to 255 * 0.5 * 0.5, about 64. The tolerance of 3 takes up rounding.
    group.gameObject().addComponent<CanvasGroup>().setAlpha(0.5f);
    image(group.gameObject(), "White", {50, 50}, {100, 100}, kWhite);
    Image& faded = image(group.gameObject(), "HalfRed", {0, 0}, {40, 40}, kRed);
    faded.color.a = 0.5f;
    const Frame frame = paint();
    const Rgb white = frame.at(100, 100);
    EXPECT_NEAR(white.r, 128, 3);
    EXPECT_NEAR(white.g, 128, 3);
    // The colour's own alpha and the group's multiply.
    EXPECT_NEAR(frame.at(20, 20).r, 64, 3);
}

TEST_F(CanvasPaintTest, AScrollViewportClipsContentThatSticksOut) {
    Canvas& c = canvas();
    RectTransform& view = element(c, "Scroll", {50, 50}, {100, 100});
    ScrollRect& scroll = view.gameObject().addComponent<ScrollRect>();
    RectTransform& viewport = element(view.gameObject(), "Viewport", {0, 0}, {100, 100});
    // Relative to the viewport at 50, this puts the content at 10 to 190 on the canvas, past the
    // viewport's 50 to 150 on all sides.
    RectTransform& content = element(viewport.gameObject(), "Content", {-40, -40}, {180, 180});
    content.gameObject().addComponent<Image>().color = kRed;
    // No mask is added by hand in this test; being the scroll's viewport is what has to make this
    // element clip.
    scroll.setViewport(&viewport);
    scroll.content = &content;
    const Frame frame = paint();
    EXPECT_TRUE(isRed(frame.at(100, 100)));
    EXPECT_TRUE(isRed(frame.at(50, 149)));
    // Each of these points lies within the content's 10 to 190, so it would be red without
    // clipping. The last two are one pixel outside the viewport's left and top edges.
    for (auto [x, y] : {std::pair{20, 100}, {100, 20}, {160, 160}, {49, 100}, {100, 150}})
        EXPECT_TRUE(isBlack(frame.at(x, y))) << x << "," << y;
}

TEST_F(CanvasPaintTest, NestedMasksClipToTheirOverlap) {
    Canvas& c = canvas();
    RectTransform& outer = element(c, "Outer", {20, 20}, {100, 100});
    outer.gameObject().addComponent<RectMask>();
    // Placed relative to the outer mask, so it spans 70 to 170 on the canvas while the outer one
    // spans 20 to 120. Only 70 to 120 is in both.
    RectTransform& inner = element(outer.gameObject(), "Inner", {50, 50}, {100, 100});
    inner.gameObject().addComponent<RectMask>();
    // Starts at 70 - 60 = 10 and runs past the target's edge, so black at a probed point comes
    // from a mask and not from the image ending there.
    image(inner.gameObject(), "Big", {-60, -60}, {220, 220}, kRed);
    const Frame frame = paint();
    save(frame, "nested-masks");
    EXPECT_TRUE(isRed(frame.at(95, 95)));
    EXPECT_TRUE(isBlack(frame.at(140, 140))) << "inside the inner mask only";
    EXPECT_TRUE(isBlack(frame.at(50, 50))) << "inside the outer mask only";
}

TEST_F(CanvasPaintTest, AHigherSortOrderDrawsOnTop) {
    // The canvas that belongs on top is created first, so drawing in creation order would put blue
    // over red at (100, 100), where both images lie.
    Canvas& top = canvas("Top", 1);
    image(top, "Red", {50, 50}, {100, 100}, kRed);
    Canvas& bottom = canvas("Bottom", 0);
    image(bottom, "Blue", {0, 0}, {120, 120}, kBlue);
    const Frame frame = paint();
    EXPECT_TRUE(isRed(frame.at(100, 100)));
    EXPECT_TRUE(isBlue(frame.at(20, 20)));
}

TEST_F(CanvasPaintTest, ARotatedElementIsDrawnThroughItsTransform) {
    Canvas& c = canvas();
    RectTransform& bar = element(c, "Bar", {0, 0}, {160, 20});
    // element() anchors and pivots at the lower left. Moving both to the middle, with the position
    // left at zero, centres the bar on (100, 100) and makes it turn about its own centre.
    bar.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    bar.setPivot({0.5f, 0.5f});
    bar.gameObject().addComponent<Image>().color = kRed;
    bar.transform().setLocalRotation(glm::angleAxis(glm::radians(90.0f), Vec3(0, 0, 1)));
    const Frame frame = paint();
    // Turned upright, the bar covers x 90 to 110 and y 20 to 180. Unturned it would cover the
    // second point and miss the first, so the pair tells the two apart.
    EXPECT_TRUE(isRed(frame.at(100, 170)));
    EXPECT_TRUE(isBlack(frame.at(170, 100)));
}

TEST_F(CanvasPaintTest, ALayoutScreenOfAnotherSizeIsStretchedToTheTarget) {
    // Layout now sees 400 x 400 while paint() still draws to 200 x 200, so positions are halved:
    // the mask at 200 to 250 lands on 100 to 125, and the image at 200 to 300 on 100 to 150.
    engine.input().setScreenSize(2 * kSize, 2 * kSize);
    Canvas& c = canvas();
    RectTransform& mask = element(c, "Mask", {200, 200}, {50, 50});
    mask.gameObject().addComponent<RectMask>();
    image(mask.gameObject(), "Red", {0, 0}, {100, 100}, kRed);
    const Frame frame = paint();
    EXPECT_TRUE(isRed(frame.at(110, 110)));
    // Inside the image's 100 to 150 but past the mask's 125, so only the mask can make it black.
    EXPECT_TRUE(isBlack(frame.at(130, 130))) << "the mask's scissor is scaled too";
    EXPECT_TRUE(isBlack(frame.at(95, 110)));
}

// Adds sprite files to the fixture's content folder. A test writes its sprite before the first
// paint that shows it, because assets load on first use.
class SpritePaintTest : public CanvasPaintTest {
protected:
    // An 8 x 8 sprite: red top half over a blue bottom half.
    void writeSplitSprite() const {
        // Every byte starts at 255, so alpha is already opaque and the loop sets only red, green
        // and blue.
        RgbaImage split{8, 8, std::vector<uint8_t>(8 * 8 * 4, 255)};
        for (int32_t y = 0; y < 8; ++y)
            for (int32_t x = 0; x < 8; ++x) {
                uint8_t* p = &split.pixels[static_cast<size_t>((y * 8 + x) * 4)];
                // Rows are stored from the top down, so y below 4 is the upper half here, the
                // reverse of the y that Frame::at() takes.
                p[0] = y < 4 ? 255 : 0;
                p[1] = 0;
                p[2] = y < 4 ? 0 : 255;
            }
        ASSERT_TRUE(writePng(contentFolder.root() / "sprites" / "split.png", split));
    }
    // An 8 x 8 sprite with a 2-pixel red frame round a blue middle, sliced at the frame.
    void writeFramedSprite() const {
        RgbaImage framed{8, 8, std::vector<uint8_t>(8 * 8 * 4, 255)};
        for (int32_t y = 0; y < 8; ++y)
            for (int32_t x = 0; x < 8; ++x) {
                // Columns and rows 0, 1, 6 and 7 form the frame, leaving a 4 x 4 middle. The
                // border of 2 written to the JSON below has to match this width, or the slices
                // would cut through the wrong pixels.
                const bool edge = x < 2 || y < 2 || x >= 6 || y >= 6;
                uint8_t* p = &framed.pixels[static_cast<size_t>((y * 8 + x) * 4)];
                p[0] = edge ? 255 : 0;
                p[1] = 0;
                p[2] = edge ? 0 : 255;
            }
        ASSERT_TRUE(writePng(contentFolder.root() / "sprites" / "framed.png", framed));
        contentFolder.write("sprites/framed.json", R"({"border": [2, 2, 2, 2]})");
    }
    void SetUp() override { std::filesystem::create_directories(contentFolder.root() / "sprites"); }
};

TEST_F(SpritePaintTest, ASpriteShowsUprightAndTinted) {
    writeSplitSprite();
    Canvas& c = canvas();
    // Drawn from 20 to 100, so the colours meet at y 60; the probes at 90 and 30 are well clear of
    // the blended seam.
    image(c, "Split", {20, 20}, {80, 80}, kWhite).sprite = "split";
    image(c, "Missing", {120, 120}, {40, 40}, kBlue).sprite = "no-such-sprite";
    Image& tinted = image(c, "Tinted", {120, 20}, {40, 40}, {0, 1, 1, 1});
    tinted.sprite = "split";
    // Created before the paint so that it catches what painting logs. The comparison is with the
    // whole list, so a second report of the missing sprite or any other error fails the test.
    test_support::CapturedLog logged;
    const Frame frame = paint();
    EXPECT_EQ(logged.errors(), std::vector<std::string>{"no sprite named \"no-such-sprite\""});
    EXPECT_TRUE(isRed(frame.at(60, 90))) << "the image's top row is at the top";
    EXPECT_TRUE(isBlue(frame.at(60, 30)));
    EXPECT_TRUE(isBlue(frame.at(140, 140))) << "a missing sprite draws the plain colour";
    // The tinted image spans y 20 to 60, so 55 is in its red half and 25 in its blue half. Cyan
    // has no red, which blacks out the first and leaves the second blue.
    const Rgb tintedTop = frame.at(140, 55);
    EXPECT_LT(tintedTop.r + tintedTop.g + tintedTop.b, 30) << "red times cyan is black";
    EXPECT_TRUE(isBlue(frame.at(140, 25)));
}

TEST_F(SpritePaintTest, ASlicedSpriteKeepsItsBordersAtSize) {
    writeFramedSprite();
    Canvas& c = canvas();
    Image& sliced = image(c, "Sliced", {20, 20}, {100, 100}, kWhite);
    sliced.sprite = "framed";
    sliced.imageType = ImageType::Sliced;
    Image& stretched = image(c, "Simple", {130, 20}, {60, 100}, kWhite);
    stretched.sprite = "framed";
    const Frame frame = paint();
    // One unit in from the left edge at 20, so within the 2-unit border. Stretched instead, the
    // border would be 100 / 8 * 2 = 25 units wide and the next probe, 10 units in, would be red
    // too.
    EXPECT_TRUE(isRed(frame.at(21, 70)));
    EXPECT_TRUE(isBlue(frame.at(30, 70))) << "10 units in is past a 2-unit border";
    // Stretching 8 pixels over 60 units makes the frame 15 wide, so it reaches x 145. A sliced
    // border would have ended at 132, short of this probe.
    EXPECT_TRUE(isRed(frame.at(135, 70))) << "a simple image stretches the frame";
}

// Gives each text test one canvas to put labels on. The member that holds it is initialised by
// calling canvas(), which works because the base class, and the engine in it, is built first.
class TextPaintTest : public CanvasPaintTest {
protected:
    // Places a white label by its lower-left corner and returns it, so that a test can change the
    // text or style between paints.
    Text& label(const std::string& shown, Vec2 lowerLeft, Vec2 size, float fontSize = 24) {
        Text& text = element(*canvas_, "Label", lowerLeft, size).gameObject().addComponent<Text>();
        text.setText(shown);
        text.setFontSize(fontSize);
        text.color = kWhite;
        return text;
    }
    Canvas* canvas_ = &canvas();
};

struct AlignmentCase {
    TextAlignment alignment;
    const char* name;
};

TEST_F(TextPaintTest, TextIsDrawnInsideItsRectWhereItsAlignmentSays) {
    const Rect area{{20, 20}, {180, 180}};
    Text& text = label("Hello", area.min, area.size());
    const std::vector<AlignmentCase> cases{{TextAlignment::UpperLeft, "upper left"},
                                           {TextAlignment::MiddleCenter, "middle centre"},
                                           {TextAlignment::LowerRight, "lower right"},
                                           {TextAlignment::UpperRight, "upper right"},
                                           {TextAlignment::LowerLeft, "lower left"}};
    for (const AlignmentCase& c : cases) {
        SCOPED_TRACE(c.name);
        text.setAlignment(c.alignment);
        const Frame frame = paint();
        const Rect box = frame.litBounds();
        // Has to come before the check below, which an empty box would pass.
        ASSERT_LE(box.min.x, box.max.x) << "nothing drawn";
        EXPECT_TRUE(inside(box, area))
            << box.min.x << "," << box.min.y << " - " << box.max.x << "," << box.max.y;
        // Relies on the alignment values running row by row from the upper left, three to a row:
        // MiddleCenter must be 4, giving column 4 % 3 = 1 and row 4 / 3 = 1. Reordering the enum
        // breaks this.
        const int32_t column = static_cast<int32_t>(c.alignment) % 3;
        const int32_t row = static_cast<int32_t>(c.alignment) / 3;
        if (column == 0) {
            EXPECT_LT(box.min.x, area.min.x + 6);
        }
        if (column == 1) {
            EXPECT_NEAR(box.center().x, 100, 4);
        }
        if (column == 2) {
            EXPECT_GT(box.max.x, area.max.x - 6);
        }
        // Lit pixels are measured, not the line's own box, so the vertical checks allow more slack
        // than the horizontal ones: the line keeps room above its letters and, as "Hello" has no
        // descenders, below them.
        if (row == 0) {
            EXPECT_GT(box.max.y, area.max.y - 10);
        }
        if (row == 1) {
            EXPECT_NEAR(box.center().y, 100, 8);
        }
        if (row == 2) {
            EXPECT_LT(box.min.y, area.min.y + 12);
        }
        if (c.alignment == TextAlignment::MiddleCenter)
            save(frame, "text-middle-centre");
    }
}

TEST_F(TextPaintTest, LongTextWrapsWithinTheRectWidth) {
    const Rect area{{50, 10}, {150, 190}};
    Text& text = label("one two three four five six", area.min, area.size(), 20);
    // Borrows the same label to measure the height of one line, so the long text has to be set
    // again afterwards.
    const Frame oneLine = [&] {
        text.setText("one");
        return paint();
    }();
    text.setText("one two three four five six");
    const Frame frame = paint();
    const Rect box = frame.litBounds();
    EXPECT_TRUE(inside(box, area));
    // The long text has letters taller than any in "one", so even a single line would measure
    // somewhat higher; the factor of 2.5 is beyond what that explains.
    EXPECT_GT(box.size().y, 2.5f * oneLine.litBounds().size().y) << "several lines";
}

TEST_F(TextPaintTest, ColourTagsColourTheirSpanAndAreNotShown) {
    Text& text = label("GO", {0, 50}, {200, 100}, 48);
    // The untagged width is the yardstick: tags drawn as text would make the second frame far
    // wider.
    const float plainWidth = paint().litBounds().size().x;
    text.setText("<color=#00ff00>GO</color>");
    Frame frame = paint();
    EXPECT_NEAR(frame.litBounds().size().x, plainWidth, 2);
    // Glyph edges are blended with black, so the greenest pixel is looked for as one the glyph
    // fully covers. White text would also be strong in green, but its red would then fail the
    // check below.
    Rgb brightest{0, 0, 0};
    for (int32_t y = 0; y < kSize; ++y)
        for (int32_t x = 0; x < kSize; ++x)
            if (const Rgb p = frame.at(x, y); p.g > brightest.g)
                brightest = p;
    EXPECT_GT(brightest.g, 200);
    EXPECT_LT(brightest.r, 60);

    // A quoted colour name, where the first tag used a hex value, and a span that ends before the
    // last letter.
    text.setText("<color=\"red\">G</color>O");
    frame = paint();
    const Rect box = frame.litBounds();
    const Rgb left = frame.at(static_cast<int32_t>(box.min.x + box.size().x * 0.25f),
                              static_cast<int32_t>(box.center().y));
    // The middle row is scanned through the right half because an O is hollow and a single probe
    // could fall in the gap. Asking for blue as well as red keeps the red G from counting.
    bool whiteOnRight = false;
    for (int32_t x = static_cast<int32_t>(box.center().x); x < box.max.x; ++x)
        if (const Rgb p = frame.at(x, static_cast<int32_t>(box.center().y)); p.b > 200 && p.r > 200)
            whiteOnRight = true;
    EXPECT_TRUE(left.r > 150 && left.g < 60) << "G is red";
    EXPECT_TRUE(whiteOnRight) << "O stays white";
}

TEST_F(TextPaintTest, AnOutlineDrawsItsColourAroundTheGlyphs) {
    Text& text = label("HI", {0, 50}, {200, 100}, 48);
    // Paints anew on each call, so it counts for the label as it stands then. White text and its
    // grey edges have as much green as red and are not counted, hence 0 before the outline is on.
    const auto redPixels = [&] {
        const Frame frame = paint();
        int32_t count = 0;
        for (int32_t y = 0; y < kSize; ++y)
            for (int32_t x = 0; x < kSize; ++x)
                if (const Rgb p = frame.at(x, y); p.r > 150 && p.g < 60)
                    ++count;
        return count;
    };
    EXPECT_EQ(redPixels(), 0);
    text.outlineEnabled = true;
    text.outlineColor = kRed;
    text.outlineWidth = 2;
    EXPECT_GT(redPixels(), 40);
}

TEST_F(TextPaintTest, ChineseAndKoreanTextIsDrawn) {
    label("你好 안녕", {0, 50}, {200, 100}, 32);
    const Frame frame = paint();
    const Rect box = frame.litBounds();
    ASSERT_LE(box.min.x, box.max.x);
    // At size 32 the two characters of either script span about 64 pixels, so passing 80 takes
    // glyphs from both.
    EXPECT_GT(box.size().x, 80) << "four full-width glyphs";
}

TEST_F(TextPaintTest, FontSizeScalesWithTheCanvas) {
    Text& text = label("Hi", {0, 0}, {100, 100}, 20);
    const float small = paint().litBounds().size().y;
    // Twice the pixels per unit turns size 20 into about 40 pixels. The ratio is allowed 0.25
    // either way because lit heights are whole pixels.
    canvas_->setScaleFactor(2);
    text.setAlignment(TextAlignment::MiddleCenter);
    const float large = paint().litBounds().size().y;
    EXPECT_NEAR(large / small, 2, 0.25);
}

TEST_F(CanvasPaintTest, WorldCanvasesPaintOnlyInTheWorldPass) {
    GameObject& cameraObject = engine.createObject("Camera");
    cameraObject.setTag("MainCamera");
    cameraObject.addComponent<Camera>();
    cameraObject.transform().setPosition({0, 0, -10});
    Canvas& world = canvas("World");
    world.setRenderMode(RenderMode::WorldSpace);
    RectTransform& root = *world.gameObject().getComponent<RectTransform>();
    // 100 units at the scale of 0.01 set below make the canvas one world unit wide.
    root.setSizeDelta({100, 100});
    world.transform().setPosition({0, 0, 5});
    world.transform().setLocalScale({0.01f, 0.01f, 0.01f});
    RectTransform& fill = element(world, "Fill", {0, 0}, {0, 0});
    // With the lower anchor at 0, the upper at 1 and no size or offset of its own, the element
    // stretches over its whole parent.
    fill.setAnchorMax({1, 1});
    fill.gameObject().addComponent<Image>().color = kRed;

    // This paint also runs the engine frame that lays out the world canvas, which the direct call
    // to paintWorldSpace() below does not do.
    EXPECT_TRUE(isBlack(paint().at(100, 100))) << "not in the screen pass";
    // A plain scaling stands in for a camera: world (x, y) / 2 is clip space.
    const Mat4 viewProjection = glm::scale(Mat4(1.0f), Vec3(0.5f, 0.5f, 0.01f));
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    renderer->paintWorldSpace(viewProjection);
    const Frame frame{readFramebuffer(kSize, kSize)};
    // Halving makes the one-unit canvas 0.5 wide in clip space, where 2 spans the 200 pixels, so
    // it covers 75 to 125 about the centre. The probe at 130 is just outside.
    EXPECT_TRUE(isRed(frame.at(100, 100)));
    EXPECT_TRUE(isRed(frame.at(80, 120)));
    EXPECT_TRUE(isBlack(frame.at(130, 100))) << "one world unit wide is 50 pixels";
}

TEST_F(TextPaintTest, LabelTexturesAreDroppedOnceUnused) {
    Text& text = label("0", {0, 0}, {200, 200});
    // Each number is a new text and needs its own label image. Were none dropped, the cache would
    // end with 300 of them.
    for (int32_t i = 0; i < 300; ++i) {
        text.setText(std::to_string(i));
        paint();
    }
    EXPECT_LT(renderer->cachedLabelCount(), 200u);
}

TEST_F(TextPaintTest, ShapesInARowThatShareATextureAreOneDrawCall) {
    for (float x : {0.0f, 40.0f, 80.0f})
        image(*canvas_, "Plain", {x, 0}, {30, 30}, kRed);
    label("Score", {0, 100}, {200, 50});
    // Looks like the first three images but comes after the label, so joining their draw call
    // would break the painting order. That makes it the third draw.
    image(*canvas_, "Above", {0, 160}, {30, 30}, kRed);
    paint();
    // The counter is a running total, so the difference covers the second paint alone.
    const int64_t before = renderer->stats().draws;
    paint();
    EXPECT_EQ(renderer->stats().draws - before, 3) << "the plain images, the label, the image";
}

TEST_F(TextPaintTest, AStillFrameUploadsAndRasterisesNothing) {
    image(*canvas_, "Panel", {0, 0}, {200, 200}, kRed);
    Text& score = label("12", {0, 100}, {200, 50});
    label("Best", {0, 0}, {200, 50});
    paint();
    // Kept by value as a snapshot, because the renderer's own counters go on rising with later
    // paints.
    const CanvasPaintStats first = renderer->stats();
    EXPECT_EQ(first.labelsRasterised, 2);
    EXPECT_EQ(first.vertexUploads, 1);

    paint();
    const CanvasPaintStats still = renderer->stats();
    EXPECT_EQ(still.labelsRasterised, first.labelsRasterised);
    EXPECT_EQ(still.textureUploads, first.textureUploads);
    EXPECT_EQ(still.vertexUploads, first.vertexUploads);

    // Same label, different text: one new label image and one texture upload, while "Best" is
    // reused from before.
    score.setText("13");
    const Frame changed = paint();
    const CanvasPaintStats after = renderer->stats();
    EXPECT_EQ(after.labelsRasterised, still.labelsRasterised + 1) << "only the changed label";
    EXPECT_EQ(after.textureUploads, still.textureUploads + 1);
    score.color = kBlue;
    paint();
    EXPECT_EQ(renderer->stats().labelsRasterised, after.labelsRasterised + 1);
    EXPECT_EQ(renderer->stats().vertexUploads, after.vertexUploads)
        << "a label of a new colour is a new texture on the same quad";
    EXPECT_TRUE(isRed(changed.at(10, 10)));
}

TEST_F(TextPaintTest, CanvasesAreUnchangedUntilWhatTheyShowChanges) {
    Image& panel = image(*canvas_, "Panel", {0, 0}, {100, 100}, kRed);
    Text& score = label("12", {0, 100}, {200, 50});
    struct Case {
        const char* change;
        std::function<void()> make;
        bool unchanged;
    };
    // The cases run in order on the same canvas and their changes add up, so each must differ from
    // what the earlier ones left behind.
    const std::vector<Case> cases = {
        {"nothing", [] {}, true},
        {"a text", [&] { score.setText("13"); }, false},
        {"a text's colour", [&] { score.color = kBlue; }, false},
        {"an image's colour", [&] { panel.color = kBlue; }, false},
        {"an image moved",
         [&] {
             panel.gameObject().getComponent<RectTransform>()->setAnchoredPosition({10, 0});
         },
         false},
        {"an image hidden", [&] { panel.gameObject().setActive(false); }, false},
    };
    paint();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // Paints what the previous case changed, so that only this case's own change is pending
        // when the question is asked.
        paint();
        c.make();
        // Runs layout without painting; paint() would draw the change before unchanged() could be
        // asked about it.
        engine.runFrame(1.0f / 60);
        EXPECT_EQ(renderer->unchanged(nullptr, kSize, kSize), c.unchanged);
        // What it gathered is what the paint draws.
        const CanvasPaintStats before = renderer->stats();
        // The labels have to be ready from the unchanged() call above, so this paint may not
        // rasterise any, not even after the text or its colour changed.
        renderer->paintScreenSpace(kSize, kSize);
        EXPECT_EQ(renderer->stats().labelsRasterised, before.labelsRasterised);
    }
}

} // namespace
} // namespace tp::canvas_tests
