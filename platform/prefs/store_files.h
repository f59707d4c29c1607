// Which files belong to a store on disk, so nothing else is ever written over them.
#pragma once

#include <filesystem>

namespace tp {

// True when candidate is the store's file or one SQLite keeps beside it (-wal, -shm, -journal),
// by any spelling of the path (relative, through "..", a link).
bool isStoreFile(const std::filesystem::path& candidate, const std::filesystem::path& store);

} // namespace tp
