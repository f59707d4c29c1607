// The database file as bytes on disk, read before SQLite opens it: what SQLite must not see, and
// whether the file is as long as its header says.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace tp::prefs_sqlite {

// These read the file with streams of their own. That is safe only while this process holds no
// lock on it: closing any descriptor of a file drops all of a process's locks on it.

// Why the file must be moved aside unopened: opening a file with a -wal beside it runs the log,
// and an empty database file makes SQLite delete the log.
std::optional<std::string> checkBeforeOpening(const std::filesystem::path& path);

// The parts of the 100-byte database header that say how long the file should be.
struct FileHeader {
    uint32_t pageSize = 0;
    uint32_t pageCount = 0; // 0 when the header does not vouch for it
};
std::optional<FileHeader> readHeader(const std::filesystem::path& path);

// Why the file is damaged when it is shorter than its header says. SQLite reads the missing end
// of a cut file as zeros, which can pass every check it makes.
std::optional<std::string> cutShort(const std::filesystem::path& path, const FileHeader& header);

} // namespace tp::prefs_sqlite
