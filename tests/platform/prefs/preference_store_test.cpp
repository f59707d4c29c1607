// The preference store under test: typed values, defaults, deletes, order and flushes to its file.
#include "prefs_test_files.h"

#include <platform/prefs/preference_store.h>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <optional>

namespace tp {
namespace {

using testing_prefs::copyOfStore;
using testing_prefs::TempDir;
using Type = PreferenceStore::Type;
using Value = PreferenceStore::Value;

// The braces follow the member order type, i, f, s. Slots of the other types stay zero or empty.
Value intValue(int32_t i) {
    return {Type::Int, i, 0, {}};
}
Value floatValue(float f) {
    return {Type::Float, 0, f, {}};
}
Value stringValue(std::string s) {
    return {Type::String, 0, 0, std::move(s)};
}

struct Stored {
    std::string key;
    Value value;
};

// Keys as games build them (suffix + index, "id_" + cell name) and the awkward ones.
const std::vector<Stored>& storedCases() {
    // Built once, so the returned reference stays valid. Keys must be distinct, because a test
    // below compares the number of entries with the size of this list. Strings with an embedded
    // zero need their explicit length, 3 or 7, or they would end at the zero.
    static const std::vector<Stored> cases{
        {"coins", intValue(120)},
        {"lowest", intValue(std::numeric_limits<int32_t>::min())},
        {"highest", intValue(std::numeric_limits<int32_t>::max())},
        {"volume", floatValue(0.1f)},
        {"negative zero", floatValue(-0.0f)},
        {"denormal", floatValue(std::numeric_limits<float>::denorm_min())},
        {"largest", floatValue(std::numeric_limits<float>::max())},
        {"minus infinity", floatValue(-std::numeric_limits<float>::infinity())},
        {"name", stringValue("Ada")},
        {"blank", stringValue("")},
        {"greeting", stringValue("漢字 ✓ 'quoted' \"double\"; DROP TABLE prefs;--")},
        {"nul in value", stringValue(std::string("a\0b", 3))},
        {"id_Quad (3)", intValue(1)},
        {"level_best12", floatValue(3.25f)},
        {"\x10key", stringValue("control")},
        {"ключ", intValue(-9)},
        {"", intValue(5)},
        {std::string("nul\0key", 7), intValue(7)},
        {"'); DELETE FROM prefs; --", stringValue("injection")},
    };
    return cases;
}

// The setter is chosen by the type tag, so a new Type needs a case here and a check in
// expectReadsAs.
void setStored(PreferenceStore& store, const Stored& stored) {
    switch (stored.value.type) {
    case Type::Int:
        store.setInt(stored.key, stored.value.i);
        break;
    case Type::Float:
        store.setFloat(stored.key, stored.value.f);
        break;
    case Type::String:
        store.setString(stored.key, stored.value.s);
        break;
    }
}

// Each getter gives the value for its own type and the caller's fallback for the others.
void expectReadsAs(const PreferenceStore& store, const Stored& stored) {
    SCOPED_TRACE("key \"" + stored.key + "\"");
    EXPECT_TRUE(store.hasKey(stored.key));
    const Value& value = stored.value;
    // The fallbacks -77, 2.5 and "none" are not among the stored values, so a getter that wrongly
    // falls back can't pass by chance.
    EXPECT_EQ(store.getInt(stored.key, -77), value.type == Type::Int ? value.i : -77);
    const float wantedFloat = value.type == Type::Float ? value.f : 2.5f;
    // Compares bits because == treats -0.0f and 0.0f as equal, which would hide a lost sign.
    EXPECT_EQ(std::bit_cast<uint32_t>(store.getFloat(stored.key, 2.5f)),
              std::bit_cast<uint32_t>(wantedFloat));
    EXPECT_EQ(store.getString(stored.key, "none"), value.type == Type::String ? value.s : "none");
}

TEST(PreferenceStoreValues, EachTypeReadsBackAndOtherTypesGiveTheFallback) {
    PreferenceStore store = PreferenceStore::inMemory();
    // All cases are written before the first is read, so a key that disturbs another one shows up.
    for (const Stored& stored : storedCases()) {
        setStored(store, stored);
    }
    for (const Stored& stored : storedCases()) {
        expectReadsAs(store, stored);
    }
}

// Covers both forms of the getters: with one argument they give zero or an empty string, with two
// the caller's own value.
TEST(PreferenceStoreValues, MissingKeysGiveTheDefaults) {
    const PreferenceStore store = PreferenceStore::inMemory();
    EXPECT_FALSE(store.hasKey("absent"));
    EXPECT_EQ(store.getInt("absent"), 0);
    EXPECT_EQ(store.getFloat("absent"), 0.0f);
    EXPECT_EQ(store.getString("absent"), "");
    EXPECT_EQ(store.getInt("absent", 3), 3);
    EXPECT_EQ(store.getFloat("absent", 1.5f), 1.5f);
    EXPECT_EQ(store.getString("absent", "dflt"), "dflt");
}

TEST(PreferenceStoreValues, SettingAnotherTypeReplacesTheValue) {
    PreferenceStore store = PreferenceStore::inMemory();
    store.setInt("k", 4);
    store.setString("k", "text");
    // A key holds one value whatever its type: the 4 is gone once the text is set, so the int
    // getter falls back to -1.
    EXPECT_EQ(store.getInt("k", -1), -1);
    EXPECT_EQ(store.getString("k"), "text");
    store.setFloat("k", 0.5f);
    EXPECT_EQ(store.getString("k", "gone"), "gone");
    EXPECT_EQ(store.getFloat("k"), 0.5f);
}

TEST(PreferenceStoreValues, DeleteKeyRemovesOnlyThatKeyAndDeleteAllRemovesEvery) {
    PreferenceStore store = PreferenceStore::inMemory();
    store.setInt("a", 1);
    store.setString("b", "2");
    store.setFloat("", 3.0f);
    store.deleteKey("a");
    // Deleting an unknown key has to pass quietly and leave the others alone.
    store.deleteKey("never set");
    EXPECT_FALSE(store.hasKey("a"));
    EXPECT_EQ(store.getInt("a", -1), -1);
    EXPECT_TRUE(store.hasKey("b"));
    EXPECT_TRUE(store.hasKey(""));
    store.deleteAll();
    EXPECT_TRUE(store.entries().empty());
    EXPECT_FALSE(store.hasKey("b"));
    // The store must stay usable after a full clear.
    store.setInt("after", 9);
    EXPECT_EQ(store.getInt("after"), 9);
}

TEST(PreferenceStoreValues, EntriesAreSortedByUnsignedBytes) {
    PreferenceStore store = PreferenceStore::inMemory();
    // Inserted out of order on purpose. The one-byte keys sort as 0x10, then B at 0x42, a at 0x61
    // and b at 0x62.
    for (const char* key : {"b", "ключ", "a", "B", "", "\x10"}) {
        store.setInt(key, 0);
    }
    std::vector<std::string> keys;
    for (const auto& [key, value] : store.entries()) {
        keys.push_back(key);
    }
    // Bytes of "ключ" start at 0xD0, above every ASCII byte whatever the sign of char.
    EXPECT_EQ(keys, (std::vector<std::string>{"", "\x10", "B", "a", "b", "ключ"}));
}

// SQLite turns a NaN bound as a number into NULL, so this value needs its own trip through the
// file. isnan is used because NaN equals nothing, not even itself.
TEST(PreferenceStoreValues, NanStaysNanAcrossReopen) {
    TempDir dir;
    const auto file = dir.path() / "prefs.sqlite";
    {
        PreferenceStore store(file);
        store.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
        EXPECT_TRUE(std::isnan(store.getFloat("nan")));
    }
    // The fallback is a plain 1.0, so a key lost on the way would fail the check.
    EXPECT_TRUE(std::isnan(PreferenceStore(file).getFloat("nan", 1.0f)));
}

class FileStore : public ::testing::Test {
protected:
    // Has to be declared before file_, whose initializer reads its path: members are initialized
    // in declaration order.
    TempDir dir_;
    const std::filesystem::path file_ = dir_.path() / "prefs.sqlite";
};

TEST_F(FileStore, EveryValueRoundTripsBitExactAcrossReopen) {
    {
        PreferenceStore store(file_);
        for (const Stored& stored : storedCases()) {
            setStored(store, stored);
        }
        // An explicit flush, so that a failed write is reported here and not only as missing
        // values after reopening.
        ASSERT_TRUE(store.flush());
    }
    const PreferenceStore reopened(file_);
    // The count catches extra entries and keys that merged into one, which the checks by key could
    // miss.
    EXPECT_EQ(reopened.entries().size(), storedCases().size());
    for (const Stored& stored : storedCases()) {
        expectReadsAs(reopened, stored);
    }
}

TEST_F(FileStore, ChangesReachTheFileOnlyOnFlushAndAllInOne) {
    PreferenceStore writer(file_);
    // Puts one known entry in the file first, so the pending batch below holds both additions and
    // a delete.
    writer.setInt("kept", 1);
    ASSERT_TRUE(writer.flush());

    for (int32_t n = 0; n < 50; ++n) {
        writer.setInt("k" + std::to_string(n), n);
    }
    writer.deleteKey("kept");
    EXPECT_TRUE(writer.hasPendingChanges());
    {
        // Nothing since the first flush may show yet: the file still has "kept" alone, hence one
        // entry.
        const PreferenceStore before(copyOfStore(file_, dir_.path() / "before"));
        EXPECT_TRUE(before.hasKey("kept"));
        EXPECT_FALSE(before.hasKey("k0"));
        EXPECT_EQ(before.entries().size(), 1u);
    }
    ASSERT_TRUE(writer.flush());
    EXPECT_FALSE(writer.hasPendingChanges());
    const PreferenceStore after(copyOfStore(file_, dir_.path() / "after"));
    EXPECT_FALSE(after.hasKey("kept"));
    // k0 to k49 make 50. With "kept" still there it would be 51, so the delete arrived together
    // with the sets.
    EXPECT_EQ(after.entries().size(), 50u);
    EXPECT_EQ(after.getInt("k49"), 49);
}

TEST_F(FileStore, DeleteAllClearsTheFileAndKeepsLaterSets) {
    {
        PreferenceStore store(file_);
        store.setInt("old", 1);
        store.setString("older", "x");
        ASSERT_TRUE(store.flush());
        // Both keys are already in the file, so the clear has to reach the stored rows and not
        // just the values in memory.
        store.deleteAll();
        store.setInt("new", 2);
        store.setInt("old", 3); // set again after the clear: must survive it
        ASSERT_TRUE(store.flush());
    }
    const PreferenceStore reopened(file_);
    // What remains is "old" with 3 and "new" with 2. Applying the clear after the sets would leave
    // nothing, and skipping it would leave "older" as a third.
    EXPECT_EQ(reopened.entries().size(), 2u);
    EXPECT_FALSE(reopened.hasKey("older"));
    EXPECT_EQ(reopened.getInt("old"), 3);
    EXPECT_EQ(reopened.getInt("new"), 2);
}

// The inner braces end the store's life before the file is opened again, and no flush is called by
// hand.
TEST_F(FileStore, TheDestructorFlushes) {
    {
        PreferenceStore store(file_);
        store.setString("unsaved", "yes");
    }
    EXPECT_EQ(PreferenceStore(file_).getString("unsaved"), "yes");
}

TEST_F(FileStore, AMovedStoreKeepsWritingToTheFile) {
    // An optional lets the test choose when the store ends, so it can be closed before the file is
    // reopened.
    std::optional<PreferenceStore> holder;
    {
        PreferenceStore store(file_);
        store.setInt("before move", 1);
        // The first value is still unflushed here, so pending changes have to move along with the
        // store. The emptied store is then destroyed at the end of the block and must not disturb
        // the file its successor uses.
        holder.emplace(std::move(store));
    }
    holder->setInt("after move", 2);
    EXPECT_EQ(holder->path(), file_);
    ASSERT_TRUE(holder->flush());
    holder.reset();
    const PreferenceStore reopened(file_);
    EXPECT_EQ(reopened.getInt("before move"), 1);
    EXPECT_EQ(reopened.getInt("after move"), 2);
}

TEST_F(FileStore, WritesThatChangeNothingLeaveNothingPending) {
    PreferenceStore store(file_);
    store.setInt("i", 1);
    store.setFloat("f", -0.0f);
    store.setString("s", "x");
    ASSERT_TRUE(store.flush());
    // The same three values again, now equal to what was flushed. Together with a delete of a
    // missing key they must not count as changes.
    store.setInt("i", 1);
    store.setFloat("f", -0.0f);
    store.setString("s", "x");
    store.deleteKey("missing");
    EXPECT_FALSE(store.hasPendingChanges());
    store.setFloat("f", 0.0f); // same number, other bits: a real change
    EXPECT_TRUE(store.hasPendingChanges());
}

TEST_F(FileStore, MissingParentFoldersAreCreated) {
    // Neither a nor b exists yet, so more than one level has to be made.
    const auto nested = dir_.path() / "a" / "b" / "prefs.sqlite";
    {
        PreferenceStore store(nested);
        store.setInt("x", 1);
    }
    EXPECT_EQ(PreferenceStore(nested).getInt("x"), 1);
}

// With no file behind it, flush still reports success and clears the pending mark, so callers can
// treat both kinds of store alike. The value stays readable and the path is empty.
TEST(PreferenceStoreInMemory, FlushSucceedsAndClearsPending) {
    PreferenceStore store = PreferenceStore::inMemory();
    store.setInt("x", 1);
    EXPECT_TRUE(store.hasPendingChanges());
    EXPECT_TRUE(store.flush());
    EXPECT_FALSE(store.hasPendingChanges());
    EXPECT_EQ(store.getInt("x"), 1);
    EXPECT_TRUE(store.path().empty());
}

} // namespace
} // namespace tp
