// The shop scene's board, catalogue, cards and menu page, the stored state and the reads.
#include <battle/play/battle_screens.h>
#include <battle/play/board_hooks.h>
#include <battle/play/tavik_input_handler.h>
#include <battle/screens/register_battle_screens.h>
#include <battle/screens/tavik_ui_button.h>
#include <framework/services/framework_services.h>
#include <framework/services/pop_up.h>
#include <framework/services/store_manager.h>
#include <framework/services/store_value_text.h>
#include <platform/animation/animation_system.h>
#include <platform/core/game_object.h>
#include <platform/core/process_statics.h>
#include <platform/physics/collider.h>
#include <platform/physics/physics_system.h>
#include <platform/render/render.h>
#include <platform/services/main_thread_queue.h>
#include <platform/services/system_language.h>
#include <platform/tween/tween_system.h>
#include <platform/ui/graphic.h>
#include <platform/ui/selectable.h>
#include <platform/ui/ui.h>

#include <tests/battle/screens/shop_fixture.h>
#include <tests/battle/support/board_content.h>
#include <tests/battle/support/frames.h>
#include <tests/battle/support/hub_scene.h>
#include <tests/battle/support/stored_progress.h>

#include <stdexcept>

namespace battle::test {

namespace {

// Adds the quotes and escapes nothing, so it suits only names without quotes or backslashes.
std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// The board objects and the keys of the stored units both take their names from here. If the two
// differed, a stored unit would no longer belong to any cell.
std::string cellName(int32_t index) {
    return "Quad (" + std::to_string(index) + ")";
}

// Builds one catalogue entry. `top` is included: ("archar", 1) lists Unit_archar_0 and
// Unit_archar_1. Each name must have a template file of the same name, which load writes, and the
// position in the list is the generation.
std::string generations(const std::string& unitID, int32_t top) {
    std::string list;
    for (int32_t g = 0; g <= top; ++g)
        list += std::string(g ? ", " : "") + quoted("Unit_" + unitID + "_" + std::to_string(g));
    return R"({"unitID": ")" + unitID + R"(", "unitGenList": [)" + list + "]}";
}

// Builds the board as one row of cells. The centres run from x = -28 to x = 28 in steps of 4 and
// each collider is 3.5 wide, which leaves a gap of 0.5, so a unit on one cell's centre is not over
// a neighbour's collider.
std::string gridTemplate() {
    std::string cells;
    for (int32_t i = 0; i < kBoardCells; ++i)
        cells += std::string(i ? ", " : "") + R"({"name": ")" + cellName(i) +
                 R"(", "layer": 9, "transform": {"position": [)" + std::to_string(cellX(i)) +
                 R"(, 0, 0]}, "components": [
            {"type": "BoxCollider", "size": [3.5, 0.1, 3.5]}, {"type": "TavikGridView"}]})";
    return R"({"name": "Grid", "children": [)" + cells + "]}";
}

// Builds one shop card whose button calls AddUnit on the menu with the card itself as the
// argument. A purchase in a test therefore takes the same path as a click on the card.
std::string shopCard(const std::string& name, const std::string& unitID) {
    // The card refers to itself and its children by absolute path, so this prefix has to follow
    // the nesting of CardPanel and Cards in menuPage.
    const std::string path = "/Menu/CardPanel/Cards/" + name;
    return R"({"name": ")" + name + R"(", "components": [
        {"type": "RectTransform"}, {"type": "Image", "sprite": "buy"},
        {"type": "Button", "onClick": [{"target": "/Menu", "method": "AddUnit", "object": ")" +
           path + R"("}]},
        {"type": "TavikUnitInfo", "unitID": ")" +
           unitID + R"(", "priceText": ")" + path + R"(/Price", "buttonBg": ")" + path +
           R"(", "typeLogo": ")" + path + R"(/Logo", "itemButton": ")" + path + R"(",
         "buySprite": "buy", "adsSprite": "ads", "adIcon": "ad", "coinIcon": "coin"}],
      "children": [{"name": "Price", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
                   {"name": "Logo", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]})";
}

std::string menuPage() {
    std::string slots;
    std::string slotRefs;
    // The bound is included, which gives eleven slots, Slot0 to Slot10. Objects and references are
    // built in the same pass, so entry k of the indicator list is always slot k.
    for (int32_t k = 0; k <= 10; ++k) {
        slots += std::string(k ? ", " : "") + R"({"name": "Slot)" + std::to_string(k) +
                 R"(", "components": [{"type": "RectTransform"}, {"type": "Image"}]})";
        slotRefs += std::string(k ? ", " : "") + quoted("/Menu/Slots/Slot" + std::to_string(k));
    }
    // Makes an object with nothing but a RectTransform, for the parts that the menu needs only as
    // targets of its references.
    auto plain = [](const char* name) {
        return R"({"name": ")" + std::string(name) +
               R"(", "components": [{"type": "RectTransform"}]})";
    };
    // Joins the page from fixed text and the generated parts. The component refers to its children
    // by path, so an object renamed under "children" must be renamed in the component as well. The
    // card list puts archar before sword.
    return R"({"name": "Menu", "components": [
        {"type": "Canvas"}, {"type": "RectTransform"},
        {"type": "Animator", "controller": "MenuHome"},
        {"type": "TavikUIButton"},
        {"type": "TavikUIMenu", "settingsMoreButton": "/Menu/Settings",
         "currentLevel": "/Menu/Level", "bubblePopObj": "/Menu/Bubble",
         "allUnitCardHolder": "/Menu/CardPanel/Cards",
         "allUnitInfoList": ["/Menu/CardPanel/Cards/Archar", "/Menu/CardPanel/Cards/Sword"],
         "currentArenaImage": "/Menu/Arena", "nextArenaImage": "/Menu/NextArena",
         "levelIndicatorList": [)" +
           slotRefs + R"(],
         "guidePanel": "/Menu/Guide", "tutorialAnim": "/Menu/Hints", "playButton": "/Menu/Play",
         "cardPanelHolder": "/Menu/CardPanel"}],
      "children": [)" +
           plain("Settings") + ", " + plain("Bubble") + ", " + plain("Guide") + ", " +
           plain("Play") + R"(,
        {"name": "Level", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
        {"name": "Arena", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
        {"name": "NextArena", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
        {"name": "Slots", "children": [)" +
           slots + R"(]},
        {"name": "Hints", "components": [{"type": "RectTransform"},
           {"type": "Animator", "controller": "Hints"}]},
        {"name": "CardPanel", "components": [{"type": "RectTransform"}], "children": [
          {"name": "Cards", "components": [{"type": "RectTransform"}], "children": [)" +
           shopCard("Archar", "archar") + ", " + shopCard("Sword", "sword") + "]}]}]}";
}

} // namespace

// Prepares the process but loads no scene, so that a test can first write its stored state and
// then call load. Component types are registered here because the scene text names them by string.
ShopTest::ShopTest() {
    tp::registerPhysics();
    tp::registerUi();
    tp::registerRender();
    tp::registerAnimation();
    framework::registerFrameworkServices();
    registerBattleScreens();
    tp::ProcessStatics::resetAll();
    // The language is set explicitly so that the texts a test expects do not depend on the machine
    // or on an earlier test.
    tp::setSystemLanguageCode("en");
    // Gives every test a finished tutorial at level 1. A test may call storeLevel again before
    // load to replace it.
    storeLevel(1);
}

ShopTest::~ShopTest() {
    // The engine is destroyed while the preferences and the library still exist, and before the
    // statics are reset.
    engine.reset();
    tp::ProcessStatics::resetAll();
    // A test may have changed the language, which is state of the whole process, so it is put
    // back.
    tp::setSystemLanguageCode("en");
}

void ShopTest::storeLevel(int32_t levelNo, int32_t tutorialStep) {
    storeProgress(prefs, levelNo, tutorialStep);
}

// Balances are stored as text, not as numbers. The framework's own formatter writes them, so the
// store reads the form it would have written itself.
void ShopTest::storeCoins(double amount) {
    prefs.setString(framework::StoreManager::DEFAULT_VIRTUAL_CURENCY,
                    framework::formatStoreValue(amount));
}

// The unit's ID is itself the key: the number owned of a kind is a store balance like the coins.
void ShopTest::storeOwned(const std::string& unitID, double count) {
    prefs.setString(unitID, framework::formatStoreValue(count));
}

// Writes two keys per unit: {2, "sword", 1} becomes "id_Quad (2)" = "sword" and "gen_Quad (2)" =
// 1. Cells that are not listed keep what an earlier call stored, so a second board in the same
// test needs the preferences cleared first. If a cell is listed twice, the last entry counts.
void ShopTest::storeUnits(const std::vector<StoredUnit>& units) {
    for (const StoredUnit& unit : units) {
        prefs.setString("id_" + cellName(unit.cell), unit.unitID);
        prefs.setInt("gen_" + cellName(unit.cell), unit.generation);
    }
}

// Writes all content into the folder, builds the library over it and leaves the start of the
// engine to reload. The stored state and `adService` must be set before this call.
void ShopTest::load() {
    // The loops include the top generation, as generations() does, so that each name in the
    // catalogue has its template.
    for (int32_t g = 0; g <= kSwordTop; ++g)
        folder.write("templates/Unit_sword_" + std::to_string(g) + ".json",
                     boardUnitTemplate("Unit_sword_" + std::to_string(g), "sword", g, true));
    // The shield kind has no limit of its own and shares that of the archers, here and in the
    // catalogue below.
    for (int32_t g = 0; g <= kArcherTop; ++g) {
        folder.write("templates/Unit_archar_" + std::to_string(g) + ".json",
                     boardUnitTemplate("Unit_archar_" + std::to_string(g), "archar", g, true));
        folder.write("templates/Unit_shield_" + std::to_string(g) + ".json",
                     boardUnitTemplate("Unit_shield_" + std::to_string(g), "shield", g, true));
    }
    // The level controller asks for this template by the name "Grid" through playerGridHolder.
    folder.write("templates/Grid.json", gridTemplate());
    writeBareLevel(folder);
    // Both animators declare the parameters but hold a single looping state and no transitions, so
    // setting a parameter leads to no other state.
    folder.write("animators/MenuHome.json", R"({"parameters": [
        {"name": "Home", "type": "trigger"}, {"name": "HideHomeSection", "type": "trigger"}],
      "defaultState": "idle", "states": [{"name": "idle", "length": 1.0, "loop": true}]})");
    folder.write("animators/Hints.json", R"({"parameters": [
        {"name": "archar", "type": "bool"}, {"name": "sword", "type": "bool"},
        {"name": "move", "type": "bool"}, {"name": "merge", "type": "bool"}],
      "defaultState": "idle", "states": [{"name": "idle", "length": 1.0, "loop": true}]})");
    // All controllers share one object, which is why their references to each other all read
    // "/BattleHub". The minimum merge level of 2 is the offset between the best generation on the
    // board and the one a purchase gives.
    folder.writeScene(
        R"(
      {"name": "BattleHub", "components": [
        {"type": "TavikController", "margeController": "/BattleHub",
         "playerController": "/BattleHub", "levelController": "/BattleHub"},
        {"type": "TavikMargeController", "unitList": [)" +
        generations("sword", kSwordTop) + ", " + generations("archar", kArcherTop) + ", " +
        generations("shield", kArcherTop) + R"(]},
        {"type": "TavikPlayerController", "mainPlayerHolder": "/Players",
         "minMergeCharacterLevel": 2},
        {"type": "TavikLevelController",
         "levels": [{"level": "Level0", "levleImage": "arena0"}],
         "playerGridHolder": "Grid", "EnvPerfabs": ["Env"]}]},
      {"name": "Players"},
      )" +
        std::string(adService ? R"({"name": "AdService", "components": [{"type": "Ads"}]},)" : "") +
        dialogObjects() + ",\n" + menuPage());
    library = std::make_unique<tp::ContentLibrary>(folder.root());
    reload();
}

// Starts a new engine over the same preferences and library without resetting the process statics.
// What the game has saved is therefore read back, and state held in statics carries over as it
// does between scenes of one run.
void ShopTest::reload() {
    // Without this line the new engine would be built while the old one still lives, because the
    // assignment below destroys the old one only afterwards.
    engine.reset();
    engine = std::make_unique<tp::Engine>(prefs, library.get());
    // Every system is installed before the scene is loaded, so that physics, animation and UI are
    // there from the units' first frame.
    tp::installPhysics(*engine);
    tp::installAnimation(*engine);
    engine->addSystem<tp::TweenSystem>();
    tp::installUi(*engine);
    tp::installMainThreadQueue(*engine);
    engine->loadSceneNow(0);
    // The restored units start in the first frame and settle on their cells; the tutorial's
    // set-up waits for the end of that frame.
    frames(2);
}

void ShopTest::frames(int32_t count) {
    runFrames(*engine, kFrame, count);
}

TavikGridView& ShopTest::cell(int32_t index) const {
    return boardCell(level(), index);
}

TavikPlayerController& ShopTest::players() const {
    return hubPlayers();
}

TavikLevelController& ShopTest::level() const {
    return hubLevel();
}

// Looks the card up by its unit ID, not by its object name, and skips empty entries. It returns a
// reference and so cannot report a missing card by null; it throws, which fails the test with the
// ID in the message.
TavikUnitInfo& ShopTest::card(const std::string& unitID) const {
    for (const auto& entry : menu().allUnitInfoList)
        if (entry && entry->unitID == unitID)
            return *entry;
    throw std::runtime_error("no card " + unitID);
}

void ShopTest::buy(const std::string& unitID) {
    // The button sits on the card's own object, as shopCard builds it.
    tp::Button* button = card(unitID).gameObject().getComponent<tp::Button>();
    if (!button)
        throw std::runtime_error("no button on the card " + unitID);
    button->click();
    frames(2);
}

// Asks the store instead of reading the preference text, so a test sees the balance that the game
// works with.
double ShopTest::coins() const {
    return framework::StoreManager::GetBalance(framework::StoreManager::DEFAULT_VIRTUAL_CURENCY);
}

double ShopTest::owned(const std::string& unitID) const {
    return framework::StoreManager::GetBalance(unitID);
}

std::string ShopTest::priceText(const std::string& unitID) const {
    return card(unitID).priceText->text();
}

bool ShopTest::interactable(const std::string& unitID) const {
    return card(unitID).itemButton->interactable;
}

// Checks both the dialog and its text object, so that a test can ask for the text before any
// dialog exists and compare it with "".
std::string ShopTest::dialogText() const {
    framework::PopUp* popUp = framework::PopUp::Instance.get();
    return popUp && popUp->details ? popUp->details->text() : "";
}

// Takes an absolute path and reads the object's own flag. An unknown path throws, so a misspelt
// path cannot pass for an inactive object in an EXPECT_FALSE.
bool ShopTest::active(const std::string& path) const {
    for (tp::GameObject* root : engine->roots()) {
        const std::string prefix = "/" + root->name();
        if (path == prefix)
            return root->activeSelf();
        // Tests whether the path begins with the root's name and a slash; the slash keeps "/Menu"
        // from matching a root whose name merely starts with Menu. For "/Menu/Level" the prefix
        // has 5 characters, and find gets "Level" from index 6 on.
        if (path.rfind(prefix + "/", 0) == 0)
            if (tp::GameObject* found = root->find(path.substr(prefix.size() + 1)))
                return found->activeSelf();
    }
    throw std::runtime_error("no object " + path);
}

// A cell without a box collider counts as off, the same as a disabled one.
bool ShopTest::cellColliderOn(int32_t index) const {
    const tp::BoxCollider* collider = cell(index).gameObject().getComponent<tp::BoxCollider>();
    return collider && collider->enabled();
}

// A unit without an input handler counts as not draggable.
bool ShopTest::draggable(const TavikCommonView& unit) const {
    const TavikInputHandler* input = unit.inputHandler.get();
    return input && input->isInGenUpdateMode;
}

} // namespace battle::test
