// The stack spawner: speed levels, the start level, spawn timing and the stacks' swing.
#include <platform/maths/random.h>

#include <tests/jumping/round/round_end_fixture.h>

#include <cmath>
#include <set>

namespace jumping::test {
namespace {

using G = gameController;

// Drives the hub's stack spawner one stack at a time and checks the level, interval, side, height
// and swing of what it makes. startRound stores the tutorial as finished before the scene loads
// and then opens play by hand, because the spawn timer makes nothing until gameStart is set.
// spawnOne asks for a total, the present length of movingStacks plus one, and not for an
// increment. Tests about the swing or the Play button run whole frames, while the timing tests
// step the timer directly.
class SpawnerTest : public HubTest {
protected:
    // The content is copied because the tutorial flag has to be among the stored values before
    // load reads them.
    void startRound(const HubContent& content = {}) {
        HubContent c = content;
        c.storedInts.push_back({"QisFirstTourialFinished", 1});
        load(c);
        hub().gameStart = true;
    }
    // Spawns exactly one more stack through the timer.
    void spawnOne() { spawnStacks(static_cast<int32_t>(hub().movingStacks.size()) + 1); }
};

TEST_F(SpawnerTest, SpeedLevelRisesAfterTheSetNumberOfStacksAndStopsAtTheTop) {
    startRound(); // level-up counts 1, 2, 3; intervals 1.5, 1.25, 1.0
    ASSERT_EQ(hub().speedLevel(), 0) << "with no average score the round starts at the bottom";
    struct After {
        int32_t level;
        int32_t atLevel;
        float interval;
    };
    // Each row is the state after one spawn. A stack adds to the counter until the level's number
    // is reached, and the next one raises the level and sets the counter to 0 instead. Level 1
    // needs 2, so stacks 3 and 4 count 1 and 2, and stack 5 opens level 2. Stack 9 finds 3 of 3 at
    // the top level, where only the counter starts over.
    const std::vector<After> wanted = {
        {0, 1, 1.5f}, {1, 0, 1.25f}, {1, 1, 1.25f}, {1, 2, 1.25f}, {2, 0, 1.0f},
        {2, 1, 1.0f}, {2, 2, 1.0f},  {2, 3, 1.0f},  {2, 0, 1.0f},  {2, 1, 1.0f},
    };
    for (size_t i = 0; i < wanted.size(); ++i) {
        spawnOne();
        EXPECT_EQ(hub().speedLevel(), wanted[i].level) << "stack " << i + 1;
        EXPECT_EQ(hub().stacksAtLevel(), wanted[i].atLevel) << "stack " << i + 1;
        EXPECT_FLOAT_EQ(hub().spawnInterval(), wanted[i].interval) << "stack " << i + 1;
    }
}

// The three tables have 6, 4 and 2 entries, so the highest usable level is index 1. Level-up
// numbers of 0 make every spawn try to rise, which would soon read past the interval table without
// the clamp.
TEST_F(SpawnerTest, SpeedLevelIsClampedToTheShortestTable) {
    HubContent content;
    content.hubFields = R"("stackSpeed": [10, 20, 30, 40, 50, 60], "stackLevelUpNum": [0, 0, 0, 0],
                           "stackintervalNum": [1.5, 1.25])";
    content.storedInts = {{"QaverageScore", 101}}; // would start at level 2..4
    startRound(content);
    EXPECT_EQ(hub().speedLevel(), 1);
    for (int32_t i = 0; i < 4; ++i) {
        spawnOne();
        EXPECT_LE(hub().speedLevel(), 1);
        EXPECT_FLOAT_EQ(hub().spawnInterval(), 1.25f);
    }
    auto* stack = hub().lastGameStack->getComponent<stackController>();
    ASSERT_NE(stack, nullptr);
    // Entry 1 of the speed table is 20, and the stack's own speed may differ from it by up to 1.
    EXPECT_NEAR(std::fabs(stack->currentStackSpeed), 20, 1.0f + 1e-4f);
}

TEST_F(SpawnerTest, StartLevelFollowsTheAverageScore) {
    HubContent content;
    content.hubFields = R"("stackSpeed": [1, 2, 3, 4, 5], "stackLevelUpNum": [1, 1, 1, 1, 1],
                           "stackintervalNum": [1, 1, 1, 1, 1])";
    startRound(content);
    struct Band {
        int32_t average;
        int32_t low;
        int32_t high;
    };
    // The upper bound belongs to the lower band: 40 still gives level 0 only, while 41 opens level
    // 1. Averages on both sides of each border are listed for that reason.
    const std::vector<Band> bands = {{0, 0, 0},  {20, 0, 0},  {21, 0, 0},  {40, 0, 0},
                                     {41, 0, 1}, {60, 0, 1},  {61, 0, 2},  {80, 0, 2},
                                     {81, 1, 3}, {100, 1, 3}, {101, 2, 4}, {5000, 2, 4}};
    for (const Band& b : bands) {
        hub().averageScore = b.average;
        std::set<int32_t> seen;
        // The start level is drawn at random, so 200 draws are made to see each level of a band of
        // at most three.
        for (int32_t i = 0; i < 200; ++i) {
            hub().randomStartStackLvl();
            seen.insert(hub().speedLevel());
        }
        EXPECT_EQ(*seen.begin(), b.low) << b.average;
        EXPECT_EQ(*seen.rbegin(), b.high) << b.average;
        // Lowest and highest alone would miss a gap. For 81 the set must hold 1, 2 and 3, which is
        // 3 - 1 + 1 = 3 values.
        EXPECT_EQ(static_cast<int32_t>(seen.size()), b.high - b.low + 1) << b.average;
    }
}

// The timer is compared before time is added. Step 129 finds exactly 2, which is not beyond the
// interval, and adds a frame; step 130 finds more than 2, spawns and leaves the timer at 0. A
// frame of 1/64 s sums without rounding, so the border is hit exactly.
TEST_F(SpawnerTest, SpawnIsStrictlyAfterTheIntervalAndItsFrameAddsNoTime) {
    startRound();
    ASSERT_FLOAT_EQ(hub().spawnInterval(), 2);
    // 128 frames of 1/64 s make exactly 2 s: not yet beyond the interval.
    for (int32_t i = 0; i < 129; ++i)
        hub().stepSpawnTimer(kFrame);
    EXPECT_TRUE(hub().movingStacks.empty());
    EXPECT_FLOAT_EQ(hub().spawnTimer(), 2 + kFrame);
    hub().stepSpawnTimer(kFrame);
    EXPECT_EQ(hub().movingStacks.size(), 1u);
    EXPECT_FLOAT_EQ(hub().spawnTimer(), 0);
}

TEST_F(SpawnerTest, NoSpawnBeforePlayAfterADeathOrDuringTheCountdown) {
    startRound();
    struct Case {
        bool started;
        bool over;
        int32_t countdown;
    };
    // Each case has a single reason to hold the spawner back. The 400 steps make 6.25 s, far
    // beyond the 2 s interval.
    for (const Case& c : std::vector<Case>{{false, false, 0}, {true, true, 0}, {true, false, 2}}) {
        hub().gameStart = c.started;
        hub().isGameOver = c.over;
        hub().saveMeRecoryCount = c.countdown;
        for (int32_t i = 0; i < 400; ++i)
            hub().stepSpawnTimer(kFrame);
        EXPECT_TRUE(hub().movingStacks.empty());
    }
}

TEST_F(SpawnerTest, SideSpeedSignAndHeightOfEachStack) {
    startRound();
    // A fixed seed makes the draw of sides repeatable, so 16 stacks either show both sides on
    // every run or never do.
    tp::seedProcessRandom(11);
    std::set<bool> sides;
    float belowTop = kFoodY;
    for (int32_t i = 0; i < 16; ++i) {
        spawnOne();
        tp::GameObject* made = hub().lastGameStack.get();
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(hub().gameStack.get(), made);
        auto* stack = made->getComponent<stackController>();
        ASSERT_NE(stack, nullptr);
        const tp::Vec3 p = made->transform().position();
        const bool fromLeft = p.x < 0;
        sides.insert(fromLeft);
        EXPECT_FLOAT_EQ(std::fabs(p.x), std::fabs(kFoodX));
        EXPECT_FLOAT_EQ(p.z, kFoodZ);
        // The first sits at the template's height, each later one on the one before.
        const float wantY = i == 0 ? kFoodY : belowTop;
        EXPECT_NEAR(p.y, wantY, 1e-4f) << i;
        EXPECT_EQ(stack->isCurrentStackDirection, fromLeft);
        // A stack from the left has a positive speed and one from the right a negative speed, so
        // the sign must agree with the direction flag.
        EXPECT_EQ(stack->currentStackSpeed > 0, fromLeft);
        EXPECT_TRUE(stack->isStackMoving);
        const float speedLevelSpeed = 30 + 10 * static_cast<float>(hub().speedLevel());
        // The bound leaves one table step of 10 and a further 1 above the level's speed: at level
        // 2 it is 50 + 11 = 61.
        EXPECT_LE(std::fabs(stack->currentStackSpeed), speedLevelSpeed + 10 + 1);
        // Food1 is twice as tall as the others, so the stack after it has to sit two food heights
        // up.
        const float h = made->name() == "Food1(Clone)" ? 2 * kFoodHeight : kFoodHeight;
        belowTop = p.y + h;
    }
    EXPECT_EQ(sides.size(), 2u) << "both sides drawn";
}

TEST_F(SpawnerTest, EachStackComparesWithTheOneBefore) {
    startRound();
    spawnOne();
    tp::GameObject* first = hub().lastGameStack.get();
    // The first stack has nothing below it to compare with, so its reference must be empty.
    EXPECT_FALSE(first->getComponent<stackController>()->lastCompareStack);
    spawnOne();
    EXPECT_EQ(hub().lastGameStack->getComponent<stackController>()->lastCompareStack.get(), first);
    EXPECT_EQ(hub().movingStacks.size(), 2u);
}

// The stacks' own swing (run by the frames) carries them on the arc about the pivot to the tower's
// line.
TEST_F(SpawnerTest, StacksSwingAboutThePivotAndStopAtTheCentreLine) {
    startRound();
    tp::seedProcessRandom(3);
    const tp::Vec3 pivot = hub().aroundPoint->transform().position();
    std::set<bool> sides;
    for (int32_t n = 0; n < 6; ++n) {
        spawnOne();
        tp::GameObject* made = hub().lastGameStack.get();
        const float startX = made->transform().position().x;
        sides.insert(startX < 0);
        const tp::Vec3 p0 = made->transform().position();
        // The swing turns in the horizontal plane, so the radius is taken from x and z and leaves
        // the height out.
        const float radius = std::hypot(p0.x - pivot.x, p0.z - pivot.z);
        auto* stack = made->getComponent<stackController>();
        // The limit of 600 frames turns a stack that never stops into a failed assertion below
        // instead of an endless loop.
        for (int32_t i = 0; i < 600 && stack->currStatus != stackController::StackStaus::AutoStop;
             ++i) {
            frames(1);
            const tp::Vec3 p = made->transform().position();
            EXPECT_NEAR(std::hypot(p.x - pivot.x, p.z - pivot.z), radius, 1e-3f);
        }
        ASSERT_EQ(stack->currStatus, stackController::StackStaus::AutoStop);
        const tp::Vec3 end = made->transform().position();
        EXPECT_FLOAT_EQ(end.x, 0);
        EXPECT_NEAR(end.z, 0, 0.05f) << "the tower stands at z = 0";
    }
    EXPECT_EQ(sides.size(), 2u);
}

TEST_F(SpawnerTest, PlayStartsTheRoundAndTheTimerSpawnsStacks) {
    startRound();
    // startRound has already opened play, so it is closed again to let the button do it.
    hub().gameStart = false;
    EXPECT_TRUE(hub().startUI->activeSelf());
    hub().clickPlayBtn();
    EXPECT_TRUE(hub().gameStart);
    EXPECT_FALSE(hub().startUI->activeSelf());
    EXPECT_TRUE(hub().scoreTxt->activeSelf());
    EXPECT_EQ(hub().playGameTimes, 1);
    // 128 frames fill the 2 s, one more takes the timer past it and the next one spawns.
    frames(64 * 2 + 2);
    ASSERT_TRUE(hub().lastGameStack);
    EXPECT_EQ(hub().lastGameStack->name().rfind("Food", 0), 0u);
    // The camera moved to its round place and the slope was taken when it arrived.
    const tp::Vec3 cam = hub().mainCamera->transform().position();
    EXPECT_NEAR(cam.z, -3.67f, 1e-4f);
    // The slope is a rise of 1 over the camera's move from z = 0 to -3.67, about -0.272.
    EXPECT_NEAR(hub().cameraRateSlope(), (0 - -1) / (-3.67f - 0), 1e-4f);
}

TEST_F(SpawnerTest, DeathStopsTheSpawnerAndPlayAgainReloadsTheScene) {
    startRound(roundEndContent()); // the death opens the play-again window
    hub().clickPlayBtn();
    frames(64 * 2 + 2);
    const size_t before = liveStacks().size();
    hub().isGameOver = true;
    hub().moveDeadCamera();
    // Three seconds is longer than any spawn interval in use here, so a running spawner would have
    // added a stack.
    frames(64 * 3);
    EXPECT_EQ(liveStacks().size(), before);
    hub().clickStartAgaiinAds();
    frames(1);
    // The reload builds a new hub, so it is looked up again instead of being reached through the
    // one used before.
    gameController* fresh = gameController::find();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->gameStart);
    EXPECT_TRUE(liveStacks().empty());
}

} // namespace
} // namespace jumping::test
