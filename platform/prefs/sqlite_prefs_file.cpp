#include <platform/prefs/sqlite_prefs_file.h>

#include <sqlite3.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <optional>

namespace tp {
namespace {

using Value = PreferenceStore::Value;
using Type = PreferenceStore::Type;
using OpenStatus = SqlitePrefsFile::OpenStatus;

constexpr int kSchemaVersion = 1;
// Long enough to ride out another process's commit, short enough not to stall a frame badly.
constexpr int kBusyTimeoutMs = 200;

// Fixed codes: files outlive the order of the enum.
constexpr int kIntCode = 0;
constexpr int kFloatCode = 1;
constexpr int kStringCode = 2;

int typeCode(Type type) {
    switch (type) {
    case Type::Int:
        return kIntCode;
    case Type::Float:
        return kFloatCode;
    case Type::String:
        return kStringCode;
    }
    return -1;
}

struct CloseDb {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct Finalize {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using DbHandle = std::unique_ptr<sqlite3, CloseDb>;
using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

struct Problem {
    OpenStatus status;
    std::string text;
};
using MaybeProblem = std::optional<Problem>;

// Only damage means the file may be moved aside; locks, permissions and I/O errors leave it be.
bool isDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

Problem sqliteProblem(sqlite3* db, int rc) {
    return {isDamage(rc) ? OpenStatus::Unreadable : OpenStatus::Unavailable, sqlite3_errmsg(db)};
}

Problem unreadable(std::string text) {
    return {OpenStatus::Unreadable, std::move(text)};
}

template <class OnRow>
MaybeProblem eachRow(sqlite3* db, const char* sql, OnRow onRow) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    const Statement statement(raw);
    if (rc != SQLITE_OK) {
        return sqliteProblem(db, rc);
    }
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        if (MaybeProblem problem = onRow(raw)) {
            return problem;
        }
    }
    if (rc != SQLITE_DONE) {
        return sqliteProblem(db, rc);
    }
    return std::nullopt;
}

MaybeProblem execute(sqlite3* db, const char* sql) {
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        return sqliteProblem(db, rc);
    }
    return std::nullopt;
}

std::string columnText(sqlite3_stmt* statement, int column) {
    const auto* text = sqlite3_column_text(statement, column);
    const int bytes = sqlite3_column_bytes(statement, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(bytes))
                : std::string();
}

std::optional<Value> decodeValue(sqlite3_stmt* row) {
    if (sqlite3_column_type(row, 1) != SQLITE_INTEGER) {
        return std::nullopt;
    }
    const int valueType = sqlite3_column_type(row, 2);
    Value value;
    switch (sqlite3_column_int64(row, 1)) {
    case kIntCode: {
        const sqlite3_int64 stored = sqlite3_column_int64(row, 2);
        if (valueType != SQLITE_INTEGER || stored < std::numeric_limits<int32_t>::min() ||
            stored > std::numeric_limits<int32_t>::max()) {
            return std::nullopt;
        }
        value.type = Type::Int;
        value.i = static_cast<int32_t>(stored);
        return value;
    }
    case kFloatCode: {
        value.type = Type::Float;
        if (valueType == SQLITE_NULL) { // SQLite keeps NaN as NULL
            value.f = std::numeric_limits<float>::quiet_NaN();
            return value;
        }
        const double stored = sqlite3_column_double(row, 2);
        if (valueType != SQLITE_FLOAT || (std::isfinite(stored) && std::fabs(stored) > FLT_MAX)) {
            return std::nullopt;
        }
        value.f = static_cast<float>(stored);
        return value;
    }
    case kStringCode:
        if (valueType != SQLITE_TEXT) {
            return std::nullopt;
        }
        value.type = Type::String;
        value.s = columnText(row, 2);
        return value;
    default:
        return std::nullopt;
    }
}

MaybeProblem checkPrefsColumns(sqlite3* db) {
    struct Column {
        std::string name;
        int primaryKey;
        bool operator==(const Column&) const = default;
    };
    const std::vector<Column> wanted{{"key", 1}, {"type", 0}, {"value", 0}};
    std::vector<Column> found;
    MaybeProblem problem = eachRow(db, "PRAGMA table_info(prefs)", [&](sqlite3_stmt* row) {
        found.push_back({columnText(row, 1), sqlite3_column_int(row, 5)});
        return MaybeProblem();
    });
    if (problem) {
        return problem;
    }
    if (found != wanted) {
        return unreadable("the prefs table has other columns");
    }
    return std::nullopt;
}

// Reads the file without writing to it. Sets fresh for a file with no schema yet.
MaybeProblem inspectSnapshot(sqlite3* db, bool& fresh, std::vector<std::string>& skipped,
                             std::vector<SqlitePrefsFile::Entry>& entries) {
    int version = 0;
    MaybeProblem problem = eachRow(db, "PRAGMA user_version", [&](sqlite3_stmt* row) {
        version = sqlite3_column_int(row, 0);
        return MaybeProblem();
    });
    if (problem) {
        return problem;
    }
    std::string check;
    problem = eachRow(db, "PRAGMA quick_check(1)", [&](sqlite3_stmt* row) {
        check = columnText(row, 0);
        return MaybeProblem();
    });
    if (problem) {
        return problem;
    }
    if (check != "ok") {
        return unreadable("integrity check: " + check);
    }
    std::vector<std::string> tables;
    problem = eachRow(db,
                      "SELECT name FROM sqlite_master WHERE type = 'table' "
                      "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name",
                      [&](sqlite3_stmt* row) {
                          tables.push_back(columnText(row, 0));
                          return MaybeProblem();
                      });
    if (problem) {
        return problem;
    }
    if (version == 0 && tables.empty()) {
        fresh = true;
        return std::nullopt;
    }
    if (version != kSchemaVersion) {
        return unreadable("schema version " + std::to_string(version));
    }
    if (tables != std::vector<std::string>{"prefs"}) {
        return unreadable("unexpected tables");
    }
    if ((problem = checkPrefsColumns(db))) {
        return problem;
    }
    // One bad row costs that key, not the whole store: the rest is read, the row stays in the
    // file until the key is written again.
    return eachRow(db, "SELECT key, type, value FROM prefs", [&](sqlite3_stmt* row) {
        std::optional<Value> value = decodeValue(row);
        if (sqlite3_column_type(row, 0) != SQLITE_TEXT) {
            skipped.emplace_back("a row whose key is not text");
        } else if (!value) {
            skipped.push_back("\"" + columnText(row, 0) + "\" (its value does not match its type)");
        } else {
            entries.emplace_back(columnText(row, 0), std::move(*value));
        }
        return MaybeProblem();
    });
}

// One read transaction, so another process creating the schema meanwhile cannot make the
// file look half made.
MaybeProblem inspect(sqlite3* db, bool& fresh, std::vector<std::string>& skipped,
                     std::vector<SqlitePrefsFile::Entry>& entries) {
    if (MaybeProblem problem = execute(db, "BEGIN")) {
        return problem;
    }
    MaybeProblem problem = inspectSnapshot(db, fresh, skipped, entries);
    if (!sqlite3_get_autocommit(db)) {
        execute(db, "ROLLBACK");
    }
    return problem;
}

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

uintmax_t sizeOrZero(const std::filesystem::path& file) {
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(file, error);
    return error ? 0 : size;
}

// Checks SQLite must not see: opening a file with a -wal beside it runs the log, and an empty
// database file makes it delete the log.
MaybeProblem checkBeforeOpening(const std::filesystem::path& path) {
    std::filesystem::path log = path;
    log += "-wal";
    const uintmax_t size = sizeOrZero(path);
    if (size == 0) {
        if (sizeOrZero(log) > 0) {
            return unreadable("an empty database with a log beside it");
        }
        return std::nullopt;
    }
    static constexpr char kMagic[] = "SQLite format 3"; // with its terminating zero: 16 bytes
    char header[sizeof kMagic] = {};
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt; // unreadable for permissions: let SQLite say so
    }
    in.read(header, sizeof header);
    if (in.gcount() != sizeof header || std::memcmp(header, kMagic, sizeof header) != 0) {
        return unreadable("not an SQLite database");
    }
    return std::nullopt;
}

SqlitePrefsFile::OpenResult failed(Problem problem) {
    SqlitePrefsFile::OpenResult result;
    result.status = problem.status;
    result.problem = std::move(problem.text);
    return result;
}

} // namespace

SqlitePrefsFile::OpenResult SqlitePrefsFile::open(const std::filesystem::path& path) {
    std::error_code error;
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), error);
        if (error) {
            return failed(
                {OpenStatus::Unavailable, "cannot create its folder: " + error.message()});
        }
    }
    if (MaybeProblem problem = checkBeforeOpening(path)) {
        return failed(std::move(*problem));
    }
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    DbHandle db(raw);
    if (rc != SQLITE_OK) {
        return failed(raw ? sqliteProblem(raw, rc)
                          : Problem{OpenStatus::Unavailable, sqlite3_errstr(rc)});
    }
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    // Closing must not checkpoint a WAL into a file that turns out to be damaged: it is moved
    // aside byte for byte.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    bool fresh = false;
    OpenResult result;
    if (MaybeProblem problem = inspect(raw, fresh, result.skipped, result.entries)) {
        return failed(std::move(*problem));
    }
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    std::string mode;
    MaybeProblem problem = eachRow(raw, "PRAGMA journal_mode = WAL", [&](sqlite3_stmt* row) {
        mode = columnText(row, 0);
        return MaybeProblem();
    });
    if (!problem && mode != "wal") {
        problem = Problem{OpenStatus::Unavailable, "cannot use write-ahead logging"};
    }
    if (!problem) {
        problem = execute(raw, "PRAGMA synchronous = NORMAL");
    }
    if (!problem && fresh) {
        problem = createSchema(raw);
    }
    if (problem) {
        return failed(std::move(*problem));
    }
    std::unique_ptr<SqlitePrefsFile> file(new SqlitePrefsFile(db.release()));
    if (!file->prepareWrites()) {
        return failed({OpenStatus::Unavailable, file->lastError_});
    }
    result.status = OpenStatus::Opened;
    result.file = std::move(file);
    return result;
}

SqlitePrefsFile::SqlitePrefsFile(sqlite3* db) : db_(db) {}

SqlitePrefsFile::~SqlitePrefsFile() {
    for (sqlite3_stmt* statement : {begin_, commit_, rollback_, clear_, upsert_, remove_}) {
        sqlite3_finalize(statement);
    }
    sqlite3_close_v2(db_);
}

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
            lastError_ = sqlite3_errmsg(db_);
            return false;
        }
    }
    return true;
}

bool SqlitePrefsFile::run(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    const bool ok = rc == SQLITE_DONE || rc == SQLITE_ROW;
    if (!ok) {
        lastError_ = sqlite3_errmsg(db_);
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return ok;
}

namespace {
// The bound text outlives the statement's step; SQLite need not copy it.
const sqlite3_destructor_type kKeepText = nullptr;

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
        if (std::isnan(value.f)) {
            sqlite3_bind_null(upsert_, 3);
        } else {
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
    bool ok = run(begin_);
    if (ok && clearFirst) {
        ok = run(clear_);
    }
    for (size_t n = 0; ok && n < changes.size(); ++n) {
        ok = changes[n].value ? upsert(changes[n].key, *changes[n].value) : remove(changes[n].key);
    }
    if (ok) {
        ok = run(commit_);
    }
    if (ok) {
        return {true, {}};
    }
    WriteResult result{false, lastError_};
    if (!sqlite3_get_autocommit(db_)) {
        run(rollback_);
    }
    return result;
}

} // namespace tp
