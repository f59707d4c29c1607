// The page navigator: showing pages with and without the panel, waits and its seams.
#include <battle/play/battle_screens.h>
#include <battle/play/board_hooks.h>
#include <battle/play/tavik_global_data.h>
#include <battle/screens/ui_page.h>
#include <framework/services/battle_hooks.h>
#include <platform/tween/tweens.h>
#include <platform/ui/graphic.h>
#include <platform/ui/rect_transform.h>

#include <gmock/gmock.h>
#include <tests/battle/screens/screens_fixture.h>
#include <tests/support/log_watch.h>

namespace battle::test {
namespace {

using testing::ElementsAre;

// Checks how the navigator swaps the active page under the canvas, at once or behind the zooming
// loading panel, and how outside callers reach it. SetUp loads the scene, so every test begins
// with the Menu page. Pages carry a PageProbe, which records what they are told in
// PageProbe::messages and can hold back its answer to a closing request. Tests must let a frame
// pass between two shows that should both take effect.
class Navigator : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        load();
    }
    float panelScale() { return at("/Canvas/Loading")->transform().localScale().x; }
    int32_t pagesOnCanvas() {
        int32_t pages = 0;
        // Dead children are left out, so a page that was destroyed but is still listed does not
        // count as a second page.
        for (const auto& child : at("/Canvas")->children())
            pages += child->isAlive() && child->hasComponent<PageProbe>() ? 1 : 0;
        return pages;
    }
};

TEST_F(Navigator, MenuPageGetsItsRelayAndIsToldItShows) {
    EXPECT_TRUE(at("/Canvas/Menu")->hasComponent<UIPage>());
    frames(1);
    EXPECT_THAT(PageProbe::messages, ElementsAre("enable Menu"));
}

TEST_F(Navigator, ShowWithoutPanelReplacesThePageInTheSameFrame) {
    // A handle is used because it turns empty when the page is destroyed, which a raw pointer
    // could not show.
    tp::Handle<tp::GameObject> menu = at("/Canvas/Menu");
    show("GameplayPage", false);

    EXPECT_THAT(PageProbe::messages, ElementsAre("enable Menu", "disabling Menu"));
    EXPECT_FALSE(menu) << "the menu page is destroyed";
    tp::GameObject* page = ui().currentActivePage.get();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->name(), "GameplayPage");
    EXPECT_EQ(page->parent(), at("/Canvas"));
    EXPECT_EQ(page->transform().localScale(), kGameplayPageScale);
    EXPECT_EQ(page->transform().localPosition(), tp::Vec3(0, 0, 0));
    const auto* rect = page->getComponent<tp::RectTransform>();
    EXPECT_EQ(rect->offsetMin(), tp::Vec2(0, 0));
    EXPECT_EQ(rect->offsetMax(), tp::Vec2(0, 0));
    EXPECT_TRUE(page->hasComponent<UIPage>());
    EXPECT_FALSE(ui().isLoading);
    EXPECT_TRUE(tp::tween::isTweening(*at("/Main Camera"))) << "camera moves to the play pose";

    // The new page exists at once, but its enable message comes only with the next frame.
    frames(1);
    EXPECT_EQ(PageProbe::messages.back(), "enable GameplayPage");
}

TEST_F(Navigator, ShowWithPanelZoomsThePanelBeforeReplacingThePage) {
    show("ResultPage", true);
    EXPECT_TRUE(active("/Canvas/Loading"));
    // The panel starts at nearly twenty times its size and shrinks to 1.2.
    EXPECT_GT(panelScale(), 19.5f);
    EXPECT_TRUE(ui().isLoading);

    seconds(0.6);
    EXPECT_EQ(pageName(), "Menu") << "the page waits for the panel";
    EXPECT_GT(panelScale(), 1.13f);

    // At 0.75 s the page is swapped and loading ends, but the panel still covers the canvas; it is
    // hidden by 1.05 s.
    seconds(0.15);
    EXPECT_EQ(pageName(), "ResultPage");
    EXPECT_FALSE(ui().isLoading);
    EXPECT_FLOAT_EQ(panelScale(), 1.2f);
    EXPECT_TRUE(active("/Canvas/Loading"));

    seconds(0.3);
    EXPECT_FALSE(active("/Canvas/Loading"));
}

TEST_F(Navigator, SecondShowOfTheSameFrameIsDropped) {
    show("ResultPage", true);
    // Without a panel this request would replace the page immediately, so finding Menu afterwards
    // proves it was dropped and not merely delayed.
    show("GameplayPage", false);
    EXPECT_EQ(pageName(), "Menu");
    seconds(1.2);
    EXPECT_EQ(pageName(), "ResultPage");
    EXPECT_EQ(pagesOnCanvas(), 1);
}

TEST_F(Navigator, PreviousPageIsThePagesEntryNamedLikeTheClosedPage) {
    show("ResultPage", false);
    EXPECT_TRUE(ui().previousActivePage.empty()) << "the menu is not in pages";
    // Without this frame the second show would fall into the same frame as the first and be
    // dropped.
    frames(1);
    show("ShopPage", true);
    seconds(1.2);
    EXPECT_EQ(pageName(), "ShopPage");
    EXPECT_EQ(ui().previousActivePage.name, "ResultPage");
    ASSERT_NE(ui().previousPageTemplate(), nullptr);
    EXPECT_EQ(ui().previousPageTemplate()->name(), "ResultPage");
}

TEST_F(Navigator, WaitsForAPageThatAnswersLaterAndCreatesOnePageOnly) {
    // The probe now keeps the callback in PageProbe::held instead of answering, which leaves the
    // navigator loading with the old page in place.
    at("/Canvas/Menu")->getComponent<PageProbe>()->answer = false;
    show("GameplayPage", false);
    frames(3);
    EXPECT_EQ(pageName(), "Menu");
    EXPECT_TRUE(ui().isLoading);
    ASSERT_EQ(PageProbe::held.size(), 1u);

    // The answer is given twice on purpose: the second call must not create another page.
    PageProbe::held[0](true);
    PageProbe::held[0](true);
    frames(1);
    EXPECT_EQ(pageName(), "GameplayPage");
    EXPECT_EQ(pagesOnCanvas(), 1);
}

TEST_F(Navigator, FlowAndBackKeySeamsReachTheNavigator) {
    const framework::BattleHooks& hooks = framework::BattleHooks::current();
    ASSERT_TRUE(hooks.currentActivePage && hooks.purchasePrefab);
    EXPECT_EQ(hooks.currentActivePage(), at("/Canvas/Menu"));
    ASSERT_NE(hooks.purchasePrefab(), nullptr);
    EXPECT_EQ(hooks.purchasePrefab()->name(), "ShopPage");

    BattleScreens::current().showGameplayPage();
    EXPECT_EQ(pageName(), "GameplayPage");
    EXPECT_FALSE(TavikGlobalData::isInFight) << "the gameplay page starts the fight, not the seam";
    // A frame has to pass here as well, since the seams go through the same navigator that takes
    // one show per frame.
    frames(1);
    BattleScreens::current().showResultPage(true);
    seconds(1.2);
    EXPECT_EQ(pageName(), "ResultPage");
    EXPECT_EQ(hooks.currentActivePage()->name(), "ResultPage");
}

TEST_F(Navigator, WithoutANavigatorTheSeamsKeepTheirDefaults) {
    // Destroying the canvas takes the navigator with it, and both hooks must then return null
    // instead of a dead page or template.
    engine->destroy(at("/Canvas"));
    const framework::BattleHooks& hooks = framework::BattleHooks::current();
    EXPECT_EQ(hooks.currentActivePage(), nullptr);
    EXPECT_EQ(hooks.purchasePrefab(), nullptr);

    {
        // This hub has neither a level nor a player controller: the start says so, and goes on.
        tp::test_support::CapturedLog log;
        BattleScreens::current().showGameplayPage();
        // ElementsAre fixes both the number and the order of the errors: level controller first,
        // then player controller.
        EXPECT_THAT(log.errors(),
                    testing::ElementsAre(testing::HasSubstr("the hub has no level controller"),
                                         testing::HasSubstr("the hub has no player controller")));
    }
    // With a navigator this flag is still false after the same call, because the gameplay page is
    // left to start the fight.
    EXPECT_TRUE(TavikGlobalData::isInFight) << "the fight starts at once";
    BoardHooks::runShowMergeUI("archar", 1); // nothing to show, nothing breaks
    BattleScreens::current().showResultPage(true);
    EXPECT_TRUE(engine->isLoadPending()) << "the battle scene loads again";
}

} // namespace
} // namespace battle::test
