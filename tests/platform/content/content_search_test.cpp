// Where the content folder is looked for, in order, and which place holds it.
#include <platform/content/content_search.h>

#include <gtest/gtest.h>
#include <tests/support/temp_content_folder.h>

namespace tp {
namespace {

using Paths = std::vector<std::filesystem::path>;

// The first argument is already a complete folder and is only normalised:
// "/opt/tp/bin/../share/twinplay" becomes "/opt/tp/share/twinplay". The other folders get the
// program's name appended. The home folder goes unused because a user data folder is set.
TEST(ContentSearch, BesideTheProgramComesFirstThenTheUserThenTheSystemFolders) {
    const DataFolderEnvironment environment{"/home/ann/data", "/opt/share:/usr/share", "/home/ann"};
    EXPECT_EQ(contentSearchFolders("/opt/tp/bin/../share/twinplay", "twinplay", environment),
              (Paths{"/opt/tp/share/twinplay", "/home/ann/data/twinplay", "/opt/share/twinplay",
                     "/usr/share/twinplay"}));
}

// An empty first argument adds no entry, and the user's folder is derived from home as
// ".local/share".
TEST(ContentSearch, UnsetFoldersTakeTheirXdgDefaults) {
    const DataFolderEnvironment environment{"", "", "/home/ann"};
    EXPECT_EQ(contentSearchFolders("", "twinplay", environment),
              (Paths{"/home/ann/.local/share/twinplay", "/usr/local/share/twinplay",
                     "/usr/share/twinplay"}));
}

// The relative user folder gives way to the default under home. Of the list's five parts, two are
// empty, one is relative, and the last two are the same folder once the trailing slash is dropped.
// That folder equals the program's own, so it appears once, at its earliest place.
TEST(ContentSearch, RelativeEmptyAndRepeatedEntriesAreLeftOut) {
    const DataFolderEnvironment environment{"relative/data", "::share:/usr/share/:/usr/share",
                                            "/home/ann"};
    EXPECT_EQ(contentSearchFolders("/usr/bin/../share/twinplay", "twinplay", environment),
              (Paths{"/usr/share/twinplay", "/home/ann/.local/share/twinplay"}));
}

// Nothing absolute is left in the list, so the system defaults step in. A relative home yields no
// user folder at all.
TEST(ContentSearch, AListOfOnlyRelativeFoldersCountsAsUnset) {
    const DataFolderEnvironment environment{"", "share:data", "relative-home"};
    EXPECT_EQ(contentSearchFolders("", "twinplay", environment),
              (Paths{"/usr/local/share/twinplay", "/usr/share/twinplay"}));
}

TEST(ContentSearch, TheFirstFolderWithABuildListWins) {
    test_support::TempContentFolder root;
    root.write("empty/readme.txt", "not content");
    root.write("second/scenes.json", "{}");
    root.write("third/scenes.json", "{}");
    // Writing a file below scenes.json makes scenes.json a directory, so a check for mere
    // existence would wrongly pick this folder before "second".
    root.write("folder-named/scenes.json/inside", "a folder, not a build list");
    const auto folder = [&root](const char* name) { return root.root() / name; };
    EXPECT_EQ(firstContentFolder({folder("missing"), folder("empty"), folder("folder-named"),
                                  folder("second"), folder("third")}),
              folder("second"));
    // With no match the result is an empty optional, not an empty path.
    EXPECT_EQ(firstContentFolder({folder("missing"), folder("empty")}), std::nullopt);
}

// The argument is no usable path, so the folder has to come from the system. The last check looks
// for the test binary by name and must follow if that program is renamed.
TEST(ContentSearch, TheRunningProgramIsFoundWhateverArgv0Says) {
    const auto folder = runningProgramFolder("not-a-path");
    EXPECT_TRUE(folder.is_absolute());
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "platform_content_tests"));
}

} // namespace
} // namespace tp
