// A quit the game asks for during a script run under test, and a restart after it.
#include <platform/core/application.h>
#include <platform/core/component.h>
#include <platform/core/engine.h>
#include <platform/headless/driver.h>
#include <platform/prefs/preference_store.h>
#include <platform/services/application_quit.h>
#include <platform/time/clock.h>

#include <gtest/gtest.h>
#include <tests/support/empty_scenes.h>

namespace tp {
namespace {

// Asks the application to quit from its first update, as the exit question's YES does.
class QuitAsker final : public Component {
public:
    void update() override { ApplicationQuit::Quit(); }
};

class DriverQuitTest : public ::testing::Test {
protected:
    // The type is registered before run adds the component to an object.
    DriverQuitTest() { ComponentRegistry::instance().add<QuitAsker>("QuitAsker"); }
    // The quit request is global to the process, so it is cleared here to keep it from reaching
    // the next test.
    ~DriverQuitTest() override { ApplicationQuit::clear(); }

    // Starts the application, adds the object that asks to quit, and only then runs the script.
    // The result is the driver's exit code, 0 when the script passed and 1 when a step failed;
    // "quit.txt" is the name that error messages carry.
    int32_t run(const std::string& text) {
        app.start();
        app.engine().createObject("Asker").addComponent<QuitAsker>();
        HeadlessDriver driver(app, prefs, clock);
        return driver.run(parseScript(text, "quit.txt"), {});
    }

    PreferenceStore prefs = PreferenceStore::inMemory();
    test_support::EmptyScenes scenes;
    Application app{prefs, scenes, 0};
    ManualClock clock{0};
};

TEST_F(DriverQuitTest, AQuitAskedByTheGameEndsTheRunAfterThatFrame) {
    EXPECT_EQ(run("frames 5\n"), 0);
    EXPECT_FALSE(app.running());
    // The request is used up by the time the run ends, although nothing in the test has cleared
    // it.
    EXPECT_FALSE(ApplicationQuit::requested());
}

TEST_F(DriverQuitTest, CommandsAfterTheQuitNeedARestart) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(run("frames 5\nframes 1\n"), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("quit.txt:2: frames"), std::string::npos);
}

TEST_F(DriverQuitTest, AWaitCutShortByTheQuitFailsNamingIt) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(run("wait-until /Never exists 10\n"), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find(
                  "quit.txt:1: wait-until: the application quit before \"/Never\" was there"),
              std::string::npos);
}

TEST_F(DriverQuitTest, RestartAfterTheQuitRunsAgain) {
    // The same two frames commands fail in the test above; the restart between them is what lets
    // the second one run.
    EXPECT_EQ(run("frames 5\nrestart\nframes 1\n"), 0);
}

} // namespace
} // namespace tp
