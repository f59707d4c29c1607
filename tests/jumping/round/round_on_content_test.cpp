// The round on the real jumping scene: the first-run tutorial can be played to its end, timed
// taps land, a missed stack kills.

#include <jumping/round/bear_player_controller.h>
#include <jumping/round/game_controller.h>
#include <jumping/round/stack_controller.h>
#include <jumping/services/register_jumping_services.h>
#include <jumping/shops/register_jumping_shops.h>
#include <platform/animation/animation_system.h>
#include <platform/audio/audio.h>
#include <platform/content/content_library.h>
#include <platform/core/engine.h>
#include <platform/maths/random.h>
#include <platform/maths/rotation.h>
#include <platform/physics/collider.h>
#include <platform/physics/physics_system.h>
#include <platform/prefs/preference_store.h>
#include <platform/render/mesh_renderer.h>
#include <platform/render/render.h>
#include <platform/services/app_settings.h>
#include <platform/tween/tween_system.h>
#include <platform/ui/ui.h>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace jumping::round_tests {
namespace {

class RoundOnContent : public ::testing::Test {
protected:
    RoundOnContent() {
        tp::setAppSettings(tp::AppSettings::fromFile(JUMPING_CONTENT_DIR "/settings.json"));
        // The round draws from the process stream; seeded here, what ran before does not matter.
        tp::seedProcessRandom(kSeed);
        registerJumpingServices();
        registerJumpingShops(); // the real content holds the shops too
        tp::registerAnimation();
        tp::registerAudio();
        tp::registerUi();
        tp::registerPhysics();
        tp::registerRender();
        tp::installPhysics(engine);
        engine.addSystem<tp::TweenSystem>();
        tp::installAnimation(engine);
        tp::installAudio(engine);
        tp::installUi(engine);
        engine.loadSceneNow(1);
        engine.runFrame(kFrame);
        hub = gameController::find();
    }

    void seconds(float s) {
        for (int32_t i = 0; i < static_cast<int32_t>(s * 60 + 0.5f); ++i)
            engine.runFrame(kFrame);
    }
    void press(tp::Vec2 at) {
        engine.input().queuePointer(tp::PointerAction::Down, at);
        engine.input().queuePointer(tp::PointerAction::Up, at);
        engine.runFrame(kFrame);
    }
    void clickPlay() {
        tp::GameObject* play = engine.find("UICanvas")->find("StartUI/PlayButton");
        ASSERT_NE(play, nullptr);
        std::optional<tp::Vec2> at = engine.screenPointOf(*play);
        ASSERT_TRUE(at.has_value());
        press(*at);
    }

    // Runs until the stack leaves its swing, at most 20 s.
    void waitForRest(tp::GameObject& stack) {
        auto* controller = stack.getComponent<stackController>();
        ASSERT_NE(controller, nullptr);
        engine.runFrame(kFrame); // its start
        for (int32_t i = 0;
             i < 60 * 20 && controller->currStatus == stackController::StackStaus::Moving; ++i)
            engine.runFrame(kFrame);
    }

    // Runs until a stack other than previous is spawned and has swung to within the distance
    // from the centre line where a tap lands on it; none after 8 s.
    ObjectRef nextStackNear(const ObjectRef& previous) {
        ObjectRef next;
        for (int32_t i = 0; i < 60 * 8 && !next; ++i) {
            engine.runFrame(kFrame);
            if (hub->gameStack && !(hub->gameStack == previous))
                next = hub->gameStack;
        }
        for (int32_t i = 0; next && std::fabs(next->transform().position().x) > kTapX && i < 60 * 8;
             ++i)
            engine.runFrame(kFrame);
        return next;
    }

    ~RoundOnContent() override { tp::setAppSettings({}); }

    static constexpr float kFrame = 1.0f / 60;
    static constexpr uint64_t kSeed = 7;
    static constexpr float kTapX = 1.5f;
    tp::PreferenceStore prefs = tp::PreferenceStore::inMemory();
    tp::ContentLibrary content{JUMPING_CONTENT_DIR};
    tp::Engine engine{prefs, &content};
    gameController* hub = nullptr;
};

// The deployment settings shipped with the content name every leaderboard.
TEST_F(RoundOnContent, TheShippedSettingsNameTheSevenLeaderboards) {
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->leaderboardBestScore, "jumping.best_score");
    EXPECT_EQ(hub->leaderboardPlayTimes, "jumping.plays");
    EXPECT_EQ(hub->leaderboardLevelsFinished, "jumping.levels_finished");
    EXPECT_EQ(hub->leaderboardNormalJumps, "jumping.normal_jumps");
    EXPECT_EQ(hub->leaderboardPerfectJumps, "jumping.perfect_jumps");
    EXPECT_EQ(hub->leaderboardUnlockedCharacters, "jumping.unlocked_characters");
    EXPECT_EQ(hub->leaderboardTotalScore, "jumping.total_score");
}

// A new player's first round: one tap onto the first stack, two onto the taller second one, a
// last tap, and the tutorial is over and stored.
TEST_F(RoundOnContent, TheFirstRunTutorialIsPlayedToItsEnd) {
    prefs.setInt("TumboingFreshDayOpenReward", 1); // the daily reward would cover Play
    engine.loadSceneNow(1);
    engine.runFrame(kFrame);
    hub = gameController::find();
    ASSERT_NE(hub, nullptr);
    ASSERT_FALSE(hub->isFirstTourialFinished);
    clickPlay();
    seconds(1.2f);
    ASSERT_TRUE(hub->TourialUI && hub->TourialUI->activeInHierarchy());
    const tp::Vec2 sky{540, 300};
    ObjectRef previous;
    for (int32_t taps = 1; taps <= 2; ++taps) {
        ObjectRef next = nextStackNear(previous);
        previous = next;
        ASSERT_TRUE(next) << "the tutorial brought no stack for " << taps << " taps";
        press(sky);
        if (taps == 2) {
            seconds(0.25f);
            press(sky);
        }
        waitForRest(*next);
        seconds(1.2f);
        // A tutorial death is revived for free, and the revive destroys the moving stacks.
        ASSERT_TRUE(next) << "the stack for " << taps << " taps was lost with the bear";
        ASSERT_EQ(next->getComponent<stackController>()->currStatus,
                  stackController::StackStaus::TouchStop)
            << "the stack for " << taps << " taps stopped at " << next->transform().position().x
            << ", " << next->transform().position().z;
        EXPECT_FALSE(hub->isGameOver);
        EXPECT_EQ(hub->tourialStep, taps);
    }
    press(sky);
    EXPECT_EQ(hub->tourialStep, 3);
    seconds(5);
    EXPECT_TRUE(hub->isFirstTourialFinished);
    EXPECT_EQ(prefs.getInt("QisFirstTourialFinished", 0), 1);
}

// A round of play: taps timed by the stack's distance from the centre line clear each stack,
// which stops under the bear and takes its landing; the stack that comes without a tap kills.
TEST_F(RoundOnContent, TimedTapsLandOnEachStackAndAMissedOneKills) {
    prefs.setInt("QisFirstTourialFinished", 1);
    prefs.setInt("TumboingFreshDayOpenReward", 1); // the daily reward would cover Play
    engine.loadSceneNow(1);
    engine.runFrame(kFrame);
    hub = gameController::find();
    ASSERT_NE(hub, nullptr);
    hub->doubleScoreSurpriseRate = 0; // no bonus offer before the round
    clickPlay();
    const tp::Vec2 sky{540, 300};
    ObjectRef previous;
    for (int32_t landing = 1; landing <= 3; ++landing) {
        ObjectRef next = nextStackNear(previous);
        previous = next;
        ASSERT_TRUE(next) << "landing " << landing;
        press(sky);
        waitForRest(*next);
        seconds(1.2f);
        ASSERT_TRUE(next) << "landing " << landing << " lost its stack";
        auto* stack = next->getComponent<stackController>();
        EXPECT_EQ(stack->currStatus, stackController::StackStaus::TouchStop) << landing;
        EXPECT_EQ(hub->normalJumpTimes, landing);
        EXPECT_FALSE(hub->isGameOver) << landing;
    }
    // Every stack stopped on the centre line over the one below: the last two were perfect.
    EXPECT_EQ(hub->perfectJumpTimesOneRound, 2);
    EXPECT_EQ(hub->currentScore, 3 + 1 + 2);
    seconds(8);
    EXPECT_TRUE(hub->isGameOver) << "the next stack came with no tap";
    EXPECT_TRUE(hub->AgainUI && hub->AgainUI->activeSelf()) << "the revive is offered";
}

// The second tap flips the bear head over heels about a local axis. Turned about its feet, the
// body would swing down below them and into the taller food a quick double tap clears; each
// bear turns about its middle, so no part of it drops below its feet.
TEST_F(RoundOnContent, EveryBearFlipsAboutItsMiddle) {
    for (const char* name :
         {"JumpBearDefault", "JumpBearPanda", "JumpBearPolar", "JumpBearHoney"}) {
        tp::GameObject* bear = engine.instantiate(tp::TemplateRef{name});
        ASSERT_NE(bear, nullptr) << name;
        tp::GameObject* torso = bear->find("torso");
        tp::GameObject* foot = bear->find("foot");
        ASSERT_TRUE(torso && foot) << name;
        auto centreOf = [](tp::GameObject& part) {
            return part.transform().transformPoint(part.getComponent<tp::BoxCollider>()->center);
        };
        const float torsoAtRest = centreOf(*torso).y;
        const float feetAtRest = centreOf(*foot).y;
        for (float degrees : {90.0f, 180.0f}) {
            bear->transform().setRotation(tp::angleAxis(degrees, {1, 0, 0}));
            EXPECT_NEAR(centreOf(*torso).y, torsoAtRest, 0.12f) << name << " at " << degrees;
            EXPECT_GE(centreOf(*foot).y, feetAtRest - 0.01f) << name << " at " << degrees;
        }
        engine.destroy(bear);
    }
}

// Each expression lays its own picture on the bear's face, and PRESET puts the bear's own back.
TEST_F(RoundOnContent, TheBearsFaceShowsEachExpression) {
    using Face = gameController::BearFace;
    tp::GameObject* bear = hub->currentBear.get();
    ASSERT_NE(bear, nullptr);
    auto* face = bear->find("body/Mesh/Face01")->getComponent<tp::MeshRenderer>();
    ASSERT_NE(face, nullptr);
    const std::string own = face->shownTextureName();
    EXPECT_EQ(own, "face_preset");
    const std::vector<std::pair<Face, const char*>> cases = {
        {Face::SMILE, "face_smile"}, {Face::CHEERING, "face_cheer"}, {Face::CRY, "face_cry"},
        {Face::ANGRY, "face_angry"}, {Face::COMEDY, "face_comedy"},  {Face::PRESET, "face_preset"}};
    for (const auto& [expression, texture] : cases) {
        hub->changeBearFace(expression);
        EXPECT_EQ(face->shownTextureName(), texture);
        ASSERT_NE(face->shownTexture(), nullptr) << texture;
        EXPECT_GT(face->shownTexture()->image.width, 0) << texture;
    }
}

} // namespace
} // namespace jumping::round_tests
