// Rules of the shipped content's canvases: stretched rects name their size, bordered sprites
// are nine-sliced, panels are drawn over what they cover.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tp {
namespace {

using Json = nlohmann::json;

bool stretches(const Json& rect) {
    const Json centre = Json::array({0.5, 0.5});
    const Json low = rect.value("anchorMin", centre);
    const Json high = rect.value("anchorMax", centre);
    return low != high;
}

// A rect stretched between its anchors with no sizeDelta takes the default 100 x 100 as its
// growth past the parent: a health bar's back as a box of 240 x 122 over a bar of 140 x 22.
void collectUnsizedStretches(const Json& object, const std::string& path,
                             std::vector<std::string>& found) {
    if (!object.is_object())
        return;
    const std::string here = path + "/" + object.value("name", object.value("template", "?"));
    for (const Json& component : object.value("components", Json::array()))
        if (component.value("type", "") == "RectTransform" && stretches(component) &&
            !component.contains("sizeDelta") && path != "")
            found.push_back(here);
    for (const Json& child : object.value("children", Json::array()))
        collectUnsizedStretches(child, here, found);
}

Json readContent(const std::string& file) {
    return Json::parse(std::ifstream(std::filesystem::path(TWINPLAY_CONTENT_DIR) / file));
}

// A panel or button sprite drawn Simple is stretched whole: its round corners become blurred
// blobs the size of the element.
void collectStretchedBorders(const Json& object, const std::string& path,
                             std::vector<std::string>& found) {
    const std::string here = path + "/" + object.value("name", object.value("template", "?"));
    for (const Json& component : object.value("components", Json::array())) {
        const std::string sprite = component.value("sprite", "");
        if (component.value("type", "") == "Image" &&
            std::filesystem::exists(std::filesystem::path(TWINPLAY_CONTENT_DIR) / "sprites" /
                                    (sprite + ".json")) &&
            component.value("imageType", "Simple") == "Simple")
            found.push_back(here);
    }
    for (const Json& child : object.value("children", Json::array()))
        collectStretchedBorders(child, here, found);
}

TEST(ShippedContent, BorderedSpritesAreNineSlicedOnTheGamesScreens) {
    struct Case {
        const char* file;
        std::vector<std::string> screens; // paths below which to look; none: the whole file
    };
    const std::vector<Case> cases = {
        {"scenes/jumping.json", {}},
        {"templates/JumpCharacterShop.json", {}},
        {"templates/JumpUnlockCard.json", {}},
        {"templates/JumpAccessoryShop.json", {}},
        {"scenes/battle.json", {}},
        {"templates/BattleUiCanvas.json", {}},
        {"templates/BattleUiResultPage.json", {}},
        {"templates/BattleUiGameplayPage.json", {}},
        {"templates/BattleUiPurchasePage.json", {}},
    };
    for (const Case& c : cases) {
        const Json content = readContent(c.file);
        std::vector<std::string> found;
        if (content.contains("objects"))
            for (const Json& root : content["objects"])
                collectStretchedBorders(root, "", found);
        else
            collectStretchedBorders(content, "", found);
        std::erase_if(found, [&](const std::string& path) {
            return !c.screens.empty() &&
                   std::none_of(c.screens.begin(), c.screens.end(), [&](const std::string& s) {
                       return path == s || path.starts_with(s + "/");
                   });
        });
        EXPECT_TRUE(found.empty())
            << c.file << ": " << found.size() << " such images, the first " << found.front();
    }
}

// Siblings draw in child order: a panel that opens over others must come after them.
TEST(ShippedContent, PanelsComeAfterTheElementsTheyOpenOver) {
    struct Case {
        const char* file;
        const char* panel;
        std::vector<std::string> covered;
    };
    const std::vector<Case> cases = {
        {"templates/BattleUiMenuPage.json",
         "SettingsPanel",
         {"LevelLabel", "LevelIndicator", "Arenas", "CoinCounter", "Sound", "Settings"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> order;
        for (const Json& child : readContent(c.file).value("children", Json::array()))
            order.push_back(child.value("name", ""));
        const auto panel = std::find(order.begin(), order.end(), c.panel);
        ASSERT_NE(panel, order.end()) << c.file << ": no " << c.panel;
        for (const std::string& covered : c.covered) {
            const auto at = std::find(order.begin(), order.end(), covered);
            ASSERT_NE(at, order.end()) << c.file << ": no " << covered;
            EXPECT_LT(at, panel) << c.file << ": " << covered << " is drawn over " << c.panel;
        }
    }
}

TEST(ShippedContent, EveryStretchedRectBelowARootNamesItsSize) {
    std::vector<std::string> found;
    for (const char* folder : {"templates", "scenes"})
        for (const auto& entry : std::filesystem::directory_iterator(
                 std::filesystem::path(TWINPLAY_CONTENT_DIR) / folder)) {
            if (entry.path().extension() != ".json")
                continue;
            const Json file = Json::parse(std::ifstream(entry.path()));
            const std::string name = entry.path().filename().string();
            if (file.contains("objects"))
                for (const Json& root : file["objects"])
                    for (const Json& child : root.value("children", Json::array()))
                        collectUnsizedStretches(child, name, found);
            else
                for (const Json& child : file.value("children", Json::array()))
                    collectUnsizedStretches(child, name, found);
        }
    EXPECT_TRUE(found.empty()) << found.size() << " such rects, the first " << found.front();
}

// The battle navigator zooms its loading cover in from many times its size; text on it would
// fill the screen with giant clipped letters for most of a second.
bool holdsText(const Json& object) {
    for (const Json& component : object.value("components", Json::array()))
        if (component.value("type", "") == "Text")
            return true;
    const Json children = object.value("children", Json::array());
    return std::any_of(children.begin(), children.end(), holdsText);
}

TEST(ShippedContent, TheBattleLoadingCoverCarriesNoText) {
    const Json canvas = readContent("templates/BattleUiCanvas.json");
    const Json* cover = nullptr;
    for (const Json& child : canvas.at("children"))
        if (child.value("name", "") == "Overlay")
            for (const Json& grandchild : child.at("children"))
                if (grandchild.value("name", "") == "Loading")
                    cover = &grandchild;
    ASSERT_NE(cover, nullptr) << "no Overlay/Loading in BattleUiCanvas";
    EXPECT_FALSE(holdsText(*cover));
}

} // namespace
} // namespace tp
