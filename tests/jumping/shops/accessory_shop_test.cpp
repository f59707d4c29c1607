// The accessory shop: the cart and its price in gems, locked items and the gem windows.
#include <platform/ui/graphic.h>

#include <tests/jumping/shops/shop_fixture.h>
#include <tests/support/log_watch.h>

namespace jumping::test {
namespace {

// Positions of the head and chest lists, used both to find item buttons and to choose the visible
// list.
constexpr int32_t kHead = 0;
constexpr int32_t kChest = 1;
// The object name holds the control character 0x10 before "Button". It is added as a separate char
// because a hex escape takes in every hex digit after it, and the B of "Button" is one.
const std::string kPurchase =
    std::string("/UI/PropMenu/controlBtnGroup/diamond") + '\x10' + "Button";

// Adds the head list shortcuts to the shop fixture.
class AccessoryShopTest : public ShopTest {
protected:
    // Passes the button object itself, because the shop reads the item's position from the
    // button's name.
    void clickHead(int32_t i) { accessories().clickHeadItem(itemButton(kHead, i)); }
    // Tells whether the item is marked as chosen, which holds for items in the cart as well as for
    // bought ones being worn.
    bool framed(int32_t list, int32_t i) {
        tp::GameObject* frame = itemButton(list, i)->find("itemBg/itemBgSelect");
        return frame->activeSelf();
    }
};

// The price may use up the last gem: 10 + 4 = 14 are paid from 14 and 0 remain.
TEST_F(AccessoryShopTest, ExactlyEnoughGemsBuyTheCartAndTheLookIsStoredForThisBear) {
    load({{"QcurrentGemNum2019", 14}});
    accessories().openPropShop();
    EXPECT_TRUE(shown("/UI/PropMenu"));
    EXPECT_FALSE(shown("/UI/Start"));
    EXPECT_EQ(text("/UI/PropMenu/indicatorGroup/TopDiamond/InfoText"), "14");
    clickHead(0); // a hat, 10 gems
    clickHead(2); // glasses, 4 gems
    // The hat is on the bear before it is paid for; items in the cart are tried on at once.
    EXPECT_NE(onBear(AccessoryGroup::HEAD, "HatA(Clone)"), nullptr);
    EXPECT_TRUE(shown("/UI/PropMenu/controlBtnGroup"));
    // With a price to pay the purchase button shows the gem icon and the sum in place of its text.
    EXPECT_TRUE(shown(kPurchase + "/icon"));
    EXPECT_FALSE(shown(kPurchase + "/text"));
    EXPECT_EQ(text(kPurchase + "/icon/moneyNumTxt"), "14");
    accessories().clickPurchaseBtn();
    EXPECT_EQ(hub().currentGemNum, 0);
    EXPECT_EQ(prefs.getInt("QcurrentGemNum2019", -1), 0);
    // Ownership is stored per list position, counted from 0, and is shared by all bears; the look
    // below is stored per bear.
    EXPECT_EQ(prefs.getInt("headAccessaryGroupsItem0", 0), 1);
    EXPECT_EQ(prefs.getInt("headAccessaryGroupsItem2", 0), 1);
    // A slot stores the list position plus one, so that 0 can mean empty: hat 0 is stored as 1 and
    // the glasses at position 2 as 3.
    EXPECT_EQ(prefs.getInt("defaultBearHeadHatIndex", 0), 1);
    EXPECT_EQ(prefs.getInt("defaultBearHeadGlassesIndex", 0), 3);
    EXPECT_FALSE(shown("/UI/PropMenu/controlBtnGroup"));
    const tp::Color bought = itemButton(kHead, 0)->find("itemBg")->getComponent<tp::Image>()->color;
    // A green of 235/255 marks the background of a bought item.
    EXPECT_FLOAT_EQ(bought.g, 235.0f / 255);

    accessories().closePropShop();
    // Closing puts the stored look back on the bear. The hat stays because the purchase had
    // already stored it.
    EXPECT_NE(onBear(AccessoryGroup::HEAD, "HatA(Clone)"), nullptr);
    // The reload builds the bear anew from the stored values, so the hat and glasses seen
    // afterwards cannot be left over from trying on.
    reload();
    EXPECT_NE(onBear(AccessoryGroup::HEAD, "HatA(Clone)"), nullptr);
    EXPECT_NE(onBear(AccessoryGroup::HEAD, "Glasses(Clone)"), nullptr);
}

// 9 gems against a price of 10. The purchase is refused as a whole: no gems are taken and neither
// ownership nor look is stored.
TEST_F(AccessoryShopTest, OneGemShortOpensTheNoGemsWindowAndPaysNothing) {
    load({{"QcurrentGemNum2019", 9}});
    accessories().openPropShop();
    clickHead(0);
    accessories().clickPurchaseBtn();
    EXPECT_TRUE(shown("/UI/NoGems"));
    EXPECT_EQ(hub().currentGemNum, 9);
    EXPECT_FALSE(prefs.hasKey("headAccessaryGroupsItem0"));
    EXPECT_FALSE(prefs.hasKey("defaultBearHeadHatIndex"));
    // The cart and its button stay, so the player can get more gems and buy without choosing
    // again.
    EXPECT_TRUE(shown("/UI/PropMenu/controlBtnGroup"));
    EXPECT_EQ(accessories().purchaseCargoLists.size(), 1u);
}

// Hats share one slot, so the second pushes out the first, while the glasses have a slot of their
// own and stay on.
TEST_F(AccessoryShopTest, ASecondHatReplacesTheFirstAndTheCartCountsEachItemOnce) {
    load();
    accessories().openPropShop();
    clickHead(0);
    clickHead(2);
    clickHead(1); // the other hat
    EXPECT_FALSE(framed(kHead, 0));
    EXPECT_TRUE(framed(kHead, 1));
    EXPECT_TRUE(framed(kHead, 2));
    EXPECT_EQ(onBear(AccessoryGroup::HEAD, "HatA(Clone)"), nullptr);
    EXPECT_NE(onBear(AccessoryGroup::HEAD, "HatB(Clone)"), nullptr);
    EXPECT_NE(onBear(AccessoryGroup::HEAD, "Glasses(Clone)"), nullptr);
    // Taking the glasses off must remove them from the cart, or putting them on again would count
    // them twice.
    clickHead(2); // off
    clickHead(2); // on again
    EXPECT_EQ(accessories().purchaseCargoLists.size(), 2u);
    // HatB costs 7 and the glasses 4, together 11. The 10 gems of the replaced HatA must be gone
    // from the sum.
    EXPECT_EQ(accessories().currDiamondNum, 7 + 4);
    EXPECT_EQ(accessories().lastItemIndex(), "2");
}

// Starts with HatA bought and worn, then tries on another hat and a bag and turns the bear;
// closing must undo all of it.
TEST_F(AccessoryShopTest, LeavingWithoutBuyingGivesBackTheStoredLookAndTurn) {
    load({{"headAccessaryGroupsItem0", 1}, {"defaultBearHeadHatIndex", 1}});
    tp::Transform& bear = hub().currentBear->transform();
    const float storedTurn = bear.localEulerAngles().y;
    accessories().openPropShop();
    EXPECT_TRUE(framed(kHead, 0));
    clickHead(1);
    accessories().clickChestItem(itemButton(kChest, 0));
    // Argument 0 turns the bear by +20 degrees and 1 by -20, so these three calls leave it 20
    // degrees from the stored turn.
    accessories().changeRotationLeftOrRight(0);
    accessories().changeRotationLeftOrRight(0);
    accessories().changeRotationLeftOrRight(1);
    EXPECT_NEAR(bear.localEulerAngles().y, storedTurn + 20, 1e-3);
    accessories().closePropShop();
    EXPECT_NE(onBear(AccessoryGroup::HEAD, "HatA(Clone)"), nullptr);
    EXPECT_EQ(onBear(AccessoryGroup::HEAD, "HatB(Clone)"), nullptr);
    EXPECT_EQ(onBear(AccessoryGroup::CHEST, "Bag(Clone)"), nullptr);
    EXPECT_NEAR(bear.localEulerAngles().y, storedTurn, 1e-3);
    // The cart does not survive closing, so the next visit starts without the unpaid items.
    EXPECT_TRUE(accessories().purchaseCargoLists.empty());
    EXPECT_FALSE(shown("/UI/PropMenu"));
    EXPECT_TRUE(shown("/UI/Start"));
    EXPECT_FALSE(prefs.hasKey("defaultBearHeadHatIndexx"));
    EXPECT_EQ(prefs.getInt("defaultBearHeadHatIndex", 0), 1);
}

// For an item already owned, taking it off is a change of look and needs no purchase. It is
// written on the click, so closing the shop has nothing to put back.
TEST_F(AccessoryShopTest, TakingOffABoughtItemIsStoredAtOnce) {
    load({{"QunlockCharacterNums", 3},
          {"QlastPlayerBearIndex", 2},
          {"headAccessaryGroupsItem0", 1},
          {"bearCheadAccessaryHatIndex", 1}});
    accessories().openPropShop();
    clickHead(0);
    EXPECT_EQ(onBear(AccessoryGroup::HEAD, "HatA(Clone)"), nullptr);
    // Checked before closing: the slot is already 0, under the key of the bear at index 2 and not
    // under that of the default bear.
    EXPECT_EQ(prefs.getInt("bearCheadAccessaryHatIndex", -1), 0);
    accessories().closePropShop();
    EXPECT_EQ(onBear(AccessoryGroup::HEAD, "HatA(Clone)"), nullptr);
}

TEST_F(AccessoryShopTest, ALockedItemExplainsItsThresholdAndTheTotalScoreUnlocksIt) {
    // One point short of the threshold of 50.
    load({{"QwholeScoles", 49}});
    accessories().openPropShop();
    EXPECT_TRUE(itemButton(kHead, 3)->find("itemBg/Lock")->activeSelf());
    clickHead(3);
    EXPECT_TRUE(shown("/UI/PropMenu/BackgroundUnlockInfor"));
    EXPECT_EQ(text("/UI/PropMenu/BackgroundUnlockInfor/processTxt"), "49/50");
    EXPECT_EQ(text("/UI/PropMenu/BackgroundUnlockInfor/UnlockInfor"),
              "You need a total of 50 scores.");
    // The click on a locked item just opens the explanation; the item is neither tried on nor put
    // into the cart.
    EXPECT_FALSE(framed(kHead, 3));
    EXPECT_TRUE(accessories().purchaseCargoLists.empty());
    accessories().closePropShop();

    prefs.setInt("QwholeScoles", 50);
    // Thresholds are compared with the total score when the scene loads, so the new score takes
    // effect with this reload.
    reload();
    EXPECT_TRUE(accessories().headGroups[3].isUnlocked);
    EXPECT_EQ(prefs.getInt("headAccessaryGroupsItemUnlocked3", 0), 1);
    EXPECT_TRUE(hub().isNotifyAccessaryShop);
    // The notice appears on three levels, leading the player from the shop button over the hat tab
    // to the item itself.
    EXPECT_TRUE(shown("/UI/AccButton/inforbg"));
    EXPECT_TRUE(shown("/UI/PropMenu/Buttons/hatButton/inforbg"));
    EXPECT_TRUE(itemButton(kHead, 3)->find("inforbg")->activeSelf());
    accessories().openPropShop();
    // Opening the shop shows the head list, which counts as having seen the hat tab's notice. The
    // notice on the shop button is cleared on closing, along with its stored flag.
    EXPECT_FALSE(shown("/UI/PropMenu/Buttons/hatButton/inforbg"));
    accessories().closePropShop();
    EXPECT_FALSE(shown("/UI/AccButton/inforbg"));
    EXPECT_EQ(prefs.getInt("QisNotifyAccessaryShop", -1), 0);
}

TEST_F(AccessoryShopTest, TheGemWindowAsksForTheFreeGemsVideoAndShowsTheWait) {
    load();
    services().freeGemsWait = 90;
    hub().openNoGemsWindow();
    EXPECT_TRUE(shown("/UI/NoGems"));
    accessories().clickBuyMoreGems();
    EXPECT_FALSE(shown("/UI/NoGems"));
    EXPECT_TRUE(shown("/UI/Gems"));
    EXPECT_EQ(text("/UI/Gems/ScrollView/Content/Item0/WaitTimeText"), "90s");
    accessories().clickFreeGemsBtn(); // the wait informs, it does not block
    ASSERT_EQ(services().shownVideos.size(), 1u);
    EXPECT_EQ(services().shownVideos[0], VIDEO_TYPE::FREE_GEMS);
    accessories().clickGemsShopClose();
    EXPECT_FALSE(shown("/UI/Gems"));
}

// Closing a gem window over the revive window runs its countdown on again, once.
TEST_F(AccessoryShopTest, ClosingTheNoGemsWindowOverTheReviveRestartsOneCountdown) {
    load();
    find("/UI/Again")->setActive(true);
    // A count above 0 means the countdown has already ticked, which is the case in which closing
    // the window runs it on.
    hub().savemeTimeOutCount = 1;
    hub().startInvokSavemeTime(); // the ticks still run
    hub().openNoGemsWindow();
    // The ticks started above are still running, so the restart has to replace them; a second set
    // would count twice as fast.
    accessories().clickCancelBuyGems();
    EXPECT_FALSE(shown("/UI/NoGems"));
    // 70 frames at 64 a second are about 1.09 s. The fifth tick falls at 1.0 s and the sixth would
    // come at 1.2 s.
    frames(70); // a little over a second: five ticks of 0.2 s, not ten
    EXPECT_EQ(hub().savemeTimeOutCount, 1 + 5);
}

// Paused before its first tick, the countdown is not run on by closing the window.
TEST_F(AccessoryShopTest, ARevivePausedAtCountZeroStaysPausedWhenTheNoGemsWindowCloses) {
    load();
    hub().reviveCharGemsPriceNum = 5;
    find("/UI/Again")->setActive(true);
    hub().savemeTimeOutCount = 0;
    hub().startInvokSavemeTime();
    // The price of 5 cannot be met here, so the click opens the no gems window instead of
    // reviving, and the countdown pauses with its count still at 0.
    hub().clickDiamondSaveMeBtn();
    EXPECT_TRUE(shown("/UI/NoGems"));
    accessories().clickCancelBuyGems();
    frames(70);
    EXPECT_EQ(hub().savemeTimeOutCount, 0);
}

TEST_F(AccessoryShopTest, APurchaseAlsoBuysTheModelsOwnHatAndOnlyAPaidOneRedrawsTheLists) {
    // The bear at index 1 wears a hat that is part of its model, and the 4 gems are just enough
    // for the glasses.
    load({{"QunlockCharacterNums", 3}, {"QlastPlayerBearIndex", 1}, {"QcurrentGemNum2019", 4}});
    accessories().openPropShop();
    auto background = [this](int32_t i) {
        return itemButton(kHead, i)->find("itemBg")->getComponent<tp::Image>()->color;
    };
    const float boughtGreen = 235.0f / 255;
    accessories().clickPurchaseBtn(); // an empty cart: price 0
    // A purchase marks everything worn and unlocked as bought, not just the cart, so the model's
    // own hat becomes owned for nothing.
    EXPECT_EQ(prefs.getInt("headAccessaryGroupsItem" + std::to_string(kBuiltInHat), 0), 1)
        << "worn and unlocked, so bought unpaid";
    EXPECT_NE(background(kBuiltInHat).g, boughtGreen) << "a price-0 purchase does not redraw";
    clickHead(2); // glasses, 4 gems
    accessories().clickPurchaseBtn();
    EXPECT_EQ(hub().currentGemNum, 0);
    // The paid purchase redraws the whole list, and the own hat, bought earlier without a redraw,
    // turns green along with the glasses.
    EXPECT_FLOAT_EQ(background(kBuiltInHat).g, boughtGreen);
    EXPECT_FLOAT_EQ(background(2).g, boughtGreen);
}

TEST_F(AccessoryShopTest, OpeningTheOpenShopAgainShowsTheHeadListAgain) {
    load();
    accessories().openPropShop();
    // Leaves the chest list in front, so the second openPropShop has something to switch back.
    accessories().chooseAccessaryView(kChest);
    accessories().openPropShop();
    EXPECT_TRUE(accessories().propMenuScrollViews[kHead]->activeSelf());
    EXPECT_FALSE(accessories().propMenuScrollViews[kChest]->activeSelf());
}

} // namespace
} // namespace jumping::test

namespace jumping::test {
namespace {

// The position is read from the number in brackets. No number, one past the list, a negative one
// and empty brackets must all be turned away before they are used as an index.
TEST_F(AccessoryShopTest, AButtonWhoseNameNamesNoItemChangesNothing) {
    load();
    accessories().openPropShop();
    for (const char* name : {"itemBtn (x)", "itemBtn (9)", "itemBtn (-1)", "itemBtn ()"}) {
        SCOPED_TRACE(name);
        tp::GameObject& stray = engine().createObject(name);
        // A new capture for each name, so the message found below belongs to this click and not to
        // an earlier one.
        tp::test_support::CapturedLog logged;
        accessories().clickHeadItem(&stray);
        EXPECT_NE(logged.text().find("names no item of its list"), std::string::npos);
        EXPECT_TRUE(accessories().purchaseCargoLists.empty());
        EXPECT_FALSE(shown("/UI/PropMenu/BackgroundUnlockInfor"));
    }
}

} // namespace
} // namespace jumping::test
