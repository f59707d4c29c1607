// The flow scene's content (levels, cells, unit generations), its loads and its reads.
#include <battle/play/register_battle.h>
#include <battle/play/tavik_common_view.h>
#include <battle/play/tavik_controller.h>
#include <battle/play/tavik_grid_view.h>
#include <battle/play/tavik_player_view.h>
#include <framework/services/framework_services.h>
#include <platform/camera/camera.h>
#include <platform/core/component_registry.h>
#include <platform/core/process_statics.h>
#include <platform/particles/particles.h>
#include <platform/tween/tween_system.h>

#include <tests/battle/play/flow_fixture.h>
#include <tests/battle/support/frames.h>
#include <tests/battle/support/hub_scene.h>

namespace battle::test {

namespace {

// Writes a small battle scene as JSON into a temporary folder, runs it in an engine and hands the
// tests its live controllers. The helpers up here build the text of levels, units and cells; load
// joins it with the content a test asks for. SetUp registers types, clears the statics and
// installs recording screens, after which the test itself calls load. TearDown goes the other way
// round, with the engine first.
std::string vec(tp::Vec3 v) {
    return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) +
           "]";
}

// Yields a member without its braces, to be placed inside an object. For {2, 0, 9} the text is
// "transform": {"position": [2.000000, 0.000000, 9.000000]}, as std::to_string writes six
// decimals.
std::string at(tp::Vec3 v) {
    return R"("transform": {"position": )" + vec(v) + "}";
}

std::string levelTemplate(int32_t index, const FlowContent& content) {
    std::string spots;
    // The separator goes before all spots but the first, since JSON allows no trailing comma. Spot
    // 4, for example, lands at (8, 0, 12). The default opponents use position indexes 4 and 1, so
    // kSpotCount has to stay above 4.
    for (int32_t i = 0; i < kSpotCount; ++i)
        spots += std::string(i ? ", " : "") + R"({"name": "Spot)" + std::to_string(i) + R"(", )" +
                 at(spotAt(i)) + "}";
    // Paths such as "Arena/Spots" refer to the children written further down, so both must be
    // renamed together. The opponent settings are pasted in unquoted and have to be a valid JSON
    // array.
    return R"({"name": "Level)" + std::to_string(index) + R"(",
      "components": [{"type": "TavikLevelView",
        "opponentSettingList": )" +
           content.opponentSettings + R"(,
        "OpponentHolder": "Arena/Opponents", "EnvHolder": "Arena/EnvSpot",
        "PlayPositionHolder": "Arena/PlaySpot", "opponentPositionVector3": "Arena/Spots",
        "EnvType": )" +
           std::to_string(content.envType) + R"(}],
      "children": [{"name": "Arena", "children": [
        {"name": "Opponents", )" +
           at(kOpponentHolderAt) + R"(},
        {"name": "EnvSpot", )" +
           at(kEnvHolderAt) + R"(},
        {"name": "PlaySpot", )" +
           at(kPlayPositionAt) + R"(},
        {"name": "Spots", "children": [)" +
           spots + "]}]}]}";
}

// The name built here has to agree with the template's file name and with the unitGenList entries
// in the scene, which refer to it as "Unit_sword_0" and so on.
std::string unitTemplate(int32_t generation) {
    return R"({"name": "Unit_sword_)" + std::to_string(generation) + R"(", "components": [
        {"type": "TavikCommonView",
         "thisUnitData": {"unitID": "sword", "unitCurrentGeneration": )" +
           std::to_string(generation) + R"(}},
        {"type": "TavikAttackHandler"},
        {"type": "TavikPlayerView"}]})";
}

std::string cell(int32_t index, float x) {
    // The raw strings need the delimiter j because the text contains a closing bracket followed by
    // a quote, which would end a plain raw string. Index 1 gives the name "Quad (1)".
    return R"j({"name": "Quad ()j" + std::to_string(index) + R"j()", )j" + at({x, 0, 0}) +
           R"j(, "components": [{"type": "TavikGridView"}]})j";
}

void registerTypes() {
    tp::registerCamera();
    tp::registerParticles();
    framework::registerFrameworkServices();
    registerBattleGame();
    // The cells' and units' own types, should their folders not have registered them yet.
    auto& registry = tp::ComponentRegistry::instance();
    // Looked up first because SetUp runs this for each test and the registry may know the type
    // already; it is then not added twice.
    if (!registry.find("TavikGridView"))
        registry.add<TavikGridView>("TavikGridView");
    if (!registry.find("TavikCommonView"))
        registry.add<TavikCommonView>("TavikCommonView");
    if (!registry.find("TavikPlayerView"))
        registry.add<TavikPlayerView>("TavikPlayerView");
}

} // namespace

void FlowTest::SetUp() {
    registerTypes();
    tp::ProcessStatics::resetAll();
    BattleScreens screens;
    // These callbacks write into the fixture through this, so they must not outlive it; TearDown
    // replaces them for that reason.
    screens.showGameplayPage = [this] { ++gameplayPages; };
    screens.showResultPage = [this](bool withPanel) { resultPages.push_back(withPanel); };
    screens.sendMilestoneEvent = [this](int32_t levelNo) { milestones.push_back(levelNo); };
    screens.updateGameplayCurrency = [this](double b) { gameplayBalances.push_back(b); };
    // An empty function rather than none: the call then does nothing and leaves no record.
    screens.stopGameplayMusic = [] {};
    BattleScreens::set(std::move(screens));
}

void FlowTest::TearDown() {
    // The engine goes first, while the preferences, the library and the screens it was using still
    // exist. Anything its objects call while being destroyed then still reaches a live fixture.
    engine_.reset();
    BattleScreens::set({});
    tp::ProcessStatics::resetAll();
}

void FlowTest::load(const FlowContent& content) {
    std::string levels;
    for (int32_t i = 0; i < content.levelCount; ++i) {
        folder.write("templates/Level" + std::to_string(i) + ".json", levelTemplate(i, content));
        levels += std::string(i ? ", " : "") + R"({"level": "Level)" + std::to_string(i) +
                  R"(", "levleImage": "arena"})";
    }
    for (int32_t g = 0; g < 3; ++g)
        folder.write("templates/Unit_sword_" + std::to_string(g) + ".json", unitTemplate(g));
    // The marker sits between cells 1 and 2 and has no grid component, so child index and cell
    // index part ways from there: cell 2 is child 3.
    folder.write("templates/GridHolder.json",
                 R"({"name": "GridHolder", "children": [)" + cell(0, -8) + ", " + cell(1, -4) +
                     R"(, {"name": "Marker"}, )" + cell(2, 0) + ", " + cell(3, 4) + "]}");
    folder.write("templates/EnvA.json", R"({"name": "EnvA"})");
    folder.write("templates/EnvB.json", R"({"name": "EnvB"})");
    // The comma is added only when there are fields to follow it. The text "debugLevel": 3 becomes
    // , "debugLevel": 3 while an empty string leaves the object as it is.
    const std::string extra =
        content.levelControllerFields.empty() ? "" : ", " + content.levelControllerFields;
    // All six controllers share the object BattleHub, hence the many references to it. "sword" is
    // listed twice, first with three generations and then with one, so a lookup that took the last
    // match would know generation 0 only.
    folder.writeScene(R"(
      {"name": "BattleHub", "components": [
        {"type": "TavikController", "gameController": "/BattleHub",
         "cameraController": "/Main Camera", "levelController": "/BattleHub",
         "playerController": "/BattleHub", "margeController": "/BattleHub",
         "particleController": "/BattleHub"},
        {"type": "TavikMargeController", "unitList": [
           {"unitID": "sword", "unitGenList": ["Unit_sword_0", "Unit_sword_1", "Unit_sword_2"]},
           {"unitID": "archar", "unitGenList": ["Unit_sword_0"]},
           {"unitID": "sword", "unitGenList": ["Unit_sword_0"]}]},
        {"type": "TavikParticleController"},
        {"type": "TavikPlayerController", "mainPlayerHolder": "/Units",
         "defaultMainPlayerList": ["/Army/Starter"]},
        {"type": "TavikLevelController", "levels": [)" +
                      levels + R"(],
         "EnvPerfabs": ["EnvA", "EnvB"], "playerGridHolder": "GridHolder",
         "winParticle": "/WinParticle")" +
                      extra + R"(},
        {"type": "TavikGameController"}]},
      {"name": "Main Camera", "transform": {"position": [-3, 20, -30]}, "components": [
        {"type": "Camera", "fieldOfView": 60},
        {"type": "TavikCameraController", "mainCam": "/Main Camera",
         "playTimeCameraPos": "/PlayPose", "camSetTime": 0.5}]},
      {"name": "PlayPose", "transform": {"rotation": [40, 0, 0]}},
      {"name": "WinParticle", "components": [{"type": "ParticleSystem", "playOnAwake": false}]},
      {"name": "Units"},
      {"name": "Army", "children": [{"name": "Starter", "template": "Unit_sword_0",
                                     "active": false}]})");
    // Stored before the engine exists, so the first load of the scene already finds these values.
    for (const auto& [key, value] : content.storedInts)
        prefs.setInt(key, value);
    for (const auto& [key, value] : content.storedStrings)
        prefs.setString(key, value);
    library = std::make_unique<tp::ContentLibrary>(folder.root());
    engine_ = std::make_unique<tp::Engine>(prefs, library.get());
    // The systems are in place before the scene is loaded, so components can use them from their
    // first moment.
    engine_->addSystem<tp::TweenSystem>();
    tp::installParticles(*engine_);
    engine_->loadSceneNow(0);
    // A failed assertion returns from load only; the calling test goes on unless it checks for the
    // failure itself.
    ASSERT_NE(TavikController::get(), nullptr);
    engine_->runFrame(kFrame);
}

// Keeps the engine, the preferences and the statics, so whatever one battle leaves for the next is
// still there. The content files are not written again.
void FlowTest::reloadScene() {
    engine_->loadScene(0);
    engine_->runFrame(kFrame);
    engine_->runFrame(kFrame);
}

void FlowTest::frames(int32_t count) {
    runFrames(*engine_, kFrame, count);
}

TavikLevelController& FlowTest::level() const {
    return hubLevel();
}

TavikPlayerController& FlowTest::players() const {
    return hubPlayers();
}

// Dereferences the current level view, so it may be called only while a level is loaded.
TavikLevelView& FlowTest::view() const {
    return *level().currentLevelView;
}

tp::GameObject* FlowTest::root(const std::string& name) const {
    // Looks at root objects only: "Army" can be found, but its child "Starter" cannot. With equal
    // names the first one wins.
    for (tp::GameObject* object : engine_->roots())
        if (object->name() == name)
            return object;
    return nullptr;
}

} // namespace battle::test
