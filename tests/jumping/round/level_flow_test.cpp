// The hub in a level mode: the level's table and line, the retry from row 0, and the finish
// that counts a level once.
#include <tests/jumping/round/hub_test_fixture.h>

#include <stdexcept>
#include <string>

namespace jumping::test {
namespace {

using GameMode = gameController::GameMode;

class LevelFlowTest : public HubTest {
protected:
    void SetUp() override {
        HubContent content;
        const std::string set = R"({"foodPrefab": ["Food0", "Food1"]})";
        const std::string theme = R"({"baseGameBackground": "Bg", "baseEnviromentPrefab": "Env"})";
        const std::string tenFalse = "[false, false, false, false, false, false, false, false, "
                                     "false, false]";
        content.hubFields += R"(, "levelCoontroller": "/Levels", "LevelLine": "/Line",
            "levelFoodTypePrefab": [)" +
                             set + ", " + set + ", " + set + R"(],
            "levelBackGroundTheme": [)" +
                             theme + ", " + theme + ", " + theme + R"(],
            "isSpaceLevelFinished": )" +
                             tenFalse + R"(, "isHighLevelFinished": )" + tenFalse +
                             R"(, "isPerfectLevelFinished": )" + tenFalse;
        content.extraObjects = R"(,
            {"name": "Levels", "components": [{"type": "jumpLevelController"}]},
            {"name": "Line", "active": false})";
        load(content);
    }

    void startLevel(GameMode mode, int32_t level) {
        hub().currGameModeData = {mode, level};
        hub().changeToLevelScene();
    }

    // The line is hidden until a level shows it, so it is looked up among the roots.
    tp::GameObject& line() {
        for (tp::GameObject* root : engine().roots())
            if (root->name() == "Line")
                return *root;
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
    EXPECT_NEAR(line().transform().position().y, 5.0f - 0.653f, 1e-4f);
}

TEST_F(LevelFlowTest, ARetrySpawnsTheTableAgainFromItsFirstRow) {
    startLevel(GameMode::SPACE_LEVEL_MODE, 1);
    spawnStacks(2);
    for (int32_t i = 0; i < 10; ++i)
        hub().stepSpawnTimer(kFrame);
    const float timer = hub().spawnTimer();
    ASSERT_GT(timer, 0);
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
    EXPECT_NEAR(camera.z, -3.67f, 1e-5f);
    EXPECT_NEAR(camera.y, 0, 1e-5f);
    spawnStacks(1);
    EXPECT_EQ(liveStacks().size(), 1u);
}

TEST_F(LevelFlowTest, FinishingALevelAgainSavesItButCountsItOnce) {
    startLevel(GameMode::PERFECT_LEVEL_MODE, 3);
    hub().showCheeringEffectFinishLevel();
    hub().showCheeringEffectFinishLevel();
    EXPECT_EQ(hub().levelFinishedNum, 1);
    EXPECT_TRUE(hub().isPerfectLevelFinished[2]);
    EXPECT_EQ(prefs.getInt("QisPerfectLevelFinished2", 0), 1);
    EXPECT_EQ(prefs.getInt("QisPerfectLevelFinished3", 1), 0);
    EXPECT_EQ(prefs.getInt("QisSpaceLevelFinished9", 1), 0);
    EXPECT_EQ(prefs.getInt("QlevelFinishedNum", 0), 1);
    EXPECT_FALSE(line().activeSelf());
}

} // namespace
} // namespace jumping::test
