// The hub's start-up: stored selections, leaderboards, the quit menu and the try characters.
#include <jumping/round/hub_services.h>
#include <platform/core/component_registry.h>
#include <platform/core/type_decl.h>
#include <platform/services/app_settings.h>

#include <gmock/gmock.h>
#include <tests/jumping/round/fake_hub_services.h>
#include <tests/jumping/round/hub_fixture.h>
#include <tests/support/log_watch.h>

namespace jumping::test {
namespace {

using G = gameController;

TEST_F(HubTest, StoredBoolIsAnyNonZeroInt) {
    load();
    // Values other than 1 matter here: a comparison with 1 would wrongly read 2, -1 and 100 as
    // false.
    for (int32_t stored : {1, 2, -1, 100}) {
        prefs.setInt("flag", stored);
        EXPECT_TRUE(G::GetBool("flag")) << stored;
    }
    prefs.setInt("flag", 0);
    EXPECT_FALSE(G::GetBool("flag"));
    EXPECT_FALSE(G::GetBool("never stored"));
    G::SetBool("flag", true);
    // Reading with a default of -5 shows that SetBool really stored a 1, since a missing key would
    // give -5.
    EXPECT_EQ(prefs.getInt("flag", -5), 1);
}

TEST_F(HubTest, ConstructionDefaults) {
    // This object is built on its own and never started, so the values are those of construction,
    // before the store or the content can change them.
    G fresh;
    // The index that stands for the default bear, also when it is read from the store.
    EXPECT_EQ(fresh.lastPlayerBearIndex, 8888);
    EXPECT_FLOAT_EQ(fresh.currEndGameBonusTimes, 1);
    EXPECT_FLOAT_EQ(fresh.MaxSaveMeTime, 6);
    EXPECT_FLOAT_EQ(fresh.stackShowBaseInterval, 2);
    EXPECT_EQ(fresh.perfectTimesMax, 1);
    EXPECT_EQ(fresh.unlockCharacterNums, 1);
    EXPECT_EQ(fresh.playGameDays, 1);
    EXPECT_FLOAT_EQ(fresh.tourialInterval, 3);
}

// The seven leaderboard identifiers are deployment settings, read when the hub wakes.
class HubLeaderboards : public HubTest {
protected:
    // The settings are shared by the whole process, so they are emptied here to keep one test's
    // boards out of the next.
    void TearDown() override { tp::setAppSettings({}); }
    // Loads the hub under settings whose "games" object is `games`; returns what it logged.
    std::string loadWith(nlohmann::ordered_json games) {
        // Must come before load(), because the hub reads the identifiers as it wakes. The name
        // given here is the one its log lines begin with.
        tp::setAppSettings(tp::AppSettings::fromJson({{"games", std::move(games)}}, "test.json"));
        std::string logged;
        {
            // The capture covers the loading alone, and its text is copied out before the capture
            // ends.
            tp::test_support::CapturedLog log;
            load();
            logged = log.text();
        }
        // The hub is already loaded, so the fake is set on it directly; the later save then posts
        // to it.
        services = &engine().createObject("service").addComponent<FakeHubServices>();
        hub().adsController = services;
        return logged;
    }
    void saveARound() {
        // All seven numbers differ, so a statistic sent to the wrong board shows up in the
        // comparison.
        hub().currentScore = 12;
        hub().playGameTimes = 3;
        hub().levelFinishedNum = 2;
        hub().perfectJumpTimes = 4;
        hub().normalJumpTimes = 5;
        hub().unlockCharacterNums = 1;
        hub().wholeScoles = 40;
        hub().saveHeighestScore();
    }
    static nlohmann::ordered_json allBoards() {
        return {{"best_score", "best"},        {"plays", "plays"},
                {"levels_finished", "levels"}, {"normal_jumps", "normal"},
                {"perfect_jumps", "perfect"},  {"unlocked_characters", "unlocked"},
                {"total_score", "total"}};
    }
    using Posts = std::vector<std::pair<std::string, int32_t>>;
    FakeHubServices* services = nullptr;
};

TEST_F(HubLeaderboards, EachStatisticGoesToTheBoardTheSettingsName) {
    EXPECT_THAT(loadWith({{"jumping_leaderboards", allBoards()}}),
                testing::Not(testing::HasSubstr("leaderboard")));
    saveARound();
    // Comparing whole lists checks the order of the posts as well, and that there is no eighth.
    EXPECT_EQ(services->posted, (Posts{{"best", 12},
                                       {"plays", 3},
                                       {"levels", 2},
                                       {"perfect", 4},
                                       {"normal", 5},
                                       {"unlocked", 1},
                                       {"total", 40}}));
}

TEST_F(HubLeaderboards, ABoardMissingFromTheSettingsIsNamedAndGetsNoPosts) {
    nlohmann::ordered_json boards = allBoards();
    // Two ways to lose a board, each with its own message: one key is absent and the other holds a
    // number. The five boards left must still get their posts.
    boards.erase("total_score");
    boards["plays"] = 7; // not a text
    const std::string logged = loadWith({{"jumping_leaderboards", boards}});
    EXPECT_THAT(logged, testing::HasSubstr(
                            "test.json: \"games.jumping_leaderboards.total_score\" is missing"));
    EXPECT_THAT(logged, testing::HasSubstr(
                            "test.json: \"games.jumping_leaderboards.plays\" should be a text"));
    saveARound();
    EXPECT_EQ(services->posted,
              (Posts{{"best", 12}, {"levels", 2}, {"perfect", 4}, {"normal", 5}, {"unlocked", 1}}));
}

TEST_F(HubLeaderboards, WithoutTheTableNothingIsPostedAndTheTableIsNamed) {
    // "games" itself is there with another table in it, so the message has to name the missing
    // table and not the whole object.
    const std::string logged = loadWith({{"achievements", nlohmann::ordered_json::object()}});
    EXPECT_THAT(logged, testing::HasSubstr("test.json has no \"games.jumping_leaderboards\""));
    saveARound();
    EXPECT_TRUE(services->posted.empty());
}

// One row of stored values, the selection that should come out of it and the errors logged on the
// way.
struct StoredSelection {
    // With 0 here a stored character that is valid in itself still gives the default bear, and no
    // error is logged.
    int32_t unlockedNums;
    int32_t storedBear;
    int32_t storedTheme;
    // Decides whether the stored theme 6666 is kept as a marker or rejected as an index outside
    // the content.
    int32_t randomTheme;
    int32_t wantBear;
    int32_t wantTheme;
    // What each error line names, in order.
    std::vector<std::string> errorsNaming;
};

MATCHER(Names, "") {
    // Pointwise passes a pair of logged line and expected piece, and it also wants both lists to
    // be equally long, so an extra error fails too. The pieces end in a space so that "stored
    // theme 1" could not match a line about theme 12.
    return std::get<0>(arg).find(std::get<1>(arg)) != std::string::npos;
}

// The content has two characters and two themes.
TEST_F(HubTest, StoredSelectionOutsideTheContentIsClamped) {
    const std::vector<StoredSelection> cases = {
        {1, 1, 1, 0, 1, 1, {}},                                                // both valid
        {1, 2, 2, 0, 8888, 0, {"stored character 2 ", "stored theme 2 "}},     // one past the end
        {1, -1, -3, 0, 8888, 0, {"stored character -1 ", "stored theme -3 "}}, // negative
        {1, 9999, 0, 0, 8888, 0, {"stored character 9999 "}}, // the random marker is no character
        {1, 8888, 0, 0, 8888, 0, {}},                         // the default bear stays
        {0, 1, 0, 0, 8888, 0, {}},    // no unlocked characters: the default bear
        {1, 0, 6666, 1, 0, 6666, {}}, // the random-theme marker while random themes are on
        {1, 0, 6666, 0, 0, 0, {"stored theme 6666 "}}, // ... and without them
    };
    load();
    for (const StoredSelection& c : cases) {
        prefs.setInt("QunlockCharacterNums", c.unlockedNums);
        prefs.setInt("QlastPlayerBearIndex", c.storedBear);
        prefs.setInt("QlastPlayerSceneIndex", c.storedTheme);
        prefs.setInt("QisRandomTheme", c.randomTheme);
        // A new capture for each row keeps the errors of earlier rows out of the comparison.
        tp::test_support::CapturedLog log;
        // The hub is loaded once, and only this step is repeated. It must therefore replace both
        // indices each time, or a row would show the result of the one before.
        hub().loadSelection();
        EXPECT_EQ(hub().lastPlayerBearIndex, c.wantBear) << c.storedBear;
        EXPECT_EQ(hub().lastPlayerSceneIndex, c.wantTheme) << c.storedTheme;
        EXPECT_THAT(log.errors(), testing::Pointwise(Names(), c.errorsNaming));
    }
    // Entries 0 and 1 are the whole content, so a stored 1 is the last valid index and 2 the first
    // one outside.
    EXPECT_EQ(hub().unlockedBears(), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(hub().unlockedThemes(), (std::vector<int32_t>{0, 1}));
}

TEST_F(HubTest, OutOfRangeStoredCharacterStartsWithTheDefaultBear) {
    HubContent content;
    // These values are in the store before the hub loads, so the clamping is checked as part of
    // the real start-up and not through a direct call.
    content.storedInts = {
        {"QunlockCharacterNums", 1}, {"QlastPlayerBearIndex", 7}, {"QlastPlayerSceneIndex", 12}};
    tp::test_support::CapturedLog log;
    load(content);
    EXPECT_THAT(log.errors(),
                testing::Pointwise(
                    Names(), std::vector<std::string>{"stored character 7 ", "stored theme 12 "}));
    EXPECT_EQ(hub().lastPlayerBearIndex, 8888);
    EXPECT_EQ(hub().lastPlayerSceneIndex, 0);
    // The bad index must not leave the round without a bear: one is created, and its name shows
    // that it is a copy of the default one.
    ASSERT_TRUE(hub().currentBear);
    EXPECT_EQ(hub().currentBear->name(), "Bear(Clone)");
}

TEST_F(HubTest, StartUpStateOfTheRound) {
    load();
    EXPECT_FALSE(hub().gameStart);
    EXPECT_FLOAT_EQ(hub().spawnInterval(), 2);
    EXPECT_FLOAT_EQ(hub().cameraOffset(), 0.436f);
    EXPECT_EQ(hub().currBonusStatus.type, G::BONUS_TYPE::NO_BONUS);
    EXPECT_EQ(hub().currBonusStatus.bonusAllScoreTimes, 1);
    ASSERT_TRUE(hub().currentBear);
    // The "(Clone)" ending marks instances made from templates, so these two lines show that the
    // theme's objects were really created.
    EXPECT_TRUE(engine().find("Env(Clone)"));
    EXPECT_TRUE(engine().find("Bg(Clone)"));
}

// Quit menu: closing it gives back the time scale it found.
TEST_F(HubTest, QuitMenuOpenedDuringAPauseLeavesThePause) {
    load();
    hub().isGamePaused = true;
    // The pause has already stopped time. A menu that always set the scale to 1 on closing would
    // let the game run on behind the pause.
    engine().setTimeScale(0);
    engine().input().queueKey("escape", true);
    // The key is read in a frame whose time scale is 0, so opening the menu must not depend on
    // scaled time.
    frames(1);
    EXPECT_TRUE(hub().quitMenuShown());
    EXPECT_TRUE(hub().quitUI->activeSelf());
    engine().input().queueKey("escape", false);
    frames(1);
    hub().HideQuitMenu();
    EXPECT_FLOAT_EQ(engine().time().timeScale, 0);
    EXPECT_TRUE(hub().isGamePaused);
    EXPECT_FALSE(hub().quitUI->activeSelf());
}

TEST_F(HubTest, QuitMenuOpenedDuringPlayFreezesAndResumes) {
    load();
    engine().input().queueKey("escape", true);
    frames(1);
    EXPECT_FLOAT_EQ(engine().time().timeScale, 0);
    // Held on: the menu is shown once, not stacked.
    frames(3);
    engine().input().queueKey("escape", false);
    frames(1);
    hub().HideQuitMenu();
    // If the held key had opened the menu a second time, the scale it found would have been its
    // own 0, and closing would leave the game frozen.
    EXPECT_FLOAT_EQ(engine().time().timeScale, 1);
    EXPECT_FALSE(hub().quitMenuShown());
}

using FakeServices = FakeHubServices;

class HubWithServices : public HubTest {
protected:
    void SetUp() override {
        // The hub loads before the fake exists, so its start-up makes no calls that would blur
        // what a test looks at later.
        load();
        auto& kept = engine().createObject("service");
        services = &kept.addComponent<FakeServices>();
        // One handle serves both ways in: the lookup returns it and the hub's own member holds it,
        // so both lead to the same fake.
        tp::Handle<tp::Component> handle(services);
        setKeptServiceLookup([handle] { return handle; });
        hub().adsController = handle;
    }
    // The lookup is not part of the hub and would outlive this test, still holding a handle to an
    // object of its engine.
    void TearDown() override { setKeptServiceLookup({}); }
    FakeServices* services = nullptr;
};

TEST_F(HubWithServices, HubHandsItselfToTheServiceObject) {
    // Called again by hand, because the service was not there yet when the hub loaded.
    hub().start();
    EXPECT_EQ(services->hub, &hub());
}

TEST_F(HubWithServices, TryFromTheDefaultBearEndsAtTheNextBear) {
    // The selection is already the default bear while the service still reports a try of character
    // 1, so creating the next bear has to end the try and clear both of its indices.
    hub().lastPlayerBearIndex = G::DEFAULT_BEAR_INDEX;
    services->playing = true;
    services->before = G::DEFAULT_BEAR_INDEX;
    services->chosen = 1;
    hub().creatBear();
    EXPECT_FALSE(services->playing);
    EXPECT_EQ(services->before, kNoTryBearIndex);
    EXPECT_EQ(services->chosen, kNoTryBearIndex);
    EXPECT_EQ(hub().lastPlayerBearIndex, G::DEFAULT_BEAR_INDEX);
    EXPECT_TRUE(hub().currentBear);
}

TEST_F(HubWithServices, TryOfAnotherBearGivesThePreTryBearBack) {
    // Here the selection is the tried character itself. Creating a bear must put back index 0 from
    // before the try, so the tried one is not kept.
    hub().lastPlayerBearIndex = 1;
    services->playing = true;
    services->before = 0;
    services->chosen = 1;
    hub().creatBear();
    EXPECT_EQ(hub().lastPlayerBearIndex, 0);
    EXPECT_FALSE(services->playing);
    EXPECT_EQ(services->chosen, kNoTryBearIndex);

    // Another bear picked while the try plays gives way to the bear from before the try too.
    hub().lastPlayerBearIndex = 0;
    services->playing = true;
    services->before = G::DEFAULT_BEAR_INDEX;
    services->chosen = 1;
    // The selected 0 is neither the tried character 1 nor the earlier default bear, and it is
    // still replaced by the earlier one.
    hub().creatBear();
    EXPECT_EQ(hub().lastPlayerBearIndex, G::DEFAULT_BEAR_INDEX);
    EXPECT_FALSE(services->playing);
}

TEST_F(HubWithServices, RandomCharacterDrawsDespiteALeftOverTryIndex) {
    hub().isRandomChar = true;
    hub().lastPlayerBearIndex = G::DEFAULT_BEAR_INDEX;
    // The index alone does not make a try, since the service reports none as playing. The draw
    // goes ahead and leaves the index as it is.
    services->chosen = 1; // a try profile opened and closed
    hub().creatBear();
    // The draw picks among the characters, so a result other than the default bear proves that it
    // took place.
    EXPECT_NE(hub().lastPlayerBearIndex, G::DEFAULT_BEAR_INDEX);
    EXPECT_EQ(services->chosen, 1);

    hub().lastPlayerBearIndex = G::DEFAULT_BEAR_INDEX;
    services->tryClick = true; // a try is being chosen: no draw
    hub().creatBear();
    EXPECT_EQ(hub().lastPlayerBearIndex, G::DEFAULT_BEAR_INDEX);
}

TEST_F(HubTest, MissingFaceMeshSkipsTheFaceChange) {
    load();
    // This first change finds the mesh and records CRY. The later check needs that, because a
    // skipped change must leave CRY and not ANGRY.
    hub().changeBearFace(G::BearFace::CRY);
    EXPECT_EQ(hub().currBearfaceType, G::BearFace::CRY);
    tp::GameObject* face = hub().currentBear->find("body/Mesh/Face01");
    ASSERT_NE(face, nullptr);
    engine().destroy(face);
    tp::test_support::CapturedLog log;
    hub().changeBearFace(G::BearFace::ANGRY);
    // Exactly one error is expected: the missing mesh is reported once and the hub carries on.
    EXPECT_THAT(log.errors(), testing::ElementsAre(testing::HasSubstr("no face mesh")));
    EXPECT_EQ(hub().currBearfaceType, G::BearFace::CRY);
}

} // namespace
} // namespace jumping::test
