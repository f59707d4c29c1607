// The level flow: the first-run wipe, the end of a fight, the next level, play and the back key.
#include <battle/play/tavik_common_view.h>
#include <battle/play/tavik_controller.h>
#include <battle/play/tavik_game_controller.h>
#include <battle/play/tavik_global_data.h>
#include <framework/services/battle_hooks.h>
#include <platform/core/process_statics.h>
#include <platform/particles/particle_system.h>

#include <tests/battle/play/flow_fixture.h>

namespace battle::test {

namespace {

constexpr const char* kLevels = TavikLevelController::LEVEL_KEY;
// The index and the number are stored apart. The index picks a template and can go back, as from 7
// to 5, while the number goes up by one with each level unlocked.
constexpr const char* kLevelNo = TavikLevelController::LEVEL_NO_KEY;
constexpr const char* kTutorial = TavikLevelController::LEVEL_TUTORIAL_KEY;

// --- the first-run wipe

struct WipeCase {
    const char* name;
    int32_t storedTutorialStep; // 0: no key at all
    bool expectWiped;
};

// Each case is a store as an earlier run might have left it; the load then either wipes it or
// builds on it.
class FirstRunWipe : public FlowTest, public testing::WithParamInterface<WipeCase> {};

TEST_P(FirstRunWipe, FirstLoadOfARunWipesUnlessTheTutorialIsDone) {
    const WipeCase& c = GetParam();
    FlowContent content;
    // Step 0 stores no integers at all, so the tutorial key is really missing and not merely 0.
    if (c.storedTutorialStep != 0)
        content.storedInts = {
            {kTutorial, c.storedTutorialStep}, {kLevels, 4}, {kLevelNo, 9}, {"gen_Quad (1)", 2}};
    // The strings are stored in every case, so a wipe always has something to delete and a kept
    // store something to show.
    content.storedStrings = {
        {"VIRTUAL_CURRENCY", "500"}, {"id_Quad (1)", "sword"}, {"jumping_best", "12"}};
    load(content);

    if (c.expectWiped) {
        EXPECT_EQ(prefs.getString("VIRTUAL_CURRENCY"), "0"); // read back as 0 by the scene start
        // This key is none of the level's own, so its loss shows that the whole store was cleared.
        EXPECT_FALSE(prefs.hasKey("jumping_best"));
        EXPECT_FALSE(prefs.hasKey("id_Quad (1)"));
        // The default of -1 tells an index written as 0 from a missing key. After the wipe the
        // level values are written afresh: index 0, number 1, tutorial step 1.
        EXPECT_EQ(prefs.getInt(kLevels, -1), 0);
        EXPECT_EQ(prefs.getInt(kLevelNo, -1), 1);
        EXPECT_EQ(prefs.getInt(kTutorial, -1), 1);
        EXPECT_NE(root("Level0(Clone)"), nullptr);
        // The starting army is placed again on a wiped store.
        EXPECT_EQ(prefs.getInt(TavikPlayerController::kStartMarkerKey), 1);
        ASSERT_EQ(players().PlayerArmy().size(), 1u);
        EXPECT_TRUE(players().PlayerArmy()[0]->gameObject().activeSelf());
    } else {
        EXPECT_EQ(prefs.getString("VIRTUAL_CURRENCY"), "500");
        EXPECT_EQ(prefs.getString("id_Quad (1)"), "sword");
        EXPECT_EQ(prefs.getInt(kLevels), 4);
        EXPECT_EQ(prefs.getInt(kLevelNo), 9);
        EXPECT_EQ(prefs.getInt(kTutorial), 6);
        EXPECT_NE(root("Level4(Clone)"), nullptr);
    }
    // The two starter kinds are owned either way.
    EXPECT_EQ(prefs.getString("archar"), "1");
    // On a wiped store these two must be written after the wipe, or it would take them away as
    // well.
    EXPECT_EQ(prefs.getString("sword"), "1");
}

INSTANTIATE_TEST_SUITE_P(Stores, FirstRunWipe,
                         testing::Values(WipeCase{"noTutorialKey", 0, true},
                                         WipeCase{"tutorialAtStep3", 3, true},
                                         WipeCase{"tutorialDone", 6, false}),
                         [](const auto& p) { return std::string(p.param.name); });

// Follows one store through three loads: the first wipes it, a reload in the same run keeps it,
// and the first load of a new run wipes it again.
TEST_F(FlowTest, RestartWithTheTutorialUnfinishedWipesOnceAndLaterLoadsKeepTheStore) {
    // A first run that got to step 3 and then quit: the counter had been raised.
    load(FlowContent().ints({{kTutorial, 3}, {kLevels, 2}, {kLevelNo, 3}}));
    // The stored 3 has become 1, which proves that this first load wiped the store.
    EXPECT_EQ(prefs.getInt(kTutorial), 1);
    TavikLevelController::tutorialCounter = 1; // as the tutorial does when it starts
    prefs.setInt(kTutorial, 3);
    // A balance other than 0 makes the next two loads tell apart: 700 if the store is kept, 0 if
    // it is wiped.
    prefs.setString("VIRTUAL_CURRENCY", "700");

    reloadScene(); // same run: nothing is deleted
    EXPECT_EQ(prefs.getString("VIRTUAL_CURRENCY"), "700");
    EXPECT_EQ(prefs.getInt(kTutorial), 3);

    // Only process-wide statics go back to their start values; the stored step 3 and the balance
    // stay, as after a real restart.
    tp::ProcessStatics::resetAll(); // a new run of the application, the store kept
    EXPECT_EQ(TavikLevelController::tutorialCounter, 0);
    reloadScene();
    EXPECT_EQ(prefs.getString("VIRTUAL_CURRENCY"), "0"); // read back as 0 by the scene start
    EXPECT_EQ(prefs.getInt(kTutorial), 1);
    EXPECT_EQ(prefs.getInt(kLevels, -1), 0);
}

// --- the end of a fight

struct FinishCase {
    const char* name;
    bool opponentsLeft;
    bool playersLeft;
    bool decided;
    bool won;
    // Seconds from the deciding check to the result page; it has no meaning when nothing is
    // decided.
    float delay;
};

class FightEnd : public FlowTest, public testing::WithParamInterface<FinishCase> {};

// The battle counts as over at once, but the result page and the stored progress follow only after
// the delay. An empty opponent list wins even when the player's army is empty too.
TEST_P(FightEnd, CheckDecidesAndFinishesAfterTheDelay) {
    const FinishCase& c = GetParam();
    load(FlowContent().ints({{kTutorial, 6}, {kLevels, 2}, {kLevelNo, 7}}));
    ASSERT_FALSE(players().OpponentArmy().empty());
    ASSERT_FALSE(players().PlayerArmy().empty());
    // Emptying a list stands in for the deaths; no unit has to fight for the check to see it.
    if (!c.opponentsLeft)
        players().OpponentArmy().clear();
    if (!c.playersLeft)
        players().PlayerArmy().clear();
    tp::ParticleSystem& win = *level().winParticle;

    level().CheckForGameOver();
    EXPECT_EQ(TavikGlobalData::isBattleOver, c.decided);
    // The win effect starts with the decision, not with the result page, and a loss must not start
    // it.
    EXPECT_EQ(win.isPlaying(), c.decided && c.won);
    if (!c.decided) {
        // Three seconds outlast the longer delay of 2.5 s, so a finish started by mistake would
        // show up here.
        seconds(3);
        EXPECT_TRUE(resultPages.empty());
        return;
    }
    // Stops two frames short of the delay; the four frames below end two frames past it. That
    // leaves room for rounding in the summed frame times.
    seconds(c.delay - 2 * kFrame);
    EXPECT_TRUE(resultPages.empty());
    // Another death during the delay starts no second finish.
    level().CheckForGameOver();
    seconds(4 * kFrame);
    // The page is opened with true after a loss as well, so this value does not carry the outcome;
    // isSuccess does.
    ASSERT_EQ(resultPages, std::vector<bool>{true});
    EXPECT_EQ(level().isSuccess, c.won);
    // Despite its name this holds the level number, 7, and not the index, 2. It is the number of
    // the level just fought, so it has to be taken before a win raises the stored one.
    EXPECT_EQ(level().lastLevelIndexWas, 7);
    // A win moves the index from 2 to 3 and the number from 7 to 8, and reports 8 as a milestone.
    // A loss leaves both and reports nothing.
    EXPECT_EQ(prefs.getInt(kLevels), c.won ? 3 : 2);
    EXPECT_EQ(prefs.getInt(kLevelNo), c.won ? 8 : 7);
    EXPECT_EQ(milestones, c.won ? std::vector<int32_t>{8} : std::vector<int32_t>{});
    EXPECT_TRUE(TavikGlobalData::isBattleOver);
    EXPECT_FALSE(TavikGlobalData::isInFight);
    // Long enough for a finish started by the second check to have run; there must still be one
    // page.
    seconds(3);
    EXPECT_EQ(resultPages.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Armies, FightEnd,
                         testing::Values(FinishCase{"bothLeft", true, true, false, false, 0},
                                         FinishCase{"opponentsGone", false, true, true, true, 2.5f},
                                         FinishCase{"playersGone", true, false, true, false, 1.5f},
                                         FinishCase{"bothGone", false, false, true, true, 2.5f}),
                         [](const auto& p) { return std::string(p.param.name); });

// The reload comes 1 s into the 2.5 s delay of a win. If the waiting finish outlived the scene, it
// would open a page and store index 3 and number 8 over the new scene's progress.
TEST_F(FlowTest, AFinishStillWaitingWhenTheSceneReloadsNeverRuns) {
    load(FlowContent().ints({{kTutorial, 6}, {kLevels, 2}, {kLevelNo, 7}}));
    players().OpponentArmy().clear();
    level().CheckForGameOver();
    seconds(1);
    reloadScene();
    seconds(3);
    EXPECT_TRUE(resultPages.empty());
    EXPECT_EQ(prefs.getInt(kLevels), 2);
    EXPECT_EQ(prefs.getInt(kLevelNo), 7);
}

// --- the next level

struct UnlockCase {
    const char* name;
    int32_t storedIndex;
    int32_t debugLevel;
    int32_t expectIndex;
};

class Unlock : public FlowTest, public testing::WithParamInterface<UnlockCase> {};

// Calls the unlock directly, without a fight. Eight templates give indexes 0 to 7, so after 7
// there is no next one and the index goes back to 5, not 0. The number goes from 30 to 31 in each
// case.
TEST_P(Unlock, StoresTheNextIndexAndNumber) {
    const UnlockCase& c = GetParam();
    load(FlowContent()
             .levels(8)
             .fields("\"debugLevel\": " + std::to_string(c.debugLevel))
             .ints({{kTutorial, 6}, {kLevels, c.storedIndex}, {kLevelNo, 30}}));
    level().UnlockNewLevel();
    EXPECT_EQ(prefs.getInt(kLevels), c.expectIndex);
    EXPECT_EQ(prefs.getInt(kLevelNo), 31);
    EXPECT_EQ(milestones, std::vector<int32_t>{31});
}

// In the debug case the step starts from the level played, 3, and not from the stored 0, so 4 is
// stored.
INSTANTIATE_TEST_SUITE_P(Indexes, Unlock,
                         testing::Values(UnlockCase{"normal", 2, -1, 3},
                                         UnlockCase{"lastTemplateWrapsTo5", 7, -1, 5},
                                         UnlockCase{"debugLevel", 0, 3, 4}),
                         [](const auto& p) { return std::string(p.param.name); });

// --- play, with and without the screens

TEST_F(FlowTest, PlayShowsTheGameplayPageAndGameOverTheResultPage) {
    load(FlowContent().ints({{kTutorial, 6}}));
    TavikGameController& game = *TavikController::get()->gameController;
    // Both flags are set beforehand, so the checks below show that play really clears them.
    TavikGlobalData::isBattleOver = true;
    TavikGlobalData::flag15 = true;
    game.DoPlay();
    EXPECT_EQ(gameplayPages, 1);
    EXPECT_TRUE(TavikGlobalData::isGameStarted);
    EXPECT_FALSE(TavikGlobalData::isBattleOver);
    EXPECT_FALSE(TavikGlobalData::flag15);

    // Set by hand so that the game over has a running fight to end.
    TavikGlobalData::isInFight = true;
    game.DoGameOver();
    EXPECT_EQ(resultPages, std::vector<bool>{true});
    EXPECT_FALSE(TavikGlobalData::isInFight);
    EXPECT_FALSE(TavikGlobalData::isGameStarted);
    // The battle stays marked as over after the page is shown; the next play or scene start clears
    // it.
    EXPECT_TRUE(TavikGlobalData::isBattleOver);
}

TEST_F(FlowTest, PlayWithoutScreensStartsTheFightAtOnce) {
    load(FlowContent().ints({{kTutorial, 6}}));
    // The screens are removed after the load, so only the play call meets the empty set. With no
    // gameplay page to lead into the fight, it has to start the fight itself.
    BattleScreens::set({});
    TavikController::get()->gameController->DoPlay();
    EXPECT_TRUE(TavikGlobalData::isInFight);
    EXPECT_FALSE(TavikGlobalData::isBattleOver);
    EXPECT_TRUE(level().startFight);
    // The board of cells is hidden once the fight starts.
    EXPECT_FALSE(view().playerGridHolder->activeSelf());
    // Every unit got its targets: the player's from the opponents, the opponents' from the army.
    TavikCommonView& player = *players().PlayerArmy()[0];
    ASSERT_EQ(player.targetOpponentList.size(), players().OpponentArmy().size());
    TavikCommonView& opponent = *players().OpponentArmy()[0];
    // One target, because the starting army is a single unit.
    ASSERT_EQ(opponent.targetOpponentList.size(), 1u);
    EXPECT_TRUE(opponent.targetOpponentList[0].refersTo(&player));
}

TEST_F(FlowTest, BackKeyHooksReadTheFlagsAndReachTheGameController) {
    load(FlowContent().ints({{kTutorial, 6}}));
    const framework::BattleHooks& hooks = framework::BattleHooks::current();
    // The scene load must have installed all four hooks; this is checked before any of them is
    // called.
    ASSERT_TRUE(hooks.isInFight && hooks.isRevivePending && hooks.doRevive && hooks.doPause);
    // The flags are set after the load because the scene start clears isInFight. The hooks must
    // therefore read them when called and not hold a copy.
    TavikGlobalData::isInFight = true;
    TavikGlobalData::isRevivePending = true;
    EXPECT_TRUE(hooks.isInFight());
    EXPECT_TRUE(hooks.isRevivePending());
    // Time is stopped as it would be behind a revive prompt; the revive has to set it going again
    // as well as clear the flag.
    tp::Time::setTimeScale(0);
    hooks.doRevive();
    EXPECT_FALSE(TavikGlobalData::isRevivePending);
    EXPECT_EQ(tp::Time::timeScale(), 1.0f);
    hooks.doPause(); // does nothing, and must not fail
    EXPECT_TRUE(TavikGlobalData::isInFight);
}

TEST_F(FlowTest, SceneStartClearsTheFlagsAndShowsTheBalance) {
    // The flags are statics and outlive a scene, so they are set before the load to look like
    // leftovers from the previous one.
    TavikGlobalData::isInFight = true;
    TavikGlobalData::isBattleOver = true;
    TavikGlobalData::isRewardShown = true;
    TavikGlobalData::isRevivePending = true;
    load(FlowContent().ints({{kTutorial, 6}}).strings({{"VIRTUAL_CURRENCY", "1250"}}));
    EXPECT_FALSE(TavikGlobalData::isInFight);
    EXPECT_FALSE(TavikGlobalData::isBattleOver);
    EXPECT_FALSE(TavikGlobalData::isRewardShown);
    EXPECT_TRUE(TavikGlobalData::isRevivePending); // only a revive clears it
    // The stored text "1250" reaches the page as a number, and exactly once.
    EXPECT_EQ(gameplayBalances, std::vector<double>{1250});
}

} // namespace

} // namespace battle::test
