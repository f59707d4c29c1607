// The coin counters, score texts, the score icon and the timed message.
#include <battle/play/battle_screens.h>
#include <battle/screens/currency_widgets.h>
#include <battle/screens/message_widgets.h>
#include <battle/screens/score_widgets.h>
#include <platform/ui/graphic.h>

#include <tests/battle/screens/screens_fixture.h>

#include <string>

namespace battle::test {
namespace {

// The scene text of one object holding a RectTransform, a Text and the component under test.
// `fields` is pasted as it stands just before the component's closing brace, so it has to start
// with a comma, as counter() does.
std::string label(const std::string& name, const std::string& component,
                  const std::string& fields = "") {
    return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform"},
      {"type": "Text", "text": ""}, {"type": ")" +
           component + R"(")" + fields + "}]}";
}

// Points the counter's currencyText at the Text on its own object: counter("Play1", ...) links
// "/Play1". The path starts at the scene root, so the object must be loaded as a root and its name
// must be unique there.
std::string counter(const std::string& name, const std::string& component) {
    return label(name, component, R"(, "currencyText": "/)" + name + R"(")");
}

class Widgets : public ScreensTest {
protected:
    // Neither the object nor its Text is checked for null, so `path` must name a live object that
    // has a Text.
    std::string text(const std::string& path) { return at(path)->getComponent<tp::Text>()->text(); }
};

TEST_F(Widgets, CoinCountersShowTheirOwnFormatsAndFollowTheirInstanceRules) {
    // Stored before load(), because the counters read the balance as they wake.
    prefs.setString("VIRTUAL_CURRENCY", "2500");
    // The order of the roots matters: the checks below expect the last gameplay counter and the
    // first shop counter to be the ones that updates reach.
    load(counter("Play1", "UIGamePlayCurrency") + ", " + counter("Play2", "UIGamePlayCurrency") +
         ", " + counter("Shop1", "UIPurchasePageCurrency") + ", " +
         counter("Shop2", "UIPurchasePageCurrency"));
    EXPECT_EQ(text("/Play2"), "2.5K") << "a counter shows the balance when it wakes";
    EXPECT_EQ(text("/Shop1"), "2500");

    // The same amount goes to both pages to show the two formats: gameplay shortens 12345 to
    // thousands with one decimal, 12.3K, while the shop prints every digit.
    BattleScreens::current().updateGameplayCurrency(12345);
    BattleScreens::current().updatePurchasePageCurrency(12345);
    EXPECT_EQ(text("/Play1"), "2.5K") << "the last gameplay counter woken wins";
    EXPECT_EQ(text("/Play2"), "12.3K");
    EXPECT_EQ(text("/Shop1"), "12345") << "the first shop counter wins";
    EXPECT_EQ(text("/Shop2"), "") << "a counter that is not the instance is left alone";

    // Removes exactly the two counters that updates were reaching. No frame is run before the next
    // updates, so a destroyed counter has to stop counting at once, and the surviving one must not
    // take its place: Play1 keeps the 2.5K from its waking instead of turning to 7.
    engine->destroy(at("/Play2"));
    engine->destroy(at("/Shop1"));
    UIGamePlayCurrency::UpdateCurrency(7);
    UIPurchasePageCurrency::UpdateCurrency(7.5);
    EXPECT_EQ(text("/Play1"), "2.5K") << "a destroyed counter is no counter";
    EXPECT_EQ(text("/Shop2"), "");
}

TEST_F(Widgets, UpdatersWithNoLiveWidgetDoNothing) {
    load();
    // These three calls have no result to compare, so the check is that they return normally. The
    // score updaters below hand back the Text they wrote, and null stands for no widget.
    UIGamePlayCurrency::UpdateCurrency(5);
    UIPurchasePageCurrency::UpdateCurrency(5);
    UIPurchasePageCurrency::NotEnoughCurrency();
    EXPECT_EQ(UIGamePlayScore::UpdateCurrentScore(5), nullptr);
    EXPECT_EQ(UIGameOverScore::UpdateBestScore(5), nullptr);
}

TEST_F(Widgets, ScoreTextsFirstWidgetWins) {
    std::string roots;
    // Only the Text that label() puts on each object is used here; the score widgets below reach
    // it by path. Each root ends in a comma so that the next one can follow directly.
    for (const char* name : {"Now1", "Now1b", "Best1", "Best1b", "Now2", "Play", "PlayBest"})
        roots += label(name, "TavikUICategoryView") + ", ";
    // Over1 links two texts for each score and Over2 links one. Over1 comes first in the scene, so
    // it takes the updates and Over2's text stays untouched.
    roots += R"({"name": "Over1", "components": [{"type": "UIGameOverScore",
        "currentScoreText": "/Now1", "currentScoreText2": "/Now1b",
        "bestScoreText": "/Best1", "bestScoreText2": "/Best1b"}]},
      {"name": "Over2", "components": [{"type": "UIGameOverScore", "currentScoreText": "/Now2"}]},
      {"name": "Gameplay", "components": [{"type": "UIGamePlayScore",
        "currentScoreText": "/Play", "bestScoreText": "/PlayBest"}]})";
    load(roots);

    // An updater writes both linked texts but returns the first one, so the second is checked by
    // its content further down.
    EXPECT_EQ(UIGameOverScore::UpdateCurrentScore(1234.5), at("/Now1")->getComponent<tp::Text>());
    EXPECT_EQ(UIGameOverScore::UpdateBestScore(75), at("/Best1")->getComponent<tp::Text>());
    EXPECT_EQ(UIGamePlayScore::UpdateCurrentScore(12345), at("/Play")->getComponent<tp::Text>());
    UIGamePlayScore::UpdateBestScore(9);
    EXPECT_EQ(text("/Now1"), "1234.5");
    EXPECT_EQ(text("/Now1b"), "1234.5");
    EXPECT_EQ(text("/Best1"), "BEST 75");
    EXPECT_EQ(text("/Best1b"), "BEST 75");
    EXPECT_EQ(text("/Now2"), "");
    EXPECT_EQ(text("/Play"), "12345") << "plain decimal, no grouping";
    EXPECT_EQ(text("/PlayBest"), "9");
}

TEST_F(Widgets, ScoreIconKeepsLeftOfTheDigits) {
    // Both positions expected below fit -(20 * (count + 1) + 10): three characters give -90 and
    // five give -130. The comma in "4,567" therefore counts as a character.
    load(R"({"name": "Icon", "components": [{"type": "RectTransform"}]}, )" +
         label("Score", "TavikUIScore",
               R"(, "icon": "/Icon", "text": "/Score", "textSize": 20, "xOffset": 10)"));
    tp::Text& score = *at("/Score")->getComponent<tp::Text>();
    tp::Transform& icon = at("/Icon")->transform();

    score.setText("123");
    // The icon moves during a frame, not inside setText, so each change of text needs a frame
    // before the position is read.
    frames(1);
    EXPECT_FLOAT_EQ(icon.localPosition().x, -90);

    // Moves the icon away by hand so that any repositioning would show; an icon left at -90 could
    // not tell "not moved" from "moved to the same place".
    icon.setLocalPosition({5, icon.localPosition().y, 0});
    score.setText("456");
    frames(1);
    EXPECT_FLOAT_EQ(icon.localPosition().x, 5) << "same count, no move";

    score.setText("4,567");
    frames(1);
    EXPECT_FLOAT_EQ(icon.localPosition().x, -130);
}

TEST_F(Widgets, MessageShowsTheLatestObjectForThreeSeconds) {
    load(R"({"name": "Messenger", "components": [{"type": "TavikUIMessage"}]},
            {"name": "First", "active": false}, {"name": "Second", "active": false})");
    TavikUIMessage& messenger = *TavikUIMessage::Instance;
    messenger.Show(at("/First"));
    seconds(2);
    // The second call comes at 2 s and starts the three seconds again. At 4.9 s Second is still
    // shown, though a timer kept from the first call would have run out at 3 s; at 5.1 s it is
    // hidden.
    messenger.Show(at("/Second"));
    seconds(2.9);
    EXPECT_TRUE(active("/Second"));
    seconds(0.2);
    EXPECT_FALSE(active("/Second"));
    EXPECT_TRUE(active("/First")) << "the first object is never hidden";
    EXPECT_FALSE(messenger.showing());
}

} // namespace
} // namespace battle::test
