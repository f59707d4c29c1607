#include <platform/prefs/corrupt_file_mover.h>
#include <platform/prefs/preference_store.h>
#include <platform/prefs/sqlite_prefs_file.h>

#include <bit>
#include <chrono>
#include <iostream>

namespace tp {
namespace {

using Value = PreferenceStore::Value;
using Type = PreferenceStore::Type;

// Bitwise for floats, so NaN and -0 count as values like any other.
bool sameValue(const Value& a, const Value& b) {
    if (a.type != b.type) {
        return false;
    }
    switch (a.type) {
    case Type::Int:
        return a.i == b.i;
    case Type::Float:
        return std::bit_cast<uint32_t>(a.f) == std::bit_cast<uint32_t>(b.f);
    case Type::String:
        return a.s == b.s;
    }
    return false;
}

// SQLite's reports can span lines; each event here is one stderr line.
std::string oneLine(std::string text) {
    for (char& c : text) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    return text;
}

} // namespace

PreferenceStore::PreferenceStore(std::filesystem::path path) : path_(std::move(path)) {
    using OpenStatus = SqlitePrefsFile::OpenStatus;
    SqlitePrefsFile::OpenResult opened = SqlitePrefsFile::open(path_);
    if (opened.status == OpenStatus::Unreadable) {
        const MoveAsideResult moved = moveAsideCorruptFile(path_, std::chrono::system_clock::now());
        if (!moved.ok) {
            std::cerr << "prefs: " << path_.string() << " is unreadable ("
                      << oneLine(opened.problem) << ") and could not be moved aside ("
                      << oneLine(moved.error) << "); keeping preferences in memory only\n";
            failureReported_ = true;
            return;
        }
        std::cerr << "prefs: " << path_.string() << " was unreadable (" << oneLine(opened.problem)
                  << "); moved it to " << moved.destination.string()
                  << " and started a fresh store\n";
        opened = SqlitePrefsFile::open(path_);
    }
    if (opened.status != OpenStatus::Opened) {
        std::cerr << "prefs: cannot use " << path_.string() << " (" << oneLine(opened.problem)
                  << "); keeping preferences in memory only\n";
        failureReported_ = true;
        return;
    }
    file_ = std::move(opened.file);
    for (const std::string& row : opened.skipped) {
        std::cerr << "prefs: " << path_.string() << ": skipped " << oneLine(row)
                  << "; it reads as unset until it is written again\n";
    }
    for (auto& [key, value] : opened.entries) {
        values_.emplace(std::move(key), std::move(value));
    }
}

PreferenceStore PreferenceStore::inMemory() {
    return PreferenceStore();
}

PreferenceStore::PreferenceStore(PreferenceStore&& other) noexcept = default;

PreferenceStore& PreferenceStore::operator=(PreferenceStore&& other) noexcept {
    if (this != &other) {
        if (file_) {
            flush();
        }
        path_ = std::move(other.path_);
        values_ = std::move(other.values_);
        dirtyKeys_ = std::move(other.dirtyKeys_);
        clearPending_ = other.clearPending_;
        failureReported_ = other.failureReported_;
        file_ = std::move(other.file_);
    }
    return *this;
}

PreferenceStore::~PreferenceStore() {
    if (file_) {
        flush();
    }
}

const Value* PreferenceStore::find(std::string_view key) const {
    const auto found = values_.find(key);
    return found == values_.end() ? nullptr : &found->second;
}

int32_t PreferenceStore::getInt(std::string_view key, int32_t fallback) const {
    const Value* value = find(key);
    return value && value->type == Type::Int ? value->i : fallback;
}

float PreferenceStore::getFloat(std::string_view key, float fallback) const {
    const Value* value = find(key);
    return value && value->type == Type::Float ? value->f : fallback;
}

std::string PreferenceStore::getString(std::string_view key, std::string_view fallback) const {
    const Value* value = find(key);
    return value && value->type == Type::String ? value->s : std::string(fallback);
}

void PreferenceStore::put(std::string_view key, Value value) {
    auto found = values_.find(key);
    if (found != values_.end()) {
        // Unchanged values are not written, so a game may set a key every frame for free.
        if (sameValue(found->second, value)) {
            return;
        }
        found->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    if (dirtyKeys_.find(key) == dirtyKeys_.end()) {
        dirtyKeys_.emplace(key);
    }
}

void PreferenceStore::setInt(std::string_view key, int32_t value) {
    Value stored;
    stored.type = Type::Int;
    stored.i = value;
    put(key, std::move(stored));
}

void PreferenceStore::setFloat(std::string_view key, float value) {
    Value stored;
    stored.type = Type::Float;
    stored.f = value;
    put(key, std::move(stored));
}

void PreferenceStore::setString(std::string_view key, std::string_view value) {
    if (const Value* current = find(key);
        current && current->type == Type::String && current->s == value) {
        return;
    }
    Value stored;
    stored.type = Type::String;
    stored.s = value;
    put(key, std::move(stored));
}

bool PreferenceStore::hasKey(std::string_view key) const {
    return find(key) != nullptr;
}

void PreferenceStore::deleteKey(std::string_view key) {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return;
    }
    if (dirtyKeys_.find(key) == dirtyKeys_.end()) {
        dirtyKeys_.emplace(key);
    }
    values_.erase(found);
}

void PreferenceStore::deleteAll() {
    values_.clear();
    dirtyKeys_.clear();
    clearPending_ = true;
}

bool PreferenceStore::hasPendingChanges() const {
    return clearPending_ || !dirtyKeys_.empty();
}

bool PreferenceStore::flush() {
    if (!hasPendingChanges()) {
        return true;
    }
    if (!file_) {
        if (path_.empty()) { // in memory by choice: nothing to write to
            dirtyKeys_.clear();
            clearPending_ = false;
            return true;
        }
        return reportFlushFailure("its file could not be opened");
    }
    std::vector<SqlitePrefsFile::Change> changes;
    changes.reserve(dirtyKeys_.size());
    for (const std::string& key : dirtyKeys_) {
        changes.push_back({key, find(key)});
    }
    const SqlitePrefsFile::WriteResult written = file_->write(clearPending_, changes);
    if (!written.ok) {
        return reportFlushFailure(written.error);
    }
    dirtyKeys_.clear();
    clearPending_ = false;
    failureReported_ = false;
    return true;
}

bool PreferenceStore::reportFlushFailure(const std::string& why) {
    // Flushes come every frame; one line per run of failures is enough.
    if (!failureReported_) {
        std::cerr << "prefs: cannot save to " << path_.string() << " (" << oneLine(why)
                  << "); changes kept in memory\n";
        failureReported_ = true;
    }
    return false;
}

std::vector<std::pair<std::string, Value>> PreferenceStore::entries() const {
    return {values_.begin(), values_.end()};
}

} // namespace tp
