// Tests of which paths name the store's own files, however they are spelled.
#include <platform/prefs/store_files.h>

#include <gtest/gtest.h>
#include <tests/support/temp_content_folder.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tp {
namespace {

// Checks isStoreFile against a table of candidate paths, first for a store that exists on disk and
// then for one not created yet. With an existing file, dotted paths, a symbolic link and the three
// SQLite companion names must match, while neighbours with similar names and the empty path must
// not. Without a file, the answer has to come from the path alone.
TEST(StoreFiles, TheStoreAndItsCompanionsByAnySpellingAndNothingElse) {
    const test_support::TempContentFolder folder;
    const auto store = folder.write("saves/prefs.sqlite", "x");
    // The link has another name in another folder, so it can match only through the file it points
    // to.
    std::filesystem::create_symlink(store, folder.root() / "link.sqlite");
    const auto root = folder.root();
    const std::vector<std::pair<std::filesystem::path, bool>> cases = {
        {store, true},
        {root / "saves/../saves/./prefs.sqlite", true},
        {root / "link.sqlite", true},
        {root / "saves/prefs.sqlite-wal", true},
        {root / "saves/prefs.sqlite-shm", true},
        {root / "saves/prefs.sqlite-journal", true},
        {root / "saves/prefs.json", false},
        {root / "saves/prefs.sqlite.bak", false},
        {root / "prefs.sqlite", false},
        {"", false},
    };
    for (const auto& [candidate, wanted] : cases)
        EXPECT_EQ(isStoreFile(candidate, store), wanted) << candidate;
}

TEST(StoreFiles, AStoreNotMadeYetIsFoundByItsPath) {
    const test_support::TempContentFolder folder;
    // Neither the file nor its folder "new" is ever created, so comparing files on disk can't give
    // the answer.
    const auto store = folder.root() / "new/prefs.sqlite";
    EXPECT_TRUE(isStoreFile(folder.root() / "new/../new/prefs.sqlite", store));
    EXPECT_FALSE(isStoreFile(folder.root() / "new/other.sqlite", store));
    // Relative to the working folder, as a command line gives it.
    const auto here = std::filesystem::current_path();
    std::filesystem::current_path(folder.root());
    const bool relative = isStoreFile("new/prefs.sqlite", store);
    // The working folder belongs to the whole process, so it is put back before the result is
    // checked and before the temporary folder is removed.
    std::filesystem::current_path(here);
    EXPECT_TRUE(relative);
}

} // namespace
} // namespace tp
