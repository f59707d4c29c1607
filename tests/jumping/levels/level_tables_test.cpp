// The 30 built-in level tables and the holder that copies them in when it wakes.
#include <jumping/levels/jump_level_controller.h>
#include <jumping/levels/level_tables.h>

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace jumping {
namespace {

// Checks the built-in level tables by mode, then the holder that serves them by number. kModes
// states what each mode must look like, and the first test walks every row against it. The second
// compares one table value by value. The last wakes a holder and asks it for tables by mode and
// level, both counted from 1, where the built-in arrays count from 0.
struct ModeShape {
    LevelModeTables mode;
    const char* name;
    int32_t slowest; // speed levels used
    int32_t fastest;
    std::array<size_t, kLevelsPerMode> rows;
};

const ModeShape kModes[] = {
    {LevelModeTables::Space, "space", 0, 1, {5, 7, 10, 15, 12, 7, 16, 8, 12, 15}},
    {LevelModeTables::HighSpeed, "high speed", 5, 8, {5, 7, 10, 15, 12, 7, 10, 9, 12, 12}},
    {LevelModeTables::Perfect, "perfect", 1, 4, {5, 7, 10, 15, 12, 13, 14, 15, 16, 17}},
};

TEST(LevelTables, EveryTableHasItsRowsSpeedsFoodsSidesAndDelays) {
    for (const ModeShape& shape : kModes) {
        const auto& tables = builtInLevelTables(shape.mode);
        for (size_t level = 0; level < kLevelsPerMode; ++level) {
            const std::string where =
                std::string(shape.name) + " level " + std::to_string(level + 1);
            // Stops the test on a wrong row count; the checks on single rows only record a failure
            // and go on.
            ASSERT_EQ(tables[level].size, shape.rows[level]) << where;
            for (const LevelRow& row : tables[level]) {
                EXPECT_GE(row[0], 0.2f) << where;
                EXPECT_LE(row[0], 2.0f) << where;
                EXPECT_GE(row[1], static_cast<float>(shape.slowest)) << where;
                EXPECT_LE(row[1], static_cast<float>(shape.fastest)) << where;
                // These columns are flags stored as floats; 0 and 1 are exact, so comparing with
                // == is fine.
                EXPECT_TRUE(row[2] == 0 || row[2] == 1) << where;
                EXPECT_TRUE(row[3] == 0 || row[3] == 1) << where;
            }
        }
    }
}

TEST(LevelTables, SpaceLevelOneSwingsFiveStacksFromAlternatingSides) {
    const LevelTableView first = builtInLevelTables(LevelModeTables::Space)[0];
    // The fourth column runs 0, 1, 0, 1, 1, and the first drops from 2 to 1.5 at the fourth row.
    const std::array<LevelRow, 5> want = {LevelRow{2, 0, 0, 0}, LevelRow{2, 0, 0, 1},
                                          LevelRow{2, 0, 0, 0}, LevelRow{1.5f, 0, 0, 1},
                                          LevelRow{1.5f, 0, 0, 1}};
    // Guards the loop below, which indexes rows by the expected count.
    ASSERT_EQ(first.size, want.size());
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_EQ(first.rows[i], want[i]) << "row " << i;
}

TEST(LevelTables, TheHolderServesEachModeAndLevelAndNothingElse) {
    jumpLevelController holder;
    holder.awake();
    ASSERT_NE(holder.table(1, 1), nullptr);
    EXPECT_EQ(holder.table(1, 1)->size(), 5u);
    // Eighth level, fourth row, speed column. No mode but high speed reaches 8, so this also pins
    // mode 2 to it.
    EXPECT_EQ(holder.table(2, 8)->at(3)[1], 8.0f);
    EXPECT_EQ(holder.table(3, 10)->size(), 17u);
    // One step outside each end of both ranges, plus a negative level; all give null.
    for (const auto& [mode, level] :
         {std::pair{0, 1}, std::pair{4, 1}, std::pair{1, 0}, std::pair{1, 11}, std::pair{3, -1}})
        EXPECT_EQ(holder.table(mode, level), nullptr) << mode << " " << level;
}

} // namespace
} // namespace jumping
