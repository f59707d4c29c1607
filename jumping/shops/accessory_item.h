// One accessory of the bear, the three groups it belongs to and where each group sits on a
// bear model.
#pragma once

#include <jumping/round/worn_slots.h>
#include <platform/core/fields.h>
#include <platform/core/type_decl.h>
#include <platform/maths/types.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace jumping {

enum class ACCESSARY_TYPE : int32_t {
    HAT = 0,
    GLASSES = 1,
    MUSTACH = 2,
    BAG = 3,
    SCAF = 4,
    WEAPON = 5
};

struct bearAccessaryStruct {
    tp::TemplateRef model; // its name identifies the accessory on the bear
    tp::Vec3 pos{};
    ACCESSARY_TYPE tYPE = ACCESSARY_TYPE::HAT;
    int32_t gemPrice = 0;
    int32_t watchVideoTimes = 0;
    std::string icon;
    bool isPurchased = false; // shared by every bear
    bool isPuton = false;     // worn by the current bear, or tried on in the shop
    bool isUnlocked = false;  // shared by every bear
    int32_t unlockTotalScoreNum = 0;

    static void describe(tp::TypeDecl<bearAccessaryStruct>& d);
};

enum class AccessoryGroup : int32_t { HEAD = 0, CHEST = 1, WEAPON = 2 };

inline constexpr size_t kAccessoryGroupCount = 3;

// Child paths of the attach points on a bear model.
inline constexpr std::array<const char*, kAccessoryGroupCount> kAttachPointPaths = {
    "body/root/spine/chest/neck/head/headAttach",
    "body/root/spine/chest/chestAttach",
    "body/root/spine/chest/shoulderR/elbowR/wristR/weaponAttach",
};

// The stored flags of item i are these prefixes followed by i.
inline constexpr std::array<const char*, kAccessoryGroupCount> kBoughtKeyPrefixes = {
    "headAccessaryGroupsItem", "chestAccessaryGroupsItem", "weaponAccessaryGroupsItem"};
inline constexpr std::array<const char*, kAccessoryGroupCount> kUnlockedKeyPrefixes = {
    "headAccessaryGroupsItemUnlocked", "chestAccessaryGroupsItemUnlocked",
    "weaponAccessaryGroupsItemUnlocked"};

// The slot an item of this kind fills in this group; none for a kind the group has no slot
// for, except that every weapon item fills the weapon slot.
std::optional<WornSlot> slotOf(AccessoryGroup group, ACCESSARY_TYPE kind);

// Object names of an item on an attach point: a copy from its template, or a child the bear
// model carries of its own.
std::string copyName(const bearAccessaryStruct& item);
const std::string& builtInName(const bearAccessaryStruct& item);

} // namespace jumping
