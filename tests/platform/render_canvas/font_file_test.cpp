// Finding the labels' font under test: the preferred font, any folder below a root, none at all.
#include <platform/render/canvas/font_file.h>

#include <gtest/gtest.h>
#include <tests/support/temp_content_folder.h>

#include <stdexcept>

namespace tp {
namespace {

using Folder = test_support::TempContentFolder;

TEST(FontFile, PrefersMicroHeiAndFindsFontsAnywhereBelowARoot) {
    Folder fonts;
    fonts.write("truetype/dejavu/DejaVuSans.ttf", "x");
    EXPECT_EQ(findUiFont({fonts.root()}), fonts.root() / "truetype/dejavu/DejaVuSans.ttf");
    fonts.write("elsewhere/deep/wqy-microhei.ttc", "x");
    EXPECT_EQ(findUiFont({fonts.root()}), fonts.root() / "elsewhere/deep/wqy-microhei.ttc");
}

TEST(FontFile, NoFontSaysWhatToInstall) {
    Folder empty;
    try {
        findUiFont({empty.root(), empty.root() / "missing"});
        FAIL() << "expected an error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("fonts-wqy-microhei"), std::string::npos);
    }
}

} // namespace
} // namespace tp
