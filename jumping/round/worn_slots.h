// The six accessory slots a bear wears, and the preference keys they are stored under: a
// character's slot keys follow its key string, the default bear's stand alone.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace jumping {

enum class WornSlot : int32_t { HAT = 0, GLASSES, MUSTACHE, BAG, SCARF, WEAPON };

inline constexpr size_t kWornSlotCount = 6;

inline constexpr std::array<const char*, kWornSlotCount> kCharacterSlotKeys = {
    "headAccessaryHatIndex",  "headAccessaryGlassesIndex", "headAccessaryMustacheIndex",
    "chestAccessaryBagIndex", "chestAccessaryScafIndex",   "weaponAccessaryIndex"};

inline constexpr std::array<const char*, kWornSlotCount> kDefaultBearSlotKeys = {
    "defaultBearHeadHatIndex",   "defaultBearHeadGlassesIndex", "defaultBearHeadMustacheIndex",
    "defaultBearsChestBagIndex", "defaultBearsChestScafIndex",  "defaultBearWeaponIndex"};

// Each slot holds the worn item's position in its group plus 1; 0 is nothing worn.
using WornSlots = std::array<int32_t*, kWornSlotCount>;

} // namespace jumping
