// The screens' canvas, page and card templates, the page probe, and the fixture's load.
#include <battle/screens/register_battle_screens.h>
#include <framework/services/framework_services.h>
#include <platform/camera/camera.h>
#include <platform/core/component_registry.h>
#include <platform/core/process_statics.h>
#include <platform/tween/tween_system.h>
#include <platform/ui/ui.h>

#include <tests/battle/screens/screens_fixture.h>
#include <tests/battle/support/frames.h>

#include <utility>

namespace battle::test {

namespace {

// Returns a page template as JSON text. The offset, size and scale differ from a plain full
// stretch, so a test can tell whether a shown page kept its template's layout. The probe sits on
// the root object, so its messages carry the page's own name. The name goes in unescaped and must
// hold no quote or backslash.
std::string pageTemplate(const std::string& name, tp::Vec3 scale) {
    return R"({"name": ")" + name + R"(", "transform": {"scale": [)" + std::to_string(scale.x) +
           ", " + std::to_string(scale.y) + ", " + std::to_string(scale.z) + R"(]},
      "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                      "anchoredPosition": [30, 40], "sizeDelta": [-20, -20]},
                     {"type": "PageProbe"}]})";
}

// Cards "Card0".."Card<n-1>" under a holder, inactive.
std::string cardHolder(const std::string& name) {
    std::string cards;
    // The separator goes before each card but the first, because JSON allows no trailing comma.
    // With four cards per line the names run from Card0 to Card3.
    for (int32_t g = 0; g < kCardsPerLine; ++g)
        cards += std::string(g ? ", " : "") + R"({"name": "Card)" + std::to_string(g) +
                 R"(", "active": false})";
    // The holder and its cards each start with their own flag off, so showing one card takes two
    // activations, and a test can check each flag by itself.
    return R"({"name": ")" + name + R"(", "active": false, "children": [)" + cards + "]}";
}

// Builds the references that match cardHolder: entry g names card g by absolute path, for example
// "/Canvas/Merge/ArcherCards/Card0" for g = 0. The position in the list is the generation, so the
// order matters. A name changed in cardHolder has to change here as well.
std::string cardList(const std::string& holder) {
    std::string list;
    for (int32_t g = 0; g < kCardsPerLine; ++g)
        list += std::string(g ? ", " : "") + R"({"cardObj": ")" + holder + "/Card" +
                std::to_string(g) + R"("})";
    return "[" + list + "]";
}

// Slots "Slot<g>" each with "Locked" and "Unlocked".
std::string slotHolder(const std::string& name) {
    std::string slots;
    // Unlike the cards, the slots and their two children set no "active" key, so the scene text
    // itself does not choose between the locked and the unlocked look.
    for (int32_t g = 0; g < kCardsPerLine; ++g)
        slots += std::string(g ? ", " : "") + R"({"name": "Slot)" + std::to_string(g) +
                 R"(", "children": [{"name": "Locked"}, {"name": "Unlocked"}]})";
    return R"({"name": ")" + name + R"(", "children": [)" + slots + "]}";
}

// Builds the references that match slotHolder, one pair of paths per generation in the order of
// the slots.
std::string slotList(const std::string& holder) {
    std::string list;
    for (int32_t g = 0; g < kCardsPerLine; ++g) {
        // For holder "/Canvas/Collection/MeleeSlots" and g = 2 this is
        // "/Canvas/Collection/MeleeSlots/Slot2", to which "/Locked" and "/Unlocked" are added.
        const std::string slot = holder + "/Slot" + std::to_string(g);
        list += std::string(g ? ", " : "") + R"({"lockedCard": ")" + slot +
                R"(/Locked", "unlockedCard": ")" + slot + R"(/Unlocked"})";
    }
    return "[" + list + "]";
}

// The words in capitals, such as ARCHER_SLOTS, are placeholders, so this text is not valid JSON
// until canvasObject has replaced all eight. The menu has no prefab because it already stands in
// the scene as the current page. Every path in the UI component must name an object listed under
// "children", or one that a holder brings in.
const char* kCanvas = R"({"name": "Canvas", "components": [
    {"type": "Canvas"},
    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]},
    {"type": "UI", "UICanvas": "/Canvas", "iLoadingPanel": "/Canvas/Loading",
     "menuPrefab": null, "gamePlayPrefab": "GameplayPage", "gameOverPrefab": "ResultPage",
     "purchasePrefab": "ShopPage", "pages": ["ResultPage", "ShopPage", "GameplayPage"],
     "currentActivePage": "/Canvas/Menu",
     "cardCollectionPannel": "/Canvas/Collection",
     "archerPannelCardCollection": "/Canvas/Collection/ArcherTab",
     "archarWhiteBar": "/Canvas/Collection/ArcherBar",
     "archarCardText": "/Canvas/Collection/ArcherTitle",
     "archarCardList": ARCHER_SLOTS,
     "swordPanelCardCollection": "/Canvas/Collection/SwordTab",
     "swordCardText": "/Canvas/Collection/SwordTitle",
     "swordWhiteBar": "/Canvas/Collection/SwordBar",
     "meleeCardList": MELEE_SLOTS,
     "selectColor": "#FFFFFFFF", "nonSelectColor": "#808080FF",
     "mergePannel": "/Canvas/Merge", "mergeEffectGroup": "/Canvas/Merge/Effects",
     "glowEffect": "/Canvas/Merge/Effects/Glow", "newCardUnlockImage": "/Canvas/Merge/NewCard",
     "GotItButton": "/Canvas/Merge/GotIt",
     "archerParent": "/Canvas/Merge/ArcherCards", "archerGenarations": ARCHER_CARDS,
     "meleeParent": "/Canvas/Merge/MeleeCards", "meleGenarations": MELEE_CARDS,
     "cardBlocker": "/Canvas/Merge/Blocker"}],
  "children": [
    {"name": "Menu", "components": [{"type": "RectTransform"}, {"type": "PageProbe"}]},
    {"name": "Collection", "active": false, "children": [
      {"name": "ArcherTab"}, {"name": "ArcherBar"},
      {"name": "ArcherTitle", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
      {"name": "SwordTab"}, {"name": "SwordBar"},
      {"name": "SwordTitle", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
      ARCHER_SLOT_HOLDER, MELEE_SLOT_HOLDER]},
    {"name": "Merge", "active": false, "children": [
      {"name": "Effects", "components": [{"type": "CanvasGroup", "alpha": 0}],
       "children": [{"name": "Glow", "active": false}]},
      ARCHER_CARD_HOLDER, MELEE_CARD_HOLDER,
      {"name": "Blocker", "active": false,
       "components": [{"type": "RectTransform"}, {"type": "Image"}]},
      {"name": "NewCard", "active": false}, {"name": "GotIt", "active": false}]},
    {"name": "Loading", "active": false,
     "components": [{"type": "RectTransform"}, {"type": "Image"}]}]})";

// Replaces the first occurrence only, so a placeholder may appear just once in the text. If it is
// absent, find gives npos and std::string::replace throws std::out_of_range, so a misspelt
// placeholder stops the test instead of leaving a broken scene.
void replace(std::string& text, const std::string& what, const std::string& with) {
    text.replace(text.find(what), what.size(), with);
}

std::string canvasObject() {
    std::string canvas = kCanvas;
    // The order of these calls is free: no placeholder is part of another one (ARCHER_SLOTS does
    // not occur in ARCHER_SLOT_HOLDER), and no inserted text contains a placeholder.
    replace(canvas, "ARCHER_SLOTS", slotList("/Canvas/Collection/ArcherSlots"));
    replace(canvas, "MELEE_SLOTS", slotList("/Canvas/Collection/MeleeSlots"));
    replace(canvas, "ARCHER_CARDS", cardList("/Canvas/Merge/ArcherCards"));
    replace(canvas, "MELEE_CARDS", cardList("/Canvas/Merge/MeleeCards"));
    // The holder names have to equal the last part of the paths given to slotList and cardList
    // above, or the references in the UI component would point at nothing.
    replace(canvas, "ARCHER_SLOT_HOLDER", slotHolder("ArcherSlots"));
    replace(canvas, "MELEE_SLOT_HOLDER", slotHolder("MeleeSlots"));
    replace(canvas, "ARCHER_CARD_HOLDER", cardHolder("ArcherCards"));
    replace(canvas, "MELEE_CARD_HOLDER", cardHolder("MeleeCards"));
    return canvas;
}

// A bare list of root objects with no brackets and no comma at the end, since load adds the comma
// before the canvas. PlayPose carries nothing but a transform. It differs from the camera's start
// in position and rotation, so a move to it can be seen.
const char* kHubAndCamera = R"(
    {"name": "BattleHub", "components": [
      {"type": "TavikController", "cameraController": "/Main Camera"}]},
    {"name": "Main Camera", "transform": {"position": [0, 20, -30]}, "components": [
      {"type": "Camera", "fieldOfView": 60},
      {"type": "TavikCameraController", "mainCam": "/Main Camera",
       "playTimeCameraPos": "/PlayPose", "camSetTime": 0.5}]},
    {"name": "PlayPose", "transform": {"position": [0, 10, -20], "rotation": [45, 0, 0]}})";

} // namespace

// Only `answer` and the two page messages are declared by name. The lists `messages` and `held`
// are static, shared by all probes, and stay out of the declaration.
void PageProbe::describe(tp::TypeDecl<PageProbe>& d) {
    d.field("answer", &PageProbe::answer)
        .method("OnUIEnable", &PageProbe::OnUIEnable)
        .method("OnUIDisabling", &PageProbe::OnUIDisabling);
}

void PageProbe::OnUIEnable() {
    messages.push_back("enable " + gameObject().name());
}

// The message is recorded before the answer. The callback may run further page code at once, and
// whatever that code records then comes after this entry.
void PageProbe::OnUIDisabling(tp::BoolCallback done) {
    messages.push_back("disabling " + gameObject().name());
    // A true `answer` completes the request inside this call. Otherwise the callback is moved to
    // `held`, where a test can call it later and so decide when the page finishes closing.
    if (answer)
        done(true);
    else
        held.push_back(std::move(done));
}

void ScreensTest::SetUp() {
    // Scene and template text names component types by string, so the types are registered before
    // any load.
    tp::registerUi();
    tp::registerCamera();
    framework::registerFrameworkServices();
    registerBattleScreens();
    auto& registry = tp::ComponentRegistry::instance();
    // The registry is one object for the whole process and keeps its entries between tests. The
    // check lets the probe be added by the first test and skipped by the later ones.
    if (!registry.find("PageProbe"))
        registry.add<PageProbe>("PageProbe");
    tp::ProcessStatics::resetAll();
    // The probe's lists are static as well and would otherwise carry entries from the previous
    // test into this one.
    PageProbe::messages.clear();
    PageProbe::held.clear();
}

void ScreensTest::TearDown() {
    // The engine goes first, so its objects are gone before the held callbacks are dropped and the
    // process statics are reset.
    engine.reset();
    PageProbe::held.clear();
    tp::ProcessStatics::resetAll();
}

// Writes the content, then builds the library and the engine over it and runs the first frame.
// `extraRoots` is JSON text of one or more root objects, separated by commas, with no comma at
// either end.
void ScreensTest::load(const std::string& extraRoots) {
    // The file names match the page names in the canvas text. Only the gameplay page is scaled, to
    // one half, so a lost or mixed-up scale shows.
    folder.write("templates/GameplayPage.json", pageTemplate("GameplayPage", kGameplayPageScale));
    folder.write("templates/ResultPage.json", pageTemplate("ResultPage", kResultPageScale));
    folder.write("templates/ShopPage.json", pageTemplate("ShopPage", kResultPageScale));
    std::string roots = std::string(kHubAndCamera) + ",\n" + canvasObject();
    if (!extraRoots.empty())
        roots += ",\n" + extraRoots;
    folder.writeScene(roots);
    // The engine receives a raw pointer to the library, so the library is created first. The
    // members are declared in the same order, which destroys the engine before the library.
    library = std::make_unique<tp::ContentLibrary>(folder.root());
    engine = std::make_unique<tp::Engine>(prefs, library.get());
    // Tweens and UI are installed before the scene is loaded, so they are in place when its
    // objects appear.
    engine->addSystem<tp::TweenSystem>();
    tp::installUi(*engine);
    engine->loadSceneNow(0);
    // A failed ASSERT returns from load only. The calling test goes on with the failure recorded,
    // but the first frame has not been run.
    ASSERT_NE(UI::Instance.get(), nullptr);
    engine->runFrame(kFrame);
}

// Each frame advances by the same step of 1/64 s, which a float holds exactly. Thus seconds(0.5)
// runs exactly 32 frames.
void ScreensTest::frames(int32_t count) {
    runFrames(*engine, kFrame, count);
}

tp::GameObject* ScreensTest::at(const std::string& path) const {
    // The search starts at 1 to skip the leading slash. In "/Canvas/Menu" it finds index 7, so the
    // root name is the six characters "Canvas" and the rest is "Menu". In "/PlayPose" it finds
    // none and the root itself is the result.
    const size_t slash = path.find('/', 1);
    const std::string rootName = path.substr(1, slash == std::string::npos ? path.npos : slash - 1);
    // The first root with the right name decides: if the rest of the path is not found below it,
    // no later root is tried.
    for (tp::GameObject* root : engine->roots())
        if (root->name() == rootName)
            return slash == std::string::npos ? root : root->find(path.substr(slash + 1));
    return nullptr;
}

// Reads the object's own flag, not that of its parents. A missing object also gives false, so a
// mistyped path looks like an inactive object.
bool ScreensTest::active(const std::string& path) const {
    tp::GameObject* object = at(path);
    return object && object->activeSelf();
}

// An empty string means that there is no current page.
std::string ScreensTest::pageName() const {
    tp::GameObject* page = ui().currentActivePage.get();
    return page ? page->name() : "";
}

void ScreensTest::show(const char* templateName, bool withPanel) {
    ui().Show(tp::TemplateRef{templateName}, true, withPanel);
}

} // namespace battle::test
