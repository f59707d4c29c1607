// The committed sprites under test: each loads, its frames slice, and a gallery of them paints.
#include "canvas_fixture.h"

#include <platform/render/canvas/sprite_asset.h>
#include <platform/ui/ui.h>

#include <filesystem>
#include <set>
#include <string>

namespace tp::canvas_tests {
namespace {

// Loads every png directly inside the sprites folder and checks its width and whether it can be
// sliced, then paints the same files together through the canvas. The first test calls
// loadSpriteImage without a canvas. The second copies the folder into the fixture's content
// folder, and the elements then name their sprites by stem alone. The painted frame is saved, but
// only one pixel of the coin is checked.
const std::filesystem::path kSprites = TWINPLAY_TEST_SPRITES_DIR;

TEST(CommittedSprites, EveryOneLoadsAndTheFramesCanBeSliced) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(kSprites))
        if (entry.path().extension() == ".png") {
            SCOPED_TRACE(entry.path().filename().string());
            const SpriteImage sprite = loadSpriteImage(entry.path(), entry.path().filename());
            EXPECT_GT(sprite.image.width, 0);
            names.insert(entry.path().stem().string());
            const std::string stem = entry.path().stem().string();
            // Exactly these stems must be sliceable and all others must not be, so a new sprite
            // with a frame has to be added here.
            const bool framed = stem == "panel" || stem == "button" || stem == "button_off";
            EXPECT_EQ(sprite.sliceable(), framed);
        }
    // An empty folder would pass the loop above, so the expected names are checked as well. Extra
    // files are allowed.
    for (const char* name : {"white", "panel", "button", "circle", "coin", "gem", "heart", "star",
                             "lock", "hand", "arrow", "sound_on", "sound_off"})
        EXPECT_TRUE(names.count(name)) << name;
}

// Draws every committed sprite, a sliced panel and labels into one frame, saved for a look.
TEST_F(CanvasPaintTest, AGalleryOfTheCommittedSprites) {
    std::filesystem::copy(kSprites, contentFolder.root() / "sprites");
    Canvas& c = canvas();
    image(c, "Background", {0, 0}, {200, 200}, {0.25f, 0.3f, 0.4f, 1});
    Image& panel = image(c, "Panel", {4, 4}, {192, 60}, {0.95f, 0.9f, 0.8f, 1});
    panel.sprite = "panel";
    panel.imageType = ImageType::Sliced;
    Image& button = image(c, "Button", {110, 12}, {80, 44}, {0.3f, 0.8f, 0.4f, 1});
    button.sprite = "button";
    button.imageType = ImageType::Sliced;
    Text& caption =
        element(button.gameObject(), "Caption", {0, 0}, {80, 44}).gameObject().addComponent<Text>();
    caption.setText("PLAY");
    caption.setFontSize(18);
    caption.outlineEnabled = true;
    Text& mixed = element(c, "Mixed", {10, 12}, {96, 44}).gameObject().addComponent<Text>();
    mixed.setText("Coins <color=#b77a12>+50</color> 金币");
    mixed.setFontSize(14);
    mixed.color = {0.1f, 0.1f, 0.1f, 1};
    const char* names[] = {"white", "circle", "coin",  "gem",    "heart",    "star",     "lock",
                           "hand",  "arrow",  "panel", "button", "sound_on", "sound_off"};
    int32_t i = 0;
    for (const char* name : names) {
        // Five icons to a row, 39 apart, with rows 40 apart: i = 7 (hand) lands at x = 4 + 2 * 39
        // = 82, y = 158 - 40 = 118.
        Image& icon = image(
            c, name, {static_cast<float>(4 + (i % 5) * 39), static_cast<float>(158 - (i / 5) * 40)},
            {36, 36}, kWhite);
        icon.sprite = name;
        icon.preserveAspect = true;
        ++i;
    }
    // Takes the fifth place of the third row, which stays free because the 13 icons end at its
    // third place.
    Image& timer = image(c, "Timer", {160, 78}, {36, 36}, {1, 0.8f, 0.2f, 1});
    timer.sprite = "circle";
    timer.imageType = ImageType::Filled;
    timer.fillMethod = FillMethod::Radial360;
    timer.fillOrigin = 2;
    timer.setFillAmount(0.7f);
    const Frame frame = paint();
    save(frame, "gallery");
    // Samples (100, 168), inside the coin's 36 by 36 box at (82, 158). This relies on coin staying
    // third in names.
    const Rgb coin = frame.at(4 + 2 * 39 + 18, 158 + 18 - 8);
    EXPECT_GT(coin.r, 150);
    // Red alone would also pass on a white pixel; the gap to blue rules that out.
    EXPECT_GT(coin.r, coin.b + 60) << "the coin is gold";
}

} // namespace
} // namespace tp::canvas_tests
