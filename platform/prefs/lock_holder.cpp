// Reads /proc/locks by the file's device and inode: opening the file to ask would drop this
// process's own locks on it when closed.
#include <platform/prefs/lock_holder.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace tp {

std::optional<int32_t> processLockingFile(const std::filesystem::path& file) {
    struct stat info {};
    if (stat(file.c_str(), &info) != 0) {
        return std::nullopt;
    }
    char wanted[64];
    std::snprintf(wanted, sizeof wanted, "%02x:%02x:%" PRIu64, major(info.st_dev),
                  minor(info.st_dev), static_cast<uint64_t>(info.st_ino));
    std::ifstream table("/proc/locks");
    std::string line;
    // "1: POSIX  ADVISORY  WRITE 22883 fe:00:10953377 1073741826 1073742335"; a line with "->"
    // is a process waiting for the lock, not holding it.
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string number, kind, mode, access, place;
        int64_t pid = 0;
        if (!(fields >> number >> kind)) {
            continue;
        }
        if (kind == "->") {
            continue;
        }
        if (!(fields >> mode >> access >> pid >> place)) {
            continue;
        }
        if (place == wanted && pid > 0 && pid <= INT32_MAX) {
            return static_cast<int32_t>(pid);
        }
    }
    return std::nullopt;
}

} // namespace tp
