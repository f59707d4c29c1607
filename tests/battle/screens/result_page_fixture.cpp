// The result page's scene and ad settings, a finished fight shown, and the fixture's reads.
#include <battle/play/tavik_controller.h>
#include <battle/screens/register_battle_screens.h>
#include <framework/services/framework_services.h>
#include <framework/services/store_manager.h>
#include <framework/utilities/utilities.h>
#include <platform/animation/animation_system.h>
#include <platform/camera/camera.h>
#include <platform/core/process_statics.h>
#include <platform/services/ad_network.h>
#include <platform/services/ad_outcomes.h>
#include <platform/services/app_settings.h>
#include <platform/services/headless_ad_network.h>
#include <platform/services/main_thread_queue.h>
#include <platform/text/number_text.h>
#include <platform/tween/tween_system.h>
#include <platform/ui/graphic.h>
#include <platform/ui/ui.h>

#include <tests/battle/screens/result_page_fixture.h>
#include <tests/battle/support/board_content.h>
#include <tests/battle/support/frames.h>
#include <tests/battle/support/hub_scene.h>

namespace battle::test {

namespace {

// Builds the small world of the result page tests: a hub, an ad service, a canvas and page
// templates written as JSON into a temporary folder. SetUp registers the component types and
// installs process-wide services, load() writes the content and starts an engine on it, and
// showResultPage() leaves a finished fight behind and creates the page. The order is load(),
// showResultPage(), then frames or seconds. Accessors such as spinner() and shown() look under the
// created page and need it to exist.
const char* kWheelClip = R"({
  "parameters": [{"name": "spin", "type": "bool"}],
  "states": [
    {"name": "idle", "length": 1},
    {"name": "spin", "length": 2, "loop": true, "curves": [
      {"component": "WheelNeedle", "field": "angle", "keys": [[0, 40], [1, -40], [2, 40]]},
      {"component": "TavikUiSpinner", "field": "coinMulti", "interpolation": "step",
       "keys": [[0, 2], [0.25, 3], [0.75, 4], [1, 4], [1.25, 3], [1.75, 2]]}]}],
  "transitions": [{"from": "idle", "to": "spin",
                   "conditions": [{"parameter": "spin", "mode": "true"}]}]})";

// Used twice: as the last child of the result page and alone as the template WheelOnly. A change
// here reaches both.
const char* kWheel = R"({"name": "Spinner", "components": [
      {"type": "RectTransform"}, {"type": "Animator", "controller": "Wheel"},
      {"type": "TavikUiSpinner", "bonusCoin": "BonusCoin", "anim": "."},
      {"type": "WheelNeedle", "needle": "Needle"}],
    "children": [
      {"name": "Needle", "components": [{"type": "RectTransform"}]},
      {"name": "BonusCoin", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]})";

// The raw string stops inside the children list so that the wheel can be inserted as the last
// child; the final "]}" closes that list and the page.
std::string resultPage() {
    return R"({"name": "ResultPage", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]},
      {"type": "TavikUIGameOver", "watchAd": "WatchAd", "nextButton": "Next",
       "score": "CoinPanel/Score", "levelComplete": "Won", "levelFailed": "Lost",
       "coinPanel": "CoinPanel", "glowImage": "Glow", "spinner": "Spinner",
       "levelCompleteBonus": "Bonus"}],
    "children": [
      {"name": "WatchAd"}, {"name": "Next"}, {"name": "Won"}, {"name": "Lost"},
      {"name": "Glow"}, {"name": "Bonus"},
      {"name": "CoinPanel", "children": [
        {"name": "Score", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
      )" + std::string(kWheel) +
           "]}";
}

// The objects are comma separated without an enclosing list, and the last one has no trailing
// comma because load() adds one before the dialog objects. The hub refers to itself by path, since
// its controllers are components of the same object.
const char* kScene = R"(
    {"name": "Services", "components": [{"type": "DontDestroy"}, {"type": "Ads"}]},
    {"name": "BattleHub", "components": [
      {"type": "TavikController", "levelController": "/BattleHub",
       "margeController": "/BattleHub"},
      {"type": "TavikMargeController"},
      {"type": "TavikLevelController", "levels": [{"level": "Level0"}],
       "playerGridHolder": "Grid", "EnvPerfabs": ["Env"]}]},
    {"name": "Canvas", "components": [
      {"type": "Canvas"}, {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]}]})";

// Each inner pair that starts with a string becomes a key and its value, so the nested braces
// build JSON objects and not arrays. The metadata flags are the text "true", not booleans.
nlohmann::ordered_json adSettings() {
    return {{"ads",
             {{"app_key", "result-page-test"},
              {"metadata", {{"is_deviceid_optout", "true"}, {"is_child_directed", "true"}}},
              {"rewarded_placement", "rewardvideo201901"}}}};
}

} // namespace

// Types are registered before any scene is loaded, since the JSON names components by type. The
// statics, the queue and the scripted ad outcomes belong to the process, so leftovers of an
// earlier test are cleared here.
void ResultPageTest::SetUp() {
    tp::registerUi();
    tp::registerCamera();
    tp::registerAnimation();
    framework::registerFrameworkUtilities();
    framework::registerFrameworkServices();
    registerBattleScreens();
    tp::ProcessStatics::resetAll();
    tp::MainThreadQueue::instance().clear();
    tp::ScriptedAdOutcomes::instance().clear();
    tp::setAdNetwork(std::make_unique<tp::HeadlessAdNetwork>());
    tp::setAppSettings(tp::AppSettings::fromJson(adSettings(), "test settings"));
}

void ResultPageTest::TearDown() {
    // The engine goes first, so its objects are torn down while the ad network and settings they
    // ran with are still installed.
    engine.reset();
    tp::ProcessStatics::resetAll();
    tp::MainThreadQueue::instance().clear();
    tp::ScriptedAdOutcomes::instance().clear();
    tp::setAdNetwork(nullptr);
    tp::setAppSettings({});
}

void ResultPageTest::load(double balance) {
    // A test may call load() repeatedly, as the payout cases do. The old engine holds a raw
    // pointer to the library replaced below, so it has to be gone before that.
    engine.reset();
    tp::ProcessStatics::resetAll();
    tp::MainThreadQueue::instance().clear();
    folder.write("animators/Wheel.json", kWheelClip);
    folder.write("templates/ResultPage.json", resultPage());
    folder.write("templates/WheelOnly.json", kWheel);
    writeBareLevel(folder);
    folder.write("templates/Grid.json", R"({"name": "Grid"})");
    folder.writeScene(std::string(kScene) + ",\n" + dialogObjects());
    prefs.setInt(TavikLevelController::LEVEL_TUTORIAL_KEY, 6);
    prefs.setInt(TavikLevelController::LEVEL_KEY, 0);
    // The balance is stored as text and before the engine exists, so the scene finds it from its
    // first frame.
    prefs.setString(framework::StoreManager::DEFAULT_VIRTUAL_CURENCY, tp::formatDouble(balance));
    library = std::make_unique<tp::ContentLibrary>(folder.root());
    engine = std::make_unique<tp::Engine>(prefs, library.get());
    // Systems are added before the scene is loaded, so they are present when its objects come to
    // life.
    engine->addSystem<tp::TweenSystem>();
    tp::installUi(*engine);
    tp::installAnimation(*engine);
    tp::installMainThreadQueue(*engine);
    engine->loadSceneNow(0);
    TavikController* hub = TavikController::get();
    // A failed assertion leaves only load(), not the calling test, which would go on without
    // loadedLevel and without the first frame.
    ASSERT_NE(hub, nullptr);
    loadedLevel = hub->levelController;
    engine->runFrame(kFrame);
}

TavikUIGameOver& ResultPageTest::showResultPage(const FinishedFight& fight) {
    TavikLevelController& controller = level();
    controller.lastLevelIndexWas = fight.levelNo;
    controller.isSuccess = fight.won;
    controller.currentLevelCoinCounter = fight.collected;
    // A win on level 6 stores 7, a loss stores 6. The page sees this number as well as
    // lastLevelIndexWas, which stays 6 in both cases.
    prefs.setInt(TavikLevelController::LEVEL_NO_KEY, fight.won ? fight.levelNo + 1 : fight.levelNo);
    page = engine->instantiate(tp::TemplateRef{"ResultPage"}, engine->find("Canvas"));
    return *page->getComponent<TavikUIGameOver>();
}

void ResultPageTest::frames(int32_t count) {
    runFrames(*engine, kFrame, count);
}

TavikLevelController& ResultPageTest::level() const {
    return hubLevel();
}

// coinMulti changes in steps along the clip: at 0.5 s it is 3, at 1.1 s it is 4, and at 1.8 s it
// is 2 again.
TavikUiSpinner& ResultPageTest::spinner() const {
    return *page->find("Spinner")->getComponent<TavikUiSpinner>();
}

double ResultPageTest::balance() const {
    return framework::StoreManager::GetBalance(framework::StoreManager::DEFAULT_VIRTUAL_CURENCY);
}

// Only the object's own flag counts, so a child can be "shown" under a hidden parent. A path that
// finds nothing also reads as hidden, so a mistyped one passes an EXPECT_FALSE.
bool ResultPageTest::shown(const std::string& pagePath) const {
    tp::GameObject* object = page->find(pagePath);
    return object && object->activeSelf();
}

std::string ResultPageTest::scoreText() const {
    return page->find("CoinPanel/Score")->getComponent<tp::Text>()->text();
}

// The handle taken in load() turns empty when the scene that owned the controller is replaced.
bool ResultPageTest::reloaded() const {
    return !loadedLevel;
}

} // namespace battle::test
