// Whether a path is the store's file or one of its companions, by any spelling.
#include <platform/prefs/store_files.h>

#include <system_error>

namespace tp {

namespace {

bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code notBoth;
    if (std::filesystem::equivalent(a, b, notBoth) && !notBoth)
        return true;
    // Files not yet made: compare the paths they would have (a relative path whose first part
    // does not exist would otherwise stay relative).
    std::error_code errorA, errorB;
    const auto canonicalA = std::filesystem::weakly_canonical(std::filesystem::absolute(a), errorA);
    const auto canonicalB = std::filesystem::weakly_canonical(std::filesystem::absolute(b), errorB);
    return !errorA && !errorB && canonicalA == canonicalB;
}

} // namespace

bool isStoreFile(const std::filesystem::path& candidate, const std::filesystem::path& store) {
    if (candidate.empty() || store.empty())
        return false;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        if (sameFile(candidate, store.string() + suffix))
            return true;
    return false;
}

} // namespace tp
