// The stacks' swing and their judgement of landings and body hits in every mode.
#include "bear_stack_fixture.h"

#include <jumping/round/landing_rules.h>
#include <platform/ui/graphic.h>

#include <cmath>
#include <vector>

namespace jumping::round_tests {
namespace {

using Status = stackController::StackStaus;
using GameMode = gameController::GameMode;

// Checks how a stack swings to the centre line and how it judges the bear's contacts, in normal
// play, in the level modes and in the tutorial. The swing tests run frames until the stack stops
// by itself; the landing tests call judgeContact directly with the collider kind, the tag and the
// bear, and then read the hub's scores, counters and flags. The last test lets the physics report
// the contacts. This helper compares by object identity, so a stack with the same name does not
// match.
bool inMovingStacks(const gameController& hub, const tp::GameObject& stack) {
    for (const ObjectRef& s : hub.movingStacks)
        if (s.refersTo(&stack))
            return true;
    return false;
}

class StackSwing : public BearStackTest {};

// Both sides swing on their arc about the pivot (the radius holds) and stop on the centre line.
TEST_F(StackSwing, SwingsOnItsArcAndStopsExactlyOnTheCentreLine) {
    struct Case {
        tp::Vec3 start;
        float speed;
        bool direction;
    };
    const std::vector<Case> cases = {
        {{-2, 0.5f, 2}, 90, true},
        {{2, 0.5f, 2}, -90, false},
        {{-3, 1, 1}, 40, true},
    };
    // With the pivot at the origin, the radius is simply the length of the start position in x and
    // z, about 2.83 for (-2, 2).
    pivot->transform().setPosition({0, 0, 0});
    for (const Case& c : cases) {
        stackController& s = stack("Stack", c.start);
        s.currentStackSpeed = c.speed;
        s.isCurrentStackDirection = c.direction;
        const float radius = std::hypot(c.start.x, c.start.z);
        // One frame lets the stack start before its status is read.
        frames();
        ASSERT_EQ(s.currStatus, Status::Moving);
        int32_t guard = 0;
        // The guard ends the loop after 1000 frames, and the status check below then reports a
        // stack that never stopped.
        while (s.currStatus == Status::Moving && ++guard < 1000) {
            const tp::Vec3 p = s.transform().position();
            EXPECT_NEAR(std::hypot(p.x, p.z), radius, 1e-3f);
            // While it is moving, a stack must still be on its own side. The frame that would
            // carry it over the centre has to stop it there, so no moving stack is seen at or past
            // x = 0.
            EXPECT_TRUE(c.direction ? p.x < 0 : p.x > 0) << "moved past the centre";
            frames();
        }
        const tp::Vec3 p = s.transform().position();
        EXPECT_EQ(s.currStatus, Status::AutoStop);
        EXPECT_FALSE(s.isStackMoving);
        // Compared exactly, not within a tolerance: the stop puts the stack on the line itself
        // rather than near it.
        EXPECT_EQ(p.x, 0.0f);
        EXPECT_FLOAT_EQ(p.y, c.start.y);
        EXPECT_FALSE(inMovingStacks(*hub, s.gameObject()));
        EXPECT_EQ(hub->bearLevelFinishedStacks, 0) << "the normal mode counts no stacks";
        frames(3);
        EXPECT_EQ(s.transform().position().x, 0.0f) << "a stopped stack stays";
        // Removed so that the next case has the scene to itself.
        engine.destroy(&s.gameObject());
    }
}

TEST_F(StackSwing, StandsStillWhileTheRoundIsOverOrTheLevelFinished) {
    stackController& s = stack("Stack", {-2, 0, 2});
    s.currentStackSpeed = 90;
    s.isCurrentStackDirection = true;
    frames();
    // Each flag is raised alone and lowered again, so either one must hold the stack by itself.
    for (bool* flag : {&hub->isGameOver, &hub->isGameLevelFinished}) {
        *flag = true;
        const tp::Vec3 before = s.transform().position();
        frames(5);
        EXPECT_EQ(s.transform().position(), before);
        *flag = false;
    }
    frames(5);
    EXPECT_GT(s.transform().position().x, -2.0f);
}

TEST_F(StackSwing, ALevelCountsTheStackThatStopsByItself) {
    // Only the mode differs from the normal swing, which leaves this counter at 0; in a level, the
    // stop itself counts the stack.
    hub->currGameModeData.currentGameMode = GameMode::SPACE_LEVEL_MODE;
    stackController& s = stack("Stack", {-1, 0, 1});
    s.currentStackSpeed = 180;
    s.isCurrentStackDirection = true;
    frames(40);
    EXPECT_EQ(s.currStatus, Status::AutoStop);
    EXPECT_EQ(hub->bearLevelFinishedStacks, 1);
}

// Landings judged directly, as the contact report hands them over.
class Landing : public BearStackTest {
protected:
    // The bear stands aside, held by its body, so that only the judged contacts count.
    void SetUp() override {
        makeBear({100, 2, 0});
        rigidbody->isKinematic = true;
        base = &stack("Base", {0, 0, 0});
        startStacks();
        // The status is set after startStacks so that starting cannot replace it. As a landed
        // stack, the base neither swings nor takes a landing.
        base->currStatus = Status::TouchStop;
        top = base;
    }
    // A new stack on top of the last one, `dx` off the centre line, landed on by the bear.
    stackController& landOn(float dx, Status status = Status::Moving) {
        // The position is taken from the stack below, so offsets add up: after a dx of 0.01, a dx
        // of 0 puts the next stack at x = 0.01 too.
        tp::GameObject& below = top->gameObject();
        stackController& s =
            stack("Stack", below.transform().position() + tp::Vec3{dx, kStackHeight, 0}, &below);
        startStacks();
        s.currStatus = status;
        s.judgeContact(true, "bearBottom", bear);
        top = &s;
        return s;
    }
    // The landed stack at the bottom of the tower, made once in SetUp.
    stackController* base = nullptr;
    // The stack the next landOn builds on. Stacks that a test makes directly with stack() do not
    // change it.
    stackController* top = nullptr;
};

TEST_F(Landing, APerfectRunScoresItsMultiplierPlusTheBase) {
    // dx is measured from the stack below; the points are p + b while perfect, b after.
    struct Step {
        float dx;
        int32_t points;
        int32_t perfectTimesMax;
        size_t chain;
    };
    // The multiplier runs 1, 2, 2, 2, 3, so it rises at the second and fifth perfect landing in a
    // row, and with the base of 1 the points are 2, 3, 3, 3, 4. An offset of 0.01 still counts as
    // perfect and 0.02 does not: it scores the base alone, empties the chain and puts the
    // multiplier back to 1. A chain starts with 2 entries because the stack below joins it too.
    const std::vector<Step> steps = {
        {0.01f, 2, 1, 2}, {0, 3, 2, 3},     {-0.005f, 3, 2, 4}, {0, 3, 2, 5},
        {0, 4, 3, 6},     {0.02f, 1, 1, 0}, {0, 2, 1, 2},
    };
    int32_t score = 0;
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& st = steps[i];
        stackController& s = landOn(st.dx);
        score += st.points;
        EXPECT_EQ(hub->currentScore, score) << "landing " << i;
        EXPECT_EQ(hub->perfectTimesMax, st.perfectTimesMax) << "landing " << i;
        EXPECT_EQ(hub->perfectStatcs.size(), st.chain) << "landing " << i;
        EXPECT_EQ(s.currStatus, Status::TouchStop);
        EXPECT_FALSE(s.isStackMoving);
        EXPECT_FALSE(inMovingStacks(*hub, s.gameObject()));
    }
    // Of the seven landings, only the one at 0.02 is not perfect, and the total is 18.
    EXPECT_EQ(hub->perfectJumpTimes, 6);
    EXPECT_EQ(hub->perfectJumpTimesOneRound, 6);
    EXPECT_EQ(hub->normalJumpTimes, 7) << "a perfect landing counts as a normal one too";
    EXPECT_EQ(hub->wholeScoles, score);
    EXPECT_FLOAT_EQ(hub->currentCakeHeight, 7 * kStackHeight);
    EXPECT_EQ(hub->stackNumOneRound, 7) << "every landing reached the bear";
}

TEST_F(Landing, TheChainHoldsTheBodiesOfTheStacksAndTheLabelShowsThePoints) {
    tp::GameObject& label = engine.createObject("label");
    stackController& s = stack("Stack", {0, kStackHeight, 0}, &base->gameObject());
    // The label is hung on the stack before startStacks, so it is already there when the stack
    // starts.
    label.setParent(&s.gameObject());
    auto& text = label.addComponent<tp::Text>();
    startStacks();
    s.judgeContact(true, "bearBottom", bear);
    ASSERT_EQ(hub->perfectStatcs.size(), 2u);
    // The newest stack comes first, and the entries are the body children, not the stack objects
    // themselves.
    EXPECT_TRUE(hub->perfectStatcs[0].refersTo(s.gameObject().find("body")));
    EXPECT_TRUE(hub->perfectStatcs[1].refersTo(base->gameObject().find("body")));
    EXPECT_EQ(text.text(), "+1");
    EXPECT_EQ(hub->perfectStatcs[0]->layer(), 9) << "the chain is highlighted";
}

TEST_F(Landing, AStackThatStoppedByItselfOnTheCentreAboveAnotherIsPerfect) {
    stackController& first = landOn(0.3f);
    (void)first;
    // Two stacks that auto-stopped at x = 0, one on the other.
    top->gameObject().transform().setPosition({0, kStackHeight, 0});
    // The first stack landed 0.3 off the line and was then moved to x = 0, so the one perfect
    // landing counted below can only come from this stack.
    stackController& s = landOn(0, Status::AutoStop);
    EXPECT_EQ(hub->perfectJumpTimes, 1);
    EXPECT_EQ(s.currStatus, Status::TouchStop);
}

TEST_F(Landing, OnlyAMeshColliderOfAStackInPlayTakesALanding) {
    stackController& s = stack("Stack", {0, kStackHeight, 0}, &base->gameObject());
    startStacks();
    // Each refused contact differs from a valid landing in one thing: the collider is no mesh, the
    // tag is wrong, or the round is over. The status must stay Moving, or the valid landing that
    // follows would be refused as well.
    s.judgeContact(false, "bearBottom", bear);
    EXPECT_EQ(s.currStatus, Status::Moving);
    s.judgeContact(true, "Untagged", bear);
    EXPECT_EQ(s.currStatus, Status::Moving);
    hub->isGameOver = true;
    s.judgeContact(true, "bearBottom", bear);
    EXPECT_EQ(s.currStatus, Status::Moving);
    hub->isGameOver = false;
    s.judgeContact(true, "bearBottom", bear);
    s.judgeContact(true, "bearBottom", bear); // a landed stack takes no second landing
    EXPECT_EQ(hub->normalJumpTimes, 1);
    // One perfect landing gives 1 for the multiplier and 1 for the base; a second landing would
    // have added more.
    EXPECT_EQ(hub->currentScore, 2);
}

TEST_F(Landing, ACharacterRollsForDoubleOnEveryLandingAndAddsItsSpecialPoints) {
    gameController::bearStruct character;
    character.doubleScoreRateAdd = 1; // always doubled
    character.SpecialScoreAdd = 10;
    // The hub takes the character's bonuses from the entry at lastPlayerBearIndex, so the list
    // needs just this one.
    hub->bearConstruct = {character};
    hub->lastPlayerBearIndex = 0;
    landOn(0.5f); // b = 2 * 1 + 10
    EXPECT_EQ(hub->currentScore, 12);
    landOn(0); // p = 2 (multiplier) + 10, b = 12
    // The total is 35, so the perfect landing adds 23 to the 12 of the first.
    EXPECT_EQ(hub->currentScore, 12 + 12 + 12 - 1);
}

TEST_F(Landing, CheeringMarkersFireOncePerRound) {
    tp::GameObject& average = engine.createObject("AverageScoreLine");
    hub->AverageScoreLine = &average;
    // The first landing brings the height to one stack, below the average, and shows the line. The
    // second makes it exactly two, and being equal is enough to hide it.
    hub->averageCakeHeight = 2 * kStackHeight;
    landOn(0.5f);
    EXPECT_TRUE(average.activeSelf());
    landOn(0.5f);
    EXPECT_FALSE(average.activeSelf()) << "reaching the average hides its line";
}

// A perfect level of three rows whose last stack stopped by itself, then a landing off the
// line: the bear dies, the landing still settles, and the level is not finished.
TEST_F(Landing, AFailedPerfectLevelLandingAfterTheLastStackStoppedDoesNotFinishTheLevel) {
    hub->currGameModeData.currentGameMode = GameMode::PERFECT_LEVEL_MODE;
    hub->currGameModeData.currentGameLevel = 2;
    hub->currentGameLevel = {{1, 0, 0, 0}, {1, 0, 0, 1}, {1, 0, 0, 0}};
    tp::GameObject& camera = engine.createObject("Camera");
    camera.transform().setPosition({0, 3, -4});
    hub->mainCamera = &camera;
    tp::GameObject& finishedText = engine.createObject("levelFinishedText");
    finishedText.setActive(false);
    hub->levelFinishedText = &finishedText;
    // Two of the three rows are already counted, so the stop of the last stack brings the counter
    // to 3.
    hub->bearLevelFinishedStacks = 2;
    stackController& last = stack("Last", {-1, kStackHeight, 1}, &base->gameObject());
    last.currentStackSpeed = 180;
    last.isCurrentStackDirection = true;
    frames(40);
    ASSERT_EQ(last.currStatus, Status::AutoStop);
    ASSERT_EQ(hub->bearLevelFinishedStacks, 3);
    // Moved off the line by hand after it stopped: the status stays AutoStop, but the landing can
    // no longer be perfect.
    last.gameObject().transform().setPosition({0.2f, kStackHeight, 1});
    const int32_t levelsBefore = prefs.getInt("QlevelFinishedNum", 0);

    last.judgeContact(true, "bearBottom", bear);
    // The extra frames give any delayed finish of the level time to show itself.
    frames(30);

    // A death in a level sets these flags as well, so they do not prove success. The saved keys,
    // the finished text and the camera below tell the two apart.
    EXPECT_TRUE(hub->isGameLevelFinished);
    EXPECT_TRUE(hub->isGameLevelCreatFinished);
    EXPECT_FALSE(rigidbody->isKinematic);
    EXPECT_EQ(last.currStatus, Status::TouchStop);
    EXPECT_EQ(hub->stackNumOneRound, 1) << "the landing reaction still runs";
    // The stack was counted when it stopped, and its landing must not count it again.
    EXPECT_EQ(hub->bearLevelFinishedStacks, 3);
    EXPECT_FALSE(prefs.hasKey("QisPerfectLevelFinished1"));
    EXPECT_EQ(prefs.getInt("QlevelFinishedNum", 0), levelsBefore);
    EXPECT_EQ(hub->levelFinishedNum, 0);
    EXPECT_FALSE(finishedText.activeSelf());
    EXPECT_EQ(camera.transform().position().z, -4.0f) << "no finish camera move";
}

TEST_F(Landing, LevelModesGiveNoPointsAndCountOnlyStacksStillMoving) {
    hub->currGameModeData.currentGameMode = GameMode::HIGH_LEVEL_MODE;
    hub->currentGameLevel = {{1, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}};
    landOn(0.3f);                // off the line: no death outside the perfect mode
    landOn(0, Status::AutoStop); // counted when it stopped
    landOn(0);
    // The first and third landings meet a moving stack and count 1 each. The second was due its
    // count when it stopped, so 2 of the 3 rows are done and the level stays open.
    EXPECT_EQ(hub->bearLevelFinishedStacks, 2);
    EXPECT_EQ(hub->currentScore, 0);
    EXPECT_FALSE(hub->isGameLevelFinished);
}

// Body contacts: which ones kill.
TEST_F(Landing, ABodyHitKillsUnlessTheStackIsLandedOnOrStoppedBelowTheBear) {
    struct Case {
        const char* name;
        GameMode mode;
        Status status;
        float stackY; // the bear stands at y = 2
        int32_t countdown;
        bool dies;
    };
    // A stack that stopped below the bear is harmless in normal play but kills in a level. The
    // countdown after a revive spares the bear even from a moving stack.
    const std::vector<Case> cases = {
        {"moving", GameMode::NORMAL_GAME_MODE, Status::Moving, 2, 0, true},
        {"landed", GameMode::NORMAL_GAME_MODE, Status::TouchStop, 2, 0, false},
        {"stopped below", GameMode::NORMAL_GAME_MODE, Status::AutoStop, 1.5f, 0, false},
        {"stopped above", GameMode::NORMAL_GAME_MODE, Status::AutoStop, 2.5f, 0, true},
        {"countdown", GameMode::NORMAL_GAME_MODE, Status::Moving, 2, 3, false},
        {"level, stopped below", GameMode::SPACE_LEVEL_MODE, Status::AutoStop, 1.5f, 0, true},
        {"level, landed", GameMode::SPACE_LEVEL_MODE, Status::TouchStop, 2, 0, false},
    };
    for (const Case& c : cases) {
        hub->isGameOver = false;
        hub->isGameLevelFinished = false;
        hub->isGameLevelCreatFinished = false;
        hub->currGameModeData.currentGameMode = c.mode;
        hub->saveMeRecoryCount = c.countdown;
        // Emptied so that the check after a death sees what this case wrote and not what an
        // earlier one left.
        hub->lastGameStack = nullptr;
        // The bear is held again for each case, because a death lets it go and that release is
        // what the test reads.
        rigidbody->isKinematic = true;
        // Only the height matters to the judgement; at x = 100 the bear touches no stack, so the
        // direct call is the sole contact.
        bear->transform().setPosition({100, 2, 0});
        stackController& s = stack("Hit", {0, c.stackY, 0}, &base->gameObject());
        s.currStatus = c.status;
        s.judgeContact(true, "bearBody", bear);
        EXPECT_EQ(hub->isGameOver, c.dies) << c.name;
        EXPECT_EQ(!rigidbody->isKinematic, c.dies) << c.name << ": the bear falls";
        const bool level = c.mode != GameMode::NORMAL_GAME_MODE;
        EXPECT_EQ(hub->isGameLevelFinished, c.dies && level) << c.name;
        if (c.dies && !level) {
            EXPECT_TRUE(hub->lastGameStack.refersTo(&base->gameObject()))
                << c.name << ": the next stack goes on the one below the killer";
        }
        engine.destroy(&s.gameObject());
    }
}

TEST_F(Landing, TheTutorialKillsALandingWithTooFewTaps) {
    hub->isFirstTourialFinished = false;
    hub->tourialStep = 1;
    hub->tutorialStackNum = 2;
    // Step 1 asks for two taps. With one, the landing is refused: the stack stays Moving, no
    // points are given and the bear dies.
    bear->tutorialJumpNum = 1; // a single jump onto the taller second stack
    stackController& s = landOn(0.2f);
    EXPECT_TRUE(hub->isGameOver);
    EXPECT_TRUE(hub->lastGameStack.refersTo(&base->gameObject()));
    EXPECT_EQ(hub->tutorialStackNum, 1) << "so the second stack comes again";
    EXPECT_EQ(s.currStatus, Status::Moving);
    EXPECT_EQ(hub->currentScore, 0);
}

TEST_F(Landing, TheTutorialTakesTheFirstLandingAndMovesOn) {
    hub->isFirstTourialFinished = false;
    hub->tourialStep = 0;
    bear->tutorialJumpNum = 1;
    stackController& s = landOn(0);
    EXPECT_FALSE(hub->isGameOver);
    EXPECT_EQ(s.currStatus, Status::TouchStop);
    // The same centred landing is worth 2 outside the tutorial; here only the base of 1 is given.
    EXPECT_EQ(hub->currentScore, 1);
    EXPECT_EQ(hub->perfectJumpTimes, 0) << "the tutorial has no perfect landings";
    EXPECT_EQ(hub->tourialStep, 1);
    // The tap count goes back to 0 so that the next step counts its own taps from the start.
    EXPECT_EQ(bear->tutorialJumpNum, 0);
    EXPECT_EQ(bear->lastSuccessfulJumpPos, bear->transform().position());
}

// A stack that stopped by itself on the centre line and then killed the bear stands where the
// revive puts the bear back and where the next stack is spawned: the revive clears it too.
TEST_F(Landing, TheReviveClearsAStoppedStackThatKilledTheBear) {
    struct Case {
        const char* name;
        bool tutorial; // a landing with too few taps, else a hit of the body from above
    };
    for (const Case& c : std::vector<Case>{{"tutorial landing", true}, {"body hit", false}}) {
        hub->isGameOver = false;
        hub->saveMeRecoryCount = 0;
        hub->isFirstTourialFinished = !c.tutorial;
        hub->tourialStep = 1;
        hub->tutorialStackNum = 2;
        bear->tutorialJumpNum = 1;
        rigidbody->isKinematic = true;
        bear->transform().setPosition({100, 2, 0});
        // At 2.5 the stack is above the bear's 2, so the body hit kills even though the stack has
        // stopped.
        stackController& killer = stack("Killer", {0, 2.5f, 0}, &base->gameObject());
        startStacks();
        killer.currStatus = Status::AutoStop;
        // With the killer out of the list, a revive that cleared only movingStacks would leave it
        // standing.
        hub->movingStacks.clear(); // it left the list when it stopped
        killer.judgeContact(true, c.tutorial ? "bearBottom" : "bearBody", bear);
        ASSERT_TRUE(hub->isGameOver) << c.name;
        // Taken before the revive because the plain reference cannot be used once the object is
        // gone, while this one then tests false.
        const ObjectRef killed(&killer.gameObject());

        hub->saveme();
        // The frame lets the removal take effect before the reference is tested.
        frames();
        EXPECT_FALSE(killed) << c.name;
        EXPECT_TRUE(hub->lastGameStack.refersTo(&base->gameObject())) << c.name;
        EXPECT_TRUE(base->gameObject().activeInHierarchy()) << c.name;
        hub->saveMeRecoryCount = 0;
    }
}

// The whole road through the physics: the bear falls on a stack and on a box that is no mesh.
TEST_F(BearStackTest, ABearDroppedOnAMeshStackLandsAndOnABoxDoesNot) {
    stackController& meshStack = stack("Mesh", {0, 0, 0});
    stackController& boxStack = stack("Box", {5, 0, 0});
    tp::GameObject* boxBody = boxStack.gameObject().find("body");
    // Swapping the collider makes this stack's contact one with a box, the only difference in what
    // the two stacks are.
    engine.destroy(boxBody->getComponent<tp::MeshCollider>());
    boxBody->addComponent<tp::BoxCollider>();
    playerController& b = makeBear({0, 1.2f, 0});
    tp::GameObject& other = engine.createObject("Other");
    other.transform().setPosition({5, 1.2f, 0});
    // The second bear is built by hand, which leaves the fixture's own bear as the first one. It
    // stands 5 units away, so each bear meets one stack only.
    tp::Rigidbody& otherBody = other.addComponent<tp::Rigidbody>();
    otherBody.constraints = tp::kFreezeRotation;
    tp::GameObject& otherBottom = engine.createObject("bottom", &other);
    otherBottom.setTag("bearBottom");
    otherBottom.addComponent<tp::BoxCollider>().size = {0.5f, 1, 0.5f};
    other.addComponent<playerController>();
    frames(90);
    EXPECT_EQ(meshStack.currStatus, Status::TouchStop);
    EXPECT_EQ(boxStack.currStatus, Status::Moving);
    // Both bears come down, but only the landing on the mesh is counted.
    EXPECT_EQ(hub->normalJumpTimes, 1);
    EXPECT_EQ(b.taps(), 0);
}

} // namespace
} // namespace jumping::round_tests
