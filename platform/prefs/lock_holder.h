// Which process holds a lock on a file, for telling the player who has their store open.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace tp {

// The id of a process holding a lock on file, read from the kernel's lock table; none when
// the table cannot be read or lists no lock on it.
std::optional<int32_t> processLockingFile(const std::filesystem::path& file);

} // namespace tp
