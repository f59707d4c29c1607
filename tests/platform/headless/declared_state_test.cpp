// Run-time state declared beside the fields: in the tree dump, never read from content nor cloned.
#include <platform/content/content_error.h>
#include <platform/content/object_builder.h>
#include <platform/core/clone.h>
#include <platform/core/engine.h>
#include <platform/core/readouts.h>
#include <platform/core/type_decl.h>
#include <platform/headless/dumps.h>
#include <platform/prefs/preference_store.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace tp {
namespace {

// Checks that values a component declares as state appear in the tree dump but can be neither set
// from content nor carried over by a clone. The fixture registers both component types, and the
// tests then either create objects in its engine and read the dump back as JSON, or use a builder
// or a detached object without the engine. The static flag is shared by all tests in the process,
// so the fixture resets it when it is torn down.
class Counter final : public Component {
public:
    int32_t step = 1;
    int32_t ticks = 0;
    Vec3 heading{0, 0, 1};
    static inline bool anyCounted = false;

    int32_t doubled() const { return ticks * 2; }
    // Only step is a field. State can be given as a data member, a const method, a static variable
    // or a callable taking the component, and the last three show that it need not be stored in
    // the object.
    static void describe(TypeDecl<Counter>& d) {
        d.field("step", &Counter::step)
            .state("ticks", &Counter::ticks)
            .state("heading", &Counter::heading)
            .state("doubled", &Counter::doubled)
            .state("anyCounted", &Counter::anyCounted)
            .state("label", [](const Counter& c) { return "x" + std::to_string(c.ticks); });
    }
};

// Declares state and computes more of it itself.
class Gauge final : public Component, public Inspectable {
public:
    float level = 0;
    static void describe(TypeDecl<Gauge>& d) { d.state("level", &Gauge::level); }
    // These keys end up in the same "state" object as the declared level, so the two sets of names
    // share one space.
    Json inspectState() const override { return {{"full", level >= 1}}; }
};

class DeclaredState : public testing::Test {
protected:
    DeclaredState() {
        ComponentRegistry::instance().add<Counter>("Counter");
        ComponentRegistry::instance().add<Gauge>("Gauge");
    }
    // The flag is static and would otherwise still be true when the next test starts.
    ~DeclaredState() override { Counter::anyCounted = false; }

    // The dump's entry for the first component of the object at path.
    Json dumpedComponent(const std::string& path) const {
        // The dump holds one JSON object per line, so each line is parsed separately until the
        // path matches.
        std::istringstream in(dumpTree(engine));
        for (std::string text; std::getline(in, text);) {
            const Json line = Json::parse(text);
            if (line["path"] == path)
                return line["components"][0];
        }
        ADD_FAILURE() << "no " << path << " in the dump";
        // ADD_FAILURE does not leave the function, so a null value is returned and the test goes
        // on with it.
        return nullptr;
    }

    // Declared ahead of the engine because members are constructed in this order and the engine is
    // built with the store.
    PreferenceStore prefs = PreferenceStore::inMemory();
    Engine engine{prefs, nullptr};
};

TEST_F(DeclaredState, IsDumpedUnderStateBesideTheFields) {
    auto& counter = engine.createObject("Clock").addComponent<Counter>();
    // Three ticks give doubled 3 * 2 = 6 and the label "x3" in the expected dump.
    counter.ticks = 3;
    Counter::anyCounted = true;
    EXPECT_EQ(dumpedComponent("/Clock"), Json::parse(R"({
        "type": "Counter", "enabled": true, "step": 1,
        "state": {"ticks": 3, "heading": [0.0, 0.0, 1.0], "doubled": 6, "anyCounted": true,
                  "label": "x3"}})"));
}

TEST_F(DeclaredState, JoinsWhatTheComponentComputesItself) {
    engine.createObject("Tank").addComponent<Gauge>().level = 1;
    // A level of 1 just meets the test level >= 1, so full is true.
    EXPECT_EQ(dumpedComponent("/Tank")["state"], Json::parse(R"({"level": 1.0, "full": true})"));
}

TEST_F(DeclaredState, IsNoFieldContentMaySet) {
    ObjectBuilder builder("scenes/main.json", [](const std::string&) { return nullptr; });
    try {
        builder.build(Json::parse(R"({"name": "Clock", "components": [
                                         {"type": "Counter", "ticks": 5}]})"),
                      "");
        // Reached only if the builder accepted the key; the expected way out is the ContentError
        // below, which names the object and the component's field.
        ADD_FAILURE() << "built";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.objectPath(), "/Clock");
        EXPECT_EQ(e.field(), "Counter.ticks");
    }
    // The type's field lookup does not know a state name at all, which is why the loader refuses
    // it.
    EXPECT_EQ(ComponentRegistry::instance().typeOf<Counter>().findField("ticks"), nullptr);
}

TEST_F(DeclaredState, IsNotCopiedByAClone) {
    GameObject original("Clock");
    auto& counter = static_cast<Counter&>(
        original.addComponent(ComponentRegistry::instance().typeOf<Counter>()));
    // All three values differ from their initial ones, so the checks below can tell a copied value
    // from a freshly constructed one.
    counter.step = 4;
    counter.ticks = 7;
    counter.heading = {1, 0, 0};
    const auto copy = cloneDetached(original);
    const Counter* copied = copy->getComponent<Counter>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->step, 4);
    // The clone starts from the class's own initial values, 0 and (0, 0, 1), instead of the
    // original's 7 and (1, 0, 0).
    EXPECT_EQ(copied->ticks, 0);
    EXPECT_EQ(copied->heading, Vec3(0, 0, 1));
}

} // namespace
} // namespace tp
