// The store's values in memory, their flush in one transaction, and opening a damaged file.
#include <platform/log/log.h>
#include <platform/prefs/corrupt_file_mover.h>
#include <platform/prefs/preference_store.h>
#include <platform/prefs/sqlite_prefs_file.h>

#include <unistd.h>

#include <bit>
#include <chrono>
#include <set>
#include <string>

namespace tp {
namespace {

using Value = PreferenceStore::Value;
using Type = PreferenceStore::Type;
using OpenStatus = SqlitePrefsFile::OpenStatus;

// Bitwise for floats, so NaN and -0 count as values like any other.
bool sameValue(const Value& a, const Value& b) {
    // Type goes first, so setFloat(key, 1.0f) over a stored Int 1 counts as a change and is
    // written with its new type.
    if (a.type != b.type) {
        return false;
    }
    switch (a.type) {
    case Type::Int:
        return a.i == b.i;
    case Type::Float:
        // With == a NaN would differ from itself and be written again at every set, while 0.0f
        // would equal -0.0f (bits 0x00000000 and 0x80000000) and a change of sign would be
        // dropped.
        return std::bit_cast<uint32_t>(a.f) == std::bit_cast<uint32_t>(b.f);
    case Type::String:
        return a.s == b.s;
    }
    return false;
}

// SQLite's reports can span lines; each event here is one log line.
std::string oneLine(std::string text) {
    // Each break becomes one space, so "a\r\nb" turns into "a", two spaces and "b"; the length
    // stays the same.
    for (char& c : text) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    return text;
}

// The files stores of this process hold, by their full path.
std::set<std::filesystem::path>& claimedFiles() {
    // Built on first use, so a store opened by path as a static object finds it ready. It is then
    // also destroyed after that store, whose destructor still erases its claim here.
    static std::set<std::filesystem::path> files;
    return files;
}

} // namespace

// The part of the store that deals in the file's open results.
struct StoreOpening {
    static SqlitePrefsFile::OpenResult recoverFromUnreadable(PreferenceStore& store,
                                                             SqlitePrefsFile::OpenResult damaged);
    static void adopt(PreferenceStore& store, SqlitePrefsFile::OpenResult opened);
};

PreferenceStore::PreferenceStore(std::filesystem::path path) : path_(std::move(path)) {
    // A second store on the file in this process must not even read it: closing a file drops
    // every lock the process holds on it, the first store's too.
    std::error_code ignored;
    // Links and ".." are resolved, so two spellings of one file give the same claim. The weak form
    // also accepts a file that does not exist yet.
    const std::filesystem::path claim = std::filesystem::weakly_canonical(path_, ignored);
    if (!claimedFiles().insert(claim).second) {
        throw PrefsInUseError("the preference store " + path_.string() + " is in use by process " +
                              std::to_string(getpid()) + " (this one)");
    }
    claim_ = claim;
    // This open uses the default lock wait of 200 ms; reopen() passes 0.
    SqlitePrefsFile::OpenResult opened = SqlitePrefsFile::open(path_);
    if (opened.status == OpenStatus::Unreadable) {
        opened = StoreOpening::recoverFromUnreadable(*this, std::move(opened));
        // The file could not be moved aside, which is already logged. The store goes on in memory,
        // and the status checks below would only report the same trouble again.
        if (reopenFailed_) {
            return;
        }
    }
    // Tested after the recovery, because the second open, of the fresh file, can also find it in
    // use.
    if (opened.status == OpenStatus::InUse) {
        // A constructor that throws gets no destructor call, so close() will not release the
        // claim. Left in the set, it would make every later try in this process fail as already in
        // use.
        claimedFiles().erase(claim_);
        throw PrefsInUseError("the preference store " + path_.string() + " is " + opened.problem);
    }
    if (opened.status != OpenStatus::Opened) {
        logWarning("prefs: cannot use " + path_.string() + " (" + oneLine(opened.problem) +
                   "); keeping preferences in memory and trying again at every save");
        // The warning above opens the run of failures, so failing flushes stay quiet until one
        // succeeds and logs that saving works again.
        failureReported_ = true;
        lastFailure_ = opened.problem;
        return;
    }
    StoreOpening::adopt(*this, std::move(opened));
    // If this flush fails, the rows stay dirty and go out with a later one.
    if (hasPendingChanges()) { // rows saved from a damaged file
        flush();
    }
}

// Returns the result of opening the fresh file or, when the move fails, the damaged result itself,
// with reopenFailed_ set to tell the two apart.
SqlitePrefsFile::OpenResult
StoreOpening::recoverFromUnreadable(PreferenceStore& store, SqlitePrefsFile::OpenResult damaged) {
    // Points into damaged, which stays alive until the function returns. Null means nothing was
    // salvaged, and the message below then says "unreadable" instead of "damaged".
    const SqlitePrefsFile::Salvage* salvage = damaged.salvage ? &*damaged.salvage : nullptr;
    // Rows that still read back go to the fresh store as unsaved changes, so a fresh store that
    // cannot be written yet keeps them like any other change.
    if (salvage) {
        for (const auto& [key, value] : salvage->rows) {
            store.dirtyKeys_.insert(key);
            // emplace does not overwrite, so if a damaged file yields one key twice, the first row
            // read wins.
            store.values_.emplace(key, value);
        }
    }
    const MoveAsideResult moved =
        moveAsideCorruptFile(store.path_, std::chrono::system_clock::now());
    if (!moved.ok) {
        logError("prefs: " + store.path_.string() + " is unreadable (" + oneLine(damaged.problem) +
                 ") and could not be moved aside (" + oneLine(moved.error) +
                 "); keeping preferences in memory only");
        // The values stay in values_, so the getters still serve the salvaged rows for this run.
        // Without dirty keys, closing the store does not report them as lost.
        store.dirtyKeys_.clear(); // they are still in the file
        store.failureReported_ = true;
        // Makes reopen() refuse from now on, so no flush writes into the damaged file.
        store.reopenFailed_ = true;
        store.lastFailure_ = "it is unreadable and could not be moved aside";
        return damaged;
    }
    std::string said = "prefs: " + store.path_.string() + " was " +
                       (salvage ? "damaged" : "unreadable") + " (" + oneLine(damaged.problem) +
                       "); moved it to " + moved.destination.string() +
                       " and started a fresh store";
    // With 12 rows read, 2 unreadable and partLost set, this adds " with the 12 rows that still
    // read back (2 lost, and an unknown number more in the damaged part)".
    if (salvage) {
        said += " with the " + std::to_string(salvage->rows.size()) +
                " rows that still read back (" + std::to_string(salvage->unreadableRows) + " lost" +
                (salvage->partLost ? ", and an unknown number more in the damaged part" : "") + ")";
    }
    logWarning(said);
    return SqlitePrefsFile::open(store.path_);
}

// Shared by the constructor and reopen(). Expects an Opened result and takes over its file, then
// merges the stored rows under whatever memory already holds.
void StoreOpening::adopt(PreferenceStore& store, SqlitePrefsFile::OpenResult opened) {
    store.file_ = std::move(opened.file);
    for (const std::string& row : opened.skipped) {
        logWarning("prefs: " + store.path_.string() + ": skipped " + oneLine(row) +
                   "; it reads as unset until it is written again");
    }
    // A store opened late keeps what this run changed; what it never saw stays as stored.
    if (store.clearPending_) {
        return;
    }
    for (auto& [key, value] : opened.entries) {
        // A dirty key is newer in memory, even when it is absent from values_. If "volume" was set
        // and then deleted before the file opened, loading its row here would undo the deletion.
        if (!store.dirtyKeys_.contains(key)) {
            store.values_.emplace(std::move(key), std::move(value));
        }
    }
}

PreferenceStore PreferenceStore::inMemory() {
    // The empty path_ marks a store as memory-only: flush() then just drops the pending marks, and
    // close() returns at once.
    return PreferenceStore();
}

PreferenceStore::PreferenceStore(PreferenceStore&& other) noexcept
    : path_(std::move(other.path_)), values_(std::move(other.values_)),
      dirtyKeys_(std::move(other.dirtyKeys_)), clearPending_(other.clearPending_),
      failureReported_(other.failureReported_), reopenFailed_(other.reopenFailed_),
      lastFailure_(std::move(other.lastFailure_)), claim_(std::move(other.claim_)),
      file_(std::move(other.file_)) {
    // The file and the claim now belong to this store. Clearing the other's path keeps its
    // destructor from flushing or from releasing a claim it no longer owns.
    other.forget();
}

PreferenceStore& PreferenceStore::operator=(PreferenceStore&& other) noexcept {
    if (this != &other) {
        // Saves this store's own pending changes and releases its file and claim before they are
        // overwritten; afterwards there would be nothing left to flush them to.
        close();
        path_ = std::move(other.path_);
        values_ = std::move(other.values_);
        dirtyKeys_ = std::move(other.dirtyKeys_);
        clearPending_ = other.clearPending_;
        failureReported_ = other.failureReported_;
        reopenFailed_ = other.reopenFailed_;
        lastFailure_ = std::move(other.lastFailure_);
        claim_ = std::move(other.claim_);
        file_ = std::move(other.file_);
        other.forget();
    }
    return *this;
}

PreferenceStore::~PreferenceStore() {
    close();
}

void PreferenceStore::forget() noexcept {
    path_.clear();
    claim_.clear();
    dirtyKeys_.clear();
    clearPending_ = false;
    file_.reset();
}

void PreferenceStore::close() {
    // True for an in-memory store, a moved-from one and one already closed, so closing twice is
    // harmless.
    if (path_.empty()) {
        return;
    }
    if (!flush()) {
        sayWhatIsLost();
    }
    // The file closes before the claim goes. In the other order, a new store could claim and lock
    // the file, and this close would then drop its locks.
    file_.reset();
    claimedFiles().erase(claim_);
    forget();
}

void PreferenceStore::sayWhatIsLost() const {
    // The last chance to save has gone: name what the player loses.
    std::string said =
        "prefs: could not save to " + path_.string() + " (" + oneLine(lastFailure_) + "); lost ";
    if (clearPending_) {
        said += std::string("the clearing of the store") + (dirtyKeys_.empty() ? "" : " and ");
    }
    if (!dirtyKeys_.empty()) {
        // With 12 dirty keys the loop names the first ten in key order and ends with ", and 2
        // more"; with exactly ten it names them all and adds nothing.
        constexpr size_t kNamed = 10;
        said += "the changes to " + std::to_string(dirtyKeys_.size()) +
                (dirtyKeys_.size() == 1 ? " key (" : " keys (");
        size_t named = 0;
        for (const std::string& key : dirtyKeys_) {
            if (named == kNamed) {
                said += ", and " + std::to_string(dirtyKeys_.size() - kNamed) + " more";
                break;
            }
            said += (named++ ? ", \"" : "\"") + oneLine(key) + '"';
        }
        said += ")";
    }
    logError(said);
}

const Value* PreferenceStore::find(std::string_view key) const {
    // The map compares with std::less<>, so a string_view is looked up without building a
    // std::string. The pointer returned holds until that key is erased or the store is cleared.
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
    // Looking first spares building a string for a key that is already waiting to be written.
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
    // The same test as in put(), made here before the text is copied, so setting an unchanged
    // string allocates nothing.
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
    // The key is marked while its value is still there. flush() finds the key dirty but without a
    // value and turns that into a delete.
    if (dirtyKeys_.find(key) == dirtyKeys_.end()) {
        dirtyKeys_.emplace(key);
    }
    values_.erase(found);
}

void PreferenceStore::deleteAll() {
    values_.clear();
    // The pending clear covers each earlier change. Keys set from here on become dirty again and
    // are written after the clear: deleteAll() followed by setInt("a", 1) leaves just "a" in the
    // file.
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
    if (path_.empty()) { // in memory by choice: nothing to write to
        dirtyKeys_.clear();
        clearPending_ = false;
        return true;
    }
    // reopen() has already recorded and reported the reason when it fails, and the changes stay
    // pending. When it succeeds it may add stored values to values_, so the change list is built
    // afterwards.
    if (!file_ && !reopen()) {
        return false;
    }
    std::vector<SqlitePrefsFile::Change> changes;
    changes.reserve(dirtyKeys_.size());
    for (const std::string& key : dirtyKeys_) {
        // Each change borrows its key from dirtyKeys_ and its value from values_, so neither may
        // be altered until write() returns. A null value means delete.
        changes.push_back({key, find(key)});
    }
    const SqlitePrefsFile::WriteResult written = file_->write(clearPending_, changes);
    if (!written.ok) {
        return reportFlushFailure(written.error);
    }
    // Cleared only once the transaction has committed; a failed write returns above with every
    // mark in place.
    dirtyKeys_.clear();
    clearPending_ = false;
    if (failureReported_) {
        logInfo("prefs: saved to " + path_.string() +
                " again, with every change it had to keep in memory");
        failureReported_ = false;
    }
    return true;
}

bool PreferenceStore::reopen() {
    if (reopenFailed_) { // the damaged file is still in the way
        return false;
    }
    // No wait for a lock: this runs inside a frame.
    SqlitePrefsFile::OpenResult opened = SqlitePrefsFile::open(path_, std::chrono::milliseconds(0));
    if (opened.status != OpenStatus::Opened) {
        return reportFlushFailure(opened.problem);
    }
    StoreOpening::adopt(*this, std::move(opened));
    return true;
}

bool PreferenceStore::reportFlushFailure(const std::string& why) {
    // Kept up to date even when nothing is logged, so the message at closing names the latest
    // reason.
    lastFailure_ = why;
    // Flushes come every frame; one line per run of failures is enough.
    if (!failureReported_) {
        logWarning("prefs: cannot save to " + path_.string() + " (" + oneLine(why) +
                   "); changes kept in memory and saved as soon as the file takes them");
        failureReported_ = true;
    }
    return false;
}

std::vector<std::pair<std::string, Value>> PreferenceStore::entries() const {
    return {values_.begin(), values_.end()};
}

} // namespace tp
