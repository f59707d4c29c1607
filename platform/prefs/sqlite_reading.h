// Reading an SQLite connection for the preference store: its problems sorted by what may be
// done about them, its rows decoded, its schema checked.
#pragma once

#include <platform/prefs/sqlite_prefs_file.h>

#include <sqlite3.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tp::prefs_sqlite {

using Value = PreferenceStore::Value;
using Type = PreferenceStore::Type;
using OpenStatus = SqlitePrefsFile::OpenStatus;

constexpr int kSchemaVersion = 1;

// The type column's code for a value's type.
int typeCode(Type type);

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

// A full disk is named as such; other failures in SQLite's words.
std::string describeFailure(sqlite3* db, int rc);
Problem sqliteProblem(sqlite3* db, int rc);
Problem unreadable(std::string text);
MaybeProblem execute(sqlite3* db, const char* sql);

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

std::string columnText(sqlite3_stmt* statement, int column);
// The value of a row of (key, type, value), when its value matches its type.
std::optional<Value> decodeValue(sqlite3_stmt* row);
// Bitwise for floats: a NaN read twice is the same row.
bool sameStoredValue(const Value& a, const Value& b);

MaybeProblem readVersionAndTables(sqlite3* db, int& version, std::vector<std::string>& tables);
// Only a file of our own schema is read for rows; anything else is moved aside untouched.
MaybeProblem checkOurSchema(sqlite3* db, int version, const std::vector<std::string>& tables);

constexpr const char* kAllRows = "SELECT key, type, value FROM prefs ORDER BY key";
constexpr const char* kAllRowsBackwards = "SELECT key, type, value FROM prefs ORDER BY key DESC";

} // namespace tp::prefs_sqlite
