// The menu page: the next arena, the level label, the level indicator and the settings panel.
#include <battle/play/tavik_global_data.h>
#include <platform/services/system_language.h>
#include <platform/ui/graphic.h>

#include <tests/battle/screens/shop_fixture.h>

namespace battle::test {
namespace {

// Checks the menu page at two levels: the static rules for arenas and labels are called directly,
// without a scene, while the ShopTest cases load the menu and read its widgets. Level and fight
// flags are set before load(), because the page reads or clears them as it starts.
TEST(MenuPageRules, TheNextArenaFollowsTheLevelIndex) {
    struct Case {
        int32_t index;
        int32_t count;
        int32_t next;
    };
    // An index below 10 leads to 10; from 10 on, 11 is added, and a result outside the count gives
    // 0. With 24 levels, 12 leads to 23, the last index, while 13 would reach 24 and gives 0.
    const std::vector<Case> cases{
        {0, 24, 10},  {9, 24, 10}, {10, 24, 21},
        {12, 24, 23}, {13, 24, 0}, {10, 20, 0}, // 10 + 11 is past the last level
        {3, 8, 0},                              // fewer levels than the first later arena
    };
    for (const Case& c : cases)
        EXPECT_EQ(TavikUIMenu::nextArenaIndex(c.index, c.count), c.next)
            << "index " << c.index << " of " << c.count;
}

TEST(MenuPageRules, TheLevelLabelAddsAHundredPerRecordedWinRound) {
    tp::setSystemLanguageCode("en");
    EXPECT_EQ(TavikUIMenu::levelLabel(23, 0), "LEVEL 23");
    // Two win rounds add 200 to level 23.
    EXPECT_EQ(TavikUIMenu::levelLabel(23, 2), "LEVEL 223");
    tp::setSystemLanguageCode("ko");
    EXPECT_EQ(TavikUIMenu::levelLabel(7, 0), "수준 7");
    tp::setSystemLanguageCode("ja");
    EXPECT_EQ(TavikUIMenu::levelLabel(7, 0), "レベル 7");
    // The language outlives this test, and a later one expects labels starting with "LEVEL", so
    // English is set again.
    tp::setSystemLanguageCode("en");
}

TEST_F(ShopTest, TheLevelIndicatorMarksPassedCurrentAndBossSlots) {
    struct Case {
        int32_t levelNo;
        int32_t current; // slot
    };
    // Ten slots repeat, so level 11 is back at slot 1 and level 20 at slot 10. There the current
    // colour wins over the boss colour.
    for (const Case& c : std::vector<Case>{{1, 1}, {7, 7}, {10, 10}, {11, 1}, {20, 10}}) {
        SCOPED_TRACE("level " + std::to_string(c.levelNo));
        storeLevel(c.levelNo);
        load();
        const TavikUIMenu& page = menu();
        for (int32_t k = 1; k <= 10; ++k) {
            const tp::Color shown = page.levelIndicatorList[static_cast<size_t>(k)]->color;
            tp::Color wanted{1, 1, 1, 1};
            if (k < c.current)
                wanted = page.passedLevelColor;
            else if (k == c.current)
                wanted = page.currentLevelColor;
            else if (k == 10)
                wanted = page.bossLevelColor;
            EXPECT_EQ(shown, wanted) << "slot " << k;
        }
        EXPECT_EQ(page.currentLevel->text(), "LEVEL " + std::to_string(c.levelNo));
    }
}

TEST_F(ShopTest, TheMenuStartClearsTheFightFlagsAndShowsTheArena) {
    TavikGlobalData::isInFight = true;
    TavikGlobalData::isBattleOver = true;
    load();
    EXPECT_FALSE(TavikGlobalData::isInFight);
    EXPECT_FALSE(TavikGlobalData::isBattleOver);
    EXPECT_EQ(menu().currentArenaImage->sprite, "arena0");
    EXPECT_FALSE(active("/Menu/Bubble"));
}

TEST_F(ShopTest, TheSettingsButtonTogglesThePanel) {
    load();
    ASSERT_TRUE(active("/Menu/Settings"));
    menu().OpenSettingsButton();
    EXPECT_FALSE(active("/Menu/Settings"));
    menu().OpenSettingsButton();
    EXPECT_TRUE(active("/Menu/Settings"));
    menu().CloseSettingsButton();
    EXPECT_FALSE(active("/Menu/Settings"));
}

} // namespace
} // namespace battle::test
