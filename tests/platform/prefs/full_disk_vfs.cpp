// The full-disk file layer: a shim over the default VFS whose writes fail on demand.
#include "full_disk_vfs.h"

#include <sqlite3.h>

#include <atomic>
#include <cerrno>

namespace tp::testing_prefs {
namespace {

// Shared by every file opened through the shim. It is atomic because SQLite may do its file work
// on another thread than the one that calls setFull.
std::atomic<bool> diskFull{false};
// Null until the constructor looks it up. The functions below use it unchecked, so the shim must
// not be registered before it is set.
sqlite3_vfs* realVfs = nullptr;
sqlite3_vfs shimVfs{};
sqlite3_io_methods shimMethods{};

// The real file lives right after the shim's header, in the space SQLite allots.
struct ShimFile {
    // Must stay the first member: SQLite hands back a pointer to this base, and realOf casts it to
    // the whole ShimFile.
    sqlite3_file base;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

// Forwarders must pass this pointer and not their own argument, because the real layer keeps
// private fields behind its sqlite3_file and would read the shim's bytes instead.
sqlite3_file* realOf(sqlite3_file* file) {
    return reinterpret_cast<ShimFile*>(file)->real();
}

// Sets errno as a failed system call would, so code that looks there sees the same cause as in the
// result code.
int refuse() {
    errno = ENOSPC;
    return SQLITE_FULL;
}

int shimClose(sqlite3_file* file) {
    return realOf(file)->pMethods->xClose(realOf(file));
}
int shimRead(sqlite3_file* file, void* out, int amount, sqlite3_int64 offset) {
    return realOf(file)->pMethods->xRead(realOf(file), out, amount, offset);
}
// Refuses the whole write, even over bytes the file already has, so nothing is written in part.
int shimWrite(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    if (diskFull) {
        return refuse();
    }
    return realOf(file)->pMethods->xWrite(realOf(file), data, amount, offset);
}
// Only growth is refused. While full, a file of 4096 bytes can still be cut to 0, but extending it
// to 8192 fails. If the size can't be read, the real layer decides.
int shimTruncate(sqlite3_file* file, sqlite3_int64 size) {
    sqlite3_int64 now = 0;
    if (diskFull && realOf(file)->pMethods->xFileSize(realOf(file), &now) == SQLITE_OK &&
        size > now) {
        return refuse();
    }
    return realOf(file)->pMethods->xTruncate(realOf(file), size);
}
int shimSync(sqlite3_file* file, int flags) {
    return realOf(file)->pMethods->xSync(realOf(file), flags);
}
int shimFileSize(sqlite3_file* file, sqlite3_int64* size) {
    return realOf(file)->pMethods->xFileSize(realOf(file), size);
}
int shimLock(sqlite3_file* file, int level) {
    return realOf(file)->pMethods->xLock(realOf(file), level);
}
int shimUnlock(sqlite3_file* file, int level) {
    return realOf(file)->pMethods->xUnlock(realOf(file), level);
}
int shimCheckReservedLock(sqlite3_file* file, int* out) {
    return realOf(file)->pMethods->xCheckReservedLock(realOf(file), out);
}
int shimFileControl(sqlite3_file* file, int op, void* arg) {
    return realOf(file)->pMethods->xFileControl(realOf(file), op, arg);
}
int shimSectorSize(sqlite3_file* file) {
    return realOf(file)->pMethods->xSectorSize(realOf(file));
}
int shimDeviceCharacteristics(sqlite3_file* file) {
    return realOf(file)->pMethods->xDeviceCharacteristics(realOf(file));
}
// A nonzero extend asks for the region to be created if it is missing, which takes space. Mapping
// without it still goes through while full.
int shimShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
    if (diskFull && extend) {
        return refuse();
    }
    return realOf(file)->pMethods->xShmMap(realOf(file), region, size, extend, out);
}
int shimShmLock(sqlite3_file* file, int offset, int count, int flags) {
    return realOf(file)->pMethods->xShmLock(realOf(file), offset, count, flags);
}
void shimShmBarrier(sqlite3_file* file) {
    realOf(file)->pMethods->xShmBarrier(realOf(file));
}
int shimShmUnmap(sqlite3_file* file, int deleteFlag) {
    return realOf(file)->pMethods->xShmUnmap(realOf(file), deleteFlag);
}
int shimFetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
    return realOf(file)->pMethods->xFetch(realOf(file), offset, amount, out);
}
int shimUnfetch(sqlite3_file* file, sqlite3_int64 offset, void* page) {
    return realOf(file)->pMethods->xUnfetch(realOf(file), offset, page);
}

int shimOpen(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    // SQLite calls xClose only if pMethods is set, so a failed open has to leave it null.
    file->pMethods = nullptr;
    sqlite3_file* real = realOf(file);
    const int rc = realVfs->xOpen(realVfs, name, real, flags, outFlags);
    // Tests the method table and not rc: a layer may set it and still return an error, and SQLite
    // then calls xClose, which has to reach the real file.
    if (real->pMethods) {
        // SQLite reads the version to learn which methods exist: 2 adds the shared memory calls, 3
        // adds fetch and unfetch. Claiming more than the real file has would forward into missing
        // pointers.
        shimMethods.iVersion = real->pMethods->iVersion;
        file->pMethods = &shimMethods;
    }
    return rc;
}

// Deleting still works while full, as it does on a real disk.
int shimDelete(sqlite3_vfs*, const char* name, int syncDir) {
    return realVfs->xDelete(realVfs, name, syncDir);
}
int shimAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
    return realVfs->xAccess(realVfs, name, flags, out);
}
int shimFullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return realVfs->xFullPathname(realVfs, name, size, out);
}
int shimRandomness(sqlite3_vfs*, int size, char* out) {
    return realVfs->xRandomness(realVfs, size, out);
}
int shimSleep(sqlite3_vfs*, int microseconds) {
    return realVfs->xSleep(realVfs, microseconds);
}
int shimCurrentTime(sqlite3_vfs*, double* out) {
    return realVfs->xCurrentTime(realVfs, out);
}
int shimGetLastError(sqlite3_vfs*, int size, char* out) {
    return realVfs->xGetLastError(realVfs, size, out);
}
int shimCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return realVfs->xCurrentTimeInt64(realVfs, out);
}

} // namespace

// The lookup comes first, since the sizes below are read from the real layer, and registration
// comes last, when the tables are complete. Only one instance may live at a time: a second would
// find the shim as the default and forward to itself.
FullDiskVfs::FullDiskVfs() {
    realVfs = sqlite3_vfs_find(nullptr);
    // Positional, so the entries must keep the order of sqlite3_io_methods.
    shimMethods = {3,
                   shimClose,
                   shimRead,
                   shimWrite,
                   shimTruncate,
                   shimSync,
                   shimFileSize,
                   shimLock,
                   shimUnlock,
                   shimCheckReservedLock,
                   shimFileControl,
                   shimSectorSize,
                   shimDeviceCharacteristics,
                   shimShmMap,
                   shimShmLock,
                   shimShmBarrier,
                   shimShmUnmap,
                   shimFetch,
                   shimUnfetch};
    shimVfs = {};
    // Version 2 announces xCurrentTimeInt64. Version 3 would also promise the system call hooks,
    // which stay null here.
    shimVfs.iVersion = 2;
    // SQLite allots this many bytes per open file: the shim's header plus all the real layer asks
    // for. With less, the real file would write past the block.
    shimVfs.szOsFile = static_cast<int>(sizeof(ShimFile)) + realVfs->szOsFile;
    shimVfs.mxPathname = realVfs->mxPathname;
    shimVfs.zName = "tp-full-disk";
    shimVfs.xOpen = shimOpen;
    shimVfs.xDelete = shimDelete;
    shimVfs.xAccess = shimAccess;
    shimVfs.xFullPathname = shimFullPathname;
    shimVfs.xRandomness = shimRandomness;
    shimVfs.xSleep = shimSleep;
    shimVfs.xCurrentTime = shimCurrentTime;
    shimVfs.xGetLastError = shimGetLastError;
    shimVfs.xCurrentTimeInt64 = shimCurrentTimeInt64;
    diskFull = false;
    // The 1 makes it the default, so stores that name no VFS use it. Connections opened earlier
    // keep the layer they have.
    sqlite3_vfs_register(&shimVfs, 1);
}

// Unregistering only hides the shim from new connections. One that is still open goes on calling
// through the static tables, and with the flag cleared its writes succeed.
FullDiskVfs::~FullDiskVfs() {
    diskFull = false;
    sqlite3_vfs_unregister(&shimVfs);
}

void FullDiskVfs::setFull(bool full) {
    diskFull = full;
}

} // namespace tp::testing_prefs
