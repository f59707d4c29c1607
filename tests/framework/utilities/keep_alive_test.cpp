// The kept object across reloads and new runs, and the frame-rate setter.
#include <framework/utilities/dont_destroy.h>
#include <framework/utilities/fps_handler.h>
#include <framework/utilities/utilities.h>
#include <platform/content/content_library.h>
#include <platform/core/application.h>
#include <platform/core/component_registry.h>
#include <platform/core/engine.h>
#include <platform/core/game_object.h>
#include <platform/core/process_statics.h>
#include <platform/prefs/preference_store.h>
#include <platform/services/target_frame_rate.h>

#include <gtest/gtest.h>
#include <tests/support/temp_content_folder.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace framework::utilities_tests {
namespace {

// Logs "<serial>.<hook>" for every callback, the serial counting instances in creation order.
class Spy : public tp::Component {
public:
    // Static, so entries outlive the instances that wrote them and onDestroy can still be checked
    // afterwards.
    static std::vector<std::string>& log() {
        static std::vector<std::string> entries;
        return entries;
    }
    // Returned by reference so that the fixture can set it back to zero and each test's serials
    // start at 1.
    static int32_t& created() {
        static int32_t count = 0;
        return count;
    }
    // Taken during construction, before any hook. An instance that never gets a callback still
    // uses up a serial, which is how the tests can tell that a copy was made.
    const int32_t serial = ++created();

    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }

    // Counts the entries that begin with the serial. The dot belongs to the prefix so that serial
    // 1 does not match entries of serial 10, and rfind from position 0 matches only at the start.
    static int32_t countOf(int32_t serial) {
        const std::string prefix = std::to_string(serial) + ".";
        int32_t n = 0;
        for (const auto& entry : log())
            n += entry.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }

private:
    void note(const char* hook) { log().push_back(std::to_string(serial) + "." + hook); }
};

// Two roots: the keeper with a child, and a level that is not kept. Each load makes three spies in
// the order keeper, child, level, so the n-th load uses serials 3n - 2 to 3n.
constexpr const char* kKeptScene = R"(
    {"name": "Keeper", "components": [{"type": "DontDestroy"}, {"type": "Spy"}],
     "children": [{"name": "Ads", "components": [{"type": "Spy"}]}]},
    {"name": "Level", "components": [{"type": "Spy"}]})";

class KeepAliveTest : public ::testing::Test {
protected:
    tp::test_support::TempContentFolder folder;
    tp::PreferenceStore prefs = tp::PreferenceStore::inMemory();

    KeepAliveTest() {
        // Scenes name their components by type string, so the types must be registered before a
        // test loads one.
        registerFrameworkUtilities();
        tp::ComponentRegistry::instance().add<Spy>("Spy");
        // The kept instance and the frame rate are static and would carry over from an earlier
        // test in the same process.
        tp::ProcessStatics::resetAll();
        Spy::log().clear();
        Spy::created() = 0;
    }
    ~KeepAliveTest() override { tp::ProcessStatics::resetAll(); }

    // Counts the roots with a name, since `find` gives a single object and would hide a duplicate.
    static int32_t rootsNamed(tp::Engine& engine, const std::string& name) {
        int32_t n = 0;
        for (tp::GameObject* root : engine.roots())
            n += root->name() == name ? 1 : 0;
        return n;
    }
};

TEST_F(KeepAliveTest, FirstCopySurvivesReloadsAndLaterCopiesDestroyThemselvesUnseen) {
    folder.writeScene(kKeptScene);
    tp::ContentLibrary library(folder.root());
    // The engine is given the library's address, so the library is declared first and is destroyed
    // after it.
    tp::Engine engine(prefs, &library);
    engine.loadSceneNow(0);
    engine.runFrame(1.0f / 60);

    tp::GameObject* keeper = engine.find("Keeper");
    ASSERT_NE(keeper, nullptr);
    EXPECT_EQ(DontDestroy::Instance.get(), keeper->getComponent<DontDestroy>());
    // Serials: 1 the keeper's spy, 2 its child's, 3 the level's.
    for (int32_t reload = 0; reload < 2; ++reload) {
        engine.loadScene(0);
        engine.runFrame(1.0f / 60); // applies the load at the end of the frame
        // A whole frame with the new scene in place, so that the reloaded level's spy gets its
        // start.
        engine.runFrame(1.0f / 60);
    }

    EXPECT_EQ(engine.find("Keeper"), keeper) << "the first object is the one kept";
    EXPECT_EQ(rootsNamed(engine, "Keeper"), 1);
    EXPECT_EQ(rootsNamed(engine, "Level"), 1);
    EXPECT_EQ(DontDestroy::Instance.get(), keeper->getComponent<DontDestroy>());
    EXPECT_NE(keeper->find("Ads"), nullptr) << "the kept object's subtree goes with it";

    // Serials 4 and 5 were the first reload's copy of the keeper and its child, 7 and 8 the
    // second's: they got no callback at all. 6 and 9 are the reloaded levels.
    for (int32_t copy : {4, 5, 7, 8})
        EXPECT_EQ(Spy::countOf(copy), 0) << "copy " << copy;
    // Three loads of three spies each. The discarded copies are in the count because they were
    // constructed, although no hook ever ran on them.
    EXPECT_EQ(Spy::created(), 9);
    const auto& log = Spy::log();
    // The level is the counterexample: it has no DontDestroy, so the reload destroys it and makes
    // a new one.
    EXPECT_NE(std::find(log.begin(), log.end(), "3.onDestroy"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "9.start"), log.end());
    EXPECT_EQ(std::find(log.begin(), log.end(), "1.onDestroy"), log.end());
    // awake, onEnable and start give three entries, so six needs at least three updates, more than
    // the one frame before the first reload can supply.
    EXPECT_GE(Spy::countOf(1), 6) << "the kept components keep running";
}

TEST_F(KeepAliveTest, ADestroyedKeeperLeavesTheNextCopyToTakeOver) {
    folder.writeScene(kKeptScene);
    tp::ContentLibrary library(folder.root());
    tp::Engine engine(prefs, &library);
    engine.loadSceneNow(0);
    // A handle and not a plain pointer, because it turns empty when its object is destroyed and
    // can still be tested afterwards.
    tp::Handle<tp::GameObject> first = engine.find("Keeper");
    engine.destroy(first.get());
    // Holds right after the destroy call, with no frame run in between. The next copy relies on
    // it: a keeper still counted as present would make that copy destroy itself.
    EXPECT_FALSE(DontDestroy::Instance) << "a destroyed keeper counts as none";
    engine.loadScene(0);
    engine.runFrame(1.0f / 60);
    tp::GameObject* second = engine.find("Keeper");
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(first);
    EXPECT_EQ(DontDestroy::Instance.get(), second->getComponent<DontDestroy>());
}

TEST_F(KeepAliveTest, ANewRunForgetsTheKeeperAndTheFrameRate) {
    folder.writeScene(R"(
        {"name": "Keeper", "components": [{"type": "DontDestroy"}, {"type": "FPSHandler", "fps": 30}]})");
    tp::ContentLibrary library(folder.root());
    tp::Application app(prefs, library, 0);
    app.start();
    // Read before any frame has run, so the handler applies its rate while the scene loads.
    EXPECT_EQ(tp::TargetFrameRate::get(), 30);
    ASSERT_TRUE(DontDestroy::Instance);
    app.engine().runFrame(1.0f / 60);

    // Different from the handler's 30, so that reading 30 after the restart proves the handler ran
    // again and the old value did not simply stay.
    tp::TargetFrameRate::set(45);
    // If the old run's instance survived this, the new keeper would take itself for a later copy
    // and destroy itself, and the lookup below would find nothing.
    app.restart();
    EXPECT_EQ(tp::TargetFrameRate::get(), 30) << "set again by the new run's handler";
    tp::GameObject* keeper = app.engine().find("Keeper");
    ASSERT_NE(keeper, nullptr) << "the new run's keeper is the first of its run";
    EXPECT_EQ(DontDestroy::Instance.get(), keeper->getComponent<DontDestroy>());
    app.quit();

    tp::ProcessStatics::resetAll();
    EXPECT_EQ(tp::TargetFrameRate::get(), tp::TargetFrameRate::kPlatformDefault);
}

TEST_F(KeepAliveTest, FrameRateHandlerDefaultsToSixty) {
    // No "fps" key here, so the component's own default applies.
    folder.writeScene(R"({"name": "Settings", "components": [{"type": "FPSHandler"}]})");
    tp::ContentLibrary library(folder.root());
    tp::Engine engine(prefs, &library);
    EXPECT_EQ(tp::TargetFrameRate::get(), tp::TargetFrameRate::kPlatformDefault);
    engine.loadSceneNow(0);
    EXPECT_EQ(tp::TargetFrameRate::get(), 60);
    // Zero stands for "no rate chosen": the getter then gives the platform default instead of 0.
    tp::TargetFrameRate::set(0);
    EXPECT_EQ(tp::TargetFrameRate::get(), tp::TargetFrameRate::kPlatformDefault);
}

} // namespace
} // namespace framework::utilities_tests
