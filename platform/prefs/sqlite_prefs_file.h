// The on-disk side of the preference store: its SQLite file and how opening it went.
#pragma once

#include <platform/prefs/preference_store.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace tp {

// The on-disk side of the preference store: one SQLite file in WAL mode holding
// prefs(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value), schema version 1 in user_version.
// The connection holds the file exclusively while it is open: a second program cannot write
// over it from a stale copy, and no shared-memory index is needed, so a full disk does not stop
// a store from being read.
class SqlitePrefsFile {
public:
    using Entry = std::pair<std::string, PreferenceStore::Value>;

    enum class OpenStatus {
        Opened,
        Unreadable,  // not a database, damaged, or not our schema: safe to move aside
        Unavailable, // unwritable, a full disk, no such folder: leave it alone, try again later
        InUse,       // another connection holds it
    };
    // What could still be read from a damaged store of our schema.
    struct Salvage {
        std::vector<Entry> rows;
        int32_t unreadableRows = 0; // rows whose key or value did not read back
        bool partLost = false;      // the damage hid rows that could not be counted
    };
    struct OpenResult {
        OpenStatus status = OpenStatus::Unavailable;
        std::unique_ptr<SqlitePrefsFile> file; // set when Opened
        std::vector<Entry> entries;            // what the file holds, when Opened
        std::vector<std::string> skipped;      // rows that could not be read, described
        std::string problem;                   // why, when not Opened
        std::optional<Salvage> salvage;        // when Unreadable through damage
    };
    // Never writes into a file it reports as Unreadable, so it can be moved aside intact
    // (reading one in WAL mode may leave an empty -wal beside it). lockWait is how long to wait
    // for another connection to let go before reporting InUse.
    static OpenResult open(const std::filesystem::path& path,
                           std::chrono::milliseconds lockWait = std::chrono::milliseconds(200));

    struct Change {
        std::string_view key;
        const PreferenceStore::Value* value; // null deletes the key
    };
    struct WriteResult {
        bool ok = false;
        std::string error;
    };
    // All or nothing: an optional clear of every key, then the changes, in one transaction.
    WriteResult write(bool clearFirst, const std::vector<Change>& changes);

    SqlitePrefsFile(const SqlitePrefsFile&) = delete;
    SqlitePrefsFile& operator=(const SqlitePrefsFile&) = delete;
    ~SqlitePrefsFile();

private:
    explicit SqlitePrefsFile(sqlite3* db); // takes ownership
    bool prepareWrites();
    bool run(sqlite3_stmt* statement);
    bool upsert(std::string_view key, const PreferenceStore::Value& value);
    bool remove(std::string_view key);

    sqlite3* db_;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* clear_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    std::string lastError_;
};

} // namespace tp
