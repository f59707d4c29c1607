// The store on a disk with no space: opened on one, filled under it, and freed again.
#include "fillable_disk.h"

#include <platform/prefs/preference_store.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <tests/support/log_watch.h>

#include <functional>
#include <memory>
#include <ostream>

namespace tp {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testing_prefs::FileLayerDisk;
using testing_prefs::FillableDisk;
using testing_prefs::TmpfsDisk;

// Runs every test twice, once on each kind of disk, to pin down what a store does when it can't
// write. Each case carries a factory that SetUp calls; a null result skips the test, otherwise the
// store's path is placed inside the disk's folder. The tests fill and free the disk around store
// calls, then judge by three things: what flush returns, what the captured log says, and what a
// second store reads from the same file. The first store is closed before that second one opens,
// by a scope or by assigning over it.
struct DiskKind {
    const char* name;
    std::function<std::unique_ptr<FillableDisk>()> make; // null when this machine has none
};

// Names the case in test listings instead of its bytes.
void PrintTo(const DiskKind& kind, std::ostream* out) {
    *out << kind.name;
}

// Gives null when the disk is not usable, so a machine that refuses the mount skips the case in
// SetUp instead of failing it.
std::unique_ptr<FillableDisk> makeTmpfs() {
    auto disk = std::make_unique<TmpfsDisk>();
    if (!disk->usable()) {
        return nullptr;
    }
    return disk;
}

class FullDisk : public ::testing::TestWithParam<DiskKind> {
protected:
    void SetUp() override {
        disk_ = GetParam().make();
        if (!disk_) {
            GTEST_SKIP() << "this test may not mount a tmpfs; the file layer stands in for it";
        }
        file_ = disk_->folder() / "prefs.sqlite";
    }
    // Outlives the stores a test body creates, since the body's locals are destroyed before the
    // fixture is.
    std::unique_ptr<FillableDisk> disk_;
    std::filesystem::path file_;
};

TEST_P(FullDisk, AStoreOpenedOnAFullDiskSavesOnceSpaceReturns) {
    disk_->fill();
    test_support::CapturedLog log;
    {
        // The disk is already full here, so opening must succeed without being able to write.
        PreferenceStore store(file_);
        store.setInt("coins", 5);
        EXPECT_FALSE(store.flush());
        disk_->free();
        store.setInt("level", 2);
        // Has to write both keys: "coins" from before the failed flush and "level" set after it.
        // The reopened store checks for 5 and 2.
        EXPECT_TRUE(store.flush());
        EXPECT_FALSE(store.hasPendingChanges());
    }
    const std::string said = log.takeText();
    EXPECT_THAT(said, HasSubstr("the disk is full"));
    EXPECT_THAT(said, HasSubstr("again"));
    EXPECT_THAT(said, Not(HasSubstr("lost")));

    const PreferenceStore reopened(file_);
    EXPECT_EQ(reopened.getInt("coins"), 5);
    EXPECT_EQ(reopened.getInt("level"), 2);
}

TEST_P(FullDisk, AStoreSavedBeforeIsReadInFullOnAFullDisk) {
    {
        PreferenceStore store(file_);
        store.setInt("coins", 5);
        store.setString("name", "bear");
    }
    // Filled only after the scope above has closed the store, so its two keys were saved while
    // there was still room.
    disk_->fill();
    test_support::CapturedLog log;
    {
        const PreferenceStore store(file_);
        EXPECT_EQ(store.getInt("coins"), 5);
        EXPECT_EQ(store.getString("name"), "bear");
    }
    EXPECT_EQ(log.takeText(), "");
}

TEST_P(FullDisk, ADiskThatFillsUnderAnOpenStoreKeepsTheChangesUntilSpaceReturns) {
    PreferenceStore store(file_);
    store.setInt("a", 1);
    ASSERT_TRUE(store.flush());

    disk_->fill();
    store.setInt("a", 2);
    // The order of the pending changes matters: "a" becomes 2, everything is deleted, then "b" is
    // set. After the late flush "a" must be gone, not 1 or 2, and "b" must be 3.
    store.deleteAll();
    store.setInt("b", 3);
    test_support::CapturedLog log;
    EXPECT_FALSE(store.flush());
    EXPECT_FALSE(store.flush());
    std::string said = log.takeText();
    EXPECT_THAT(said, HasSubstr(file_.string()));
    EXPECT_THAT(said, HasSubstr("the disk is full"));
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << "one line per run of failures";
    EXPECT_TRUE(store.hasPendingChanges());

    disk_->free();
    EXPECT_TRUE(store.flush());
    // takeText above emptied the log, so this text can only come from the flush that succeeded.
    EXPECT_THAT(log.takeText(), HasSubstr("saved to"));
    store = PreferenceStore::inMemory(); // closes the file
    const PreferenceStore reopened(file_);
    EXPECT_FALSE(reopened.hasKey("a"));
    EXPECT_EQ(reopened.getInt("b"), 3);
}

TEST_P(FullDisk, ARunThatEndsOnAFullDiskNamesWhatIsLost) {
    test_support::CapturedLog log;
    {
        PreferenceStore store(file_);
        store.setInt("kept", 1);
        ASSERT_TRUE(store.flush());
        disk_->fill();
        store.setInt("coins", 7);
        // The scope ends with these two changes unsaved, and closing the store has to report them.
        // "kept" was flushed before the disk filled, so it is not in the count of 2.
        store.setString("name", "bear");
    }
    const std::string said = log.takeText();
    EXPECT_THAT(said, HasSubstr("the disk is full"));
    EXPECT_THAT(said, HasSubstr("lost the changes to 2 keys (\"coins\", \"name\")"));
    disk_->free();
    const PreferenceStore reopened(file_);
    EXPECT_EQ(reopened.getInt("kept"), 1);
    EXPECT_FALSE(reopened.hasKey("coins"));
}

INSTANTIATE_TEST_SUITE_P(
    Disks, FullDisk,
    ::testing::Values(DiskKind{"Tmpfs", makeTmpfs},
                      DiskKind{"FileLayer", [] { return std::make_unique<FileLayerDisk>(); }}),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace
} // namespace tp
