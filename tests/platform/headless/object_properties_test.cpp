// The object property table drives content, clones and the tree dump alike.
#include <platform/content/content_error.h>
#include <platform/content/object_builder.h>
#include <platform/core/clone.h>
#include <platform/core/engine.h>
#include <platform/core/object_properties.h>
#include <platform/headless/dumps.h>
#include <platform/prefs/preference_store.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tp {
namespace {

// Takes each entry of the object property table through loading, cloning and, where the table has
// a dump for it, the tree dump. A case holds content that sets the property, a predicate that
// recognises the value on an object, and the dump keys expected for it. The test walks the table
// and looks up the case, not the other way round, so a property added to the table fails until it
// has a case. A second test checks the loader's messages for keys and values it does not accept.
struct PropertyCase {
    std::string property; // "key" or "group.key"
    const char* content;  // an object setting it
    std::function<bool(const GameObject&)> holds;
    const char* dumped; // the dump's keys for it, when the table dumps it
};

// Each of the three components must differ by less than 1e-4. Only the rotation case uses this;
// positions and scales are compared exactly.
bool near(Vec3 a, Vec3 b) {
    return glm::all(glm::lessThan(glm::abs(a - b), Vec3(1e-4f)));
}

// The values differ from what a new object would plausibly have, and the three scale factors
// differ from one another, so mixed-up axes would show. A null last entry means the table has no
// dump for that property.
const std::vector<PropertyCase> kCases = {
    {"name", R"({"name": "Crate"})", [](const GameObject& o) { return o.name() == "Crate"; },
     nullptr},
    {"tag", R"({"tag": "Enemy"})", [](const GameObject& o) { return o.tag() == "Enemy"; }, nullptr},
    {"layer", R"({"layer": 5})", [](const GameObject& o) { return o.layer() == 5; }, nullptr},
    {"active", R"({"active": false})", [](const GameObject& o) { return !o.activeSelf(); },
     R"({"active": false, "activeSelf": false})"},
    {"transform.position", R"({"transform": {"position": [1, 2.5, -3]}})",
     [](const GameObject& o) { return o.transform().localPosition() == Vec3(1, 2.5f, -3); },
     R"({"position": [1.0, 2.5, -3.0]})"},
    {"transform.rotation", R"({"transform": {"rotation": [0, 90, 0]}})",
     [](const GameObject& o) { return near(o.transform().localEulerAngles(), Vec3(0, 90, 0)); },
     R"({"rotation": [0.0, 90.0, 0.0]})"},
    {"transform.scale", R"({"transform": {"scale": [2, 3, 4]}})",
     [](const GameObject& o) { return o.transform().localScale() == Vec3(2, 3, 4); },
     R"({"scale": [2.0, 3.0, 4.0]})"},
};

// The object returned is owned by the caller and belongs to no engine.
std::unique_ptr<GameObject> build(const std::string& content) {
    ObjectBuilder builder("scenes/main.json", [](const std::string&) { return nullptr; });
    return builder.build(Json::parse(content), "");
}

TEST(ObjectProperties, EachIsReadFromContentClonedAndDumpedAsTheTableSays) {
    for (const ObjectProperty& property : objectProperties()) {
        // Rebuilds the name used in the cases: "active" has no group and stays as it is, while
        // group "transform" with key "position" becomes "transform.position".
        const std::string key = property.group.empty()
                                    ? std::string(property.key)
                                    : std::string(property.group) + "." + std::string(property.key);
        SCOPED_TRACE(key);
        const auto found = std::find_if(kCases.begin(), kCases.end(),
                                        [&](const PropertyCase& c) { return c.property == key; });
        // ASSERT leaves the test here, so the end iterator is never dereferenced below.
        ASSERT_NE(found, kCases.end()) << "a property with no case here";

        const auto loaded = build(found->content);
        EXPECT_TRUE(found->holds(*loaded)) << "loaded";
        // The temporary clone lives until the end of this statement, long enough for the predicate
        // to look at it.
        EXPECT_TRUE(found->holds(*cloneDetached(*loaded))) << "cloned";

        // Both must be present or both absent, so a case cannot silently miss a dump the table
        // has, nor expect one it lacks.
        ASSERT_EQ(property.dump != nullptr, found->dumped != nullptr);
        if (!property.dump)
            continue;
        // A new engine for each property keeps the tree at one object, so the whole dump is a
        // single line and parses as one JSON value.
        PreferenceStore prefs = PreferenceStore::inMemory();
        Engine engine{prefs, nullptr};
        engine.instantiate(*loaded);
        const Json line = Json::parse(dumpTree(engine));
        const Json wanted = Json::parse(found->dumped);
        // Only the keys named by the case are compared; the others on the line are ignored.
        for (const auto& [dumpKey, value] : wanted.items())
            EXPECT_EQ(line[dumpKey], value) << dumpKey;
    }
}

TEST(ObjectProperties, TheLoaderNamesTheTableKeysWhenAKeyIsUnknown) {
    const struct {
        const char* content;
        const char* field;
        const char* message;
    } cases[] = {
        {R"({"name": "A", "colour": 1})", "colour",
         "unknown key (an object has name, tag, layer, active, transform, components, children "
         "or template)"},
        {R"({"name": "A", "transform": {"skew": [1, 2, 3]}})", "transform.skew",
         "unknown key (position, rotation or scale)"},
        {R"({"name": "A", "transform": 3})", "transform",
         "expected an object with position, rotation and scale"},
    };
    // Each content names its object A, so the errors all give the path /A.
    for (const auto& c : cases) {
        try {
            build(c.content);
            // Reached only when the loader accepted the content without throwing.
            ADD_FAILURE() << c.content << " built";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.field(), c.field);
            // The whole message is compared. For the first case it starts "scenes/main.json:
            // object /A: colour: unknown key", so a change in the list of accepted keys shows up
            // here.
            EXPECT_EQ(e.what(),
                      "scenes/main.json: object /A: " + std::string(c.field) + ": " + c.message);
        }
    }
}

} // namespace
} // namespace tp
