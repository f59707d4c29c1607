// Moving an unreadable store and its companions aside under a name not taken.
#include <platform/prefs/corrupt_file_mover.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <system_error>

namespace tp {
namespace {

namespace fs = std::filesystem;

// The files SQLite keeps beside a database, named by appending these to its name.
constexpr std::array<const char*, 3> kCompanionSuffixes{"-wal", "-shm", "-journal"};

// Renames a database file and its companions to one shared, timestamped name in the same
// directory. moveAsideCorruptFile takes that name from freeDestination, which tries candidates
// until isTaken finds neither the name nor its companion names in use. Companions move first and
// the main file last, and the first failed rename ends the work with an error.
fs::path withSuffix(const fs::path& file, const char* suffix) {
    fs::path result = file;
    // += appends plain text, giving "prefs.db-wal"; the / operator would make the suffix a path
    // component.
    result += suffix;
    return result;
}

bool isTaken(const fs::path& candidate) {
    std::error_code error;
    // symlink_status does not follow links, so a dangling link also counts as taken.
    if (fs::exists(fs::symlink_status(candidate, error))) {
        return true;
    }
    // A leftover companion alone blocks the name, because a POSIX rename would silently replace
    // it.
    for (const char* suffix : kCompanionSuffixes) {
        if (fs::exists(fs::symlink_status(withSuffix(candidate, suffix), error))) {
            return true;
        }
    }
    return false;
}

fs::path freeDestination(const fs::path& file, std::chrono::system_clock::time_point now) {
    fs::path base = file;
    base += ".corrupt-" + utcTimestamp(now);
    fs::path candidate = base;
    for (int32_t n = 1; isTaken(candidate); ++n) {
        // Restarts from base so that numbers don't pile up: the second retry ends in "-2", not
        // "-1-2".
        candidate = base;
        candidate += "-" + std::to_string(n);
    }
    return candidate;
}

} // namespace

std::string utcTimestamp(std::chrono::system_clock::time_point when) {
    using namespace std::chrono;
    // floor rounds to the earlier second and day even before 1970, so the time of day is never
    // negative. For example, 86461.9 s after the epoch gives day 1 and 61 s, printed as
    // "19700102T000101Z".
    const auto seconds = floor<std::chrono::seconds>(when);
    const auto day = floor<days>(seconds);
    const year_month_day date{day};
    const hh_mm_ss time{seconds - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02u%02uT%02d%02d%02dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

MoveAsideResult moveAsideCorruptFile(const fs::path& file,
                                     std::chrono::system_clock::time_point now) {
    MoveAsideResult result;
    // Chosen once for all the files, so the moved companions still match the moved database by
    // name.
    const fs::path destination = freeDestination(file, now);
    // Companions first: a stale -wal left beside a fresh database would be replayed into it.
    for (const char* suffix : kCompanionSuffixes) {
        const fs::path companion = withSuffix(file, suffix);
        std::error_code error;
        if (!fs::exists(fs::symlink_status(companion, error))) {
            continue;
        }
        fs::rename(companion, withSuffix(destination, suffix), error);
        if (error) {
            result.error = "cannot move " + companion.string() + ": " + error.message();
            // Returns with ok still false and the main file not yet touched.
            return result;
        }
    }
    std::error_code error;
    if (!fs::exists(fs::symlink_status(file, error))) {
        result.ok = true; // only companions were left: SQLite would have replayed them
        result.destination = destination;
        return result;
    }
    // The destination differs only in its last name, so this is a rename within one directory,
    // with no data copied.
    fs::rename(file, destination, error);
    if (error) {
        result.error = "cannot move it: " + error.message();
        return result;
    }
    result.ok = true;
    result.destination = destination;
    return result;
}

} // namespace tp
