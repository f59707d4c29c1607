// Salvage: scans from both ends of a damaged table, and a cut file read twice in memory.
#include <platform/prefs/sqlite_reading.h>
#include <platform/prefs/store_salvage.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace tp::prefs_sqlite {
namespace {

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

} // namespace

SqlitePrefsFile::Salvage salvageRows(sqlite3* db) {
    return salvageOf(readWhatRemains(db));
}

std::optional<SqlitePrefsFile::Salvage> salvageCutFile(const std::filesystem::path& path,
                                                       const FileHeader& header) {
    // SQLite would read the missing end as zeros, and a row there would come back changed. Read
    // with two different fills, a row that reads the same both times lies wholly in what remains.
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

} // namespace tp::prefs_sqlite
