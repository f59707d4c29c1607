// The game's 9:16 area of windows of every shape.
#include <platform/desktop/portrait_area.h>

#include <gtest/gtest.h>

namespace tp {
namespace {

TEST(PortraitArea, IsTheLargestCentredNineBySixteen) {
    struct Case {
        int32_t width, height;
        PixelRect area;
    };
    const Case cases[] = {
        {540, 960, {0, 0, 540, 960}},      // the reference shape: no bars
        {1080, 1920, {0, 0, 1080, 1920}},  //
        {1920, 1080, {656, 0, 608, 1080}}, // landscape: bars left and right
        {541, 960, {0, 0, 540, 960}},      // a pixel too wide: a bar of one pixel
        {540, 1200, {0, 120, 540, 960}},   // taller: bars above and below
        {1, 1, {0, 0, 1, 1}},              // a degenerate window still has a pixel
    };
    for (const Case& c : cases) {
        const PixelRect area = portraitArea(c.width, c.height);
        EXPECT_EQ(area.x, c.area.x) << c.width << " x " << c.height;
        EXPECT_EQ(area.y, c.area.y) << c.width << " x " << c.height;
        EXPECT_EQ(area.width, c.area.width) << c.width << " x " << c.height;
        EXPECT_EQ(area.height, c.area.height) << c.width << " x " << c.height;
    }
}

} // namespace
} // namespace tp
