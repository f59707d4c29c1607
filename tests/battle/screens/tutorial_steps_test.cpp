// The first-run tutorial's steps from a fresh install to the merge, and its wipe of the store.
#include <battle/play/tavik_level_view.h>
#include <platform/animation/animator.h>
#include <platform/ui/graphic.h>

#include <gmock/gmock.h>
#include <tests/battle/screens/shop_fixture.h>
#include <tests/support/log_watch.h>

namespace battle::test {
namespace {

class TutorialTest : public ShopTest {
protected:
    int32_t step() const { return prefs.getInt(TavikLevelController::LEVEL_TUTORIAL_KEY, 0); }
    bool hint(const char* name) const { return menu().tutorialAnim->getBool(name); }

    // The run after the first fight: the set-up of step 1 raised the counter, so the store is
    // kept; the starting army stands where the content puts it.
    void loadAtStep(int32_t stepNo) {
        TavikLevelController::tutorialCounter = 1;
        storeLevel(1, stepNo);
        storeCoins(10);
        storeUnits({{2, "archar", 0}, {7, "sword", 0}});
        load();
    }
    std::vector<int32_t> collidersOff() const {
        std::vector<int32_t> off;
        for (int32_t i = 0; i < kBoardCells; ++i)
            if (!cellColliderOn(i))
                off.push_back(i);
        return off;
    }
    std::vector<int32_t> allBut(int32_t kept) const {
        std::vector<int32_t> cells;
        for (int32_t i = 0; i < kBoardCells; ++i)
            if (i != kept)
                cells.push_back(i);
        return cells;
    }
};

TEST_F(TutorialTest, AFreshInstallHidesTheCardsAndMovesToTheFirstPurchase) {
    prefs.deleteAll();
    load();
    EXPECT_EQ(step(), 2);
    EXPECT_EQ(TavikLevelController::tutorialCounter, 1);
    EXPECT_FALSE(active("/Menu/CardPanel/Cards"));
    EXPECT_FALSE(active("/Menu/Hints"));
    // A reload in the same run keeps the store.
    storeCoins(5);
    {
        // Nothing bought yet: the second step finds no unit to make draggable.
        tp::test_support::CapturedLog log;
        reload();
        EXPECT_THAT(log.errors(), testing::ElementsAre(testing::HasSubstr("no army entry 0")));
    }
    EXPECT_DOUBLE_EQ(coins(), 5);
    EXPECT_EQ(step(), 2);
}

TEST_F(TutorialTest, TheFirstStartOfANewRunBeforeTheEndWipesTheStore) {
    storeLevel(4, 4);
    storeCoins(500);
    load();
    EXPECT_DOUBLE_EQ(coins(), 0);
    EXPECT_EQ(prefs.getInt(TavikLevelController::LEVEL_NO_KEY), 1);
    EXPECT_EQ(step(), 2);
}

TEST_F(TutorialTest, TheStepsLeadFromTheArcherPurchaseToTheMerge) {
    loadAtStep(2);
    ASSERT_EQ(players().PlayerArmy().size(), 2u);
    TavikCommonView* archer = players().PlayerArmy()[0].get();
    TavikCommonView* sword = players().PlayerArmy()[1].get();
    // Step 2: the archer is offered for 2, the swordsman locked, only entry 0 can be dragged.
    EXPECT_EQ(priceText("archar"), "2");
    EXPECT_TRUE(interactable("archar"));
    EXPECT_FALSE(interactable("sword"));
    EXPECT_TRUE(active("/Menu/Guide"));
    EXPECT_TRUE(active("/Menu/Hints"));
    EXPECT_TRUE(hint("archar"));
    EXPECT_TRUE(draggable(*archer));
    EXPECT_FALSE(draggable(*sword));

    buy("archar");
    EXPECT_EQ(step(), 3);
    EXPECT_DOUBLE_EQ(coins(), 8);
    TavikCommonView* bought = unitOn(1);
    ASSERT_NE(bought, nullptr);
    EXPECT_EQ(bought->thisUnitData.unitID, "archar");
    EXPECT_EQ(prefs.getString("id_Quad (1)"), "archar");
    EXPECT_FALSE(draggable(*bought));
    EXPECT_EQ(collidersOff(), allBut(12));
    EXPECT_FALSE(hint("archar"));
    EXPECT_TRUE(hint("move"));
    EXPECT_FALSE(active("/Menu/Play"));
    EXPECT_FALSE(active("/Menu/Guide"));

    // Step 3: settling anywhere but the front cell changes nothing.
    cell(3).SetAsSetteled(archer);
    EXPECT_EQ(step(), 3);
    cell(12).SetAsSetteled(archer);
    EXPECT_EQ(step(), 4);
    EXPECT_TRUE(collidersOff().empty());
    EXPECT_TRUE(active("/Menu/Play"));
    EXPECT_FALSE(active("/Menu/Hints"));
    EXPECT_FALSE(active("/Menu/CardPanel"));
    EXPECT_FALSE(draggable(*archer));

    // Step 4, after the second fight: the swordsman is offered and lands on cell 13.
    for (const char* left : {"Quad (2)", "Quad (3)"}) {
        prefs.deleteKey(std::string("id_") + left);
        prefs.deleteKey(std::string("gen_") + left);
    }
    reload();
    EXPECT_EQ(priceText("sword"), "2");
    EXPECT_FALSE(interactable("archar"));
    EXPECT_TRUE(hint("sword"));
    buy("sword");
    EXPECT_EQ(step(), 5);
    ASSERT_NE(unitOn(13), nullptr);
    EXPECT_EQ(unitOn(13)->thisUnitData.unitID, "sword");
    EXPECT_TRUE(hint("merge"));
    EXPECT_FALSE(hint("sword"));
    const auto& army = players().PlayerArmy();
    ASSERT_GE(army.size(), 3u);
    // Cells restore in board order: the bought archer (1), the swordsman (7), the archer (12).
    EXPECT_EQ(army[1]->thisUnitData.unitID, "sword");
    EXPECT_TRUE(draggable(*army[1]));
    EXPECT_FALSE(draggable(*army[0]));
    EXPECT_FALSE(draggable(*army[2]));
    EXPECT_TRUE(cellColliderOn(13));

    // Step 5: the merge ends the tutorial and resets both counts.
    ASSERT_NE(cell(13).DoMarge(army[1].get()), nullptr);
    EXPECT_EQ(step(), TavikUIMenu::kTutorialDone);
    EXPECT_EQ(prefs.getString("archar"), "1");
    EXPECT_EQ(prefs.getString("sword"), "1");
    EXPECT_FALSE(hint("merge"));
    EXPECT_TRUE(active("/Menu/Play"));
    EXPECT_TRUE(collidersOff().empty());
}

TEST_F(TutorialTest, AVideoPurchaseAtStepTwoDoesNotAdvance) {
    loadAtStep(2);
    storeCoins(1);
    buy("archar");
    EXPECT_EQ(step(), 2);
    EXPECT_DOUBLE_EQ(coins(), 1);
}

TEST_F(TutorialTest, AfterTheLastStepTheMenuLeavesTheBoardAlone) {
    storeLevel(5, TavikUIMenu::kTutorialDone);
    storeCoins(1000);
    storeUnits({{2, "archar", 0}});
    load();
    EXPECT_FALSE(active("/Menu/Hints"));
    EXPECT_TRUE(draggable(*unitOn(2)));
    EXPECT_DOUBLE_EQ(card("archar").price, 648);
    const int32_t counter = TavikLevelController::tutorialCounter;
    menu().DoNextStep(nullptr);
    EXPECT_EQ(step(), TavikUIMenu::kTutorialDone);
    EXPECT_EQ(TavikLevelController::tutorialCounter, counter + 1);
}

} // namespace
} // namespace battle::test
