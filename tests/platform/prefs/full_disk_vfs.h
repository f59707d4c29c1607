// An SQLite file layer that runs out of space on demand, standing in for a full disk.
#pragma once

namespace tp::testing_prefs {

// While it lives it is SQLite's default file layer, passing everything to the one it replaced;
// while full, every write and every growth of a file fails as a full disk does.
class FullDiskVfs {
public:
    FullDiskVfs();
    FullDiskVfs(const FullDiskVfs&) = delete;
    FullDiskVfs& operator=(const FullDiskVfs&) = delete;
    ~FullDiskVfs();

    void setFull(bool full);
};

} // namespace tp::testing_prefs
