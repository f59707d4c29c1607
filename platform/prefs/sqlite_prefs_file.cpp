// The store's SQLite file: opened exclusively, read without writing, written in one transaction.
#include <platform/prefs/database_file_checks.h>
#include <platform/prefs/lock_holder.h>
#include <platform/prefs/sqlite_prefs_file.h>
#include <platform/prefs/sqlite_reading.h>
#include <platform/prefs/store_salvage.h>

#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <optional>

namespace tp {

using namespace prefs_sqlite;

namespace {

// What inspectSnapshot() gathers on the way. open() passes entries and skipped on when all goes
// well, and salvage when the file is damaged.
struct Reading {
    bool fresh = false; // no schema yet
    std::vector<std::string> skipped;
    std::vector<SqlitePrefsFile::Entry> entries;
    std::optional<SqlitePrefsFile::Salvage> salvage;
};

// Reads the file without writing to it.
MaybeProblem inspectSnapshot(sqlite3* db, Reading& reading) {
    int version = 0;
    std::vector<std::string> tables;
    if (MaybeProblem problem = readVersionAndTables(db, version, tables)) {
        return problem;
    }
    std::string check;
    // The argument 1 stops the check at its first finding. A sound file gives the single row "ok",
    // and any other text is used as the problem.
    MaybeProblem problem = eachRow(db, "PRAGMA quick_check(1)", [&](sqlite3_stmt* row) {
        check = columnText(row, 0);
        return MaybeProblem();
    });
    if (problem) {
        return problem;
    }
    // An empty database counts as new only if it also passes the check.
    if (version == 0 && tables.empty() && check == "ok") {
        reading.fresh = true;
        return std::nullopt;
    }
    // The schema is judged before the check's result is used, so rows are salvaged just from a
    // file that has our table.
    if ((problem = checkOurSchema(db, version, tables))) {
        return problem;
    }
    if (check != "ok") {
        reading.salvage = salvageRows(db);
        return unreadable("integrity check: " + check);
    }
    // One bad row costs that key, not the whole store: the rest is read, the row stays in the
    // file until the key is written again.
    problem = eachRow(db, kAllRows, [&](sqlite3_stmt* row) {
        std::optional<Value> value = decodeValue(row);
        // A column declared TEXT in SQLite can still hold a blob, so the key's own type has to be
        // looked at.
        if (sqlite3_column_type(row, 0) != SQLITE_TEXT) {
            reading.skipped.emplace_back("a row whose key is not text");
        } else if (!value) {
            reading.skipped.push_back("\"" + columnText(row, 0) +
                                      "\" (its value does not match its type)");
        } else {
            reading.entries.emplace_back(columnText(row, 0), std::move(*value));
        }
        return MaybeProblem();
    });
    // Damage the quick check did not notice can still stop the scan halfway. The rows read so far
    // are dropped, so that a partial list cannot pass for the whole store, and the salvage starts
    // over.
    if (problem && problem->status == OpenStatus::Unreadable) {
        reading.entries.clear();
        reading.skipped.clear();
        reading.salvage = salvageRows(db);
    }
    return problem;
}

// One read transaction, so another process creating the schema meanwhile cannot make the
// file look half made.
MaybeProblem inspect(sqlite3* db, Reading& reading) {
    if (MaybeProblem problem = execute(db, "BEGIN")) {
        return problem;
    }
    MaybeProblem problem = inspectSnapshot(db, reading);
    // SQLite ends the transaction by itself after some errors, and a ROLLBACK would then fail. Its
    // result is ignored because nothing was written and the problem found above matters more.
    if (!sqlite3_get_autocommit(db)) {
        execute(db, "ROLLBACK");
    }
    return problem;
}

// The table and its version number are committed together, so no reader sees one without the
// other. The value column has no declared type, so SQLite keeps integers, reals and text as they
// are bound.
MaybeProblem createSchema(sqlite3* db) {
    // IF NOT EXISTS: another process may have created it since inspect() looked.
    MaybeProblem problem = execute(db, "BEGIN IMMEDIATE;"
                                       "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY "
                                       "NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
                                       "PRAGMA user_version = 1;"
                                       "COMMIT;");
    if (problem && !sqlite3_get_autocommit(db)) {
        execute(db, "ROLLBACK");
    }
    return problem;
}

SqlitePrefsFile::OpenResult failed(Problem problem) {
    SqlitePrefsFile::OpenResult result;
    result.status = problem.status;
    result.problem = std::move(problem.text);
    return result;
}

// Callers close their own connection first, so its locks are gone when the lock table is read.
SqlitePrefsFile::OpenResult inUse(const std::filesystem::path& path) {
    const std::optional<int32_t> holder = processLockingFile(path);
    return failed({OpenStatus::InUse, holder ? "in use by process " + std::to_string(*holder)
                                             : "in use by another program"});
}

} // namespace

SqlitePrefsFile::OpenResult SqlitePrefsFile::open(const std::filesystem::path& path,
                                                  std::chrono::milliseconds lockWait) {
    std::error_code error;
    // A bare file name such as "prefs.db" has no folder to create.
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), error);
        if (error) {
            return failed(
                {OpenStatus::Unavailable, "cannot create its folder: " + error.message()});
        }
    }
    if (std::optional<std::string> problem = checkBeforeOpening(path)) {
        return failed(unreadable(std::move(*problem)));
    }
    if (const std::optional<FileHeader> header = readHeader(path)) {
        // A file shorter than its header calls for is caught before SQLite opens it, and its rows
        // are salvaged from the path, not through a connection.
        if (std::optional<std::string> cut = cutShort(path, *header)) {
            OpenResult result = failed(unreadable(std::move(*cut)));
            result.salvage = salvageCutFile(path, *header);
            return result;
        }
    }
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Wrapped before rc is looked at, because SQLite usually hands out a connection even when
    // opening fails, and that one must be closed too. It is null when there was no memory for it.
    DbHandle db(raw);
    if (rc != SQLITE_OK) {
        return failed(raw ? sqliteProblem(raw, rc)
                          : Problem{OpenStatus::Unavailable, sqlite3_errstr(rc)});
    }
    // With a wait of 0 SQLite reports a busy file at once instead of retrying.
    sqlite3_busy_timeout(raw, static_cast<int>(lockWait.count()));
    // Closing must not checkpoint a WAL into a file that turns out to be damaged: it is moved
    // aside byte for byte.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Set before the first read, so the log's index lives in this process's memory.
    if (MaybeProblem problem = execute(raw, "PRAGMA locking_mode = EXCLUSIVE")) {
        return failed(std::move(*problem));
    }

    Reading reading;
    if (MaybeProblem problem = inspect(raw, reading)) {
        if (problem->status == OpenStatus::InUse) {
            db.reset();
            return inUse(path);
        }
        OpenResult result = failed(std::move(*problem));
        result.salvage = std::move(reading.salvage);
        return result;
    }
    // The file has proved readable, so closing may again fold the log into it.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    std::string mode;
    MaybeProblem problem = eachRow(raw, "PRAGMA journal_mode = WAL", [&](sqlite3_stmt* row) {
        mode = columnText(row, 0);
        return MaybeProblem();
    });
    // When SQLite cannot switch modes it may answer with the old mode and no error, so the answer
    // itself has to be compared.
    if (!problem && mode != "wal") {
        problem = Problem{OpenStatus::Unavailable, "cannot use write-ahead logging"};
    }
    if (!problem) {
        // In WAL mode this syncs at checkpoints and not at every commit: a power cut may cost the
        // latest saves but does not corrupt the file.
        problem = execute(raw, "PRAGMA synchronous = NORMAL");
    }
    if (!problem && reading.fresh) {
        problem = createSchema(raw);
    }
    if (problem) {
        if (problem->status == OpenStatus::InUse) {
            db.reset();
            return inUse(path);
        }
        return failed(std::move(*problem));
    }
    // From here the object owns the connection, and each return below closes it through the
    // destructor.
    std::unique_ptr<SqlitePrefsFile> file(new SqlitePrefsFile(db.release()));
    if (!file->prepareWrites()) {
        return failed({OpenStatus::Unavailable, file->lastError_});
    }
    OpenResult result;
    result.status = OpenStatus::Opened;
    result.file = std::move(file);
    result.entries = std::move(reading.entries);
    result.skipped = std::move(reading.skipped);
    return result;
}

SqlitePrefsFile::SqlitePrefsFile(sqlite3* db) : db_(db) {}

SqlitePrefsFile::~SqlitePrefsFile() {
    // Finalizing a null statement does nothing, so this also works after prepareWrites() stopped
    // halfway. Statements go before the connection, since sqlite3_close_v2 puts off the real
    // close, and the release of the locks, while any are left.
    for (sqlite3_stmt* statement : {begin_, commit_, rollback_, clear_, upsert_, remove_}) {
        sqlite3_finalize(statement);
    }
    sqlite3_close_v2(db_);
}

// Needs the prefs table to exist, because SQLite checks table names when it compiles a statement;
// open() therefore creates the schema first.
bool SqlitePrefsFile::prepareWrites() {
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
        {&clear_, "DELETE FROM prefs"},
        {&upsert_, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)"},
        {&remove_, "DELETE FROM prefs WHERE key = ?1"},
    };
    for (const auto& [statement, sql] : statements) {
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) !=
            SQLITE_OK) {
            lastError_ = describeFailure(db_, sqlite3_errcode(db_));
            return false;
        }
    }
    return true;
}

bool SqlitePrefsFile::run(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    const bool ok = rc == SQLITE_DONE || rc == SQLITE_ROW;
    if (!ok) {
        lastError_ = describeFailure(db_, rc);
    }
    // Without the reset the statement could not be bound and run again. Clearing the bindings
    // drops the pointers to texts that SQLite did not copy and that may be gone after this call.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return ok;
}

namespace {
// The bound text outlives the statement's step; SQLite need not copy it.
const sqlite3_destructor_type kKeepText = nullptr;

// The size is passed along, so a text with a zero byte inside is bound whole.
void bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // A null pointer would bind SQL NULL, not an empty string.
    sqlite3_bind_text64(statement, index, text.data() ? text.data() : "", text.size(), kKeepText,
                        SQLITE_UTF8);
}
} // namespace

bool SqlitePrefsFile::upsert(std::string_view key, const Value& value) {
    bindText(upsert_, 1, key);
    sqlite3_bind_int(upsert_, 2, typeCode(value.type));
    switch (value.type) {
    case Type::Int:
        sqlite3_bind_int(upsert_, 3, value.i);
        break;
    case Type::Float:
        // SQLite has no NaN and stores NULL for it; the type column still says the row is a float.
        if (std::isnan(value.f)) {
            sqlite3_bind_null(upsert_, 3);
        } else {
            // Every float fits a double exactly, so narrowing the stored number gives back the
            // same float: 0.1f is stored as about 0.10000000149 and returns as 0.1f.
            sqlite3_bind_double(upsert_, 3, static_cast<double>(value.f));
        }
        break;
    case Type::String:
        bindText(upsert_, 3, value.s);
        break;
    }
    return run(upsert_);
}

bool SqlitePrefsFile::remove(std::string_view key) {
    bindText(remove_, 1, key);
    return run(remove_);
}

SqlitePrefsFile::WriteResult SqlitePrefsFile::write(bool clearFirst,
                                                    const std::vector<Change>& changes) {
    // BEGIN IMMEDIATE asks for the write lock at the start, so a file that cannot be written tends
    // to fail here, before any row is touched.
    bool ok = run(begin_);
    if (ok && clearFirst) {
        ok = run(clear_);
    }
    for (size_t n = 0; ok && n < changes.size(); ++n) {
        // Deleting a key that has no row succeeds, so a key set and deleted between two flushes is
        // no error.
        ok = changes[n].value ? upsert(changes[n].key, *changes[n].value) : remove(changes[n].key);
    }
    if (ok) {
        ok = run(commit_);
    }
    if (ok) {
        return {true, {}};
    }
    // The error is copied before the rollback, whose own failure would overwrite lastError_.
    WriteResult result{false, lastError_};
    // After a full disk or an I/O error SQLite may have rolled back already. Otherwise the
    // transaction must be ended here, or the BEGIN of the next write would fail.
    if (!sqlite3_get_autocommit(db_)) {
        run(rollback_);
    }
    return result;
}

} // namespace tp
