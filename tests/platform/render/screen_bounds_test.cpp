// Where boxes land on a target in pixels, and rectangles united and overlapped.
#include <platform/render/screen_bounds.h>

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <ostream>
#include <vector>

namespace tp {

// How a failed expectation shows a rectangle.
void PrintTo(const PixelRect& r, std::ostream* out) {
    *out << "{" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << "}";
}

namespace {

TEST(ScreenBounds, ABoxCoversWhereItsCornersLandAPixelMoreEachSide) {
    // Clip space is the box's own space here: [-1, 1] is the whole 100 x 50 target.
    struct Case {
        const char* name;
        Mat4 clipFromLocal;
        Vec3 min, max;
        PixelRect expected;
    };
    const Mat4 identity(1.0f);
    const Mat4 behind = glm::perspective(1.0f, 2.0f, 0.1f, 10.0f);
    const Mat4 broken = glm::scale(identity, Vec3(std::nanf(""), 1, 1));
    const std::vector<Case> cases = {
        {"the right half", identity, {0, -1, 0}, {1, 1, 0}, {49, 0, 51, 50}},
        {"a small square", identity, {-0.25f, -0.5f, 0}, {0.25f, 0.5f, 0}, {36, 11, 28, 28}},
        {"off the target", identity, {2, 2, 0}, {3, 3, 0}, {}},
        {"partly behind the eye", behind, {-1, -1, -1}, {1, 1, 1}, {0, 0, 100, 50}},
        {"placed at not a number", broken, {0, 0, 0}, {1, 1, 0}, {0, 0, 100, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(screenBounds(c.clipFromLocal, c.min, c.max, 100, 50), c.expected);
    }
}

TEST(ScreenBounds, RectanglesUniteAndOverlapAndEmptyOnesAddNothing) {
    const PixelRect a{0, 0, 10, 10};
    const PixelRect b{5, 8, 10, 10};
    EXPECT_EQ(unite(a, b), (PixelRect{0, 0, 15, 18}));
    EXPECT_EQ(overlap(a, b), (PixelRect{5, 8, 5, 2}));
    EXPECT_EQ(unite(PixelRect{}, b), b);
    EXPECT_EQ(unite(a, PixelRect{}), a);
    EXPECT_TRUE(isEmpty(overlap(a, PixelRect{20, 20, 5, 5})));
}

} // namespace
} // namespace tp
