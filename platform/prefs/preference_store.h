// The preference store: typed settings kept in memory and flushed to their SQLite file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tp {

class SqlitePrefsFile;

// Another program holds the store's file: two writers would each save over the other's changes.
class PrefsInUseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Typed key/value settings that survive the process. Reads and writes touch only memory;
// flush() writes everything changed since the last flush to the SQLite file in one
// transaction. Not thread-safe: the engine uses it from the main loop only.
class PreferenceStore {
public:
    enum class Type { Int, Float, String };
    struct Value {
        Type type = Type::Int;
        int32_t i = 0;
        float f = 0;
        std::string s;
        bool operator==(const Value&) const = default;
    };

    // Opens or creates the store at path, creating parent folders, and holds its file for as
    // long as it lives. A file that cannot be read as a store is moved aside as
    // "<name>.corrupt-<UTC time>" with its companions and a fresh store starts, keeping the
    // rows of a damaged one that still read back. A file that is unwritable for now (a full
    // disk) is left alone: the store works in memory and tries the file again at every flush.
    // Either way one line on stderr says what happened. Throws PrefsInUseError when another
    // program holds the file.
    explicit PreferenceStore(std::filesystem::path path);
    static PreferenceStore inMemory();

    PreferenceStore(PreferenceStore&& other) noexcept;
    PreferenceStore& operator=(PreferenceStore&& other) noexcept;
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;
    ~PreferenceStore(); // flushes, and says on stderr what is lost when it cannot

    // A key holding a value of another type reads as the fallback.
    int32_t getInt(std::string_view key, int32_t fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0.0f) const;
    std::string getString(std::string_view key, std::string_view fallback = "") const;

    void setInt(std::string_view key, int32_t value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);

    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();

    bool hasPendingChanges() const;
    // Writes all pending changes in one transaction, first opening the file if it could not be
    // opened before. On failure says so on stderr (once per run of failures) and keeps the
    // changes pending for the next call.
    bool flush();

    // Sorted by key in byte order.
    std::vector<std::pair<std::string, Value>> entries() const;
    // Empty for an in-memory store.
    const std::filesystem::path& path() const { return path_; }

private:
    PreferenceStore() = default;
    // Opening and re-opening the file, in preference_store.cpp: they need its results' types.
    friend struct StoreOpening;
    bool reopen();
    void close();
    void sayWhatIsLost() const;
    void forget() noexcept;
    const Value* find(std::string_view key) const;
    void put(std::string_view key, Value value);
    bool reportFlushFailure(const std::string& why);

    std::filesystem::path path_;
    std::map<std::string, Value, std::less<>> values_;
    // Keys whose value in memory may differ from the file; absent from values_ means delete.
    std::set<std::string, std::less<>> dirtyKeys_;
    bool clearPending_ = false;
    bool failureReported_ = false;
    bool reopenFailed_ = false; // a damaged file could not be moved aside: never written
    std::string lastFailure_;
    std::filesystem::path claim_; // this file, as claimed in the process
    // Null for an in-memory store and for a file store whose file could not be opened.
    std::unique_ptr<SqlitePrefsFile> file_;
};

} // namespace tp
