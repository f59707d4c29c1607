// The preference store's reading of SQLite connections.
#include <platform/prefs/sqlite_reading.h>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace tp::prefs_sqlite {
namespace {

// Fixed codes: files outlive the order of the enum.
constexpr int kIntCode = 0;
constexpr int kFloatCode = 1;
constexpr int kStringCode = 2;

// Only damage means the file may be moved aside; locks, permissions and I/O errors leave it be.
bool isDamage(int rc) {
    // The low byte of a SQLite result is its primary code, so extended results count too: 267
    // (SQLITE_CORRUPT_VTAB) & 0xff is 11, SQLITE_CORRUPT.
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
    // The system error belongs to the last I/O or open failure and may be left over from an
    // earlier one, so it counts only together with a code that blames the system.
    const int error = sqlite3_system_errno(db);
    return fromTheSystem && (error == ENOSPC || error == EDQUOT);
}

OpenStatus statusOf(int rc) {
    if (isDamage(rc)) {
        return OpenStatus::Unreadable;
    }
    // A full disk has no status of its own: SQLITE_FULL ends up as Unavailable, and only the text
    // from describeFailure tells it apart.
    return (rc & 0xff) == SQLITE_BUSY ? OpenStatus::InUse : OpenStatus::Unavailable;
}

MaybeProblem checkPrefsColumns(sqlite3* db) {
    struct Column {
        std::string name;
        int primaryKey;
        bool operator==(const Column&) const = default;
    };
    // Names, order and key position must all match. table_info gives the name in column 1 and, in
    // column 5, the 1-based place in the primary key or 0 for none. Declared types are not
    // compared.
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

} // namespace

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

std::string describeFailure(sqlite3* db, int rc) {
    // sqlite3_errmsg describes the latest call on the connection, so ask before making another.
    // The returned string is a copy and outlives later calls.
    return isFullDisk(db, rc) ? "the disk is full" : sqlite3_errmsg(db);
}

Problem sqliteProblem(sqlite3* db, int rc) {
    return {statusOf(rc), describeFailure(db, rc)};
}

Problem unreadable(std::string text) {
    return {OpenStatus::Unreadable, std::move(text)};
}

MaybeProblem execute(sqlite3* db, const char* sql) {
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        return sqliteProblem(db, rc);
    }
    return std::nullopt;
}

std::string columnText(sqlite3_stmt* statement, int column) {
    // The text is fetched before its length, so the byte count is that of the UTF-8 form. Using
    // the count keeps zero bytes inside the text.
    const auto* text = sqlite3_column_text(statement, column);
    const int bytes = sqlite3_column_bytes(statement, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(bytes))
                : std::string();
}

std::optional<Value> decodeValue(sqlite3_stmt* row) {
    if (sqlite3_column_type(row, 1) != SQLITE_INTEGER) {
        return std::nullopt;
    }
    // The storage type is read before the value, because SQLite's column getters may convert a
    // value and leave its type undefined.
    const int valueType = sqlite3_column_type(row, 2);
    Value value;
    switch (sqlite3_column_int64(row, 1)) {
    case kIntCode: {
        const sqlite3_int64 stored = sqlite3_column_int64(row, 2);
        // Compared at 64 bits before narrowing: 2147483648 is refused rather than wrapped to a
        // negative number.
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
        // Infinity passes and stays infinite, while a finite 1e39 is refused because no float can
        // hold it.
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

bool sameStoredValue(const Value& a, const Value& b) {
    // memcmp also tells 0.0 from -0.0, which == would call equal.
    return a.type == b.type && a.i == b.i && std::memcmp(&a.f, &b.f, sizeof a.f) == 0 && a.s == b.s;
}

MaybeProblem readVersionAndTables(sqlite3* db, int& version, std::vector<std::string>& tables) {
    MaybeProblem problem = eachRow(db, "PRAGMA user_version", [&](sqlite3_stmt* row) {
        version = sqlite3_column_int(row, 0);
        return MaybeProblem();
    });
    if (problem) {
        return problem;
    }
    // The underscore is escaped because LIKE takes it as any one character, which would hide a
    // table named "sqlitex" too. Names are appended without clearing the vector, so pass an empty
    // one.
    return eachRow(db,
                   "SELECT name FROM sqlite_master WHERE type = 'table' "
                   "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name",
                   [&](sqlite3_stmt* row) {
                       tables.push_back(columnText(row, 0));
                       return MaybeProblem();
                   });
}

MaybeProblem checkOurSchema(sqlite3* db, int version, const std::vector<std::string>& tables) {
    // The version is judged first, so a file of another version is named by it whatever its
    // tables. A blank database, at version 0, is refused here as well.
    if (version != kSchemaVersion) {
        return unreadable("schema version " + std::to_string(version));
    }
    if (tables != std::vector<std::string>{"prefs"}) {
        return unreadable("unexpected tables");
    }
    return checkPrefsColumns(db);
}

} // namespace tp::prefs_sqlite
