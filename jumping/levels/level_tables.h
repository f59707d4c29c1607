// The fixed stack tables of the jumping game's level modes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace jumping {

// One row of a level table: delay (s) after the previous spawn, speed level (index into the
// hub's stackSpeed), food index (into the mode's food set), side (non-zero mirrors).
using LevelRow = std::array<float, 4>;

inline constexpr size_t kLevelsPerMode = 10;

enum class LevelModeTables : int32_t { Space, HighSpeed, Perfect };

struct LevelTableView {
    const LevelRow* rows = nullptr;
    size_t size = 0;
    const LevelRow* begin() const { return rows; }
    const LevelRow* end() const { return rows + size; }
};

// Index = level number - 1.
const std::array<LevelTableView, kLevelsPerMode>& builtInLevelTables(LevelModeTables mode);

} // namespace jumping
