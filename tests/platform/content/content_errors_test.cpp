// Broken content under test: every fault named by file, object and field, and size and time bounds.
#include "test_components.h"

#include <platform/content/content_error.h>
#include <platform/content/content_library.h>
#include <platform/prefs/preference_store.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>

namespace tp::content_tests {
namespace {

// Feeds broken content to the library and checks that the resulting error names the file, the
// object and the field at fault. The main table pairs a scene, and any template files it needs,
// with those three expected values, and one test writes each row to a new folder and builds the
// scene. Further tests cover the limits on reading, the build list, templates that no scene uses,
// and a failed load while another scene is active. Faults in the build list appear when the
// library is constructed or when the entry's scene is built; faults in a scene or template appear
// on building or on a full check.
struct BrokenCase {
    const char* what;
    std::string scene;                             // scenes/main.json
    std::map<std::string, std::string> otherFiles; // relative path -> text
    std::string file;                              // expected in the error
    std::string objectPath;
    std::string field;
};

// A scene whose object /World/A has the given component entry; B exists beside A.
std::string withComponent(const std::string& component) {
    // The component text is pasted in unchanged as the only entry of A, so a fault in its type is
    // reported at components[0] of /World/A. B carries exactly one Box, which makes "../B" a valid
    // target, index 0 its only valid index, and a Mover there missing.
    return R"({"objects": [{"name": "World", "children": [
        {"name": "A", "components": [)" +
           component + R"(]},
        {"name": "B", "components": [{"type": "Box", "size": 1}]}]}]})";
}

// The object is the only child of World, so its name alone decides the path expected in the error.
std::string withObject(const std::string& object) {
    return R"({"objects": [{"name": "World", "children": [)" + object + "]}]}";
}

// Far deeper than any real content: neither reading nor reporting may recurse once per level.
constexpr int32_t kFarTooDeep = 100000;

// Used to build both halves of a nested text, the openings and then as many closings, so that the
// JSON is well formed and only its depth is at fault.
std::string repeated(const std::string& text, int32_t times) {
    std::string out;
    for (int32_t i = 0; i < times; ++i)
        out += text;
    return out;
}

// Built once, on the first call, and kept until the program ends, so the returned reference stays
// good. It matters here because two of the rows hold texts with 100000 levels of nesting.
const std::vector<BrokenCase>& brokenCases() {
    // Numbers fail at different stages. 3000000000 is valid JSON but above 2147483647, the largest
    // 32-bit int, and 1e39 fits a double but not a float, whose limit is about 3.4e38; both are
    // found when the field is set, so the error names object and field. 1e400 does not even fit a
    // double, so it fails while the text is read, before there are objects, and is named by its
    // position in the JSON. A fault in a template is named by the template's file, with the path
    // starting at the template's own root.
    static const std::vector<BrokenCase> cases = {
        {"bad JSON", R"({"objects": [{"name": "A",, }]})", {}, "scenes/main.json", "", ""},
        {"unknown component type",
         withComponent(R"({"type": "Nope"})"),
         {},
         "scenes/main.json",
         "/World/A",
         "components[0]"},
        {"unknown field",
         withComponent(R"({"type": "Mover", "sped": 1})"),
         {},
         "scenes/main.json",
         "/World/A",
         "Mover.sped"},
        {"string for a float",
         withComponent(R"({"type": "Mover", "speed": "fast"})"),
         {},
         "scenes/main.json",
         "/World/A",
         "Mover.speed"},
        {"float for an int",
         withComponent(R"({"type": "Mover", "count": 1.5})"),
         {},
         "scenes/main.json",
         "/World/A",
         "Mover.count"},
        {"int out of range",
         withComponent(R"({"type": "Mover", "count": 3000000000})"),
         {},
         "scenes/main.json",
         "/World/A",
         "Mover.count"},
        {"negative int out of range",
         withComponent(R"({"type": "Mover", "count": -3000000000})"),
         {},
         "scenes/main.json",
         "/World/A",
         "Mover.count"},
        {"bad colour text",
         withComponent(R"({"type": "Mover", "tint": "#12345"})"),
         {},
         "scenes/main.json",
         "/World/A",
         "Mover.tint"},
        {"colour of two numbers",
         withComponent(R"({"type": "Mover", "tint": [1, 0]})"),
         {},
         "scenes/main.json",
         "/World/A",
         "Mover.tint"},
        {"vector of the wrong size",
         withComponent(R"({"type": "Mover", "offset": [1, 2]})"),
         {},
         "scenes/main.json",
         "/World/A",
         "Mover.offset"},
        {"dangling absolute path",
         withComponent(R"({"type": "Mover", "target": "/World/Gone"})"),
         {},
         "scenes/main.json",
         "/World/A",
         "Mover.target"},
        {"dangling relative path",
         withComponent(R"({"type": "Mover", "target": "../../Up"})"),
         {},
         "scenes/main.json",
         "/World/A",
         "Mover.target"},
        {"object lacking the component",
         withComponent(R"({"type": "Mover", "follow": "../B"})"),
         {},
         "scenes/main.json",
         "/World/A",
         "Mover.follow"},
        {"component index past the last",
         withComponent(R"({"type": "Picker", "box": {"object": "../B", "index": 1}})"),
         {},
         "scenes/main.json",
         "/World/A",
         "Picker.box"},
        {"bad element in a list",
         withComponent(R"({"type": "Picker", "items": ["../B", 5]})"),
         {},
         "scenes/main.json",
         "/World/A",
         "Picker.items"},
        {"unknown template in a field",
         withComponent(R"({"type": "Picker", "spawns": "Missing"})"),
         {},
         "scenes/main.json",
         "/World/A",
         "Picker.spawns"},
        {"unknown template",
         withObject(R"({"name": "Spawn", "template": "Missing"})"),
         {},
         "scenes/main.json",
         "/World/Spawn",
         "template"},
        {"unknown object key",
         withObject(R"({"name": "A", "colour": 1})"),
         {},
         "scenes/main.json",
         "/World/A",
         "colour"},
        {"layer past 31",
         withObject(R"({"name": "A", "layer": 40})"),
         {},
         "scenes/main.json",
         "/World/A",
         "layer"},
        {"negative layer",
         withObject(R"({"name": "A", "layer": -1})"),
         {},
         "scenes/main.json",
         "/World/A",
         "layer"},
        {"unknown layer name",
         withObject(R"({"name": "A", "layer": "Nowhere"})"),
         {},
         "scenes/main.json",
         "/World/A",
         "layer"},
        {"bad transform",
         withObject(R"({"name": "A", "transform": {"position": [1, 2]}})"),
         {},
         "scenes/main.json",
         "/World/A",
         "transform.position"},
        {"unknown transform key",
         withObject(R"({"name": "A", "transform": {"skew": [1, 2, 3]}})"),
         {},
         "scenes/main.json",
         "/World/A",
         "transform.skew"},
        {"fault inside a template",
         withObject(R"({"name": "Spawn", "template": "Bad"})"),
         {{"templates/Bad.json",
           R"({"name": "Bad", "children": [{"name": "Part", "components": [{"type": "Mover", "sped": 1}]}]})"}},
         "templates/Bad.json",
         "/Bad/Part",
         "Mover.sped"},
        {"template cycle",
         withObject(R"({"name": "Spawn", "template": "Loop"})"),
         {{"templates/Loop.json",
           R"({"name": "Loop", "children": [{"name": "Inner", "template": "Loop2"}]})"},
          {"templates/Loop2.json",
           R"({"name": "Loop2", "children": [{"name": "Back", "template": "Loop"}]})"}},
         "templates/Loop2.json",
         "/Loop2/Back",
         "template"},
        {"template containing itself",
         withObject(R"({"name": "Spawn", "template": "Self"})"),
         {{"templates/Self.json",
           R"({"name": "Self", "children": [{"name": "Again", "template": "Self"}]})"}},
         "templates/Self.json",
         "/Self/Again",
         "template"},
        {"flag that is not true or false",
         withComponent(R"({"type": "Mover", "flags": [true, 1]})"),
         {},
         "scenes/main.json",
         "/World/A",
         "Mover.flags"},
        {"float past the float range",
         withComponent(R"({"type": "Mover", "speed": 1e39})"),
         {},
         "scenes/main.json",
         "/World/A",
         "Mover.speed"},
        {"vector element past the float range",
         withComponent(R"({"type": "Mover", "offset": [0, -1e39, 0]})"),
         {},
         "scenes/main.json",
         "/World/A",
         "Mover.offset"},
        {"position past the float range",
         withObject(R"({"name": "A", "transform": {"position": [1e300, 0, 0]}})"),
         {},
         "scenes/main.json",
         "/World/A",
         "transform.position"},
        {"number too large for a double",
         withComponent(R"({"type": "Mover", "offset": [0, 1, -1e400]})"),
         {},
         "scenes/main.json",
         "",
         "objects[0].children[0].components[0].offset[2]"},
        {"objects nested far too deep",
         withObject(repeated(R"({"name": "A", "children": [)", kFarTooDeep) +
                    repeated("]}", kFarTooDeep)),
         {},
         "scenes/main.json",
         "",
         ""},
        {"a field value nested far too deep",
         withComponent(R"({"type": "Mover", "speed": )" + repeated("[", kFarTooDeep) +
                       repeated("]", kFarTooDeep) + "}"),
         {},
         "scenes/main.json",
         "",
         ""},
    };
    // The two cycle rows expect the object that closes the loop. Loop uses Loop2, whose child Back
    // asks for Loop again, so the error lies at /Loop2/Back in Loop2.json, not at the Spawn object
    // in the scene that began it.
    return cases;
}

TEST(ContentErrors, EachFaultNamesTheFileTheObjectAndTheField) {
    // The component types must be known before a scene is built; otherwise every row with a
    // component would fail as an unknown type. Several tests make this call, so repeating it
    // within one process has to work.
    registerContentTypes();
    for (const BrokenCase& c : brokenCases()) {
        SCOPED_TRACE(c.what);
        // A new folder for each row, so that template files written for one row cannot be found by
        // the next.
        ContentFolder folder;
        folder.writeBuildList({"main"});
        folder.write("scenes/main.json", c.scene);
        for (const auto& [file, text] : c.otherFiles)
            folder.write(file, text);
        // Stands outside the try on purpose: the build list is good in every row, so constructing
        // the library must not throw. The faults belong to buildScene.
        ContentLibrary library(folder.root());
        try {
            library.buildScene(0);
            ADD_FAILURE() << "no error";
        } catch (const ContentError& e) {
            // The text is checked as well as the separate values, because a caller that only
            // prints what() must also see the file, object and field.
            const std::string message = e.what();
            EXPECT_EQ(e.file(), c.file) << message;
            EXPECT_EQ(e.objectPath(), c.objectPath) << message;
            EXPECT_EQ(e.field(), c.field) << message;
            EXPECT_NE(message.find(c.file), std::string::npos) << message;
            EXPECT_NE(message.find(c.objectPath), std::string::npos) << message;
            EXPECT_NE(message.find(c.field), std::string::npos) << message;
        } catch (const std::exception& e) {
            // Some other exception, such as one from the JSON library itself, counts as a failure
            // of this row but lets the remaining rows run.
            ADD_FAILURE() << "not a ContentError: " << e.what();
        }
    }
}

// A parse callback made the reader rescan each array as an object in it closed: 200,000
// objects took seconds, a million minutes. Linear reading takes a fraction of a second.
TEST(ContentReading, AnArrayOfManyObjectsReadsInLinearTime) {
    constexpr int32_t kObjects = 400000;
    ContentFolder folder;
    // Grows into {"objects": [{"a":0},{"a":1}, and so on, with a comma before each object but the
    // first.
    std::string list = R"({"objects": [)";
    for (int32_t n = 0; n < kObjects; ++n)
        list += (n ? ",{\"a\":" : "{\"a\":") + std::to_string(n) + "}";
    folder.write("big.json", list + "]}");
    // The clock starts after the file is written, so only reading and parsing are measured. A
    // steady clock is not moved by changes to the system time.
    const auto start = std::chrono::steady_clock::now();
    const Json read = readContentJson(folder.root() / "big.json", "big.json");
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Shows that the whole array was read, so the time below is not that of a reader which gave up
    // early.
    EXPECT_EQ(read["objects"].size(), static_cast<size_t>(kObjects));
    // A wide bound that leaves room for slow machines. Rescanning grows with the square of the
    // count, so twice the objects take about four times as long, while a linear reader stays far
    // below this.
    EXPECT_LT(seconds, 10.0);
}

TEST(ContentReading, AFileOverTheSizeLimitIsRefusedByName) {
    ContentFolder folder;
    // 16 << 20 is 16777216 spaces, exactly 16 MiB, and the two brackets bring the file two bytes
    // over. It would otherwise be a valid empty array, so only its size can be the reason for
    // refusal.
    folder.write("huge.json", "[" + std::string(size_t{16} << 20, ' ') + "]");
    try {
        readContentJson(folder.root() / "huge.json", "huge.json");
        ADD_FAILURE() << "no error";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file(), "huge.json");
        // Compares the full message, so a change to its wording or to the limit has to be made
        // here too.
        EXPECT_STREQ(e.what(), "huge.json: larger than the 16 MiB a content file may be");
    }
}

TEST(ContentErrors, BrokenBuildListIsReported) {
    struct Case {
        const char* what;
        std::string list;
        std::string field;
    };
    // Each row breaks the list one step later: the text does not parse, the scenes key is missing,
    // an entry lacks its file, and an entry's file points out of the content folder. The expected
    // field narrows accordingly, from nothing to scenes[0].file.
    const std::vector<Case> cases = {
        {"not JSON", "{", ""},
        {"no scenes", R"({"levels": []})", "scenes"},
        {"entry without a file", R"({"scenes": [{"name": "a"}]})", "scenes[0]"},
        {"file outside the folder", R"({"scenes": [{"name": "a", "file": "../a.json"}]})",
         "scenes[0].file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ContentFolder folder;
        // Written directly under its real name, as these texts are not lists of scene names that
        // writeBuildList could be given.
        folder.write("scenes.json", c.list);
        try {
            // The constructor reads the build list, so it has to stand inside the try; no scene is
            // asked for.
            ContentLibrary library(folder.root());
            ADD_FAILURE() << "no error";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), "scenes.json") << e.what();
            EXPECT_EQ(e.field(), c.field) << e.what();
        }
    }
}

TEST(ContentErrors, ASceneFileThatIsEmptyOrAFolderIsNamedByItsEntry) {
    struct Case {
        const char* what;
        bool folderInstead;
        // A piece of the expected message, not all of it, since the message holds more than this.
        const char* fault;
    };
    for (const Case& c : {Case{"empty", false, "\"scenes/second.json\" is empty"},
                          Case{"folder", true, "\"scenes/second.json\" is a folder"}}) {
        SCOPED_TRACE(c.what);
        ContentFolder folder;
        folder.writeBuildList({"main", "second"});
        folder.write("scenes/main.json", R"({"objects": []})");
        // A folder can carry the name of a scene file. It exists under that path, yet there is no
        // text to read from it, so it needs a message of its own.
        if (c.folderInstead)
            std::filesystem::create_directories(folder.root() / "scenes/second.json");
        else
            folder.write("scenes/second.json", "");
        ContentLibrary library(folder.root());
        // The entry at index 0 is good and must still build: a bad second entry may neither stop
        // the constructor nor the other scene.
        EXPECT_NO_THROW(library.buildScene(0));
        try {
            library.buildScene(1);
            ADD_FAILURE() << "no error";
        } catch (const ContentError& e) {
            // The blame goes to the build list, whose entry leads to the file, rather than to a
            // file with no content to point into.
            EXPECT_EQ(e.file(), "scenes.json") << e.what();
            // Names the entry by index and by scene name, so it can be found in a long list
            // without counting.
            EXPECT_EQ(e.field(), "scenes[1] (\"second\").file") << e.what();
            EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
        }
    }
}

TEST(ContentErrors, CheckAllFindsABrokenTemplateNoSceneUses) {
    registerContentTypes();
    ContentFolder folder;
    folder.writeBuildList({"main"});
    folder.write("scenes/main.json", R"({"objects": [{"name": "Fine"}]})");
    // Layers end at 31, so 99 is a fault, but one that shows only when this template is read.
    folder.write("templates/Unused.json", R"({"name": "Unused", "layer": 99})");
    ContentLibrary library(folder.root());
    // Succeeds because no object in the scene uses the template, which leaves checkAll as the call
    // that finds it.
    EXPECT_NO_THROW(library.buildScene(0));
    try {
        library.checkAll();
        ADD_FAILURE() << "no error";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file(), "templates/Unused.json") << e.what();
        // The template is checked by itself, so the path starts at its own root and not at an
        // object in a scene.
        EXPECT_EQ(e.objectPath(), "/Unused") << e.what();
        EXPECT_EQ(e.field(), "layer") << e.what();
    }
}

TEST(ContentErrors, BrokenSceneLeavesTheLoadedSceneInPlace) {
    registerContentTypes();
    ContentFolder folder;
    folder.writeBuildList({"good", "broken"});
    folder.write("scenes/good.json", R"({"objects": [{"name": "Stays"}]})");
    folder.write("scenes/broken.json", withComponent(R"({"type": "Nope"})"));
    // Declared before the engine, which keeps to this library for its loads, so it is destroyed
    // after it.
    ContentLibrary library(folder.root());
    PreferenceStore prefs = PreferenceStore::inMemory();
    Engine engine(prefs, &library);
    // Puts a good scene in place first, so there is something that the failed loads could damage.
    engine.loadSceneNow(0);
    EXPECT_THROW(engine.loadSceneNow(1), ContentError);
    // The second attempt must fail like the first: a failed load may not leave something behind
    // that later passes for a loaded scene.
    EXPECT_THROW(engine.loadSceneNow(1), ContentError) << "and again, from the file as read";
    // The old objects and the active scene's name are checked separately, as a load that fails
    // halfway could change one and not the other.
    EXPECT_NE(engine.find("Stays"), nullptr);
    EXPECT_EQ(engine.activeScene().name, "good");
}

} // namespace
} // namespace tp::content_tests
