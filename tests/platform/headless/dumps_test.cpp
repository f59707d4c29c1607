// The preference and tree dumps under test: their order, numbers, text, paths and dead references.
#include <platform/core/engine.h>
#include <platform/core/type_decl.h>
#include <platform/headless/dumps.h>
#include <platform/prefs/preference_store.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace tp {
namespace {

// Pins down the two text dumps: preferences as one indented JSON object, and the object tree as
// one JSON object per line. The preference tests fill an in-memory store and mostly compare raw
// text, since key order, digits and escaping would be lost by parsing. The tree tests build
// objects in the fixture's engine and parse the lines, with small components supplying a shown
// text and a reference to another object. Lines come parent first, so tests can pick an object by
// its index in the list.
TEST(HeadlessPrefsDump, IsTypedJsonSortedByKey) {
    PreferenceStore prefs = PreferenceStore::inMemory();
    prefs.setString("name", "Ann");
    prefs.setInt("coins", -3);
    prefs.setFloat("volume", 0.5f);
    EXPECT_EQ(dumpPrefs(prefs), "{\n"
                                "  \"coins\": {\n"
                                "    \"type\": \"int\",\n"
                                "    \"value\": -3\n"
                                "  },\n"
                                "  \"name\": {\n"
                                "    \"type\": \"string\",\n"
                                "    \"value\": \"Ann\"\n"
                                "  },\n"
                                "  \"volume\": {\n"
                                "    \"type\": \"float\",\n"
                                "    \"value\": 0.5\n"
                                "  }\n"
                                "}\n");
}

TEST(HeadlessPrefsDump, EmptyStoreIsAnEmptyObject) {
    EXPECT_EQ(dumpPrefs(PreferenceStore::inMemory()), "{}\n");
}

// Order goes by byte value, not by alphabet: "Z" (0x5a) precedes "a" (0x61), "taps.Play" precedes
// "taps.id" because "P" is lower than "i", and a key starting with 0xc3 comes after all ASCII
// ones.
TEST(HeadlessPrefsDump, KeysSortInByteOrder) {
    PreferenceStore prefs = PreferenceStore::inMemory();
    for (const char* key : {"taps.id_Quad (3)", "\xc3\xa9t\xc3\xa9", "Zed", "taps.Play", "a"})
        prefs.setInt(key, 1);
    const std::string text = dumpPrefs(prefs);
    // Zero works as the start because the opening brace comes first, so even the first key is
    // found at a position above 0.
    size_t previous = 0;
    for (const char* key :
         {"\"Zed\"", "\"a\"", "\"taps.Play\"", "\"taps.id_Quad (3)\"", "\"\xc3\xa9t\xc3\xa9\""}) {
        // The searched text includes the quotes, so "a" cannot match inside a longer key.
        const size_t at = text.find(key);
        ASSERT_NE(at, std::string::npos) << key;
        EXPECT_LT(previous, at) << key;
        previous = at;
    }
}

TEST(HeadlessPrefsDump, FloatsShowTheirShortestDigits) {
    // A float widened to double would show as 0.10000000149011612.
    PreferenceStore prefs = PreferenceStore::inMemory();
    prefs.setFloat("a", 0.1f);
    prefs.setFloat("c", -2.5e-8f);
    const std::string text = dumpPrefs(prefs);
    // The newline is part of the search, so extra digits after 0.1 would make it fail.
    EXPECT_NE(text.find("\"value\": 0.1\n"), std::string::npos) << text;
    const Json dump = Json::parse(text);
    // Short digits must still be exact enough: read back as a float, the text gives the very value
    // that was stored.
    EXPECT_EQ(dump["c"]["value"].get<float>(), -2.5e-8f);
}

TEST(HeadlessPrefsDump, StringsKeepUtf8AndSurviveBadBytes) {
    PreferenceStore prefs = PreferenceStore::inMemory();
    prefs.setString("good", "\xec\x8b\x9c\xec\x9e\x91 \"q\"");
    prefs.setString("bad", "x\xffy");
    const std::string text = dumpPrefs(prefs);
    EXPECT_NE(text.find("\"value\": \"\xec\x8b\x9c\xec\x9e\x91 \\\"q\\\"\""), std::string::npos)
        << text;
    // The byte 0xff can never occur in UTF-8. It is replaced by U+FFFD, the bytes ef bf bd, and
    // the text around it is kept.
    EXPECT_NE(text.find("\"value\": \"x\xef\xbf\xbdy\""), std::string::npos) << text;
}

// Implementing ShowsText is what puts a "text" key on the object's own line, apart from the
// declared field of the same name.
class Caption final : public Component, public ShowsText {
public:
    std::string text;
    static void describe(TypeDecl<Caption>& d) { d.field("text", &Caption::text); }
    std::string shownText() const override { return text; }
};

// A handle field is dumped as the path of the object it refers to, or as null once that object is
// destroyed.
class Pointer final : public Component {
public:
    Handle<GameObject> target;
    int32_t count = 0;
    static void describe(TypeDecl<Pointer>& d) {
        d.field("target", &Pointer::target).field("count", &Pointer::count);
    }
};

class HeadlessTreeDump : public testing::Test {
protected:
    HeadlessTreeDump() {
        ComponentRegistry::instance().add<Caption>("Caption");
        ComponentRegistry::instance().add<Pointer>("Pointer");
    }

    // Parses the dump anew on each call, so it shows the tree as it is at that moment.
    std::vector<Json> lines() const {
        std::vector<Json> out;
        std::istringstream in(dumpTree(engine));
        for (std::string line; std::getline(in, line);)
            out.push_back(Json::parse(line));
        return out;
    }

    PreferenceStore prefs = PreferenceStore::inMemory();
    Engine engine{prefs, nullptr};
};

TEST_F(HeadlessTreeDump, ListsEveryObjectDepthFirstWithPlacementAndFields) {
    GameObject& menu = engine.createObject("Menu");
    GameObject& title = engine.createObject("Title", &menu);
    GameObject& hidden = engine.createObject("Hidden", &menu);
    GameObject& other = engine.createObject("Other");
    hidden.setActive(false);
    engine.createObject("Inside", &hidden);
    // The parent's scale of 2 applies to this offset, giving the world position (2.46912,
    // -0.00002, 4). Rounded to four decimals that is 2.4691, 0 and 4, and the tiny negative must
    // not come out as "-0.0".
    title.transform().setLocalPosition({1.23456f, -0.00001f, 2});
    menu.transform().setLocalScale({2, 2, 2});
    title.addComponent<Caption>().text = "Play";
    auto& pointer = other.addComponent<Pointer>();
    pointer.target = &title;
    pointer.count = 4;

    const auto dump = lines();
    ASSERT_EQ(dump.size(), 5u);
    std::vector<std::string> paths;
    for (const Json& line : dump)
        paths.push_back(line["path"]);
    EXPECT_EQ(paths, (std::vector<std::string>{"/Menu", "/Menu/Title", "/Menu/Hidden",
                                               "/Menu/Hidden/Inside", "/Other"}));
    EXPECT_EQ(dump[2]["active"], false);
    // Inside was never switched off itself; it counts as inactive because its parent Hidden is.
    EXPECT_EQ(dump[3]["active"], false);
    EXPECT_EQ(dump[1]["active"], true);
    // Four decimals, no "-0", world placement.
    EXPECT_EQ(dump[1]["position"], Json::parse("[2.4691, 0.0, 4.0]"));
    EXPECT_EQ(dump[1]["scale"], Json::parse("[2.0, 2.0, 2.0]"));
    EXPECT_EQ(dump[1]["text"], "Play");
    // Menu has no component that shows text, so the key is left out altogether.
    EXPECT_FALSE(dump[0].contains("text"));
    EXPECT_EQ(dump[4]["components"],
              Json::parse(R"([{"type": "Pointer", "enabled": true, "target": "/Menu/Title",
                              "count": 4}])"));
}

// Says every object named "Seen" shows at (10.5, 20.25).
class NameLocator final : public ScreenLocator {
public:
    // An empty result means the point is unknown, and the dump then has no "screen" key for that
    // object.
    std::optional<Vec2> screenPointOf(const GameObject& object) const override {
        if (object.name() == "Seen")
            return Vec2(10.5f, 20.254f);
        return std::nullopt;
    }
};

TEST_F(HeadlessTreeDump, NamesakesGetIndicesSoEveryPathIsUnique) {
    GameObject& board = engine.createObject("Board");
    engine.createObject("Unit", &board);
    engine.createObject("Cell", &board);
    GameObject& second = engine.createObject("Unit", &board);
    engine.createObject("Gun", &second);
    // This name already looks indexed. It gets an explicit [0] even without a namesake, because
    // "/Board/A[1]" would read as the second sibling named A.
    engine.createObject("A[1]", &board);
    engine.createObject("Board");
    board.addComponent<Pointer>().target = &second;

    const auto dump = lines();
    std::vector<std::string> paths;
    for (const Json& line : dump)
        paths.push_back(line["path"]);
    // The first of several namesakes keeps its bare name and the second gets [1]. Only siblings of
    // the same name are counted, so the Cell between the two Units does not shift the index.
    EXPECT_EQ(paths,
              (std::vector<std::string>{"/Board", "/Board/Unit", "/Board/Cell", "/Board/Unit[1]",
                                        "/Board/Unit[1]/Gun", "/Board/A[1][0]", "/Board[1]"}));
    // References are written the same way, so they can be fed back to the driver.
    EXPECT_EQ(dump[0]["components"][0]["target"], "/Board/Unit[1]");
}

TEST_F(HeadlessTreeDump, GivesTheOwnActiveFlagAndTheScreenPointWhereOneIsKnown) {
    NameLocator locator;
    engine.addScreenLocator(locator);
    GameObject& menu = engine.createObject("Menu");
    engine.createObject("Seen", &menu);
    menu.setActive(false);
    engine.createObject("Unseen");

    const auto dump = lines();
    ASSERT_EQ(dump.size(), 3u);
    EXPECT_EQ(dump[0]["activeSelf"], false);
    EXPECT_EQ(dump[1]["active"], false);
    // The object's own flag stays true while "active" is false, because only its parent was
    // switched off.
    EXPECT_EQ(dump[1]["activeSelf"], true);
    // Screen points are rounded to two decimals, so 20.254 becomes 20.25.
    EXPECT_EQ(dump[1]["screen"], Json::parse("[10.5, 20.25]"));
    EXPECT_FALSE(dump[2].contains("screen"));
    // The locator is local to this test and dies before the fixture's engine, so it is taken out
    // first.
    engine.removeScreenLocator(locator);
}

TEST_F(HeadlessTreeDump, LeavesOutDestroyedObjectsAndShowsDeadReferencesAsNull) {
    GameObject& gone = engine.createObject("Gone");
    GameObject& stays = engine.createObject("Stays");
    stays.addComponent<Pointer>().target = &gone;
    // No frame runs between this call and the dump, so the object has to vanish from the dump at
    // once.
    engine.destroy(&gone);
    const auto dump = lines();
    ASSERT_EQ(dump.size(), 1u);
    EXPECT_EQ(dump[0]["path"], "/Stays");
    EXPECT_TRUE(dump[0]["components"][0]["target"].is_null());
}

} // namespace
} // namespace tp
