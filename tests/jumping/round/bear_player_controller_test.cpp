// The bear's jumps by tap and mode, its flip, accepted landings and its death.
#include "bear_stack_fixture.h"

#include <platform/maths/random.h>
#include <platform/tween/tweens.h>
#include <platform/ui/canvas.h>
#include <platform/ui/graphic.h>
#include <platform/ui/rect_transform.h>

#include <tests/jumping/round/fake_hub_services.h>

#include <cmath>
#include <vector>

namespace jumping::round_tests {
namespace {

using GameMode = gameController::GameMode;

// The bear on a ground box, with impulses that lift it well clear in a few frames.
class BearJumps : public BearStackTest {
protected:
    // The ground box is 1 tall around y = -0.5, so its top is at 0. The foot box reaches 0.45 +
    // 0.05 = 0.5 below the bear, which therefore starts at 0.5 with its feet just touching.
    void SetUp() override {
        tp::GameObject& ground = engine.createObject("Ground");
        ground.transform().setPosition({0, -0.5f, 0});
        ground.addComponent<tp::BoxCollider>().size = {20, 1, 20};
        makeBear({0, 0.5f, 0});
        // The tests compare these numbers directly with changes of vertical speed: a first tap
        // from rest should give about 5 and a second should add about 4.
        hub->firstJumpBaseImpulse = 5;
        hub->secondJumpBaseImpulse = 4;
        frames(30); // settle on the ground
    }
    float vy() const { return rigidbody->velocity().y; }
};

TEST_F(BearJumps, TwoTapsJumpTwiceAndAThirdInTheAirDoesNothing) {
    ASSERT_EQ(bear->taps(), 0);
    const float groundY = bear->transform().position().y;
    tap();
    EXPECT_EQ(bear->taps(), 1);
    // tap() runs a whole frame, so that frame's gravity is already in the speed; the tolerance
    // leaves room for it.
    EXPECT_NEAR(vy(), 5, 0.2f);
    const tp::Vec3 start = bear->jumpStart();
    EXPECT_NEAR(start.y, groundY, 1e-3f) << "the first tap notes where the jump began";
    frames(6);
    // Six frames of gravity have slowed the bear, so the second impulse is measured as a
    // difference from here and not as an absolute speed.
    const float beforeSecond = vy();
    tap();
    EXPECT_EQ(bear->taps(), 2);
    EXPECT_NEAR(vy() - beforeSecond, 4, 0.3f);
    EXPECT_EQ(bear->jumpStart(), start) << "the second tap keeps the jump's start";
    frames(3);
    const float beforeThird = vy();
    tap();
    // The counter goes on past the two jumps that exist, so a value above 2 is normal and must not
    // be taken for a number of jumps.
    EXPECT_EQ(bear->taps(), 3);
    EXPECT_LT(vy(), beforeThird) << "no impulse: gravity only";
    EXPECT_EQ(bear->jumpStart(), start);
}

TEST_F(BearJumps, TouchingDownWithTheFeetAllowsTwoJumpsAgain) {
    tap();
    frames(2);
    tap();
    tap();
    // The guard ends the wait after 400 frames, 6.25 seconds at 1/64 each, so a bear that never
    // lands fails the assertion below instead of hanging the test.
    int32_t guard = 0;
    while (bear->taps() != 0 && ++guard < 400)
        frames();
    ASSERT_EQ(bear->taps(), 0) << "the feet touched the ground";
    // The landing needs a few frames to settle; the next impulse is then measured from a speed
    // near zero.
    frames(10);
    tap();
    EXPECT_EQ(bear->taps(), 1);
    EXPECT_NEAR(vy(), 5, 0.3f);
}

TEST_F(BearJumps, ACharacterAddsItsShareToBothImpulses) {
    gameController::bearStruct character;
    // The shares multiply the hub's impulses: 5 * (1 + 0.2) = 6 for the first jump and 4 * (1 +
    // 0.5) = 6 for the second.
    character.firstJumpAdd = 0.2f;
    character.secondJumpAdd = 0.5f;
    hub->bearConstruct = {character};
    hub->lastPlayerBearIndex = 0;
    tap();
    EXPECT_NEAR(vy(), 6, 0.2f);
    const float before = vy();
    tap();
    EXPECT_NEAR(vy() - before, 6, 0.3f);
}

TEST_F(BearJumps, NoTapIsReadWhileTheRoundDoesNotRunOrOverTheInterface) {
    struct Case {
        const char* name;
        bool gameStart, over, levelFinished, paused;
        int32_t countdown;
        bool overUi;
    };
    // Each row breaks one condition for reading a tap. The last row has a running round, so there
    // only the panel can stop it.
    const std::vector<Case> cases = {
        {"before the start", false, false, false, false, 0, false},
        {"over", true, true, false, false, 0, false},
        {"level finished", true, false, true, false, 0, false},
        {"paused", true, false, false, true, 0, false},
        {"3-2-1", true, false, false, false, 2, false},
        {"on a button", true, false, false, false, 0, true},
    };
    // A panel over the whole screen: a tap there lands on the interface.
    tp::GameObject& canvas = engine.createObject("Canvas");
    canvas.addComponent<tp::RectTransform>();
    canvas.addComponent<tp::Canvas>();
    tp::GameObject& panel = engine.createObject("Panel", &canvas);
    auto& rect = panel.addComponent<tp::RectTransform>();
    // Anchors in opposite corners with no extra size stretch the panel over its whole parent, so
    // the fixture's fixed tap position falls on it.
    rect.setAnchorMin({0, 0});
    rect.setAnchorMax({1, 1});
    rect.setSizeDelta({0, 0});
    panel.addComponent<tp::Image>();
    for (const Case& c : cases) {
        panel.setActive(c.overUi);
        hub->gameStart = c.gameStart;
        hub->isGameOver = c.over;
        hub->isGameLevelFinished = c.levelFinished;
        hub->isGamePaused = c.paused;
        hub->saveMeRecoryCount = c.countdown;
        tap();
        // Nothing resets the bear between rows, so one tap that got through would also show in the
        // rows after it.
        EXPECT_EQ(bear->taps(), 0) << c.name;
        EXPECT_NEAR(vy(), 0, 0.05f) << c.name;
    }
}

TEST_F(BearJumps, AnAcceptedLandingResetsTheTapsAndCountsTheStack) {
    tap();
    tap();
    // The landing is reported directly, without a stack object or a collision, which keeps physics
    // out of what is checked.
    bear->jumpOnNewStack();
    EXPECT_EQ(bear->taps(), 0);
    EXPECT_EQ(hub->stackNumOneRound, 1);
}

// The sign of the turn: the axis part of the rotation early in the flip, relative to w.
float flipSign(const tp::Quat& q) {
    // The flip may turn about x or y, so the larger part is taken. The product with w is needed
    // because q and -q are the same rotation: both factors change sign together and the result
    // stays. For a turn by angle a it equals sin(a) / 2, so the sign holds only up to half a turn.
    const float axisPart = std::fabs(q.x) > std::fabs(q.y) ? q.x : q.y;
    return axisPart * q.w;
}

TEST_F(BearJumps, TheDefaultBearAlwaysFlipsForwardAndAStarCharacterMayFlipBack) {
    struct Case {
        const char* name;
        int32_t stars; // -1: the default bear
        bool backwardsSeen;
    };
    const std::vector<Case> cases = {
        {"default bear", -1, false},
        {"two stars", 2, false},
        {"three stars", 3, true},
    };
    for (const Case& c : cases) {
        if (c.stars < 0) {
            hub->lastPlayerBearIndex = gameController::DEFAULT_BEAR_INDEX;
        } else {
            gameController::bearStruct character;
            character.stars = c.stars;
            hub->bearConstruct = {character};
            hub->lastPlayerBearIndex = 0;
        }
        bool backwards = false;
        // The direction is drawn at random, and fixed seeds make the draws repeatable. One
        // backward flip in twelve is enough for the three-star character, while the other two must
        // go forward all twelve times.
        for (uint64_t seed = 1; seed <= 12; ++seed) {
            tp::seedProcessRandom(seed);
            // Every seed starts unturned and at rest, otherwise the rotation left by the last flip
            // would enter the sign.
            bear->transform().setRotation({1, 0, 0, 0});
            rigidbody->setVelocity({0, 0, 0});
            tap();
            tap();
            // Two frames are enough for the turn to show and early enough for its sign to be
            // readable.
            frames(2);
            const float sign = flipSign(bear->transform().rotation());
            EXPECT_NE(sign, 0.0f) << c.name << ": the flip turns";
            backwards = backwards || sign < 0;
            // The flip has to be stopped first, or it would go on turning the bear under the next
            // seed. The tap count is then cleared and the bear gets 60 frames to come down.
            tp::tween::killAll();
            bear->resteNormalJumpNum();
            frames(60);
        }
        EXPECT_EQ(backwards, c.backwardsSeen) << c.name;
    }
}

TEST_F(BearStackTest, JumpLengthAndAnimationSpeedFollowTheMode) {
    struct Case {
        GameMode mode;
        float duration;
    };
    makeBear();
    const std::vector<Case> cases = {
        {GameMode::NORMAL_GAME_MODE, 1},
        {GameMode::SPACE_LEVEL_MODE, 2},
        {GameMode::HIGH_LEVEL_MODE, 0.67f},
        {GameMode::PERFECT_LEVEL_MODE, 1},
    };
    for (const Case& c : cases) {
        hub->currGameModeData.currentGameMode = c.mode;
        // The mode is set before the reset, and the duration is read after it, so the value
        // belongs to the new mode.
        bear->resetJump();
        EXPECT_FLOAT_EQ(bear->currentJumpDuration(), c.duration);
        EXPECT_EQ(bear->taps(), 0);
    }
}

// The space mode hops by tween: the body is frozen, the hop peaks at 0.7 half-way through its
// 2 s and ends where the jump began.
TEST_F(BearStackTest, ASpaceModeTapHopsByTweenForTwoSeconds) {
    makeBear({0, 1, 0});
    // There is no ground in this test. Without gravity the bear stays at its height, and any
    // movement comes from the tween alone.
    rigidbody->useGravity = false;
    hub->currGameModeData.currentGameMode = GameMode::SPACE_LEVEL_MODE;
    frames();
    bear->resetJump();
    const tp::Vec3 start = bear->transform().position();
    tap(); // the tween starts and takes its first step in this frame
    EXPECT_EQ(rigidbody->constraints, tp::kFreezeAll);
    EXPECT_TRUE(bear->isTweenJumping());
    // The tap's own frame plus 63 make 64 frames of 1/64 s, which is half of the 2 s hop.
    frames(63); // one second in
    EXPECT_NEAR(bear->transform().position().y, start.y + 0.7f, 0.01f);
    // That makes 134 frames in all, a little over the 128 the hop lasts, so the tween has ended.
    frames(70);
    EXPECT_FALSE(bear->isTweenJumping());
    EXPECT_NEAR(bear->transform().position().y, start.y, 1e-4f);
}

TEST_F(BearStackTest, DeathDropsTheBearAndTheTutorialStack) {
    makeBear();
    // The body starts frozen, kinematic and without gravity, so each change that lets the corpse
    // fall can be seen.
    rigidbody->isKinematic = true;
    rigidbody->useGravity = false;
    rigidbody->constraints = tp::kFreezeAll;
    hub->isFirstTourialFinished = false;
    hub->tutorialStackNum = 2;
    bear->tutorialJumpNum = 2;
    tap();
    bear->dead();
    EXPECT_FALSE(rigidbody->isKinematic);
    EXPECT_TRUE(rigidbody->useGravity);
    EXPECT_EQ(rigidbody->constraints, tp::kConstraintsNone);
    EXPECT_EQ(bear->taps(), 0);
    EXPECT_EQ(bear->tutorialJumpNum, 0);
    EXPECT_EQ(hub->tutorialStackNum, 1);
    // Either face is accepted, as the test does not fix which one a death shows.
    EXPECT_TRUE(hub->currBearfaceType == gameController::BearFace::CRY ||
                hub->currBearfaceType == gameController::BearFace::ANGRY);
}

// A try character that dies is tried, and today's list is stored.
class TryServices final : public jumping::test::FakeHubServices {
public:
    // Describes a running try: character 1 is being played and character 0 is the one from before
    // it.
    TryServices() {
        playing = true;
        before = 0;
        chosen = 1;
    }
};

TEST_F(BearStackTest, ATryCharacterThatDiesIsMarkedTriedAndStored) {
    makeBear();
    tp::GameObject& kept = engine.createObject("Services");
    hub->adsController = &kept.addComponent<TryServices>();
    hub->bearConstruct.resize(3);
    hub->lastPlayerBearIndex = 1;
    // Each entry is a character index and its tried flag. Character 1 is second on purpose: the
    // mark must find its entry by the index and not by the position in the list.
    hub->bearTryLists = {{2, false}, {1, false}};
    bear->dead();
    EXPECT_FALSE(hub->bearTryLists[0].isTried);
    EXPECT_TRUE(hub->bearTryLists[1].isTried);
    // The number at the end of a key is the position in the list, not the character. The default
    // of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(prefs.getInt("QTryBearStructIndex0", -1), 2);
    EXPECT_EQ(prefs.getInt("QTryBearStructIsTried0", -1), 0);
    EXPECT_EQ(prefs.getInt("QTryBearStructIndex1", -1), 1);
    EXPECT_EQ(prefs.getInt("QTryBearStructIsTried1", -1), 1);
}

} // namespace
} // namespace jumping::round_tests
