// The shop cards' price and look, purchases onto the board, and a full board's upgrade or notice.
#include <battle/play/tavik_level_view.h>
#include <battle/screens/shop_texts.h>
#include <framework/services/pop_up.h>
#include <platform/services/system_language.h>
#include <platform/ui/graphic.h>

#include <tests/battle/screens/shop_fixture.h>

#include <optional>

namespace battle::test {
namespace {

// One row of the price table: the stored level, archer count and coins, then what the card must
// show. In the rows below the price is a step set by the level, times the count less one, but at
// least one step. At level 7 with 4 owned that is 3 x 2048 = 6144.
struct PriceCase {
    int32_t levelNo;
    double owned;
    double coins;
    double price;
    // The label shortens thousands to one decimal, so 6144 reads "6.1K". A free look replaces the
    // number by "FREE", while `price` keeps its value.
    const char* text;
    // In these rows the free look needs both level 3 or higher and too few coins: 59999 against
    // 60000 gives it, while 30000 against 30000 does not.
    bool freeLook;
    // Compared only in rows without the free look, so its value in the other rows has no effect.
    bool interactable;
};

TEST_F(ShopTest, CardPriceLookAndButtonFollowTheLevelTheCountAndTheCoins) {
    const std::vector<PriceCase> cases{
        {1, 1, 100, 128, "128", false, false},       // short before level 3: button off
        {1, 1, 200, 128, "128", false, true},        // first two purchases cost one step
        {2, 3, 255, 256, "256", false, false},       // third purchase: two steps
        {7, 4, 10000, 6144, "6.1K", false, true},    // 3 x 2048
        {30, 2, 30000, 30000, "30.0K", false, true}, // the step stays at chart entry 20
        {3, 1, 0, 128, "FREE", true, true},          // free look from level 3
        {30, 3, 59999, 60000, "FREE", true, true},
    };
    // Each case overwrites the same three stored values and loads again. They have to be stored
    // before load, because the expectations look at the cards as they stand after loading.
    for (const PriceCase& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.levelNo) + ", count " + std::to_string(c.owned));
        storeLevel(c.levelNo);
        storeOwned("archar", c.owned);
        storeCoins(c.coins);
        load();
        const TavikUnitInfo& archer = card("archar");
        EXPECT_DOUBLE_EQ(archer.price, c.price);
        EXPECT_EQ(priceText("archar"), c.text);
        EXPECT_EQ(archer.showsFreeLook(), c.freeLook);
        EXPECT_EQ(archer.buttonBg->sprite, c.freeLook ? "ads" : "buy");
        if (!c.freeLook) {
            EXPECT_EQ(interactable("archar"), c.interactable);
        }
    }
}

// Storing zero before load does not hide the card, because loading gives the starter kinds. The
// test therefore sets the count to zero afterwards and initializes the card again by hand.
TEST_F(ShopTest, AKindNotOwnedHasNoCard) {
    storeOwned("sword", 0);
    load();
    // The starter kinds are given before the cards start.
    EXPECT_TRUE(active("/Menu/CardPanel/Cards/Sword"));
    prefs.setString("sword", "0");
    card("sword").InitializeUnit();
    EXPECT_FALSE(active("/Menu/CardPanel/Cards/Sword"));
}

// Cell 0 is taken, so the new archer must stand on cell 1. The sword of generation 3 there must
// not raise the archer's generation, which depends on its own kind only.
TEST_F(ShopTest, APaidPurchaseChargesCountsRefreshesAndPlacesOnTheFirstFreeCell) {
    storeCoins(200);
    storeUnits({{0, "sword", 3}});
    load();
    buy("archar");
    // 200 coins less the price of 128.
    EXPECT_DOUBLE_EQ(coins(), 72);
    EXPECT_DOUBLE_EQ(owned("archar"), 2);
    // The count went from 1 to 2, and the first two purchases both cost one step, so the price
    // stays the same.
    EXPECT_DOUBLE_EQ(card("archar").price, 128);
    EXPECT_FALSE(interactable("archar")); // 72 coins no longer pay 128
    ASSERT_NE(unitOn(1), nullptr);
    EXPECT_EQ(unitOn(1)->thisUnitData.unitID, "archar");
    EXPECT_EQ(unitOn(1)->thisUnitData.unitCurrentGeneration, 0);
    // The restored sword and the bought archer.
    EXPECT_EQ(players().PlayerArmy().size(), 2u);
}

// The best sword on the board has generation 3 and the scene's offset is 2, so the purchase gives
// generation 1. The gap between cells 0 and 2 also shows that the first free cell is used, not the
// one after the last unit.
TEST_F(ShopTest, APurchaseGivesTheKindsBestGenerationLessTheSceneOffset) {
    storeCoins(1000);
    storeUnits({{0, "sword", 3}, {2, "sword", 1}});
    load();
    buy("sword");
    ASSERT_NE(unitOn(1), nullptr);
    EXPECT_EQ(unitOn(1)->thisUnitData.unitCurrentGeneration, 3 - 2);
    EXPECT_EQ(players().spawnGeneration, 1);
}

// A full board: the listed units first, then archers at their highest generation, which can
// never merge.
std::vector<StoredUnit> fullBoard(std::vector<StoredUnit> first) {
    // The number is taken before the loop below makes the vector longer; the second loop needs the
    // original length.
    const auto taken = static_cast<int32_t>(first.size());
    for (int32_t cellIndex = taken; cellIndex < kBoardCells; ++cellIndex)
        first.push_back({cellIndex, "archar", kArcherTop});
    // Cells are numbered by position and the values passed in are ignored, which is why callers
    // write 0 for each. Three listed swords get cells 0, 1 and 2, and archers fill cells 3 to 14.
    for (int32_t i = 0; i < taken; ++i)
        first[static_cast<size_t>(i)].cell = i;
    return first;
}

// One full board with the kind to buy and the cell expected as the upgrade target. The target is
// also the unit's position in the list given to fullBoard.
struct TargetCase {
    const char* name;
    std::vector<StoredUnit> units;
    const char* kind;
    std::optional<int32_t> target; // none: no target
};

TEST_F(ShopTest, TheFullBoardTargetIsTheLowestOfTheKindUnlessAPairCanStillMerge) {
    // A pair that can merge blocks the target even if it is of another kind, as the two shields
    // show. A pair at the top generation does not: with swords 3, 3 and 0 the target is cell 2. In
    // the archers case cell 0 holds the sword, so the first of the equal archers is on cell 1.
    const std::vector<TargetCase> cases{
        {"mergeable pair", fullBoard({{0, "sword", 0}, {0, "sword", 0}}), "sword", std::nullopt},
        {"pair of another kind", fullBoard({{0, "sword", 2}, {0, "shield", 0}, {0, "shield", 0}}),
         "sword", std::nullopt},
        {"lowest generation", fullBoard({{0, "sword", 3}, {0, "sword", 1}, {0, "sword", 2}}),
         "sword", 1},
        {"first of equal lowest",
         fullBoard({{0, "sword", 3}, {0, "sword", 2}, {0, "shield", 1}, {0, "sword", 3}}), "sword",
         1},
        {"pairs at the top only", fullBoard({{0, "sword", 3}, {0, "sword", 3}, {0, "sword", 0}}),
         "sword", 2},
        {"archers", fullBoard({{0, "sword", 1}}), "archar", 1},
        {"no unit of the kind", fullBoard({{0, "shield", 0}}), "sword", std::nullopt},
        {"a kind that is never upgraded", fullBoard({{0, "shield", 0}}), "shield", std::nullopt},
    };
    for (const TargetCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the units of the previous case. It removes the stored level too, so storeLevel
        // has to follow it.
        prefs.deleteAll();
        storeLevel(1);
        storeUnits(c.units);
        load();
        // Makes sure that the board is really full, since the target is only of interest when no
        // cell is free.
        ASSERT_EQ(level().currentLevelView->GetAnEmptyGrid(), nullptr);
        TavikGridView* target = level().currentLevelView->GridNotMerge(c.kind);
        if (c.target)
            EXPECT_EQ(target, &cell(*c.target));
        else
            EXPECT_EQ(target, nullptr);
    }
}

// With swords 3, 1 and 2 and no pair to merge, the lowest is on cell 1 and rises from 1 to 2. The
// coins and the count change as in a normal purchase, although no unit is added.
TEST_F(ShopTest, BuyingOnAFullBoardUpgradesTheTargetForTheSamePrice) {
    storeCoins(1000);
    storeUnits(fullBoard({{0, "sword", 3}, {0, "sword", 1}, {0, "sword", 2}}));
    load();
    buy("sword");
    ASSERT_NE(unitOn(1), nullptr);
    EXPECT_EQ(unitOn(1)->thisUnitData.unitCurrentGeneration, 2);
    EXPECT_DOUBLE_EQ(coins(), 1000 - 128);
    EXPECT_DOUBLE_EQ(owned("sword"), 2);
    // The new generation is also stored under the cell's key, so it is there for the next load.
    EXPECT_EQ(prefs.getInt("gen_Quad (1)"), 2);
    EXPECT_EQ(dialogText(), "");
}

// The two swords of generation 0 can merge, so there is no upgrade target and the purchase ends in
// the notice. The count stays at the 1 given on loading.
TEST_F(ShopTest, AFullBoardWithAMergeablePairTellsThePlayerAndChargesNothing) {
    storeCoins(1000);
    storeUnits(fullBoard({{0, "sword", 0}, {0, "sword", 0}}));
    load();
    buy("sword");
    EXPECT_EQ(dialogText(), "The grid is full, please perform the merge.");
    EXPECT_DOUBLE_EQ(coins(), 1000);
    EXPECT_DOUBLE_EQ(owned("sword"), 1);
}

TEST_F(ShopTest, AFullBoardWhoseTargetIsAtTheTopTakesNothing) {
    storeCoins(1000);
    std::vector<StoredUnit> swords;
    // Swords of the top generation on all cells: no pair can merge, so a target exists, but it
    // cannot rise any further.
    for (int32_t i = 0; i < kBoardCells; ++i)
        swords.push_back({i, "sword", kSwordTop});
    storeUnits(swords);
    load();
    buy("sword");
    EXPECT_DOUBLE_EQ(coins(), 1000);
    EXPECT_DOUBLE_EQ(owned("sword"), 1);
    // This case differs from the mergeable board above: nothing is charged and no notice appears
    // either.
    EXPECT_EQ(dialogText(), "");
    EXPECT_EQ(unitOn(0)->thisUnitData.unitCurrentGeneration, kSwordTop);
}

// Needs no scene, because the text functions take the language as an argument. That also leaves
// the system language of the process unchanged.
TEST(ShopTexts, TheFullBoardNoticeAndTheFreeLabelFollowTheSystemLanguage) {
    struct Case {
        const char* code;
        const char* notice;
        const char* button;
        const char* free;
    };
    // French stands for a language without texts of its own and gets the English ones.
    const std::vector<Case> cases{
        {"en", "The grid is full, please perform the merge.", "Yes", "FREE"},
        {"fr", "The grid is full, please perform the merge.", "Yes", "FREE"},
        {"ja", "グリッドがいっぱいです、合成を行ってください。", "Ok", "無料"},
        {"ko", "그리드가 가득 찼습니다, 합성을 진행해 주세요.", "확인", "무료"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const tp::SystemLanguage language = tp::languageFromCode(c.code);
        EXPECT_EQ(fullBoardNotice(language).text, c.notice);
        EXPECT_EQ(fullBoardNotice(language).button, c.button);
        EXPECT_EQ(freeLabel(language), c.free);
    }
}

TEST_F(ShopTest, TheFullBoardNoticeIsShownInTheSystemLanguage) {
    // Set after the fixture's constructor has chosen English and before load. The fixture's
    // destructor sets English again for the next test.
    tp::setSystemLanguageCode("ja");
    storeCoins(1000);
    storeUnits(fullBoard({{0, "sword", 0}, {0, "sword", 0}}));
    load();
    buy("sword");
    EXPECT_EQ(dialogText(), "グリッドがいっぱいです、合成を行ってください。");
    // The button's label has to change together with the notice: "Ok" here, where English has
    // "Yes".
    EXPECT_EQ(framework::PopUp::Instance->submitTextValue->text(), "Ok");
}

} // namespace
} // namespace battle::test
