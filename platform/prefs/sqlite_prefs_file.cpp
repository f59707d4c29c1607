#include <platform/prefs/lock_holder.h>
#include <platform/prefs/sqlite_prefs_file.h>

#include <sqlite3.h>

#include <array>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <set>

namespace tp {
namespace {

using Value = PreferenceStore::Value;
using Type = PreferenceStore::Type;
using OpenStatus = SqlitePrefsFile::OpenStatus;

constexpr int kSchemaVersion = 1;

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

bool isFullDisk(sqlite3* db, int rc) {
    const int primary = rc & 0xff;
    if (primary == SQLITE_FULL) {
        return true;
    }
    // SQLite reports some writes that ran out of space only as I/O errors.
    const bool fromTheSystem = primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN;
    const int error = sqlite3_system_errno(db);
    return fromTheSystem && (error == ENOSPC || error == EDQUOT);
}

std::string describeFailure(sqlite3* db, int rc) {
    return isFullDisk(db, rc) ? "the disk is full" : sqlite3_errmsg(db);
}

OpenStatus statusOf(int rc) {
    if (isDamage(rc)) {
        return OpenStatus::Unreadable;
    }
    return (rc & 0xff) == SQLITE_BUSY ? OpenStatus::InUse : OpenStatus::Unavailable;
}

Problem sqliteProblem(sqlite3* db, int rc) {
    return {statusOf(rc), describeFailure(db, rc)};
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

// Bitwise for floats: a NaN read twice is the same row.
bool sameStoredValue(const Value& a, const Value& b) {
    return a.type == b.type && a.i == b.i && std::memcmp(&a.f, &b.f, sizeof a.f) == 0 && a.s == b.s;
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

MaybeProblem readVersionAndTables(sqlite3* db, int& version, std::vector<std::string>& tables) {
    MaybeProblem problem = eachRow(db, "PRAGMA user_version", [&](sqlite3_stmt* row) {
        version = sqlite3_column_int(row, 0);
        return MaybeProblem();
    });
    if (problem) {
        return problem;
    }
    return eachRow(db,
                   "SELECT name FROM sqlite_master WHERE type = 'table' "
                   "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name",
                   [&](sqlite3_stmt* row) {
                       tables.push_back(columnText(row, 0));
                       return MaybeProblem();
                   });
}

// Only a file of our own schema is read for rows; anything else is moved aside untouched.
MaybeProblem checkOurSchema(sqlite3* db, int version, const std::vector<std::string>& tables) {
    if (version != kSchemaVersion) {
        return unreadable("schema version " + std::to_string(version));
    }
    if (tables != std::vector<std::string>{"prefs"}) {
        return unreadable("unexpected tables");
    }
    return checkPrefsColumns(db);
}

constexpr const char* kAllRows = "SELECT key, type, value FROM prefs ORDER BY key";
constexpr const char* kAllRowsBackwards = "SELECT key, type, value FROM prefs ORDER BY key DESC";

// What one pass over a damaged table read: rows by key, and the bad rows by their key's bytes
// (the first byte tells text keys from others).
struct RowsRead {
    std::map<std::string, Value> kept;
    std::set<std::string> unreadable;
    bool whole = false;
};

// A scan stops at the first damaged page, so one from each end reaches what lies on either
// side of it.
RowsRead readWhatRemains(sqlite3* db) {
    RowsRead read;
    for (const char* sql : {kAllRows, kAllRowsBackwards}) {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
            sqlite3_finalize(raw);
            continue;
        }
        const Statement statement(raw);
        int rc = SQLITE_OK;
        while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
            const bool textKey = sqlite3_column_type(raw, 0) == SQLITE_TEXT;
            const std::string key = columnText(raw, 0);
            std::optional<Value> value = decodeValue(raw);
            if (textKey && value) {
                read.kept.emplace(key, std::move(*value));
            } else {
                read.unreadable.insert((textKey ? "t" : "o") + key);
            }
        }
        if (rc == SQLITE_DONE) {
            read.whole = true;
            break;
        }
    }
    return read;
}

SqlitePrefsFile::Salvage salvageOf(RowsRead read) {
    SqlitePrefsFile::Salvage salvage;
    for (auto& [key, value] : read.kept) {
        salvage.rows.emplace_back(key, std::move(value));
    }
    salvage.unreadableRows = static_cast<int32_t>(read.unreadable.size());
    salvage.partLost = !read.whole;
    return salvage;
}

SqlitePrefsFile::Salvage salvageRows(sqlite3* db) {
    return salvageOf(readWhatRemains(db));
}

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
    MaybeProblem problem = eachRow(db, "PRAGMA quick_check(1)", [&](sqlite3_stmt* row) {
        check = columnText(row, 0);
        return MaybeProblem();
    });
    if (problem) {
        return problem;
    }
    if (version == 0 && tables.empty() && check == "ok") {
        reading.fresh = true;
        return std::nullopt;
    }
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

std::filesystem::path logOf(const std::filesystem::path& path) {
    std::filesystem::path log = path;
    log += "-wal";
    return log;
}

// These checks read the file with streams of their own. That is safe only while this process
// holds no lock on it: closing any descriptor of a file drops all of a process's locks on it.

// Checks SQLite must not see: opening a file with a -wal beside it runs the log, and an empty
// database file makes it delete the log.
MaybeProblem checkBeforeOpening(const std::filesystem::path& path) {
    const uintmax_t size = sizeOrZero(path);
    if (size == 0) {
        if (sizeOrZero(logOf(path)) > 0) {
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

// The parts of the 100-byte database header that say how long the file should be.
struct FileHeader {
    uint32_t pageSize = 0;
    uint32_t pageCount = 0; // 0 when the header does not vouch for it
};

uint32_t bigEndian(const unsigned char* bytes, int32_t count) {
    uint32_t value = 0;
    for (int32_t n = 0; n < count; ++n) {
        value = value << 8 | bytes[n];
    }
    return value;
}

std::optional<FileHeader> readHeader(const std::filesystem::path& path) {
    std::array<unsigned char, 100> bytes{};
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(bytes.data()), bytes.size());
    if (in.gcount() != static_cast<std::streamsize>(bytes.size())) {
        return std::nullopt;
    }
    FileHeader header;
    const uint32_t size = bigEndian(&bytes[16], 2);
    header.pageSize = size == 1 ? 65536 : size;
    if (header.pageSize < 512 || (header.pageSize & (header.pageSize - 1)) != 0) {
        return std::nullopt;
    }
    // The count holds only while the change counter matches the version it is valid for.
    if (bigEndian(&bytes[24], 4) == bigEndian(&bytes[92], 4)) {
        header.pageCount = bigEndian(&bytes[28], 4);
    }
    return header;
}

// SQLite reads the missing end of a cut file as zeros, which can pass every check it makes.
// With a log beside it the file may lawfully lag the header until the log is written back.
std::optional<std::string> cutShort(const std::filesystem::path& path, const FileHeader& header) {
    if (header.pageCount == 0 || sizeOrZero(logOf(path)) > 0) {
        return std::nullopt;
    }
    const uintmax_t expected = uintmax_t{header.pageCount} * header.pageSize;
    const uintmax_t size = sizeOrZero(path);
    if (size >= expected) {
        return std::nullopt;
    }
    return "it is " + std::to_string(expected - size) + " bytes shorter than its header says";
}

// A cut store far larger than any store of settings is not worth holding in memory to salvage.
constexpr uintmax_t kMaxSalvagedBytes = uintmax_t{256} << 20;

// The rows of a cut file read with its missing end filled with one byte value, in memory.
std::optional<RowsRead> readCutImage(const std::string& bytes, uintmax_t fullSize,
                                     unsigned char fill) {
    auto* image = static_cast<unsigned char*>(sqlite3_malloc64(fullSize));
    if (!image) {
        return std::nullopt;
    }
    std::memcpy(image, bytes.data(), bytes.size());
    std::memset(image + bytes.size(), fill, fullSize - bytes.size());
    image[18] = image[19] = 1; // a plain file: an image in memory has no log
    sqlite3* raw = nullptr;
    sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE, nullptr);
    const DbHandle db(raw);
    const auto size = static_cast<sqlite3_int64>(fullSize);
    if (sqlite3_deserialize(raw, "main", image, size, size,
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) !=
        SQLITE_OK) {
        return std::nullopt; // the image was freed
    }
    int version = 0;
    std::vector<std::string> tables;
    if (readVersionAndTables(raw, version, tables) || checkOurSchema(raw, version, tables)) {
        return std::nullopt;
    }
    return readWhatRemains(raw);
}

// SQLite would read the missing end as zeros, and a row there would come back changed. Read
// with two different fills, a row that reads the same both times lies wholly in what remains.
std::optional<SqlitePrefsFile::Salvage> salvageCutFile(const std::filesystem::path& path,
                                                       const FileHeader& header) {
    const uintmax_t fullSize = uintmax_t{header.pageCount} * header.pageSize;
    if (fullSize > kMaxSalvagedBytes) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 100 || bytes.size() >= fullSize) {
        return std::nullopt;
    }
    std::optional<RowsRead> zeros = readCutImage(bytes, fullSize, 0x00);
    std::optional<RowsRead> ones = readCutImage(bytes, fullSize, 0xff);
    if (!zeros || !ones) {
        return std::nullopt;
    }
    RowsRead same;
    same.whole = zeros->whole && ones->whole;
    same.unreadable = zeros->unreadable;
    same.unreadable.insert(ones->unreadable.begin(), ones->unreadable.end());
    for (auto& [key, value] : zeros->kept) {
        const auto other = ones->kept.find(key);
        if (other != ones->kept.end() && sameStoredValue(other->second, value)) {
            same.kept.emplace(key, std::move(value));
        } else {
            same.unreadable.insert("t" + key);
        }
    }
    for (const auto& [key, value] : ones->kept) {
        if (!same.kept.contains(key)) {
            same.unreadable.insert("t" + key);
        }
    }
    return salvageOf(std::move(same));
}

SqlitePrefsFile::OpenResult failed(Problem problem) {
    SqlitePrefsFile::OpenResult result;
    result.status = problem.status;
    result.problem = std::move(problem.text);
    return result;
}

SqlitePrefsFile::OpenResult inUse(const std::filesystem::path& path) {
    const std::optional<int32_t> holder = processLockingFile(path);
    return failed({OpenStatus::InUse, holder ? "in use by process " + std::to_string(*holder)
                                             : "in use by another program"});
}

} // namespace

SqlitePrefsFile::OpenResult SqlitePrefsFile::open(const std::filesystem::path& path,
                                                  std::chrono::milliseconds lockWait) {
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
    if (const std::optional<FileHeader> header = readHeader(path)) {
        if (std::optional<std::string> cut = cutShort(path, *header)) {
            OpenResult result = failed(unreadable(std::move(*cut)));
            result.salvage = salvageCutFile(path, *header);
            return result;
        }
    }
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    DbHandle db(raw);
    if (rc != SQLITE_OK) {
        return failed(raw ? sqliteProblem(raw, rc)
                          : Problem{OpenStatus::Unavailable, sqlite3_errstr(rc)});
    }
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
