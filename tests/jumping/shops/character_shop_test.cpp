// The character and theme shop: choices, badges, locked entries, try characters and unlock cards.
#include <jumping/shops/shop_texts.h>
#include <jumping/shops/try_characters.h>
#include <platform/services/system_language.h>
#include <platform/time/clock.h>
#include <platform/time/ticks.h>
#include <platform/ui/graphic.h>

#include <tests/jumping/shops/shop_fixture.h>
#include <tests/support/log_watch.h>

#include <set>

namespace jumping::test {
namespace {

using Way = gameController::BearGotWayType;
constexpr int32_t kDefault = gameController::DEFAULT_BEAR_INDEX;

// Pins two process-wide settings, the clock and the system language, around the shared fixture so
// that one test's choice does not reach the next.
class CharacterShopTest : public ShopTest {
protected:
    void SetUp() override {
        // The clock goes in before ShopTest::SetUp so that the fixture is built under the pinned
        // time. Eight in the morning UTC leaves sixteen hours to midnight, so the day changes only
        // when a test moves the stamp or the clock.
        tp::setProcessClock(
            std::make_unique<tp::ManualClock>(*tp::parseIsoClock("2026-12-30T08:00:00Z")));
        ShopTest::SetUp();
    }
    void TearDown() override {
        // Tests of this fixture that switch to Chinese need not switch back themselves: the reset
        // happens here even when an assertion has ended the test early.
        tp::setSystemLanguageCode("en");
        tp::setProcessClock(nullptr);
        ShopTest::TearDown();
    }
};

TEST_F(CharacterShopTest, AChosenCharacterIsBuiltWhenTheShopClosesAndOnlyWhenItChanged) {
    load();
    const ObjectRef before = hub().currentBear;
    shop().openShop();
    EXPECT_TRUE(shown("/UI/ShopUI"));
    EXPECT_FALSE(shown("/UI/Indicators"));
    shop().clickPet(2);
    EXPECT_TRUE(shown("/UI/Profile"));
    EXPECT_EQ(hub().currentBear, before); // only shown in the profile
    shop().choosenBearBtn();
    EXPECT_FALSE(shown("/UI/ShopUI"));
    EXPECT_TRUE(shown("/UI/Indicators"));
    EXPECT_EQ(hub().lastPlayerBearIndex, 2);
    EXPECT_NE(hub().currentBear, before);
    EXPECT_EQ(prefs.getInt("QlastPlayerBearIndex", -1), 2);

    const ObjectRef chosen = hub().currentBear;
    shop().openShop();
    // The same index is chosen again, so closing must keep the very object built before; a rebuild
    // on every close would fail the comparison.
    shop().clickPet(2);
    shop().choosenBearBtn();
    EXPECT_EQ(hub().currentBear, chosen);

    prefs.setInt("QunlockCharacterNums", 3);
    reload();
    EXPECT_EQ(hub().lastPlayerBearIndex, 2);
}

TEST_F(CharacterShopTest, TheRandomCharacterClosesOnItsSecondClickAndStoresWhatItDrew) {
    load();
    shop().openShop();
    // The first click only marks the random card, with the second sprite of biscateYellow, and
    // leaves the shop open. The second click closes it, and after that a real character is
    // expected.
    shop().clickPet(gameController::RANDOM_BEAR_INDEX);
    EXPECT_TRUE(hub().isRandomChar);
    EXPECT_TRUE(shown("/UI/ShopUI"));
    EXPECT_EQ(sprite("/UI/ShopUI/Random/Biscuit"), "card_chosen");
    shop().clickPet(gameController::RANDOM_BEAR_INDEX);
    EXPECT_FALSE(shown("/UI/ShopUI"));
    // Which character comes up is left to chance, so the test pins only that it is not the default
    // and that the hub and the preferences hold the same index.
    EXPECT_NE(hub().lastPlayerBearIndex, kDefault);
    EXPECT_EQ(prefs.getInt("QlastPlayerBearIndex", -1), hub().lastPlayerBearIndex);

    // A second click on the default bear shows its profile again and keeps the shop open.
    shop().openShop();
    shop().clickPet(kDefault);
    shop().clickPet(kDefault);
    EXPECT_TRUE(shown("/UI/ShopUI"));
    EXPECT_FALSE(hub().isRandomChar);
    EXPECT_EQ(sprite("/UI/Profile/bearProfile"), "bear_default");
    EXPECT_EQ(text("/UI/Profile/spcialTextGroup/firstJumpSpecial/value"), "+0%");
}

TEST_F(CharacterShopTest, AThemeIsTheSceneAtOnceAndRebuildsTheEnvironmentWhenTheShopCloses) {
    load();
    shop().openShop();
    EXPECT_TRUE(shown("/UI/ShopUI/Theme0/outline"));
    shop().clickTheme(1);
    // The chosen scene index moves with the click, while currentThemeIndex is checked only after
    // the close, when the environment has been rebuilt.
    EXPECT_EQ(hub().lastPlayerSceneIndex, 1);
    EXPECT_TRUE(shown("/UI/ShopUI/Theme1/outline"));
    EXPECT_FALSE(shown("/UI/ShopUI/Theme0/outline"));
    EXPECT_TRUE(shown("/UI/ShopUI")); // the first click on a theme only chooses it
    shop().clickTheme(1);
    EXPECT_FALSE(shown("/UI/ShopUI"));
    EXPECT_EQ(hub().currentThemeIndex, 1);
    EXPECT_EQ(prefs.getInt("QlastPlayerSceneIndex", -1), 1);

    shop().openShop();
    // One click leaves the random marker itself in the hub. closeShop must replace it with a real
    // theme before storing, or the preferences would hold the marker instead of what was drawn.
    shop().clickTheme(gameController::RANDOM_THEME_INDEX);
    EXPECT_EQ(hub().lastPlayerSceneIndex, gameController::RANDOM_THEME_INDEX);
    shop().closeShop();
    EXPECT_NE(hub().lastPlayerSceneIndex, gameController::RANDOM_THEME_INDEX); // what it drew
    EXPECT_EQ(prefs.getInt("QlastPlayerSceneIndex", -1), hub().lastPlayerSceneIndex);
}

TEST_F(CharacterShopTest, TheNewBadgesLightWhileTheShopNotifiesAndClearWhenItCloses) {
    load({{"QisNotifyShop", 1}});
    // The seen marks are cleared after load has already run a frame, so start is called by hand
    // below to judge the button's badge from these values.
    for (auto& bear : hub().bearConstruct)
        bear.hasBeenUsed = false;
    hub().ThemesConstruct[1].isBeenUsed = false;
    shop().start();
    EXPECT_TRUE(shown("/UI/ShopButton/inforbg"));
    shop().openShop();
    EXPECT_TRUE(shown("/UI/ShopUI/Char1/inforbg"));
    EXPECT_TRUE(shown("/UI/ShopUI/Theme1/inforbg"));
    EXPECT_TRUE(shown("/UI/ShopUI/ThemeTab/inforbg"));
    shop().closeShop();
    EXPECT_FALSE(shown("/UI/ShopButton/inforbg"));
    EXPECT_FALSE(shown("/UI/ShopUI/Char1/inforbg"));
    EXPECT_FALSE(hub().isNotifyShop);
    EXPECT_TRUE(hub().bearConstruct[1].hasBeenUsed);
    EXPECT_EQ(prefs.getInt("QThemesConstructisBeenUsed1", 0), 1);
    // The badge flag and the characters' seen marks wait for the next death to be stored.
    EXPECT_EQ(prefs.getInt("QisNotifyShop", 0), 1);
    EXPECT_EQ(prefs.getInt("bearBisbeenUsed", 0), 0);

    // An untried try character lights the badge again right after.
    hub().bearTryLists.push_back({0, false});
    shop().openShop();
    shop().closeShop();
    EXPECT_TRUE(shown("/UI/ShopButton/inforbg"));
    EXPECT_TRUE(hub().isNotifyShop);
}

TEST_F(CharacterShopTest, WhileTheShopDoesNotNotifyAnUnseenCharacterIsMarkedSeenWithoutABadge) {
    load();
    ASSERT_FALSE(hub().isNotifyShop);
    hub().bearConstruct[1].hasBeenUsed = false;
    // The badge starts inactive in the scene, so it is lit by hand; otherwise the check after
    // openShop would hold even if nothing had switched it off.
    find("/UI/ShopUI/Char1/inforbg")->setActive(true);
    shop().openShop();
    EXPECT_FALSE(shown("/UI/ShopUI/Char1/inforbg"));
    EXPECT_TRUE(hub().bearConstruct[1].hasBeenUsed);
    EXPECT_FALSE(shown("/UI/ShopButton/inforbg"));
}

// Needs no scene, hence a plain TEST, which also means that no TearDown resets the language: the
// last line has to do it.
TEST(ShopTexts, LockedConditionsReadInChineseOnlyForChineseAndSimplifiedChinese) {
    struct Case {
        const char* language;
        Way way;
        int32_t n;
        const char* wanted;
    };
    // The numbers differ between most rows, so a sentence with a wrong or missing number shows up.
    // zh-Hant gets English like ko, which rules out a match on the prefix zh alone.
    const Case cases[] = {
        {"en", Way::PLAY_TIMES, 4, "You have to play the game 4 times."},
        {"en", Way::PLAY_AGAIN, 3, "You have to click Save Me button 3 times"},
        {"en", Way::TOTAL_SCORE, 100, "You need a total of 100 scores."},
        {"en", Way::PLAY_DAYS, 7, "You have to play the game continuously for 7 days."},
        {"zh", Way::PLAY_TIMES, 4, "您需要玩这个游戏4次才能解锁"},
        {"zh-Hans", Way::UNLOCKED_NUM, 2, "您需要先解锁2个角色才能解锁它"},
        {"zh-Hant", Way::HIGHEST_SCORE, 50, "You have to get up to 50 scores."},
        {"ko", Way::LEVEL_FINISHED, 5, "You have to pass 5 levels."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        tp::setSystemLanguageCode(c.language);
        EXPECT_EQ(unlockConditionText(c.way, c.n).value_or("<none>"), c.wanted);
    }
    tp::setSystemLanguageCode("zh");
    EXPECT_EQ(achievementText(Way::PERFECT_JUMPS, 9).value_or(""), "您已经完成了完美对齐跳跃9次。");
    EXPECT_EQ(accessoryUnlockText(50), "您需要累计获得总共50分才能解锁");
    // The cast makes a value that has no text of its own, for which the function must return an
    // empty optional rather than some default sentence.
    EXPECT_FALSE(unlockConditionText(static_cast<Way>(9), 1));
    tp::setSystemLanguageCode("en");
}

TEST_F(CharacterShopTest, ALockedCharacterShowsItsConditionAndProgressInTheSystemLanguage) {
    load({{"QplayGameTimes", 1}});
    lockCharacters();
    tp::setSystemLanguageCode("zh-Hans");
    shop().openShop();
    // The mask covers what is still missing: one play of the four that character 0 needs gives 1 -
    // 1/4 = 0.75. The profile's mask below follows the same rule.
    EXPECT_FLOAT_EQ(fill("/UI/ShopUI/Char0/mask"), 0.75f);
    shop().clickPet(0);
    EXPECT_EQ(text("/UI/Profile/UnlockInfor"), "您需要玩这个游戏4次才能解锁");
    EXPECT_EQ(text("/UI/Profile/processTxt"), "1/4");
    EXPECT_FLOAT_EQ(fill("/UI/Profile/Mask"), 0.75f);
    EXPECT_FALSE(shown("/UI/Profile/selectedBtn"));
    EXPECT_FALSE(shown("/UI/Profile/watchTryGrp")); // not one of today's
    EXPECT_EQ(hub().lastPlayerBearIndex, kDefault);
    tp::setSystemLanguageCode("zh-Hant");
    shop().clickPet(0);
    EXPECT_EQ(text("/UI/Profile/UnlockInfor"), "You have to play the game 4 times.");
}

TEST_F(CharacterShopTest, TodaysTryCharactersAreDrawnOnceADayFromTheLockedOnes) {
    load();
    lockCharacters();
    hub().bearConstruct[2].characterUnlockInfor = true; // not a candidate
    std::vector<int32_t> candidates;
    hub().bearTryLists.clear();
    // No stamp yet (a first run): nothing is drawn.
    loadAndRandomTryChars(hub(), candidates);
    EXPECT_TRUE(hub().bearTryLists.empty());

    // A stamp 24 hours back lies on 2026-12-29, the day before the pinned clock, which makes this
    // the first run of a new day.
    prefs.setString("jumpLastOffTime",
                    tp::encodeDate({tp::processClock().utcNowTicks() - tp::kTicksPerDay, true}));
    loadAndRandomTryChars(hub(), candidates);
    ASSERT_EQ(hub().bearTryLists.size(), 2u);
    // The order of the draw is random, so the two indices are compared as a set. With
    // maxTryCharNum at 2 and only 0 and 1 locked, both must come up, and a repeated index would
    // leave the set with one member.
    const std::set<int32_t> drawn = {hub().bearTryLists[0].index, hub().bearTryLists[1].index};
    EXPECT_EQ(drawn, (std::set<int32_t>{0, 1}));
    EXPECT_TRUE(hub().isNotifyShop);
    EXPECT_TRUE(shown("/UI/ShopButton/inforbg"));
    const int32_t first = prefs.getInt("QTryBearStructIndex0", -1);

    // Later the same day the stored list comes back, tries and all.
    hub().bearTryLists[0].isTried = true;
    // The list is saved before it is cleared, and the stamp is set to now, so the next call finds
    // today's date and reads the list back instead of drawing.
    hub().saveRandomCharsToday();
    hub().saveCurrentTimeToString();
    hub().bearTryLists.clear();
    loadAndRandomTryChars(hub(), candidates);
    ASSERT_EQ(hub().bearTryLists.size(), 2u);
    EXPECT_EQ(hub().bearTryLists[0].index, first);
    EXPECT_TRUE(hub().bearTryLists[0].isTried);

    // Past midnight a new draw starts untried.
    dynamic_cast<tp::ManualClock&>(tp::processClock()).advanceSeconds(86400);
    hub().bearTryLists.clear();
    loadAndRandomTryChars(hub(), candidates);
    ASSERT_EQ(hub().bearTryLists.size(), 2u);
    EXPECT_FALSE(hub().bearTryLists[0].isTried);
    EXPECT_FALSE(hub().bearTryLists[1].isTried);
    // The stored mark, set by the save above, has to be overwritten too; otherwise reading the
    // list back later that day would show the newly drawn character as tried.
    EXPECT_EQ(prefs.getInt("QTryBearStructIsTried0", -1), 0);
}

TEST_F(CharacterShopTest, AFreshDayWithNothingLockedDrawsNoTryButLightsTheBadge) {
    load();
    prefs.setString("jumpLastOffTime",
                    tp::encodeDate({tp::processClock().utcNowTicks() - tp::kTicksPerDay, true}));
    prefs.setInt("QTryBearStructIndex1", 2); // yesterday's longer list
    // Flag and badge are put down by hand so that the checks below can hold only if the call
    // raises them.
    hub().isNotifyShop = false;
    find("/UI/ShopButton/inforbg")->setActive(false);
    std::vector<int32_t> candidates;
    hub().bearTryLists.clear();
    loadAndRandomTryChars(hub(), candidates);
    EXPECT_TRUE(hub().bearTryLists.empty());
    EXPECT_TRUE(hub().isNotifyShop);
    EXPECT_TRUE(shown("/UI/ShopButton/inforbg"));
    // An empty list writes no entry, so index 0 gets no key and the old entry at 1 is not erased.
    // How many stored entries count for today cannot be told from the keys alone.
    EXPECT_FALSE(prefs.hasKey("QTryBearStructIndex0"));
    EXPECT_EQ(prefs.getInt("QTryBearStructIndex1", -1), 2) << "entries past the list stay";
}

TEST_F(CharacterShopTest, ATryPaidWithGemsPlaysTheLockedCharacterWithoutStoringIt) {
    // Exactly the price, tryCharGemsPriceNum of 5, so one try empties the purse: 5 - 5 = 0.
    load({{"QcurrentGemNum2019", 5}});
    lockCharacters();
    hub().bearTryLists = {{1, false}};
    shop().openShop();
    shop().clickPet(1);
    EXPECT_TRUE(shown("/UI/Profile/watchTryGrp"));
    // The click leaves the character's index with the services. The try buttons take no argument,
    // so a try depends on the click on a character made before it.
    EXPECT_EQ(services().currChoosenTryBearIndex(), 1);
    EXPECT_EQ(text("/UI/Profile/watchTryGrp/diamondTryBtn/Text"), "5");
    EXPECT_EQ(sprite("/UI/Profile/watchTryGrp/watchVideoTryBtn/Button"), "video");
    EXPECT_TRUE(shown("/UI/ShopUI/Char1/inforbg"));
    const tp::Color badge =
        find("/UI/ShopUI/Char1/inforbg/Image")->getComponent<tp::Image>()->color;
    EXPECT_EQ(badge.r, 0);
    EXPECT_EQ(badge.g, 1); // green: a try of today
    shop().clickTryBearDiamondBtn();
    EXPECT_TRUE(shown("/UI/Profile")) << "the gem path closes the shop but not the profile";
    EXPECT_EQ(hub().currentGemNum, 0);
    EXPECT_EQ(prefs.getInt("QcurrentGemNum2019", -1), 0);
    EXPECT_EQ(hub().lastPlayerBearIndex, 1);
    EXPECT_TRUE(services().isRandomCharsPlaying());
    EXPECT_FALSE(services().isTryBearClick());
    EXPECT_EQ(services().beforeTryPlayBearIndex(), kDefault);
    EXPECT_FALSE(shown("/UI/ShopUI"));
    EXPECT_EQ(sprite("/UI/ShopButton/Button"), "greyed");
    EXPECT_EQ(sprite("/UI/LevelButton/Button"), "greyed");
    // The key is still absent: the try changes the hub's index alone, so the preferences do not
    // name a locked character as the chosen one.
    EXPECT_FALSE(prefs.hasKey("QlastPlayerBearIndex"));

    // Without gems the no-gems window opens and nothing is paid.
    shop().openShop();
    shop().clickPet(1);
    shop().clickTryBearDiamondBtn();
    EXPECT_TRUE(shown("/UI/NoGems"));
    EXPECT_EQ(hub().currentGemNum, 0);
}

TEST_F(CharacterShopTest, ATryByVideoAsksForTheVideoWithItsPurpose) {
    load();
    lockCharacters();
    hub().bearTryLists = {{0, false}};
    shop().openShop();
    shop().clickPet(0);
    shop().clickTryBearBtn();
    ASSERT_EQ(services().shownVideos.size(), 1u);
    EXPECT_EQ(services().shownVideos[0], VIDEO_TYPE::TRY_UNLOCK_CHAR);
    EXPECT_FALSE(shown("/UI/Profile"));
    EXPECT_EQ(hub().lastPlayerBearIndex, kDefault); // nothing until the video is watched
    shop().tryBear();
    EXPECT_EQ(hub().lastPlayerBearIndex, 0);
    EXPECT_TRUE(services().isRandomCharsPlaying());
}

TEST_F(CharacterShopTest, CharactersUnlockedAtAStartAreCelebratedOneCardEach) {
    load();
    lockCharacters();
    hub().playGameTimes = 4;  // character 0 needs 4 plays
    hub().wholeScoles = 100;  // character 1 needs 100 in all and brings theme 1
    hub().playAgainTimes = 2; // character 2 needs 3 revives
    // Judges the three counts just set: 4 of 4 and 100 of 100 are enough, as reaching the number
    // counts, while 2 of 3 leaves character 2 out.
    hub().judgeUnlock();
    EXPECT_EQ(shop().unlockMenuIndexList, (std::vector<int32_t>{0, 1}));
    EXPECT_TRUE(shown("/UI/Bg"));
    EXPECT_TRUE(shown("/UI/FX"));
    EXPECT_TRUE(shown("/UI/Gift"));
    EXPECT_TRUE(shown("/UI/ShopButton/inforbg"));
    EXPECT_EQ(prefs.getInt("bearB", 0), 1);
    EXPECT_EQ(prefs.getInt("QThemesConstructisUnlocked1", 0), 1);
    // The celebration runs over frames: the gift is gone after 65, and 33 more end the effect,
    // empty the index list and leave the cards.
    frames(65);
    EXPECT_FALSE(shown("/UI/Gift"));
    EXPECT_TRUE(shown("/UI/Particles"));
    frames(33);
    EXPECT_FALSE(shown("/UI/FX"));
    EXPECT_TRUE(shop().unlockMenuIndexList.empty());
    ASSERT_EQ(shop().unlockMenuNoteInforList.size(), 2u);
    tp::GameObject* plain = shop().unlockMenuNoteInforList[0].get();
    tp::GameObject* themed = shop().unlockMenuNoteInforList[1].get();
    ASSERT_TRUE(plain && themed);
    EXPECT_EQ(plain->parent(), find("/UI"));
    EXPECT_FLOAT_EQ(plain->transform().localPosition().x, -90);
    EXPECT_EQ(plain->find("unlockDesTxt")->getComponent<tp::Text>()->text(),
              "You have played the game 4 times.");
    EXPECT_FALSE(plain->find("themeIcon")->activeSelf());
    EXPECT_EQ(themed->find("unlockDesTxt")->getComponent<tp::Text>()->text(),
              "You have got total 100 scores.");
    EXPECT_TRUE(themed->find("themeIcon")->activeSelf());
    EXPECT_EQ(themed->find("themeIcon/Biscuit/themepic")->getComponent<tp::Image>()->sprite,
              "theme_b");
    EXPECT_FLOAT_EQ(themed->find("bearIcon")->transform().localPosition().x, -102);
    EXPECT_FLOAT_EQ(themed->find("bearIcon")->transform().localPosition().y, 67);
    EXPECT_EQ(themed->find("bearIcon")->getComponent<tp::Image>()->sprite, "icon_b");
}

} // namespace
} // namespace jumping::test

namespace jumping::test {
namespace {

TEST_F(CharacterShopTest, AThresholdOfZeroCountsAsReachedAndAStoredStrayTryIsSkipped) {
    load({{"QTryBearStructIndex0", 7}, {"QTryBearStructIndex1", 1}});
    lockCharacters();
    // 0 of 0 has no quotient, so this case needs a rule of its own: nothing is missing, and the
    // mask's fill is 0.
    hub().bearConstruct[0].bearGotNeedsNum = 0;
    shop().openShop();
    EXPECT_FLOAT_EQ(fill("/UI/ShopUI/Char0/mask"), 0);
    shop().clickPet(0);
    EXPECT_FLOAT_EQ(fill("/UI/Profile/Mask"), 0);
    EXPECT_EQ(text("/UI/Profile/processTxt"), "0/0");
    shop().clickPet(3);                     // no such character: nothing changes
    shop().shopCharacterButtons.pop_back(); // and one without a button shows its profile
    shop().clickPet(2);
    EXPECT_EQ(text("/UI/Profile/processTxt"), "0/3");
    shop().clickTheme(2);
    EXPECT_EQ(hub().lastPlayerSceneIndex, 0);

    hub().bearTryLists.clear();
    tp::test_support::CapturedLog logged;
    // Reads two stored entries. Entry 0 holds 7, beyond the three characters, and is only logged;
    // entry 1 takes the first place in the list, so places in the list and in the store need not
    // agree.
    hub().loadRandomCharToday(2);
    EXPECT_NE(logged.text().find("stored try character 7"), std::string::npos);
    ASSERT_EQ(hub().bearTryLists.size(), 1u);
    EXPECT_EQ(hub().bearTryLists[0].index, 1);
}

} // namespace
} // namespace jumping::test
