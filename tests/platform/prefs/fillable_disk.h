// Folders on a disk a test can fill and free: a small tmpfs, or the full-disk file layer.
#pragma once

#include "full_disk_vfs.h"
#include "prefs_test_files.h"

#include <sys/mount.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace tp::testing_prefs {

class FillableDisk {
public:
    virtual ~FillableDisk() = default;
    virtual const std::filesystem::path& folder() const = 0;
    virtual void fill() = 0;
    virtual void free() = 0;
};

// A real full disk: a tmpfs of 1 MiB, filled to the last byte by one file. Mounting needs a
// privilege a test may not have: then usable() is false.
class TmpfsDisk final : public FillableDisk {
public:
    TmpfsDisk() { mounted_ = ::mount("tmpfs", dir_.path().c_str(), "tmpfs", 0, "size=1m") == 0; }
    ~TmpfsDisk() override {
        if (mounted_) {
            ::umount2(dir_.path().c_str(), MNT_DETACH);
        }
    }
    bool usable() const { return mounted_; }
    const std::filesystem::path& folder() const override { return dir_.path(); }
    void fill() override {
        std::ofstream filler(filler_, std::ios::binary | std::ios::app);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), block.size()) && filler.flush()) {
        }
        // A last partial block: tmpfs counts whole pages, so this leaves nothing.
        filler.clear();
    }
    void free() override { std::filesystem::remove(filler_); }

private:
    TempDir dir_;
    bool mounted_ = false;
    std::filesystem::path filler_ = dir_.path() / "filler";
};

class FileLayerDisk final : public FillableDisk {
public:
    const std::filesystem::path& folder() const override { return dir_.path(); }
    void fill() override { layer_.setFull(true); }
    void free() override { layer_.setFull(false); }

private:
    TempDir dir_;
    FullDiskVfs layer_;
};

} // namespace tp::testing_prefs
