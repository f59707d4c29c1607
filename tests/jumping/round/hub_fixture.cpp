// The small jumping scene's content, its load and reload, frames and spawned stacks.
#include <jumping/round/register_jumping_round.h>
#include <platform/animation/animation_system.h>
#include <platform/audio/audio.h>
#include <platform/physics/physics_system.h>
#include <platform/tween/tween_system.h>
#include <platform/ui/ui.h>

#include <tests/jumping/round/hub_fixture.h>

namespace jumping::test {

namespace {

// Writes a miniature jumping scene to a temporary folder as JSON and runs it in a real engine, so
// tests can drive a live hub. HubTest::load registers the component types, writes templates and
// scene, fills the preference store, builds the engine and ends in reload, which loads the scene
// and looks the hub up afresh. After that, frames steps the whole engine, while spawnStacks steps
// the hub's spawn timer alone. The text pieces are joined by hand, so each has to bring or omit
// its commas to fit its neighbours.
std::string foodTemplate(const std::string& name, float height) {
    return R"({"name": ")" + name + R"(", "transform": {"position": [)" + std::to_string(kFoodX) +
           ", " + std::to_string(kFoodY) + ", " + std::to_string(kFoodZ) +
           R"(]}, "components": [{"type": "stackController"}],
           "children": [{"name": "body", "transform": {"scale": [1, )" +
           std::to_string(height) + R"(, 1]},
                         "components": [{"type": "MeshCollider", "mesh": "box"}]}]})";
}

// The daily reward window as the hub reads it: nine days, each a biscuit and a light.
const std::string dailyRewardFields =
    R"("dailyRewardUI": "/UI/Daily", "dailyRewardBtn": "/UI/DailyButton", )";

// Builds the children "day", "day (1)" up to "day (8)", so the number in a name is one less than
// the day it stands for. The result starts with a comma because it is appended after the Score
// object in the children of UI.
std::string dailyRewardObjects() {
    std::string days;
    for (int32_t i = 0; i < 9; ++i) {
        const std::string name = i == 0 ? "day" : "day (" + std::to_string(i) + ")";
        days += std::string(i ? "," : "") + R"({"name": ")" + name +
                R"(", "children": [{"name": "Biscuit", "components": [{"type": "Image"}]},
                                   {"name": "light"}]})";
    }
    return R"(, {"name": "Daily", "active": false, "children": [{"name": "rewardsGrp",
                 "children": [)" +
           days + R"(]}]}, {"name": "DailyButton"})";
}

} // namespace

void HubTest::load(const HubContent& content) {
    tp::registerPhysics();
    tp::registerAudio();
    tp::registerUi();
    tp::registerAnimation();
    registerJumpingRound();

    // Food1 is twice as high as Food0, 1 against 0.5, so a tower's height depends on which foods
    // it holds.
    folder.write("templates/Food0.json", foodTemplate("Food0", kFoodHeight));
    folder.write("templates/Food1.json", foodTemplate("Food1", 2 * kFoodHeight));
    folder.write("templates/Bear.json", R"({"name": "Bear", "transform": {"position": [0, 0.4, 0]},
        "children": [{"name": "body", "children": [{"name": "Mesh",
                      "children": [{"name": "Face01"}]}]}]})");
    folder.write("templates/Env.json", R"({"name": "Env"})");
    folder.write("templates/Bg.json", R"({"name": "Bg", "transform": {"position": [0, 0, 20]}})");
    // The text before hubFields already ends in a comma, with or without the reward fields, so
    // hubFields must start directly with a field and end without a comma.
    folder.writeScene(R"(
      {"name": "GameManager", "components": [{"type": "gameController",
         "aroundPoint": "/Pivot", "mainCamera": "/CameraRig/Main Camera",
         "baseEnvironment": "/Ground", "defaultBearPrefab": "Bear",
         "startUI": "/UI/Start", "quitUI": "/UI/Quit", "scoreTxt": "/UI/Score",
         "backGroundTheme": [{"baseGameBackground": "Bg", "baseEnviromentPrefab": "Env"},
                             {"baseGameBackground": "Bg", "baseEnviromentPrefab": "Env"}],
         "ThemesConstruct": [{}, {}],
         "foodTypePrefab": [{"foodPrefab": ["Food0", "Food1"]},
                            {"foodPrefab": ["Food0", "Food1"]}],
         "bearConstruct": [{"characterPrefab": "Bear", "characterPrefsKeyStr": "bearA"},
                           {"characterPrefab": "Bear", "characterPrefsKeyStr": "bearB"}],
         )" + (content.dailyRewardWindow ? dailyRewardFields : "") +
                      content.hubFields +
                      R"(}]},
      {"name": "Pivot", "transform": {"position": [0, 0, -5]}},
      {"name": "Ground", "transform": {"position": [0, -1, 0]}},
      {"name": "CameraRig", "children": [{"name": "Main Camera", "tag": "MainCamera",
                                          "transform": {"position": [0, 1, -6]}}]},
      {"name": "UI", "children": [{"name": "Start"}, {"name": "Quit", "active": false},
                                  {"name": "Score", "active": false})" +
                      (content.dailyRewardWindow ? dailyRewardObjects() : "") + "]}" +
                      content.extraObjects);
    for (const auto& [key, value] : content.storedInts)
        prefs.setInt(key, value);
    library = std::make_unique<tp::ContentLibrary>(folder.root());
    // The engine gets the library as a raw pointer and the store from the fixture. Both members
    // are declared before engine_, so they are destroyed after it.
    engine_ = std::make_unique<tp::Engine>(prefs, library.get());
    tp::installPhysics(*engine_);
    engine_->addSystem<tp::TweenSystem>();
    reload();
}

// A failed ASSERT leaves only this function, not the calling test. Pointers and references to the
// earlier hub should not be used after this call; hub() gives the new one.
void HubTest::reload() {
    engine_->loadSceneNow(0);
    tp::GameObject* manager = engine_->find("GameManager");
    ASSERT_NE(manager, nullptr);
    hub_ = manager->getComponent<gameController>();
    ASSERT_NE(hub_, nullptr);
    // The hub starts with the first frame after a load, so tests begin with a started hub.
    engine_->runFrame(kFrame);
}

void HubTest::frames(int32_t count) {
    for (int32_t i = 0; i < count; ++i)
        engine_->runFrame(kFrame);
}

// Looks at root objects only and skips those no longer alive, so a destroyed stack is not counted
// even if the engine still lists it.
std::vector<stackController*> HubTest::liveStacks() const {
    std::vector<stackController*> found;
    for (tp::GameObject* root : engine_->roots())
        if (auto* stack = root->getComponent<stackController>(); stack && root->isAlive())
            found.push_back(stack);
    return found;
}

void HubTest::spawnStacks(int32_t count) {
    // The count is a total, not an addition: with two moving stacks, spawnStacks(2) does nothing.
    // The limit of 20000 steps is 312.5 s of timer time; when it runs out the loop ends quietly
    // with fewer stacks, so callers check the number themselves.
    for (int32_t i = 0; i < 20000 && static_cast<int32_t>(hub().movingStacks.size()) < count; ++i)
        hub().stepSpawnTimer(kFrame);
}

} // namespace jumping::test
