// The hub in a level mode: the level's table and line, the retry from row 0, and the finish
// that counts a level once.
#include <tests/jumping/round/hub_fixture.h>
#include <tests/jumping/round/silent_hub_sounds.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace jumping::test {
namespace {

using GameMode = gameController::GameMode;

// Plays single levels through the hub, from the loading of a level's table to the stored result.
// SetUp loads a scene with food sets, themes, finish flags, a level controller and a hidden line,
// then startLevel puts the hub into one mode and level. From there the tests step the spawn timer
// or call the hub's retry and finish methods directly, so no bear has to land on anything.
// Expected values come from the hub's own rows or from the fixture's food heights and speeds.
class LevelFlowTest : public HubTest {
protected:
    void SetUp() override {
        HubContent content;
        const std::string set = R"({"foodPrefab": ["Food0", "Food1"]})";
        const std::string theme = R"({"baseGameBackground": "Bg", "baseEnviromentPrefab": "Env"})";
        // One flag for each of ten levels; the finish test reads keys up to index 9.
        const std::string tenFalse = "[false, false, false, false, false, false, false, false, "
                                     "false, false]";
        // The game's ten speed levels: the level tables use all of them.
        content.hubFields = R"("stackSpeed": [24, 28, 32, 36, 40, 44, 48, 52, 56, 60],
            "stackLevelUpNum": [4, 5, 5, 6, 6, 7, 7, 8, 8, 10],
            "stackintervalNum": [2.4, 2.2, 2.0, 1.9, 1.8, 1.7, 1.6, 1.5, 1.4, 1.3],
            "levelCoontroller": "/Levels", "LevelLine": "/Line",
            "levelFoodTypePrefab": [)" +
                            set + ", " + set + ", " + set + R"(],
            "levelBackGroundTheme": [)" +
                            theme + ", " + theme + ", " + theme + R"(],
            "isSpaceLevelFinished": )" +
                            tenFalse + R"(, "isHighLevelFinished": )" + tenFalse +
                            R"(, "isPerfectLevelFinished": )" + tenFalse;
        // The leading comma continues the scene's list of root objects. Line has to stay a root,
        // since line() searches nowhere else.
        content.extraObjects = R"(,
            {"name": "Levels", "components": [{"type": "jumpLevelController"}]},
            {"name": "Line", "active": false})";
        load(content);
        // Needs the hub that load has just found, so it cannot come earlier.
        giveSilentSounds(engine(), hub());
    }

    void startLevel(GameMode mode, int32_t level) {
        // Mode and level are set first because changeToLevelScene takes no arguments. Levels count
        // from 1, while the finish flags count from 0.
        hub().currGameModeData = {mode, level};
        hub().changeToLevelScene();
    }

    // The line is hidden until a level shows it, so it is looked up among the roots.
    tp::GameObject& line() {
        for (tp::GameObject* root : engine().roots())
            if (root->name() == "Line")
                return *root;
        // A missing object ends the test with an exception, as a reference cannot be null.
        throw std::runtime_error("no Line");
    }
};

TEST_F(LevelFlowTest, ALevelLoadsItsTableAndShowsTheLineAtTheTowersFullHeight) {
    // Space level 2: foods 0, 0, 1, 1, 0, 0, 1 of heights 0.5 and 1.
    startLevel(GameMode::SPACE_LEVEL_MODE, 2);
    EXPECT_EQ(hub().currentGameLevel.size(), 7u);
    EXPECT_EQ(hub().nextLevelRow(), 0);
    EXPECT_FLOAT_EQ(hub().spawnInterval(), 1.5f);
    EXPECT_TRUE(hub().gameStart);
    EXPECT_TRUE(line().activeSelf());
    // Four foods of 0.5 and three of 1 make a tower of 5.0, which puts the line at y = 4.347.
    EXPECT_NEAR(line().transform().position().y, 5.0f - 0.653f, 1e-4f);
}

TEST_F(LevelFlowTest, ARetrySpawnsTheTableAgainFromItsFirstRow) {
    startLevel(GameMode::SPACE_LEVEL_MODE, 1);
    spawnStacks(2);
    for (int32_t i = 0; i < 10; ++i)
        hub().stepSpawnTimer(kFrame);
    const float timer = hub().spawnTimer();
    // With a timer at zero, the later comparison would also pass if the retry had reset it.
    ASSERT_GT(timer, 0);
    // Sets up a failed run by hand; both values must be back at their start after the retry.
    hub().bearLevelFinishedStacks = 1;
    hub().isGameOver = true;
    hub().failCurrLevelScene();
    EXPECT_FLOAT_EQ(hub().spawnTimer(), timer) << "the spawn timer runs on across a retry";
    frames(1);
    EXPECT_TRUE(liveStacks().empty());
    EXPECT_TRUE(hub().LevelStacks.empty());
    EXPECT_EQ(hub().nextLevelRow(), 0);
    EXPECT_EQ(hub().bearLevelFinishedStacks, 0);
    EXPECT_FALSE(hub().isGameOver);
    const tp::Vec3 camera = hub().mainCamera->transform().position();
    // The scene places the camera at (0, 1, -6), so these values also show that it has moved since
    // the load.
    EXPECT_NEAR(camera.z, -3.67f, 1e-5f);
    EXPECT_NEAR(camera.y, 0, 1e-5f);
    // Spawning stops at a total of movingStacks, so entries left over from before the retry would
    // prevent this spawn and the count below would be 0.
    spawnStacks(1);
    EXPECT_EQ(liveStacks().size(), 1u);
}

// Each stack of a level comes from its row (wait, speed level, food, mirror), in order, and the
// walk stops after the last row, ready to start over.
TEST_F(LevelFlowTest, EachStackOfALevelFollowsItsRowAndTheWalkEndsAfterTheLast) {
    startLevel(GameMode::HIGH_LEVEL_MODE, 4);
    // A copy, so the expected rows stay fixed while the hub walks its own table.
    const std::vector<LevelRow> rows = hub().currentGameLevel;
    ASSERT_GE(rows.size(), 2u);
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        const LevelRow& row = rows[i];
        EXPECT_EQ(hub().nextLevelRow(), static_cast<int32_t>(i));
        // Checked before the spawn, because the interval belongs to the row that comes next.
        EXPECT_FLOAT_EQ(hub().spawnInterval(), row[0]);
        spawnStacks(static_cast<int32_t>(i) + 1);
        ASSERT_EQ(hub().movingStacks.size(), i + 1);
        tp::GameObject& stack = *hub().movingStacks.back();
        // The fixture's food set has two templates; a higher index takes the last.
        const int32_t food = std::min(static_cast<int32_t>(row[2]), 1);
        EXPECT_EQ(stack.name(), "Food" + std::to_string(food) + "(Clone)");
        const auto* controller = stack.getComponent<stackController>();
        ASSERT_NE(controller, nullptr);
        const bool mirrored = row[3] != 0;
        // The row holds an index into stackSpeed: index 2 gives 32, and a mirrored stack then
        // moves at -32.
        const float speed = hub().stackSpeed.at(static_cast<size_t>(row[1]));
        EXPECT_EQ(controller->isCurrentStackDirection, !mirrored);
        EXPECT_FLOAT_EQ(controller->currentStackSpeed, mirrored ? -speed : speed);
    }
    EXPECT_TRUE(hub().isGameLevelCreatFinished);
    EXPECT_EQ(hub().nextLevelRow(), 0);
    EXPECT_FLOAT_EQ(hub().spawnInterval(), rows[0][0]);
    // 600 steps are 9.375 s of timer time, in which a walk that began again by itself could add a
    // stack.
    for (int32_t i = 0; i < 600; ++i)
        hub().stepSpawnTimer(kFrame);
    EXPECT_EQ(hub().movingStacks.size(), rows.size()) << "no stack after the last row";
}

TEST_F(LevelFlowTest, FinishingALevelAgainSavesItButCountsItOnce) {
    startLevel(GameMode::PERFECT_LEVEL_MODE, 3);
    hub().showCheeringEffectFinishLevel();
    // The second call repeats the finish of the same level, and the count below must still be 1.
    hub().showCheeringEffectFinishLevel();
    EXPECT_EQ(hub().levelFinishedNum, 1);
    // Level 3 is stored at index 2.
    EXPECT_TRUE(hub().isPerfectLevelFinished[2]);
    EXPECT_EQ(prefs.getInt("QisPerfectLevelFinished2", 0), 1);
    // The default of 1 makes a missing key fail, so a 0 proves that the unfinished flag was
    // written too. The next check does the same for another mode's last level.
    EXPECT_EQ(prefs.getInt("QisPerfectLevelFinished3", 1), 0);
    EXPECT_EQ(prefs.getInt("QisSpaceLevelFinished9", 1), 0);
    EXPECT_EQ(prefs.getInt("QlevelFinishedNum", 0), 1);
    EXPECT_FALSE(line().activeSelf());
}

} // namespace
} // namespace jumping::test
