// What still reads back of a damaged store, through a connection to it or from a cut file.
#pragma once

#include <platform/prefs/database_file_checks.h>
#include <platform/prefs/sqlite_prefs_file.h>

#include <sqlite3.h>

#include <filesystem>
#include <optional>

namespace tp::prefs_sqlite {

// Every row of a damaged prefs table that still reads back, with its key and type valid.
SqlitePrefsFile::Salvage salvageRows(sqlite3* db);

// The rows of a file cut short that lie wholly in what remains of it; none when the file is not
// a store of our schema.
std::optional<SqlitePrefsFile::Salvage> salvageCutFile(const std::filesystem::path& path,
                                                       const FileHeader& header);

} // namespace tp::prefs_sqlite
