// Animator controllers read from content under test: defaults, curves, and broken files named.
#include "animation_fixture.h"

#include <platform/content/content_error.h>
#include <platform/content/content_library.h>

namespace tp::animation_tests {
namespace {

// A bare key and value without the outer braces, so that more keys can be joined after it.
const char* kTwoStates = R"("states": [{"name": "A", "length": 1}, {"name": "B", "length": 1}])";

// The comma is added only when something follows, since JSON allows none before the closing brace.
// For a defaultState the result is the two states, a comma, that key, and the brace.
std::string withTwoStates(const std::string& rest) {
    return std::string("{") + kTwoStates + (rest.empty() ? "" : ", " + rest) + "}";
}

// Each text is valid JSON with one mistake in its meaning, so the error must come from reading the
// controller. The expected field is a path with indexes from 0:
// "transitions[0].conditions[0].value" is the value of the first condition of the first
// transition.
TEST(AnimatorControllerTest, BrokenControllersNameTheFileAndTheField) {
    struct Case {
        std::string json;
        std::string field;
    };
    // One bool and one int, shared by the condition rows: "greater" doesn't fit a bool, and an int
    // can't be compared with 1.5.
    const std::string boolParam = R"("parameters": [{"name": "b", "type": "bool"}, )"
                                  R"({"name": "i", "type": "int"}])";
    // Some rules are easy to miss. "any state" may be a source but not a target. A transition with
    // neither exit time nor conditions is an error of the whole transition. A repeated name is
    // blamed on the second entry, and a misspelled key is reported and not ignored. An event
    // carries at most one argument, and two keys of a curve can't share a time.
    const std::vector<Case> cases = {
        {withTwoStates(R"("transitions": [{"from": "A", "to": "C", "exitTime": 1}])"),
         "transitions[0].to"},
        {withTwoStates(R"("transitions": [{"from": "Z", "to": "B", "exitTime": 1}])"),
         "transitions[0].from"},
        {withTwoStates(R"("transitions": [{"from": "A", "to": "any state", "exitTime": 1}])"),
         "transitions[0].to"},
        {withTwoStates(R"("defaultState": "Nowhere")"), "defaultState"},
        {withTwoStates(boolParam + R"(, "transitions": [{"from": "A", "to": "B",
            "conditions": [{"parameter": "x", "mode": "true"}]}])"),
         "transitions[0].conditions[0].parameter"},
        {withTwoStates(boolParam + R"(, "transitions": [{"from": "A", "to": "B",
            "conditions": [{"parameter": "b", "mode": "greater", "value": 1}]}])"),
         "transitions[0].conditions[0].mode"},
        {withTwoStates(boolParam + R"(, "transitions": [{"from": "A", "to": "B",
            "conditions": [{"parameter": "i", "mode": "equals", "value": 1.5}]}])"),
         "transitions[0].conditions[0].value"},
        {withTwoStates(boolParam + R"(, "transitions": [{"from": "A", "to": "B",
            "conditions": [{"parameter": "i", "mode": "less"}]}])"),
         "transitions[0].conditions[0].value"},
        {withTwoStates(R"("transitions": [{"from": "A", "to": "B"}])"), "transitions[0]"},
        {withTwoStates(R"("parameters": [{"name": "s", "type": "string"}])"), "parameters[0].type"},
        {withTwoStates(R"("parameters": [{"name": "b", "type": "bool", "default": 1}])"),
         "parameters[0].default"},
        {withTwoStates(R"("parameters": [{"name": "p", "type": "int"},
                                         {"name": "p", "type": "float"}])"),
         "parameters[1].name"},
        {R"({"states": [{"name": "A", "length": 1}, {"name": "A", "length": 2}]})",
         "states[1].name"},
        {R"({"states": []})", "states"},
        {R"({"parameters": []})", "states"},
        {R"({"states": [{"name": "A", "length": 0}]})", "states[0].length"},
        {R"({"states": [{"name": "A", "length": "1"}]})", "states[0].length"},
        {R"({"states": [{"name": "A", "length": 1, "lenght": 2}]})", "states[0].lenght"},
        {R"({"states": [{"name": "A", "length": 1, "loop": 1}]})", "states[0].loop"},
        {R"({"states": [{"name": "A", "length": 1,
             "events": [{"time": 1.5, "method": "Step"}]}]})",
         "states[0].events[0].time"},
        {R"({"states": [{"name": "A", "length": 1,
             "events": [{"time": 0.5, "method": "Hit", "int": 1, "float": 2}]}]})",
         "states[0].events[0]"},
        {R"({"states": [{"name": "A", "length": 1, "events": [{"time": 0.5}]}]})",
         "states[0].events[0].method"},
        {R"({"states": [{"name": "A", "length": 1, "curves": [{"component": "Wheel",
             "field": "angle", "keys": [[0, 1], [0, 2]]}]}]})",
         "states[0].curves[0].keys[1]"},
        {R"({"states": [{"name": "A", "length": 1, "curves": [{"component": "Wheel",
             "field": "angle", "interpolation": "cubic", "keys": [[0, 1]]}]}]})",
         "states[0].curves[0].interpolation"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            parseAnimatorController(Json::parse(c.json), "animators/Broken.json");
            // Reached only when the parser threw nothing. The failure is recorded and the loop
            // goes on with the next row.
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), "animators/Broken.json");
            EXPECT_EQ(e.field(), c.field) << e.what();
        }
    }
}

TEST(AnimatorControllerTest, ParsesDefaultsOrderAndHashes) {
    const AnimatorController c = parseAnimatorController(Json::parse(R"({
        "parameters": [{"name": "Jump", "type": "trigger"}],
        "states": [{"name": "A", "length": 2,
                    "events": [{"time": 1, "method": "Late"}, {"time": 0.5, "method": "Early"}]},
                   {"name": "B", "length": 1, "speed": 0.5, "loop": true}],
        "transitions": [{"from": "A", "to": "B", "exitTime": 1},
                        {"from": "any state", "to": "A",
                         "conditions": [{"parameter": "Jump", "mode": "set"}]}]})"),
                                                         "animators/Good.json");
    // No default state is named, so index 0, the first state in the list, is taken.
    EXPECT_EQ(c.defaultState, 0);
    EXPECT_FLOAT_EQ(c.states[0].speed, 1);
    EXPECT_FALSE(c.states[0].loop);
    EXPECT_TRUE(c.states[1].loop);
    // Written second but at time 0.5, so the events are sorted by time while parsing.
    EXPECT_EQ(c.states[0].events[0].method, "Early");
    ASSERT_EQ(c.transitions.size(), 2u);
    // The any-state transition is second in the text and first after parsing. Code that walks the
    // list in order therefore tries it before the ones tied to a state.
    EXPECT_EQ(c.transitions[0].from, AnimatorTransition::kAnyState);
    // FNV-1a 32-bit, read as signed.
    EXPECT_EQ(Animator::stringToHash(""), -2128831035);
    // The unsigned hash is 3826002220, above the signed range, so 4294967296 is taken off to give
    // this negative number. The hash of "Jump" is small enough to stay positive.
    EXPECT_EQ(Animator::stringToHash("a"), -468965076);
    EXPECT_EQ(Animator::stringToHash("Jump"), 236909357);
    // The hash leads back to the parameter's index, which is what lets callers use hashes in place
    // of names.
    EXPECT_EQ(c.findParameter(Animator::stringToHash("Jump")), 0);
}

TEST(AnimatorControllerTest, CurvesSampleStepwiseOrLinearlyAndHoldTheirEnds) {
    AnimationCurve curve;
    // The first key is at 0.25 and not at 0, so that a time before it can be sampled too.
    curve.keys = {{0.25f, 2}, {0.5f, 4}, {1, 0}};
    struct Case {
        float time;
        float step;
        float linear;
    };
    // Linear values at the midpoints are easy to check: 0.375 lies halfway from 2 to 4 and gives
    // 3, and 0.75 lies halfway from 4 to 0 and gives 2. Time 0 holds the first key's value, and
    // time 2 holds the last one's.
    for (const Case& c : std::vector<Case>{
             {0, 2, 2}, {0.25f, 2, 2}, {0.375f, 2, 3}, {0.5f, 4, 4}, {0.75f, 4, 2}, {2, 0, 0}}) {
        SCOPED_TRACE(c.time);
        curve.interpolation = AnimationCurve::Interpolation::Step;
        EXPECT_FLOAT_EQ(curve.sample(c.time), c.step);
        curve.interpolation = AnimationCurve::Interpolation::Linear;
        EXPECT_FLOAT_EQ(curve.sample(c.time), c.linear);
    }
}

// ---------------------------------------------------------------- through content

class AnimatorContentTest : public ::testing::Test {
protected:
    // The component types must be registered before a scene is loaded, because the scene names
    // them by text. The engine is left to load(), since each test writes its content first.
    AnimatorContentTest() {
        registerTestTypes();
        Receiver::log().clear();
    }

    // Loads scene 0 of the folder into a fresh engine with the animation system.
    void load() {
        // The old engine was handed a raw pointer to the library that the next line frees, so it
        // has to go first.
        engine.reset(); // one engine at a time
        library = std::make_unique<ContentLibrary>(dir.root());
        engine = std::make_unique<Engine>(prefs, library.get());
        // Installed before the scene is loaded, so that the animation system is there when the
        // scene's animators are created.
        installAnimation(*engine);
        engine->loadSceneNow(0);
    }

    // Returns a copy of the error the load threw. If the load succeeds, the test is marked failed
    // and an empty error is returned, so the caller's comparisons can still run.
    ContentError loadFails() {
        try {
            load();
        } catch (const ContentError& e) {
            return e;
        }
        ADD_FAILURE() << "the scene loaded";
        return ContentError("", "", "", "");
    }

    // Members are destroyed in reverse order: the engine goes first, then the library and the
    // preferences it was built on, and the folder last.
    ContentDir dir;
    PreferenceStore prefs = PreferenceStore::inMemory();
    std::unique_ptr<ContentLibrary> library;
    std::unique_ptr<Engine> engine;
};

// The controller is given by name alone, and "Hero" stands for animators/Hero.json. The hero sits
// under "Root", which makes its path /Root/Hero in the errors below.
const char* kHeroScene = R"({"name": "Root", "children": [{"name": "Hero", "components": [
    {"type": "Receiver"}, {"type": "Wheel"},
    {"type": "Animator", "controller": "Hero", "speed": 2}]}]})";

// Covers the whole way from files to a running clip. One frame of 0.25 s at speed 2 reaches 0.5,
// where both the event and the second key of the step curve lie.
TEST_F(AnimatorContentTest, ASceneAnimatorRunsItsControllerFromTheAnimatorsFolder) {
    dir.write("animators/Hero.json", R"({"states": [{"name": "Spin", "length": 1, "loop": true,
        "events": [{"time": 0.5, "method": "Hit", "int": 3}],
        "curves": [{"component": "Wheel", "field": "multiplier", "interpolation": "step",
                    "keys": [[0, 1], [0.5, 4]]}]}]})");
    dir.writeScene(kHeroScene);
    load();
    engine->runFrame(0.25f); // speed 2: clip time 0.5
    GameObject* hero = engine->find("Hero");
    // An assert and not an expect, because the pointer is used in the lines that follow.
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(Receiver::log(), std::vector<std::string>{"Hit:3"});
    EXPECT_EQ(hero->getComponent<Wheel>()->multiplier, 4);
    EXPECT_EQ(hero->getComponent<Animator>()->inspectState()["state"], "Spin");
}

// The place an error names depends on where it shows. A fault inside the controller names the
// controller's file and has no object path. One that appears only when the controller meets its
// object, such as a missing receiver or field, names the scene and the object in it.
TEST_F(AnimatorContentTest, BrokenAnimatorContentStopsTheLoad) {
    struct Case {
        const char* label;
        std::string controller; // empty: no file
        std::string file;
        std::string objectPath;
        std::string field;
        std::string mentions;
    };
    const std::vector<Case> cases = {
        {"broken controller",
         R"({"states": [{"name": "A", "length": 1}],
             "transitions": [{"from": "A", "to": "Gone", "exitTime": 1}]})",
         "animators/Hero.json", "", "transitions[0].to", "Gone"},
        {"missing controller", "", "scenes/main.json", "/Root/Hero", "Animator.controller",
         "animators/Hero.json"},
        {"event without receiver",
         R"({"states": [{"name": "A", "length": 1,
             "events": [{"time": 0.5, "method": "Explode"}]}]})",
         "scenes/main.json", "/Root/Hero", "Animator", "Explode"},
        {"curve on a text field",
         R"({"states": [{"name": "A", "length": 1,
             "curves": [{"component": "Wheel", "field": "label", "keys": [[0, 1]]}]}]})",
         "scenes/main.json", "/Root/Hero", "Animator", "Wheel.label"},
        {"curve on a missing component",
         R"({"states": [{"name": "A", "length": 1,
             "curves": [{"component": "Receiver2", "field": "x", "keys": [[0, 1]]}]}]})",
         "scenes/main.json", "/Root/Hero", "Animator", "Receiver2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Clears the file written for the row before. Without this the "missing controller" row
        // would find the broken one and report the wrong error.
        std::filesystem::remove_all(dir.root() / "animators");
        if (!c.controller.empty())
            dir.write("animators/Hero.json", c.controller);
        dir.writeScene(kHeroScene);
        const ContentError e = loadFails();
        EXPECT_EQ(e.file(), c.file) << e.what();
        EXPECT_EQ(e.objectPath(), c.objectPath) << e.what();
        EXPECT_EQ(e.field(), c.field) << e.what();
        // The message must also name the culprit itself, which the field "Animator" alone doesn't
        // tell.
        EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        // The engine is built before the scene load throws, so one is still held here. It is
        // dropped before the next row changes the folder.
        engine.reset();
    }
}

} // namespace
} // namespace tp::animation_tests
