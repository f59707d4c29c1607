// Reading scenario scripts under test: lines, arguments, comments and faults named by line.
#include <platform/headless/script.h>

#include <gtest/gtest.h>
#include <tests/support/temp_content_folder.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace tp {
namespace {

// Feeds scenario text to parseScript and checks either the commands it returns or the ScriptError
// it throws. Two tables carry most of the work: a GoodLine pairs a line with the name and
// arguments expected from it, a BadLine pairs a line with part of the message its fault should
// give, and a parameterized test runs once per row. The HeadlessScript tests cover what a single
// line cannot show: line counting over several lines, empty text, and loading from disk through
// loadScript.
struct GoodLine {
    std::string line;
    std::string name;
    std::vector<std::string> args;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// GoodLine. With it, a failing row shows its script line instead of a dump of the struct's bytes.
void PrintTo(const GoodLine& c, std::ostream* os) {
    *os << c.line;
}

class ParsesLine : public testing::TestWithParam<GoodLine> {};

// Arguments are compared as text. The parser checks numbers but hands back their spelling, so 1e-3
// stays "1e-3" and +3600 keeps its sign.
TEST_P(ParsesLine, IntoNameAndArguments) {
    const GoodLine& c = GetParam();
    const Script script = parseScript(c.line, "s.txt");
    // ASSERT rather than EXPECT, since the lines below index commands[0], which would be out of
    // bounds on an empty result.
    ASSERT_EQ(script.commands.size(), 1u);
    EXPECT_EQ(script.commands[0].line, 1);
    EXPECT_EQ(script.commands[0].name, c.name);
    EXPECT_EQ(script.commands[0].args, c.args);
}

// Rows with ordinary literals hold real tabs and carriage returns; the raw R"(...)" rows hold the
// backslash itself, so the parser has to decode it. A # starts a comment outside quotes and is
// plain text inside them, and "" still counts as an argument. For the surrogate pair, D83D gives
// 0x3D and DE00 gives 0x200, so the character is 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600. The
// last row holds plain UTF-8 bytes, which pass through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Headless, ParsesLine,
    testing::Values(
        GoodLine{"wait 1.5", "wait", {"1.5"}}, GoodLine{"wait 0", "wait", {"0"}},
        GoodLine{"frames 0", "frames", {"0"}},
        GoodLine{"  tap   10  20.5  ", "tap", {"10", "20.5"}},
        GoodLine{"tap\t10\t20\r", "tap", {"10", "20"}}, GoodLine{"down 0 0", "down", {"0", "0"}},
        GoodLine{"move 1 2", "move", {"1", "2"}}, GoodLine{"up 3 4", "up", {"3", "4"}},
        GoodLine{"tap 1 2 # press the corner", "tap", {"1", "2"}},
        GoodLine{"click \"/Canvas/id_Quad (3)\"", "click", {"/Canvas/id_Quad (3)"}},
        GoodLine{"drag /A \"/B C\"", "drag", {"/A", "/B C"}},
        GoodLine{"drag 1 2 3.5 4", "drag", {"1", "2", "3.5", "4"}}, GoodLine{"back", "back", {}},
        GoodLine{"wait-until /A active", "wait-until", {"/A", "active"}},
        GoodLine{"wait-until \"/A/B[2]\" absent 2.5", "wait-until", {"/A/B[2]", "absent", "2.5"}},
        GoodLine{"wait-until /A inactive 0", "wait-until", {"/A", "inactive", "0"}},
        GoodLine{"wait-until /A exists", "wait-until", {"/A", "exists"}},
        GoodLine{"set-field /Hub Offer.chance 0", "set-field", {"/Hub", "Offer.chance", "0"}},
        GoodLine{"set-field /Hub Offer.title \"two words\"",
                 "set-field",
                 {"/Hub", "Offer.title", "two words"}},
        GoodLine{"key space", "key", {"space"}}, GoodLine{"key f12", "key", {"f12"}},
        GoodLine{"key escape", "key", {"escape"}}, GoodLine{"ad rewarded", "ad", {"rewarded"}},
        GoodLine{"ad closed", "ad", {"closed"}}, GoodLine{"ad failed", "ad", {"failed"}},
        GoodLine{"clock +3600", "clock", {"+3600"}}, GoodLine{"clock -1.5", "clock", {"-1.5"}},
        GoodLine{"lang zh-Hans", "lang", {"zh-Hans"}}, GoodLine{"pause", "pause", {}},
        GoodLine{"resume", "resume", {}}, GoodLine{"quit", "quit", {}},
        GoodLine{"restart", "restart", {}},
        GoodLine{"set-pref coins int -5", "set-pref", {"coins", "int", "-5"}},
        GoodLine{"set-pref volume float 1e-3", "set-pref", {"volume", "float", "1e-3"}},
        GoodLine{"set-pref name string \"two words\"", "set-pref", {"name", "string", "two words"}},
        GoodLine{"set-pref name string \"\"", "set-pref", {"name", "string", ""}},
        GoodLine{"delete-pref coins", "delete-pref", {"coins"}},
        GoodLine{"expect-pref coins 3", "expect-pref", {"coins", "3"}},
        GoodLine{"expect-active /Canvas/Menu false", "expect-active", {"/Canvas/Menu", "false"}},
        GoodLine{"screenshot out/shot.png", "screenshot", {"out/shot.png"}},
        GoodLine{"dump prefs p.json", "dump", {"prefs", "p.json"}},
        GoodLine{"dump tree t.jsonl", "dump", {"tree", "t.jsonl"}},
        // Quoting and escapes.
        GoodLine{R"(expect-text /A "say \"hi\"")", "expect-text", {"/A", "say \"hi\""}},
        GoodLine{R"(expect-text /A "a\\b")", "expect-text", {"/A", "a\\b"}},
        GoodLine{R"(expect-text /A "one\ntwo\tthree")", "expect-text", {"/A", "one\ntwo\tthree"}},
        GoodLine{R"(expect-text /A "\u0010")", "expect-text", {"/A", "\x10"}},
        GoodLine{R"(expect-text /A "\u00e9\u4E2D")", "expect-text", {"/A", "\u00e9\u4e2d"}},
        GoodLine{R"(expect-text /A "\uD83D\uDE00")", "expect-text", {"/A", "\U0001F600"}},
        GoodLine{R"(expect-text /A "# not a comment")", "expect-text", {"/A", "# not a comment"}},
        GoodLine{R"(expect-text /A "")", "expect-text", {"/A", ""}},
        GoodLine{
            "expect-text /A \xec\x8b\x9c\xec\x9e\x91", "expect-text", {"/A", "\uc2dc\uc791"}}));

// The message is matched as a substring, so one row can give the full wording and its neighbours
// just the offending value.
struct BadLine {
    std::string line;
    std::string message; // part of what the error says, after "s.txt:1: "
};

void PrintTo(const BadLine& c, std::ostream* os) {
    *os << c.line;
}

class RejectsLine : public testing::TestWithParam<BadLine> {};

// The catch takes ScriptError alone, so an exception of another type leaves the test body and
// GoogleTest reports it as a failure.
TEST_P(RejectsLine, NamingTheFileLineAndFault) {
    const BadLine& c = GetParam();
    try {
        parseScript(c.line, "s.txt");
        // Reached only when parseScript returns normally; without it an accepted bad line would
        // pass the test.
        FAIL() << "accepted: " << c.line;
    } catch (const ScriptError& e) {
        const std::string what = e.what();
        EXPECT_TRUE(what.starts_with("s.txt:1: ")) << what;
        EXPECT_NE(what.find(c.message), std::string::npos) << what;
    }
}

// 2147483648 is one above the largest 32-bit int, and 1e7 is a proper number but over the 1000000
// allowed for a coordinate. inf and nan have rows because parsers such as strtod accept them as
// numbers. Four drag arguments are read as coordinates, so x fails there, while two can be paths.
// Names are case sensitive, which makes Wait and Space unknown. A backslash as the last character
// leaves the quote open and is reported as that, not as a bad escape.
INSTANTIATE_TEST_SUITE_P(
    Headless, RejectsLine,
    testing::Values(
        BadLine{"jump 3", "unknown command \"jump\""},
        BadLine{"Wait 1", "unknown command \"Wait\""},
        BadLine{"tap 10", "tap takes 2 argument(s), found 1"},
        BadLine{"tap 1 2 3", "tap takes 2 argument(s), found 3"},
        BadLine{"back now", "back takes 0 argument(s), found 1"},
        BadLine{"set-pref coins int", "set-pref takes 3 argument(s), found 2"},
        BadLine{"wait", "wait takes 1 argument(s), found 0"},
        BadLine{"wait -1", "expected a number from 0 to 1000000, found \"-1\""},
        BadLine{"wait 2e17", "found \"2e17\""}, BadLine{"tap 5 1e7", "found \"1e7\""},
        BadLine{"wait soon", "found \"soon\""}, BadLine{"wait inf", "found \"inf\""},
        BadLine{"wait nan", "found \"nan\""}, BadLine{"tap 10 -1", "found \"-1\""},
        BadLine{"frames 1.5", "expected a whole number of zero or more, found \"1.5\""},
        BadLine{"frames -1", "found \"-1\""},
        BadLine{"frames 99999999999", "found \"99999999999\""},
        BadLine{"clock 60", "expected +SECONDS or -SECONDS within a century, found \"60\""},
        BadLine{"clock +1e300", "found \"+1e300\""}, BadLine{"clock +nan", "found \"+nan\""},
        BadLine{"clock +", "found \"+\""}, BadLine{"clock +inf", "found \"+inf\""},
        BadLine{"ad maybe", "expected rewarded, closed or failed, found \"maybe\""},
        BadLine{"expect-active /A yes", "expected true or false, found \"yes\""},
        BadLine{"dump screen f.png", "expected prefs, tree or services, found \"screen\""},
        BadLine{"net down", "expected offline or online, found \"down\""},
        BadLine{"games login ok", "expected signin, found \"login\""},
        BadLine{"games signin maybe", "expected ok or fail, found \"maybe\""},
        BadLine{"permission yes", "expected granted, denied-once or denied-forever"},
        BadLine{"expect-sent email x 1", "expected event, address, permission"},
        BadLine{"expect-sent event x -1", "expected a whole number of zero or more"},
        BadLine{"drag /A", "drag takes 2 or 4 argument(s), found 1"},
        BadLine{"drag 1 2 3 x", "expected a number from 0 to 1000000, found \"x\""},
        BadLine{"wait-until /A", "wait-until takes 2 or 3 argument(s), found 1"},
        BadLine{"wait-until /A shown",
                "expected active, inactive, exists or absent, found \"shown\""},
        BadLine{"wait-until /A active -1", "found \"-1\""},
        BadLine{"key shift", "key: unknown key \"shift\""},
        BadLine{"key Space", "unknown key \"Space\""}, BadLine{"key \"\"", "unknown key \"\""},
        BadLine{"set-field /A speed 1", "expected Component.field, found \"speed\""},
        BadLine{"set-field /A .speed 1", "found \".speed\""},
        BadLine{"set-field /A Spinner. 1", "found \"Spinner.\""},
        BadLine{"set-field /A Spinner.speed", "set-field takes 3 argument(s)"},
        BadLine{"set-pref k bool 1", "expected int, float or string, found \"bool\""},
        BadLine{"set-pref k int 1.5", "\"1.5\" is not a valid int"},
        BadLine{"set-pref k int 2147483648", "\"2147483648\" is not a valid int"},
        BadLine{"set-pref k float lots", "\"lots\" is not a valid float"},
        BadLine{"click \"/Canvas/Play", "a quoted argument is not closed"},
        BadLine{R"(expect-text /A "ends in \)", "a quoted argument is not closed"},
        BadLine{R"(expect-text /A "\q")", "unknown escape \\q"},
        BadLine{R"(expect-text /A "\u12G4")", "bad \\u escape"},
        BadLine{R"(expect-text /A "\u12")", "bad \\u escape"},
        BadLine{R"(expect-text /A "\uD83D")", "a high surrogate needs a low one"},
        BadLine{R"(expect-text /A "\uD83D\u0041")", "a high surrogate needs a low one"},
        BadLine{R"(expect-text /A "\uDE00x")", "a low surrogate comes second"}));

// Skipped lines still count: the text has six lines, and its commands sit on the fourth and the
// sixth. The \r after "frames 2" must not become part of the number, and "back" is parsed though
// no newline ends it.
TEST(HeadlessScript, SkipsCommentsAndBlankLinesAndKeepsLineNumbers) {
    const Script script = parseScript("# a scenario\n"
                                      "\n"
                                      "   \t\n"
                                      "frames 2\r\n"
                                      "   # indented comment\n"
                                      "back",
                                      "s.txt");
    EXPECT_EQ(script.file, "s.txt");
    ASSERT_EQ(script.commands.size(), 2u);
    EXPECT_EQ(script.commands[0].line, 4);
    EXPECT_EQ(script.commands[0].name, "frames");
    EXPECT_EQ(script.commands[1].line, 6);
    EXPECT_EQ(script.commands[1].name, "back");
}

TEST(HeadlessScript, ReportsTheLineOfTheFault) {
    try {
        parseScript("# comment\n\nframes 1\nwait 1\ntap 1\nbogus\n", "dir/s.txt");
        FAIL();
    } catch (const ScriptError& e) {
        EXPECT_TRUE(std::string(e.what()).starts_with("dir/s.txt:5: tap takes 2")) << e.what();
    }
}

// Text without commands is valid and gives an empty list, not an error, so a caller has to cope
// with a script that does nothing.
TEST(HeadlessScript, EmptyTextIsAnEmptyScript) {
    EXPECT_TRUE(parseScript("", "s.txt").commands.empty());
    EXPECT_TRUE(parseScript("\n# only comments\n", "s.txt").commands.empty());
}

TEST(HeadlessScript, LoadsAFileUnderItsName) {
    const test_support::TempContentFolder folder;
    const auto file = folder.write("headless_script_test.txt", "frames 1\nexpect-pref coins 3\n");
    const Script script = loadScript(file);
    // The name kept is the whole path, folder included, not just the last part.
    EXPECT_EQ(script.file, file.string());
    // The newline that ends the text adds no third command.
    ASSERT_EQ(script.commands.size(), 2u);
    EXPECT_EQ(script.commands[1].args, (std::vector<std::string>{"coins", "3"}));
}

// A file that cannot be opened raises the same ScriptError as a fault in the text, so one catch
// covers both.
TEST(HeadlessScript, AMissingFileSaysSo) {
    const auto file = std::filesystem::path(testing::TempDir()) / "no_such_script.txt";
    try {
        loadScript(file);
        FAIL();
    } catch (const ScriptError& e) {
        EXPECT_NE(std::string(e.what()).find("cannot open"), std::string::npos) << e.what();
    }
}

} // namespace
} // namespace tp
