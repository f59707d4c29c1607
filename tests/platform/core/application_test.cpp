// The application's run under test: a restart, and a first scene that is broken.
#include "core_fixture.h"

#include <platform/core/application.h>
#include <platform/core/process_statics.h>

namespace tp::core_tests {
namespace {

// A process-wide switch such as game code keeps, reset by a new run.
struct GameStatics {
    // The value sits in a local static, so it outlives every Engine and goes back to 0 only
    // through the reset hook.
    static int32_t& visits() {
        static int32_t value = 0;
        return value;
    }
    static int32_t& resets() {
        static int32_t value = 0;
        return value;
    }
};

// The hook stays registered for the life of the process. A second registration would count two
// resets for each real one, so the static guard matters.
void registerStaticsOnce() {
    static const bool registered = [] {
        ProcessStatics::onReset([] {
            GameStatics::visits() = 0;
            ++GameStatics::resets();
        });
        return true;
    }();
    (void)registered;
}

TEST(ApplicationTest, RestartResetsStaticsKeepsTheStoreAndLoadsTheFirstScene) {
    registerTestTypes();
    registerStaticsOnce();
    // The log and the actions are shared by all Recorders, so leftovers of an earlier test must go
    // before the first scene wakes.
    Recorder::log().clear();
    Recorder::actions().clear();
    Recorder::on("Hub.awake", [](Recorder&) { ++GameStatics::visits(); });

    // The store is owned by the test and outlives each engine, which is how the 42 coins set below
    // survive a restart.
    PreferenceStore prefs = PreferenceStore::inMemory();
    TestScenes scenes;
    scenes.add("hub", [] { return sceneOf(recorded("Hub")); });
    scenes.add("level", [] { return sceneOf(recorded("Level")); });
    int32_t installs = 0;
    Application app(prefs, scenes, 0, [&](Engine&) { ++installs; });

    app.start();
    ASSERT_TRUE(app.running());
    EXPECT_EQ(app.engine().activeScene().name, "hub");
    EXPECT_EQ(GameStatics::visits(), 1);
    app.engine().runFrame(1.0f / 60);
    app.engine().prefs().setInt("coins", 42);
    app.engine().loadScene(1);
    // The load was only requested; this frame carries it out, and the scene is checked after it.
    app.engine().runFrame(1.0f / 60);
    ASSERT_EQ(app.engine().activeScene().name, "level");
    EXPECT_EQ(GameStatics::visits(), 1) << "statics survive scene loads";
    // The counter is never set back, so the test compares it with its value just before the
    // restart instead of with a fixed number.
    const int32_t resetsBefore = GameStatics::resets();

    // Cleared so that the positions checked below come from the restart alone and not from the
    // first Hub's awake.
    Recorder::log().clear();
    app.restart();
    ASSERT_TRUE(app.running());
    EXPECT_EQ(GameStatics::resets(), resetsBefore + 1);
    EXPECT_EQ(GameStatics::visits(), 1) << "reset to 0, then the new hub woke";
    EXPECT_EQ(prefs.getInt("coins"), 42);
    EXPECT_EQ(app.engine().prefs().getInt("coins"), 42);
    EXPECT_EQ(app.engine().activeScene().index, 0);
    EXPECT_NE(app.engine().find("Hub"), nullptr);
    EXPECT_EQ(app.engine().find("Level"), nullptr);
    EXPECT_EQ(installs, 2) << "each run installs its systems";
    EXPECT_EQ(&Engine::current(), &app.engine());

    // The old run was told it quit and was torn down before the new run began.
    const int32_t quit = positionOf("Level.onApplicationQuit");
    // The quit entry must be found first, since a negative position would satisfy the "less than"
    // check below without proving anything.
    ASSERT_GE(quit, 0);
    EXPECT_LT(quit, positionOf("Level.onDestroy"));
    EXPECT_LT(positionOf("Level.freed"), positionOf("Hub.awake"));
    EXPECT_NE(ComponentRegistry::instance().find("Recorder"), nullptr) << "types stay registered";

    app.quit();
    EXPECT_FALSE(app.running());
    EXPECT_EQ(Engine::currentOrNull(), nullptr);
    // Actions outlive the application; one left behind would run for any later Recorder that is
    // named Hub.
    Recorder::actions().clear();
}

TEST(ApplicationTest, BrokenFirstSceneLeavesNoRunningEngine) {
    registerTestTypes();
    PreferenceStore prefs = PreferenceStore::inMemory();
    TestScenes scenes;
    // The return type is spelled out because a body that only throws would be deduced as void,
    // which does not fit a scene builder.
    scenes.add("broken", []() -> std::vector<std::unique_ptr<GameObject>> {
        throw std::runtime_error("broken scene");
    });
    Application app(prefs, scenes, 0);
    EXPECT_THROW(app.start(), std::runtime_error);
    EXPECT_FALSE(app.running());
    // The exception reaches the caller, and the half-started engine must no longer be registered
    // as the current one, or later tests would find it.
    EXPECT_EQ(Engine::currentOrNull(), nullptr);
}

} // namespace
} // namespace tp::core_tests
