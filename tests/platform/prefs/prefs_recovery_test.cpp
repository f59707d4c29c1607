#include "prefs_test_files.h"

#include <platform/prefs/corrupt_file_mover.h>
#include <platform/prefs/preference_store.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <functional>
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
        if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) {
            ADD_FAILURE() << "cannot open " << file;
        }
    }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;
    ~RawDb() { sqlite3_close(db_); }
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

void writeRealStore(const std::filesystem::path& file, int32_t keys) {
    PreferenceStore store(file);
    for (int32_t n = 0; n < keys; ++n) {
        store.setString("key" + std::to_string(n),
                        std::string(200, static_cast<char>('a' + n % 26)));
    }
}

void writeWithRawSql(const std::filesystem::path& file, const char* sql) {
    RawDb(file).exec(sql);
}

std::string randomBytes(size_t count) {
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

const std::vector<BadFile>& badFiles() {
    static const std::vector<BadFile> files{
        {"random bytes", [](const auto& file) { writeBytes(file, randomBytes(8192)); }},
        {"truncated real store",
         [](const auto& file) {
             writeRealStore(file, 400);
             const std::string bytes = readBytes(file);
             writeBytes(file, bytes.substr(0, bytes.size() / 2 + 123));
         }},
        {"zeroed page in a real store",
         [](const auto& file) {
             writeRealStore(file, 400);
             std::string bytes = readBytes(file);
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
             writeWithRawSql(file, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value);"
                                   "PRAGMA user_version = 1;");
         }},
        {"schema from a later version",
         [](const auto& file) {
             writeRealStore(file, 3);
             writeWithRawSql(file, "PRAGMA user_version = 2");
         }},
    };
    return files;
}

class CorruptStore : public ::testing::Test {
protected:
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
        const std::string original = readBytes(file);

        ::testing::internal::CaptureStderr();
        {
            PreferenceStore store(file);
            EXPECT_TRUE(store.entries().empty());
            store.setInt("fresh", 1);
            EXPECT_TRUE(store.flush());
        }
        const std::string said = ::testing::internal::GetCapturedStderr();

        const std::vector<std::string> moved = movedDatabases(dir.path());
        ASSERT_THAT(moved,
                    ElementsAre(MatchesRegex(R"(prefs\.sqlite\.corrupt-[0-9]{8}T[0-9]{6}Z)")));
        EXPECT_TRUE(readBytes(dir.path() / moved[0]) == original) << "moved file differs";
        EXPECT_THAT(said, HasSubstr(file.string()));
        EXPECT_THAT(said, HasSubstr(moved[0]));
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;

        ::testing::internal::CaptureStderr();
        const PreferenceStore reopened(file);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(reopened.getInt("fresh"), 1);
        EXPECT_EQ(reopened.entries().size(), 1u);
        EXPECT_EQ(movedDatabases(dir.path()).size(), 1u);
    }
}

// A row the store cannot read costs that key only: the rest of the store is read, the row is
// named, nothing is moved aside, and writing the key again replaces the row.
TEST(CorruptStoreRecovery, AnUnreadableRowIsSkippedAndNamed) {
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

        ::testing::internal::CaptureStderr();
        {
            PreferenceStore store(file);
            EXPECT_EQ(store.entries().size(), 3u);
            EXPECT_FALSE(store.hasKey("odd"));
            store.setInt("odd", 5);
        }
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_THAT(said, HasSubstr(file.string()));
        EXPECT_THAT(said, HasSubstr("\"odd\""));
        EXPECT_EQ(movedDatabases(dir.path()).size(), 0u);

        ::testing::internal::CaptureStderr();
        const PreferenceStore reopened(file);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(reopened.getInt("odd"), 5);
        EXPECT_EQ(reopened.entries().size(), 4u);
    }
}

TEST_F(CorruptStore, CompanionFilesMoveWithIt) {
    writeBytes(file_, randomBytes(4096));
    writeBytes(dir_.path() / "prefs.sqlite-wal", "old log");
    writeBytes(dir_.path() / "prefs.sqlite-shm", "old index");

    ::testing::internal::CaptureStderr();
    PreferenceStore(file_).setInt("fresh", 1);
    ::testing::internal::GetCapturedStderr();

    std::vector<std::string> moved = movedAsideNames(dir_.path());
    std::sort(moved.begin(), moved.end());
    ASSERT_EQ(moved.size(), 3u);
    const std::filesystem::path main = dir_.path() / moved[0];
    EXPECT_TRUE(readBytes(main.string() + "-shm") == "old index");
    EXPECT_TRUE(readBytes(main.string() + "-wal") == "old log");
    EXPECT_EQ(PreferenceStore(file_).getInt("fresh"), 1);
}

TEST_F(CorruptStore, AnEmptyFileWithALeftoverLogIsMovedAsideNotCleared) {
    writeBytes(file_, "");
    writeBytes(dir_.path() / "prefs.sqlite-wal", "a log SQLite would delete");

    ::testing::internal::CaptureStderr();
    PreferenceStore(file_).setInt("fresh", 1);
    EXPECT_THAT(::testing::internal::GetCapturedStderr(), HasSubstr(file_.string()));

    std::vector<std::string> moved = movedAsideNames(dir_.path());
    std::sort(moved.begin(), moved.end());
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_EQ(readBytes(dir_.path() / moved[1]), "a log SQLite would delete");
    EXPECT_EQ(PreferenceStore(file_).getInt("fresh"), 1);
}

TEST_F(CorruptStore, AnEmptyFileIsAFreshStore) {
    writeBytes(file_, "");
    ::testing::internal::CaptureStderr();
    {
        PreferenceStore store(file_);
        EXPECT_TRUE(store.entries().empty());
        store.setString("s", "kept");
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(movedAsideNames(dir_.path()).empty());
    EXPECT_EQ(PreferenceStore(file_).getString("s"), "kept");
}

TEST_F(CorruptStore, ALockedFileIsLeftAloneAndTheStoreWorksInMemory) {
    {
        PreferenceStore store(file_);
        store.setInt("saved", 5);
    }
    auto locker = std::make_unique<RawDb>(file_);
    locker->exec("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;");

    ::testing::internal::CaptureStderr();
    {
        PreferenceStore store(file_);
        store.setInt("unsaved", 6);
        EXPECT_EQ(store.getInt("unsaved"), 6);
        EXPECT_FALSE(store.flush());
        EXPECT_TRUE(store.hasPendingChanges());
    }
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(said, HasSubstr(file_.string()));
    EXPECT_THAT(said, HasSubstr("memory"));
    EXPECT_TRUE(movedAsideNames(dir_.path()).empty());

    locker.reset();
    const PreferenceStore reopened(file_);
    EXPECT_EQ(reopened.getInt("saved"), 5);
    EXPECT_FALSE(reopened.hasKey("unsaved"));
}

TEST_F(CorruptStore, AFlushBlockedByAnotherWriterFailsAndKeepsTheChanges) {
    PreferenceStore store(file_);
    store.setInt("a", 1);
    ASSERT_TRUE(store.flush());

    auto locker = std::make_unique<RawDb>(file_);
    locker->exec("BEGIN IMMEDIATE");
    store.setInt("a", 2);
    store.deleteAll();
    store.setInt("b", 3);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(store.flush());
    EXPECT_FALSE(store.flush());
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(said, HasSubstr(file_.string()));
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << "one line per run of failures";
    EXPECT_TRUE(store.hasPendingChanges());

    locker.reset();
    EXPECT_TRUE(store.flush());
    const PreferenceStore reopened(file_);
    EXPECT_FALSE(reopened.hasKey("a"));
    EXPECT_EQ(reopened.getInt("b"), 3);
    EXPECT_TRUE(movedAsideNames(dir_.path()).empty());
}

TEST(CorruptFileMover, TimestampIsCompactUtc) {
    using namespace std::chrono;
    const auto when = sys_days{2024y / March / 9} + 7h + 5min + 3s + 900ms;
    EXPECT_EQ(utcTimestamp(when), "20240309T070503Z");
}

TEST(CorruptFileMover, TakenNamesGetANumberAndNothingIsOverwritten) {
    using namespace std::chrono;
    TempDir dir;
    const auto file = dir.path() / "p.sqlite";
    const auto when = sys_days{2030y / January / 2} + 3h;
    const std::string base = "p.sqlite.corrupt-20300102T030000Z";
    writeBytes(dir.path() / base, "first");
    writeBytes(dir.path() / (base + "-1-wal"), "a companion takes the name too");

    writeBytes(file, "second");
    writeBytes(dir.path() / "p.sqlite-journal", "its journal");
    const MoveAsideResult moved = moveAsideCorruptFile(file, when);
    ASSERT_TRUE(moved.ok) << moved.error;
    EXPECT_EQ(moved.destination, dir.path() / (base + "-2"));
    EXPECT_EQ(readBytes(moved.destination), "second");
    EXPECT_EQ(readBytes(moved.destination.string() + "-journal"), "its journal");
    EXPECT_EQ(readBytes(dir.path() / base), "first");
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "p.sqlite-journal"));
}

} // namespace
} // namespace tp
