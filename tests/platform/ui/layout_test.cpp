// Canvas layout under test: anchors, offsets, layout groups and elements seen through a camera.
#include <tests/platform/ui/ui_fixture.h>

#include <cmath>

namespace tp::ui_tests {
namespace {

// Each edge gets its own check, so a failure shows which one is off and the remaining edges are
// still compared. The slack of 0.01 pixel lets cases give rounded values such as 33.333 for
// 33.3333.
void expectRect(const Rect& r, Vec2 min, Vec2 max, const std::string& what) {
    EXPECT_NEAR(r.min.x, min.x, 0.01) << what;
    EXPECT_NEAR(r.min.y, min.y, 0.01) << what;
    EXPECT_NEAR(r.max.x, max.x, 0.01) << what;
    EXPECT_NEAR(r.max.y, max.y, 0.01) << what;
}

// One row of the placement table. Position and size are in canvas units, while screen and the
// wanted corners are in pixels with y growing upwards. A match of 0 scales by screen width and 1
// by height, both against 1080 x 1920.
struct PlacementCase {
    const char* name;
    Vec2 screen;
    float match;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Vec2 wantMin, wantMax; // pixels
};

using LayoutTest = UiTest;

TEST_F(LayoutTest, AnchorsPivotAndSizeScaleWithTheScreen) {
    // Width grows by 4/3 and height by 1, so halfway between their logs the scale is sqrt(4/3),
    // about 1.155. A size delta of -20 leaves 10 units on each side, or about 11.55 pixels.
    const float s = std::sqrt(1440.0f / 1080.0f); // match 0.5 blends the two logs
    // The top-left pair shows the match at work on a 1080 x 2400 screen. By width the scale is 1,
    // so the top edge is 2400 - 20 = 2380. By height it is 2400 / 1920 = 1.25, so the top edge is
    // 2400 - 25 = 2375 and the 100 x 50 box becomes 125 x 62.5.
    const std::vector<PlacementCase> cases = {
        {"reference, centred",
         {1080, 1920},
         0,
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {0, 0},
         {100, 100},
         {490, 910},
         {590, 1010}},
        {"half size screen",
         {540, 960},
         0,
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {0, 0},
         {100, 100},
         {245, 455},
         {295, 505}},
        {"taller, match width: top-left",
         {1080, 2400},
         0,
         {0, 1},
         {0, 1},
         {0, 1},
         {10, -20},
         {100, 50},
         {10, 2330},
         {110, 2380}},
        {"taller, match height: top-left",
         {1080, 2400},
         1,
         {0, 1},
         {0, 1},
         {0, 1},
         {10, -20},
         {100, 50},
         {12.5f, 2312.5f},
         {137.5f, 2375}},
        {"pivot bottom right at right edge",
         {1080, 1920},
         0,
         {1, 0.5f},
         {1, 0.5f},
         {1, 0},
         {-40, 0},
         {200, 80},
         {840, 960},
         {1040, 1040}},
        {"stretched with margins, blended match",
         {1440, 1920},
         0.5f,
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {0, 0},
         {-20, -20},
         {10 * s, 10 * s},
         {1440 - 10 * s, 1920 - 10 * s}},
        {"stretched across, fixed height at the bottom",
         {720, 1280},
         0,
         {0, 0},
         {1, 0},
         {.5f, 0},
         {0, 30},
         {-100, 150},
         {33.333f, 20},
         {686.667f, 120}},
    };
    // Each case sets the screen size before it builds its canvas, and removes that canvas at the
    // end, so no case inherits scale or elements from the one before.
    for (const auto& c : cases) {
        screen(static_cast<int32_t>(c.screen.x), static_cast<int32_t>(c.screen.y));
        Canvas& root = canvas();
        root.setMatchWidthOrHeight(c.match);
        RectTransform& rect = element(root.gameObject(), "Element", c.position, c.size);
        rect.setAnchorMin(c.anchorMin);
        rect.setAnchorMax(c.anchorMax);
        rect.setPivot(c.pivot);
        frames();
        expectRect(rect.screenRect(), c.wantMin, c.wantMax, c.name);
        // The transform carries the placement, so dumps show where the element is.
        const Vec3 at = rect.transform().position();
        // The pivot is a fraction of the rect, taken per axis. For the pivot {1, 0} at the right
        // edge, the rect 840..1040 by 960..1040 gives the point (1040, 960).
        const Vec2 pivotPixels = c.wantMin + (c.wantMax - c.wantMin) * c.pivot;
        EXPECT_NEAR(at.x, pivotPixels.x, 0.01) << c.name;
        EXPECT_NEAR(at.y, pivotPixels.y, 0.01) << c.name;
        engine.destroy(&root.gameObject());
        frames();
    }
}

// The panel starts with offsets (-100, -50) and (100, 50) from its centred anchor. Pulling the
// minimum to x -150 must leave the maximum alone, so the width grows from 200 to 250 and the
// centre shifts by -25. The offsets and size are read before a frame runs, so they must follow
// from the setter alone.
TEST_F(LayoutTest, OffsetsMoveOneEdgeOnly) {
    Canvas& root = canvas();
    RectTransform& rect = element(root.gameObject(), "Panel", {0, 0}, {200, 100});
    rect.setOffsetMin({-150, -50});
    EXPECT_EQ(rect.offsetMax(), Vec2(100, 50));
    EXPECT_EQ(rect.sizeDelta(), Vec2(250, 100));
    frames();
    expectRect(rect.screenRect(), {390, 910}, {640, 1010}, "after offsetMin");
}

// The first frame places the card from its anchored position. The later write to the transform
// must then win over that placement and be read back, rather than be overwritten by the next
// layout.
TEST_F(LayoutTest, MovingTheTransformMovesTheAnchoredPosition) {
    Canvas& root = canvas();
    RectTransform& rect = element(root.gameObject(), "Card", {10, 20});
    frames();
    rect.transform().setLocalPosition({60, 20, 0}); // as a tween would
    frames();
    EXPECT_EQ(rect.anchoredPosition(), Vec2(60, 20));
    // The centre is now at 540 + 60 = 600 and 960 + 20 = 980, with 50 pixels to each side.
    expectRect(rect.screenRect(), {550, 930}, {650, 1030}, "moved card");
}

TEST_F(LayoutTest, VerticalGroupStacksChildrenFromTheTop) {
    Canvas& root = canvas();
    RectTransform& list = element(root.gameObject(), "List", {0, 0}, {400, 600});
    auto& group = list.gameObject().addComponent<VerticalLayoutGroup>();
    // As the expected rects show, 30 is the left padding and 20 the top one.
    group.setPadding({30, 0, 20, 0});
    group.setSpacing(10);
    // The rows start at (999, 999), far from any expected place, so the checks pass only if the
    // group itself positions them.
    std::vector<RectTransform*> rows;
    for (const char* name : {"A", "B", "C"})
        rows.push_back(&element(list.gameObject(), name, {999, 999}, {200, 100}));
    frames();
    // The list spans x 340..740, y 660..1260 on the reference screen.
    for (size_t i = 0; i < rows.size(); ++i) {
        // Each row begins 110 lower than the last, 100 for its height and 10 for the spacing,
        // which puts the tops at 1240, 1130 and 1020.
        const float top = 1260 - 20 - static_cast<float>(i) * 110;
        expectRect(rows[i]->screenRect(), {370, top - 100}, {570, top},
                   rows[i]->gameObject().name());
    }

    group.setChildAlignment(TextAlignment::UpperCenter);
    group.setChildControlWidth(true);
    frames();
    // The row takes all the width left beside the padding, 400 - 30 = 370, instead of its own 200.
    // It fills the space from 370 to 740, so centring has no room to move it.
    expectRect(rows[0]->screenRect(), {370, 1140}, {740, 1240}, "controlled width");
}

TEST_F(LayoutTest, HorizontalGroupCentresTheRow) {
    Canvas& root = canvas();
    RectTransform& bar = element(root.gameObject(), "Bar", {0, 0}, {600, 200});
    auto& group = bar.gameObject().addComponent<HorizontalLayoutGroup>();
    group.setSpacing(20);
    group.setChildAlignment(TextAlignment::MiddleCenter);
    RectTransform& a = element(bar.gameObject(), "A", {0, 0}, {100, 50});
    RectTransform& b = element(bar.gameObject(), "B", {0, 0}, {100, 80});
    frames();
    // 220 wide in a 600 wide bar starting at x 240.
    expectRect(a.screenRect(), {430, 935}, {530, 985}, "A");
    // The spare 600 - 220 = 380 is split evenly, so A starts at 240 + 190 = 430 and B follows at
    // 430 + 100 + 20 = 550. Heights are centred one by one on y 960, which is why the 50 and 80
    // tall elements have different bottoms.
    expectRect(b.screenRect(), {550, 920}, {650, 1000}, "B");
}

// The inner width of 340 - 20 = 320 holds exactly three cells, 3 * 100 + 2 * 10, so this also
// covers the case where a row fits with nothing to spare.
TEST_F(LayoutTest, GridFillsRowsOfCells) {
    Canvas& root = canvas();
    RectTransform& grid = element(root.gameObject(), "Grid", {0, 0}, {340, 400});
    auto& layout = grid.gameObject().addComponent<GridLayoutGroup>();
    layout.setCellSize({100, 100});
    layout.setSpacing({10, 10});
    layout.setPadding({10, 10, 10, 10});
    std::vector<RectTransform*> cells;
    for (const char* name : {"0", "1", "2", "3", "4"})
        cells.push_back(&element(grid.gameObject(), name));
    frames();
    // Three columns fit in 320; the grid's upper left is (370, 1160).
    const Vec2 corner{380, 1150};
    for (size_t i = 0; i < cells.size(); ++i) {
        // The remainder picks the column and the quotient the row; rows go down, so y is
        // subtracted. Cell 4 is in column 1 of row 1, with its minimum at (490, 940).
        const Vec2 min{corner.x + static_cast<float>(i % 3) * 110,
                       corner.y - 100 - static_cast<float>(i / 3) * 110};
        expectRect(cells[i]->screenRect(), min, min + Vec2(100, 100), "cell " + std::to_string(i));
    }

    layout.setConstraint(GridConstraint::FixedColumnCount);
    layout.setConstraintCount(2);
    frames();
    // With two columns, index 2 opens the second row: x returns to 380 and y is 1150 - 100 - 110 =
    // 940.
    expectRect(cells[2]->screenRect(), {380, 940}, {480, 1040}, "third cell, two columns");
}

// No frame runs after the active flags change, so the answer must follow them at once.
TEST_F(LayoutTest, InactiveElementsAreNotShown) {
    Canvas& root = canvas();
    RectTransform& rect = element(root.gameObject(), "Hidden");
    frames();
    EXPECT_TRUE(engine.screenPointOf(rect.gameObject()));
    rect.gameObject().setActive(false);
    EXPECT_FALSE(engine.screenPointOf(rect.gameObject()));
    // The element is switched on again before its canvas goes off, so the last check can fail to
    // find it only because of the inactive parent.
    rect.gameObject().setActive(true);
    root.gameObject().setActive(false);
    EXPECT_FALSE(engine.screenPointOf(rect.gameObject()));
}

} // namespace
} // namespace tp::ui_tests

namespace tp::ui_tests {
namespace {

TEST_F(LayoutTest, AnElementSeenThroughACameraIsWhereItsCanvasPutsIt) {
    GameObject& cameraObject = engine.createObject("Camera");
    cameraObject.setTag("MainCamera");
    Camera& camera = cameraObject.addComponent<Camera>();
    // The camera sits 10 behind the origin and the world canvas 5 in front of it, which gives the
    // depth of 15 checked below.
    cameraObject.transform().setPosition({0, 0, -10});

    // A screen canvas at half scale: world positions are pixels, the camera plays no part.
    screen(540, 960);
    Canvas& overlay = canvas("Overlay");
    overlay.setMatchWidthOrHeight(1);
    RectTransform& item = element(overlay.gameObject(), "Item", {300, 0});
    frames();
    const auto onOverlay = canvasWorldToScreenPoint(item.gameObject(), &camera);
    ASSERT_TRUE(onOverlay);
    // Matching by height gives 960 / 1920 = 0.5, so the offset of 300 units is 150 pixels from the
    // screen's centre at 270.
    EXPECT_NEAR(onOverlay->x, 270 + 150, 1e-3);
    EXPECT_NEAR(onOverlay->y, 480, 1e-3);

    // A world-space canvas is projected: its centre on the camera's axis is the screen's centre.
    Canvas& world = canvas("World");
    world.setRenderMode(RenderMode::WorldSpace);
    world.transform().setPosition({0, 0, 5});
    RectTransform& sign = element(world.gameObject(), "Sign", {0, 0});
    frames();
    const auto onWorld = canvasWorldToScreenPoint(sign.gameObject(), &camera);
    ASSERT_TRUE(onWorld);
    EXPECT_NEAR(onWorld->x, 270, 1e-2);
    EXPECT_NEAR(onWorld->y, 480, 1e-2);
    EXPECT_NEAR(onWorld->z, 15, 1e-3) << "the view depth";
    EXPECT_FALSE(canvasWorldToScreenPoint(sign.gameObject(), nullptr)) << "no camera to see it";
    EXPECT_FALSE(canvasWorldToScreenPoint(cameraObject, &camera)) << "under no canvas";
}

} // namespace
} // namespace tp::ui_tests
