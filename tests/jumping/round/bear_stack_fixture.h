// The fixture of the bear and stack tests.
#pragma once

// A hub on "GameManager", a pivot, a bear with its colliders and stacks with a measured "body",
// on an engine with physics, tweens and the canvas events. The hub has started before a test
// body runs, so the test sets the round state it wants on top of the hub's start-up.

#include <jumping/round/bear_player_controller.h>
#include <jumping/round/game_controller.h>
#include <jumping/round/register_jumping_round.h>
#include <jumping/round/stack_controller.h>
#include <platform/audio/audio.h>
#include <platform/core/engine.h>
#include <platform/core/game_object.h>
#include <platform/physics/collider.h>
#include <platform/physics/physics_system.h>
#include <platform/physics/rigidbody.h>
#include <platform/prefs/preference_store.h>
#include <platform/tween/tween_system.h>
#include <platform/ui/graphic.h>
#include <platform/ui/ui.h>

#include <gtest/gtest.h>
#include <tests/jumping/round/leaderboard_settings.h>
#include <tests/jumping/round/silent_hub_sounds.h>
#include <tests/support/code_templates.h>

#include <cstdint>
#include <memory>
#include <string>

namespace jumping::round_tests {

class BearStackTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 64;
    static constexpr float kStackHeight = 0.5f;

    BearStackTest() {
        registerJumpingRound();
        tp::registerPhysics();
        tp::registerUi();
        tp::registerAudio();
        physics = &tp::installPhysics(engine);
        engine.addSystem<tp::TweenSystem>();
        tp::installUi(engine);

        tp::GameObject& manager = engine.createObject("GameManager");
        hub = &manager.addComponent<gameController>();
        pivot = &engine.createObject("Pivot");
        hub->aroundPoint = pivot;
        giveTheHubWhatItReads();
        hub->stackShowBaseInterval = 1000; // no spawns of its own
        engine.runFrame(kFrame);           // the hub starts
        hub->isFirstTourialFinished = true;
        hub->gameStart = true;
        setSpawnIntervalFar();
    }

    // One theme, the default bear with its face, today's daily reward already shown, a camera to
    // zoom out after a death, the revive countdown's label and the sounds on a silent source.
    void giveTheHubWhatItReads() {
        templates.add("Bear", "Bear")
            .appendChild(std::make_unique<tp::GameObject>("body"))
            .appendChild(std::make_unique<tp::GameObject>("Mesh"))
            .appendChild(std::make_unique<tp::GameObject>("Face01"));
        hub->defaultBearPrefab = tp::TemplateRef{"Bear"};
        hub->backGroundTheme.resize(1);
        prefs.setInt("TumboingFreshDayOpenReward", 1);
        hub->mainCamera = &engine.createObject("Main Camera");
        tp::GameObject& canvas = engine.createObject("UICanvas");
        engine.createObject("count_down_txt", &canvas).addComponent<tp::Text>();
        hub->UICanvas = &canvas;
        test::giveSilentSounds(engine, *hub);
    }

    // The hub's spawner stays quiet: its interval is far off.
    void setSpawnIntervalFar() {
        hub->stackSpeed = {10};
        hub->stackLevelUpNum = {1000};
        hub->stackintervalNum = {1000};
        hub->tourialInterval = 1000;
    }

    void frames(int32_t count = 1) {
        for (int32_t i = 0; i < count; ++i)
            engine.runFrame(kFrame);
    }

    // A stack at `position` whose child "body" is a mesh box kStackHeight tall.
    stackController& stack(const std::string& name, tp::Vec3 position,
                           tp::GameObject* below = nullptr) {
        tp::GameObject& s = engine.createObject(name);
        s.transform().setPosition(position);
        s.addComponent<tp::Rigidbody>().isKinematic = true;
        tp::GameObject& body = engine.createObject("body", &s);
        body.transform().setLocalScale({1, kStackHeight, 1});
        body.addComponent<tp::MeshCollider>();
        auto& controller = s.addComponent<stackController>();
        controller.lastCompareStack = below;
        controller.currStatus = stackController::StackStaus::Moving;
        controller.isStackMoving = true;
        hub->movingStacks.emplace_back(&s);
        return controller;
    }

    // The bear with a dynamic body, "foot", "bearBottom" and "bearBody" colliders and the face
    // mesh the hub changes.
    playerController& makeBear(tp::Vec3 position = {0, 2, 0}) {
        tp::GameObject& b = engine.createObject("Bear");
        b.transform().setPosition(position);
        rigidbody = &b.addComponent<tp::Rigidbody>();
        rigidbody->constraints = tp::kFreezeRotation;
        tp::GameObject& foot = engine.createObject("foot", &b);
        foot.transform().setLocalPosition({0, -0.45f, 0});
        foot.addComponent<tp::BoxCollider>().size = {0.3f, 0.1f, 0.3f};
        tp::GameObject& bottom = engine.createObject("bottom", &b);
        bottom.setTag("bearBottom");
        bottom.transform().setLocalPosition({0, -0.45f, 0});
        bottom.addComponent<tp::BoxCollider>().size = {0.5f, 0.1f, 0.5f};
        tp::GameObject& bodyCollider = engine.createObject("torso", &b);
        bodyCollider.setTag("bearBody");
        bodyCollider.addComponent<tp::BoxCollider>().size = {0.6f, 0.6f, 0.6f};
        engine.createObject("Face01",
                            &engine.createObject("Mesh", &engine.createObject("body", &b)));
        bear = &b.addComponent<playerController>();
        hub->currentBear = &b;
        return *bear;
    }

    // Runs the frame in which a new stack starts, with play held so that nothing moves.
    void startStacks() {
        const bool wasOver = hub->isGameOver;
        hub->isGameOver = true;
        frames();
        hub->isGameOver = wasOver;
    }

    void tap() {
        engine.input().queuePointer(tp::PointerAction::Down, {500, 900});
        engine.input().queuePointer(tp::PointerAction::Up, {500, 900});
        frames();
    }

    test::TestLeaderboardSettings settings;
    tp::PreferenceStore prefs = tp::PreferenceStore::inMemory();
    tp::test_support::CodeTemplates templates;
    tp::Engine engine{prefs, &templates};
    tp::PhysicsSystem* physics = nullptr;
    gameController* hub = nullptr;
    tp::GameObject* pivot = nullptr;
    playerController* bear = nullptr;
    tp::Rigidbody* rigidbody = nullptr;
};

} // namespace jumping::round_tests
