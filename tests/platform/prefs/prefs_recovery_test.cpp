// Damaged stores under test: moved aside intact, rows salvaged, companions moved, held stores kept.
#include "prefs_test_files.h"

#include <platform/prefs/corrupt_file_mover.h>
#include <platform/prefs/preference_store.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <tests/support/log_watch.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>

namespace tp {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using testing_prefs::movedAsideNames;
using testing_prefs::readBytes;
using testing_prefs::TempDir;
using testing_prefs::writeBytes;

// A raw connection, for building files the store did not write and for holding locks.
class RawDb {
public:
    explicit RawDb(const std::filesystem::path& file) {
        // SQLite usually hands back a handle even when opening fails, which is why the destructor
        // closes db_ in either case.
        if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) {
            ADD_FAILURE() << "cannot open " << file;
        }
    }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;
    ~RawDb() { sqlite3_close(db_); }
    // Reports a failing statement as a test failure but does not stop the test. The message is
    // allocated by SQLite and freed here; it stays null on success, which sqlite3_free accepts.
    void exec(const char* sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << (error ? error : "?");
        }
        sqlite3_free(error);
    }

private:
    sqlite3* db_ = nullptr;
};

// Makes the value checkable from the key's number alone: 200 copies of one letter, so 0 gives all
// 'a' and 27 gives all 'b' (27 % 26 = 1). The fixed length also keeps the number of rows per page
// steady, which the salvage limits below rely on.
std::string writtenValue(int32_t n) {
    return std::string(200, static_cast<char>('a' + n % 26));
}

// A store salvaged from writeRealStore's file holds only its keys, each with its own value.
void expectWrittenValues(const PreferenceStore& store) {
    for (const auto& [key, value] : store.entries()) {
        // A failed ASSERT leaves only this helper, not the test that called it. It also keeps stoi
        // away from keys without the prefix: "key27" is cut to "27" and must hold the value for
        // 27.
        ASSERT_TRUE(key.starts_with("key")) << key;
        EXPECT_EQ(value.s, writtenValue(std::stoi(key.substr(3)))) << key;
    }
}

// There is no flush here: the rows are saved when the store is closed at the end of the function,
// so callers can read or damage the file as soon as it returns.
void writeRealStore(const std::filesystem::path& file, int32_t keys) {
    PreferenceStore store(file);
    for (int32_t n = 0; n < keys; ++n) {
        store.setString("key" + std::to_string(n), writtenValue(n));
    }
}

void writeWithRawSql(const std::filesystem::path& file, const char* sql) {
    // The connection is a temporary that closes at the end of this statement, so no lock is left
    // for the store opened next.
    RawDb(file).exec(sql);
}

std::string randomBytes(size_t count) {
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(1234);
    std::string bytes(count, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random() & 0xff);
    }
    return bytes;
}

// Moved-aside files without the -wal and -shm that reading a damaged WAL file may leave.
std::vector<std::string> movedDatabases(const std::filesystem::path& dir) {
    std::vector<std::string> names = movedAsideNames(dir);
    std::erase_if(names, [](const std::string& name) {
        return name.ends_with("-wal") || name.ends_with("-shm");
    });
    return names;
}

struct BadFile {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
};

// Each entry builds its file from nothing at the given path. Some damage a store that was written
// properly; others are valid databases that the store must still refuse.
const std::vector<BadFile>& badFiles() {
    static const std::vector<BadFile> files{
        {"random bytes", [](const auto& file) { writeBytes(file, randomBytes(8192)); }},
        {"truncated real store",
         [](const auto& file) {
             writeRealStore(file, 400);
             const std::string bytes = readBytes(file);
             // Half of a file made of whole pages, plus 123 bytes, ends inside a page, so the cut
             // leaves a partial page as well as missing ones.
             writeBytes(file, bytes.substr(0, bytes.size() / 2 + 123));
         }},
        {"zeroed page in a real store",
         [](const auto& file) {
             writeRealStore(file, 400);
             std::string bytes = readBytes(file);
             // Clears bytes 4096 to 8191 and leaves the start of the file, with SQLite's header,
             // as it was. The file still looks like a database until its contents are read.
             std::fill(bytes.begin() + 4096, bytes.begin() + 8192, '\0');
             writeBytes(file, bytes);
         }},
        {"database of another shape",
         [](const auto& file) {
             writeWithRawSql(file, "CREATE TABLE settings(name TEXT, amount INTEGER);"
                                   "INSERT INTO settings VALUES('coins', 3);");
         }},
        {"prefs table with other columns",
         [](const auto& file) {
             // The table name is the expected one and the version is below the 2 used as a later
             // version in the last entry, so the columns are what gives this file away.
             writeWithRawSql(file, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value);"
                                   "PRAGMA user_version = 1;");
         }},
        {"schema from a later version",
         [](const auto& file) {
             writeRealStore(file, 3);
             // The three rows stay sound; only the version number changes, and that alone must get
             // the file moved aside.
             writeWithRawSql(file, "PRAGMA user_version = 2");
         }},
    };
    return files;
}

class CorruptStore : public ::testing::Test {
protected:
    // Declared before file_, whose initializer reads it; members are initialized in the order of
    // declaration.
    TempDir dir_;
    const std::filesystem::path file_ = dir_.path() / "prefs.sqlite";
};

TEST(CorruptStoreRecovery, IsMovedAsideIntactAndAFreshStoreWorks) {
    for (const BadFile& bad : badFiles()) {
        SCOPED_TRACE(bad.name);
        TempDir dir;
        const auto file = dir.path() / "prefs.sqlite";
        bad.make(file);
        ASSERT_EQ(movedAsideNames(dir.path()).size(), 0u);
        // Taken before the store opens the file, as the bytes that the moved file must still have
        // at the end.
        const std::string original = readBytes(file);

        test_support::CapturedLog log;
        size_t salvaged = 0;
        {
            PreferenceStore store(file);
            // Counted before "fresh" is added, so the reopened store must hold exactly one entry
            // more. The number may differ from file to file; what is salvaged only has to carry
            // the right values.
            salvaged = store.entries().size();
            expectWrittenValues(store);
            store.setInt("fresh", 1);
            EXPECT_TRUE(store.flush());
        }
        const std::string said = log.takeText();

        const std::vector<std::string> moved = movedDatabases(dir.path());
        ASSERT_THAT(moved,
                    ElementsAre(MatchesRegex(R"(prefs\.sqlite\.corrupt-[0-9]{8}T[0-9]{6}Z)")));
        EXPECT_TRUE(readBytes(dir.path() / moved[0]) == original) << "moved file differs";
        EXPECT_THAT(said, HasSubstr(file.string()));
        EXPECT_THAT(said, HasSubstr(moved[0]));
        // Moving the file and salvaging its rows must be told in one line, not one line for each
        // step.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;

        const PreferenceStore reopened(file);
        EXPECT_EQ(log.takeText(), "");
        EXPECT_EQ(reopened.getInt("fresh"), 1);
        EXPECT_EQ(reopened.entries().size(), salvaged + 1);
        // Opening the new store again must not move anything aside a second time.
        EXPECT_EQ(movedDatabases(dir.path()).size(), 1u);
    }
}

// A row the store cannot read costs that key only: the rest of the store is read, the row is
// named, nothing is moved aside, and writing the key again replaces the row.
TEST(CorruptStoreRecovery, AnUnreadableRowIsSkippedAndNamed) {
    // The inserted values are key, type code and value. 4294967296 is 2 to the power 32: cut down
    // to 32 bits it would become 0 and pass for a real value, so the range has to be checked
    // before narrowing.
    const std::vector<std::pair<const char*, const char*>> rows = {
        {"unknown type code", "INSERT INTO prefs VALUES('odd', 7, 1)"},
        {"int row holding text", "INSERT INTO prefs VALUES('odd', 0, 'seven')"},
        {"int row out of 32-bit range", "INSERT INTO prefs VALUES('odd', 0, 4294967296)"},
    };
    for (const auto& [name, sql] : rows) {
        SCOPED_TRACE(name);
        TempDir dir;
        const auto file = dir.path() / "prefs.sqlite";
        writeRealStore(file, 3);
        writeWithRawSql(file, sql);

        test_support::CapturedLog log;
        {
            PreferenceStore store(file);
            EXPECT_EQ(store.entries().size(), 3u);
            EXPECT_FALSE(store.hasKey("odd"));
            // Writes the key whose row was skipped. The close must replace that row, so the
            // reopened store logs nothing and has 3 + 1 = 4 entries.
            store.setInt("odd", 5);
        }
        const std::string said = log.takeText();
        EXPECT_THAT(said, HasSubstr(file.string()));
        EXPECT_THAT(said, HasSubstr("\"odd\""));
        EXPECT_EQ(movedDatabases(dir.path()).size(), 0u);

        const PreferenceStore reopened(file);
        EXPECT_EQ(log.takeText(), "");
        EXPECT_EQ(reopened.getInt("odd"), 5);
        EXPECT_EQ(reopened.entries().size(), 4u);
    }
}

// A damaged store goes aside whole, and what still reads back of it, each row with its own
// value, starts the fresh one. A cut end passes SQLite's own check or reads back as zeros.
TEST(CorruptStoreRecovery, RowsThatStillReadBackAreKeptAndTheCountSaid) {
    // At about 19 rows to a page this fills some 16 pages, so losing one or two of them leaves
    // most rows readable.
    constexpr int32_t kRows = 306;
    struct Damage {
        const char* name;
        std::function<void(std::string&)> apply;
    };
    // The cuts run from one byte to 6144 bytes, a page and a half at 4096 bytes a page. The last
    // entry keeps the file's length and clears the page before the final one instead.
    const std::vector<Damage> damages = {
        {"last byte cut", [](std::string& bytes) { bytes.resize(bytes.size() - 1); }},
        {"last 4 bytes cut", [](std::string& bytes) { bytes.resize(bytes.size() - 4); }},
        {"last 100 bytes cut", [](std::string& bytes) { bytes.resize(bytes.size() - 100); }},
        {"a page and a half cut", [](std::string& bytes) { bytes.resize(bytes.size() - 6144); }},
        {"a leaf page zeroed",
         [](std::string& bytes) { std::fill(bytes.end() - 8192, bytes.end() - 4096, '\0'); }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        TempDir dir;
        const auto file = dir.path() / "prefs.sqlite";
        writeRealStore(file, kRows);
        std::string bytes = readBytes(file);
        // The damaged bytes stay in this variable, since the file moved aside is compared with
        // them and not with the sound store.
        damage.apply(bytes);
        writeBytes(file, bytes);

        test_support::CapturedLog log;
        size_t kept = 0;
        {
            const PreferenceStore store(file);
            kept = store.entries().size();
            expectWrittenValues(store);
        }
        const std::string said = log.takeText();
        // A page holds about 19 rows; no more than the damaged pages' may go.
        EXPECT_GE(kept, static_cast<size_t>(kRows - 40));
        // Even a single missing byte must cost at least one row, so a count of 306 would mean the
        // damage went unnoticed. The lower limit is 306 - 40 = 266, just over two pages of rows.
        EXPECT_LT(kept, static_cast<size_t>(kRows));
        EXPECT_THAT(said,
                    HasSubstr("with the " + std::to_string(kept) + " rows that still read back"));
        EXPECT_THAT(said, HasSubstr("lost"));
        const std::vector<std::string> moved = movedDatabases(dir.path());
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_TRUE(readBytes(dir.path() / moved[0]) == bytes) << "moved file differs";

        const PreferenceStore reopened(file);
        EXPECT_EQ(log.takeText(), "");
        // The salvaged rows must have been written to the fresh file, although the store above was
        // const and nothing was set on it.
        EXPECT_EQ(reopened.entries().size(), kept);
    }
}

TEST_F(CorruptStore, CompanionFilesMoveWithIt) {
    writeBytes(file_, randomBytes(4096));
    writeBytes(dir_.path() / "prefs.sqlite-wal", "old log");
    writeBytes(dir_.path() / "prefs.sqlite-shm", "old index");

    test_support::CapturedLog log;
    // The store is a temporary: it opens, takes the value, and is saved and closed at the end of
    // this statement, before the folder is listed.
    PreferenceStore(file_).setInt("fresh", 1);

    std::vector<std::string> moved = movedAsideNames(dir_.path());
    // A directory listing has no fixed order. Sorted, the main file comes first because its name
    // is the start of the other two, then "-shm", then "-wal".
    std::sort(moved.begin(), moved.end());
    ASSERT_EQ(moved.size(), 3u);
    const std::filesystem::path main = dir_.path() / moved[0];
    // The suffix must follow the whole new name, as SQLite finds a log by adding "-wal" to the
    // database's name. Otherwise the moved database would be parted from its log.
    EXPECT_TRUE(readBytes(main.string() + "-shm") == "old index");
    EXPECT_TRUE(readBytes(main.string() + "-wal") == "old log");
    EXPECT_EQ(PreferenceStore(file_).getInt("fresh"), 1);
}

TEST_F(CorruptStore, AnEmptyFileWithALeftoverLogIsMovedAsideNotCleared) {
    writeBytes(file_, "");
    // SQLite treats a database of zero length as new and drops a log beside it, so the store has
    // to notice the pair before SQLite opens the file.
    writeBytes(dir_.path() / "prefs.sqlite-wal", "a log SQLite would delete");

    test_support::CapturedLog log;
    PreferenceStore(file_).setInt("fresh", 1);
    EXPECT_THAT(log.takeText(), HasSubstr(file_.string()));

    std::vector<std::string> moved = movedAsideNames(dir_.path());
    std::sort(moved.begin(), moved.end());
    // Two names: the empty main file and its log. After sorting, the log is the second.
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_EQ(readBytes(dir_.path() / moved[1]), "a log SQLite would delete");
    EXPECT_EQ(PreferenceStore(file_).getInt("fresh"), 1);
}

// The counterpart of the test above: with no log beside it, an empty file holds nothing to lose,
// so nothing is moved and nothing is logged.
TEST_F(CorruptStore, AnEmptyFileIsAFreshStore) {
    writeBytes(file_, "");
    test_support::CapturedLog log;
    {
        PreferenceStore store(file_);
        EXPECT_TRUE(store.entries().empty());
        store.setString("s", "kept");
    }
    EXPECT_EQ(log.takeText(), "");
    EXPECT_TRUE(movedAsideNames(dir_.path()).empty());
    EXPECT_EQ(PreferenceStore(file_).getString("s"), "kept");
}

// A second program on one store would write its stale copy over the first one's changes.
TEST_F(CorruptStore, AStoreHeldByAnotherIsInUseAndLeftAlone) {
    {
        PreferenceStore store(file_);
        store.setInt("saved", 5);
    }
    // Both holders live in this test's own process, so the error must name this process id.
    const std::string byThisProcess = "in use by process " + std::to_string(getpid());
    // A shared_ptr<void> made from a typed one keeps that type's deleter, so both kinds of holder
    // are closed properly through the same pointer type.
    const std::vector<std::pair<const char*, std::function<std::shared_ptr<void>()>>> holders = {
        {"a store", [&] { return std::make_shared<PreferenceStore>(file_); }},
        {"another connection",
         [&] {
             auto locker = std::make_shared<RawDb>(file_);
             // Takes SQLite's write lock at once without changing any data. Closing the connection
             // ends the transaction and releases the lock.
             locker->exec("BEGIN IMMEDIATE");
             return locker;
         }},
    };
    for (const auto& [name, hold] : holders) {
        SCOPED_TRACE(name);
        // Read first: closing a file of its own drops this process's locks on it.
        const std::string before = readBytes(file_);
        // Must live through the attempt below. It is released at the end of each pass, which lets
        // the next holder, and the last check of the test, open the file.
        const std::shared_ptr<void> holder = hold();
        try {
            PreferenceStore second(file_);
            ADD_FAILURE() << "opened a store another holds";
        } catch (const PrefsInUseError& e) {
            EXPECT_THAT(e.what(), HasSubstr(file_.string()));
            EXPECT_THAT(e.what(), HasSubstr(byThisProcess));
        }
        // The file is read again only after the attempt is over, because this read too may drop
        // the locks this process has on it.
        EXPECT_TRUE(readBytes(dir_.path() / "prefs.sqlite") == before);
    }
    EXPECT_TRUE(movedAsideNames(dir_.path()).empty());
    EXPECT_EQ(PreferenceStore(file_).getInt("saved"), 5);
}

TEST(CorruptFileMover, TimestampIsCompactUtc) {
    using namespace std::chrono;
    // The 900 ms must be dropped and not rounded up: 07:05:03.9 gives "070503".
    const auto when = sys_days{2024y / March / 9} + 7h + 5min + 3s + 900ms;
    EXPECT_EQ(utcTimestamp(when), "20240309T070503Z");
}

TEST(CorruptFileMover, TakenNamesGetANumberAndNothingIsOverwritten) {
    using namespace std::chrono;
    TempDir dir;
    const auto file = dir.path() / "p.sqlite";
    // The time is passed in, so the name is known beforehand and a clash can be set up.
    const auto when = sys_days{2030y / January / 2} + 3h;
    const std::string base = "p.sqlite.corrupt-20300102T030000Z";
    writeBytes(dir.path() / base, "first");
    // Only the companion of number 1 exists, not the file itself. The plain name is taken by
    // "first" and number 1 by this log, so the search must go on to "-2"; stopping at "-1" would
    // pair the moved file with a foreign log.
    writeBytes(dir.path() / (base + "-1-wal"), "a companion takes the name too");

    writeBytes(file, "second");
    writeBytes(dir.path() / "p.sqlite-journal", "its journal");
    const MoveAsideResult moved = moveAsideCorruptFile(file, when);
    ASSERT_TRUE(moved.ok) << moved.error;
    EXPECT_EQ(moved.destination, dir.path() / (base + "-2"));
    EXPECT_EQ(readBytes(moved.destination), "second");
    EXPECT_EQ(readBytes(moved.destination.string() + "-journal"), "its journal");
    EXPECT_EQ(readBytes(dir.path() / base), "first");
    // The file and its journal must be gone from their old places: they are moved, not copied.
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "p.sqlite-journal"));
}

} // namespace
} // namespace tp
