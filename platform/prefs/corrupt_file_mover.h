// Keeping an unreadable store: moved aside with a timestamp, never overwritten or deleted.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace tp {

// "YYYYMMDDTHHMMSSZ" in UTC.
std::string utcTimestamp(std::chrono::system_clock::time_point when);

struct MoveAsideResult {
    bool ok = false;
    std::filesystem::path destination; // where the file went, when ok
    std::string error;                 // when not ok
};

// Moves an unreadable database file, with its -wal, -shm and -journal companions, beside itself
// as "<name>.corrupt-<timestamp>" (then "-1", "-2"... if taken). Never overwrites or deletes.
MoveAsideResult moveAsideCorruptFile(const std::filesystem::path& file,
                                     std::chrono::system_clock::time_point now);

} // namespace tp
