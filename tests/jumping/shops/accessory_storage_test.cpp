// Each bear's six stored slots, and how they dress the bear after a load.
#include <jumping/round/worn_slots.h>

#include <tests/jumping/shops/shop_fixture.h>

namespace jumping::test {
namespace {

// The default bear's index is not a position in bearConstruct, so it must not be used to look up
// an entry there.
constexpr int32_t kDefault = gameController::DEFAULT_BEAR_INDEX;

// Walks through the default bear, two unlocked characters and a locked one. The prefixes differ,
// so the keys written for one bear cannot hide a missing or extra key of another.
TEST_F(ShopTest, EachBearStoresItsSixSlotsUnderItsOwnKeysAndALockedOneNone) {
    load();
    struct Case {
        int32_t bear;
        bool locked;
        std::string prefix; // "" for the default bear's own keys
    };
    for (const Case& c : {Case{kDefault, false, ""}, Case{0, false, "bearA"},
                          Case{2, false, "bearC"}, Case{1, true, "bearB"}}) {
        SCOPED_TRACE(c.bear);
        hub().lastPlayerBearIndex = c.bear;
        // The default bear has no lock to set and is skipped here.
        if (c.bear != kDefault)
            hub().bearConstruct[static_cast<size_t>(c.bear)].characterUnlockInfor = !c.locked;
        // Each slot gets its own value from 1 to 6. Two swapped keys would show, and so would a
        // slot left at 0.
        for (int32_t s = 0; s < static_cast<int32_t>(kWornSlotCount); ++s)
            *hub().wornSlot(static_cast<WornSlot>(s)) = s + 1;
        hub().saveAccessaryStatus();
        for (size_t s = 0; s < kWornSlotCount; ++s) {
            const std::string key =
                c.prefix.empty() ? kDefaultBearSlotKeys[s] : c.prefix + kCharacterSlotKeys[s];
            // A locked bear must leave no key at all; a stored 0 would already be wrong.
            if (c.locked) {
                EXPECT_FALSE(prefs.hasKey(key)) << key;
            } else {
                EXPECT_EQ(prefs.getInt(key, -1), static_cast<int32_t>(s) + 1) << key;
            }
        }
    }
    // The loop builds its keys from the same tables that name the slots, so a changed table could
    // go unnoticed there. These two names written out in full pin the stored spelling.
    EXPECT_TRUE(prefs.hasKey("defaultBearHeadHatIndex"));
    EXPECT_EQ(prefs.getInt("bearAweaponAccessaryIndex", 0), 6);
}

// Slots count from 1 within the list of their group: hat 1 is the first head item, glasses 3 the
// third, and chest 2 the scarf and not the bag.
TEST_F(ShopTest, TheStoredSlotsDressTheBearAfterALoad) {
    load({{"QunlockCharacterNums", 3},
          {"QlastPlayerBearIndex", 0},
          {"bearAheadAccessaryHatIndex", 1},
          {"bearAheadAccessaryGlassesIndex", 3},
          {"bearAchestAccessaryScafIndex", 2},
          {"bearAweaponAccessaryIndex", 1},
          {"defaultBearHeadMustacheIndex", 4}});
    // Makes sure the stored bear was really chosen; on another bear the checks below would look at
    // the wrong slots.
    ASSERT_EQ(hub().lastPlayerBearIndex, 0);
    EXPECT_NE(onBear(AccessoryGroup::HEAD, "HatA(Clone)"), nullptr);
    EXPECT_NE(onBear(AccessoryGroup::HEAD, "Glasses(Clone)"), nullptr);
    EXPECT_EQ(onBear(AccessoryGroup::HEAD, "HatB(Clone)"), nullptr);
    EXPECT_EQ(onBear(AccessoryGroup::CHEST, "Bag(Clone)"), nullptr);
    EXPECT_NE(onBear(AccessoryGroup::CHEST, "Scarf(Clone)"), nullptr);
    EXPECT_NE(onBear(AccessoryGroup::WEAPON, "Sword(Clone)"), nullptr);
    EXPECT_EQ(hub().defaultBearHeadMustacheIndex, 4); // the default bear keeps its own
    tp::GameObject* hat = onBear(AccessoryGroup::HEAD, "HatA(Clone)");
    EXPECT_FLOAT_EQ(hat->transform().localPosition().y, 0.1f);
}

// The character model of "bearB" carries hat 1 of its own, active.
TEST_F(ShopTest, AModelsOwnHatIsWornOnlyWhileNoStoredHatNamesAnother) {
    // One stored hat slot and the look it must lead to: 0 lets the model's own hat show and fills
    // the slot with its number, 1 and 4 hide it and put on a copy of the named hat.
    struct Case {
        int32_t storedHat;
        int32_t wornHat;  // the slot afterwards
        const char* copy; // the copy on the head, or nullptr
        bool ownHatShown;
    };
    for (const Case& c : {Case{0, kBuiltInHat + 1, nullptr, true}, Case{1, 1, "HatA(Clone)", false},
                          Case{4, 4, "HatC(Clone)", false}}) {
        SCOPED_TRACE(c.storedHat);
        // Clears what the previous pass stored, so each pass depends on its own hat value alone.
        prefs.deleteAll();
        load({{"QunlockCharacterNums", 3},
              {"QlastPlayerBearIndex", 1},
              {"bearBheadAccessaryHatIndex", c.storedHat}});
        EXPECT_EQ(hub().bearConstruct[1].headAccessaryHatIndex, c.wornHat);
        // The name without "(Clone)" is the part of the model itself; copies made by the shop
        // carry that suffix.
        tp::GameObject* own = onBear(AccessoryGroup::HEAD, "HatB");
        ASSERT_NE(own, nullptr);
        // The own hat is hidden and not removed, so it is still found when another hat is worn.
        EXPECT_EQ(own->activeSelf(), c.ownHatShown);
        EXPECT_EQ(accessories().headGroups[kBuiltInHat].isPuton, c.ownHatShown);
        if (c.copy) {
            EXPECT_NE(onBear(AccessoryGroup::HEAD, c.copy), nullptr);
        }
        // The own hat is never doubled by a copy, whether it is shown or hidden.
        EXPECT_EQ(onBear(AccessoryGroup::HEAD, "HatB(Clone)"), nullptr);
        // Only a store of the look writes what the model carried.
        EXPECT_EQ(prefs.getInt("bearBheadAccessaryHatIndex", 0), c.storedHat);
    }
}

// Stored hat 2 is list position 1, so headGroups[1] is the one marked as put on and the first hat
// stays off.
TEST_F(ShopTest, TheDefaultBearWearsOnlyItsStoredSlots) {
    load({{"defaultBearHeadHatIndex", 2}});
    ASSERT_TRUE(hub().isDefaultBear());
    EXPECT_NE(onBear(AccessoryGroup::HEAD, "HatB(Clone)"), nullptr);
    EXPECT_EQ(onBear(AccessoryGroup::HEAD, "HatA(Clone)"), nullptr);
    EXPECT_TRUE(accessories().headGroups[1].isPuton);
    EXPECT_FALSE(accessories().headGroups[0].isPuton);
}

// The first call records the turn of 80 in oriBearRotation. With the weapon list emptied, the
// second call must leave that 80 alone although the bear now stands at 120.
TEST_F(ShopTest, DressingTakesTheBearsTurnOnlyWhenThereAreWeapons) {
    load();
    tp::Transform& bear = hub().currentBear->transform();
    bear.setLocalEulerAngles({0, 80, 0});
    accessories().initBearAccessary();
    EXPECT_NEAR(accessories().oriBearRotation.y, 80, 1e-3);
    accessories().weaponGroups.clear();
    bear.setLocalEulerAngles({0, 120, 0});
    accessories().initBearAccessary();
    EXPECT_NEAR(accessories().oriBearRotation.y, 80, 1e-3);
}

} // namespace
} // namespace jumping::test
