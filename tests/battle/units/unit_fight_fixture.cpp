/*
 * Builds a small battle in code, without scene content, and steps it frame by frame. SetUp clears
 * what an earlier test may have left, stores the progress, then makes an engine with one hub and
 * one level view. addUnit then builds whole units and puts them in their armies, and startFight,
 * called after that, switches the fight on and hands out targets. The engine owns every object, so
 * the fixture's pointers to controllers and units are good only until TearDown destroys it.
 */
#include <battle/board/tavik_input_handler.h>
#include <battle/flow/register_battle.h>
#include <battle/flow/tavik_global_data.h>
#include <battle/units/melee_handlers.h>
#include <battle/units/stub_handlers.h>
#include <battle/units/tavik_animation_trigger.h>
#include <battle/units/tavik_player_view.h>
#include <platform/animation/animation_system.h>
#include <platform/animation/animator.h>
#include <platform/maths/random.h>
#include <platform/particles/particles.h>
#include <platform/physics/collider.h>
#include <platform/physics/physics_system.h>
#include <platform/physics/rigidbody.h>
#include <platform/tween/tween_system.h>
#include <platform/ui/graphic.h>
#include <platform/ui/ui.h>

#include <tests/battle/units/unit_fight_fixture.h>

namespace battle::test {

namespace {

// One Bool parameter is made for each name; a test can read only bools that are listed here.
constexpr const char* kUnitBools[] = {"run", "attack", "jump", "block", "dead", "fall"};
constexpr int32_t kTutorialDone = 6;

tp::AssetRef<tp::AnimatorController> unitAnimatorController() {
    auto controller = std::make_shared<tp::AnimatorController>();
    for (const char* name : kUnitBools) {
        tp::AnimatorParameter p;
        p.name = name;
        p.hash = tp::Animator::stringToHash(name);
        p.type = tp::AnimatorParameterType::Bool;
        controller->parameters.push_back(p);
    }
    // A single looping state without transitions, so the handlers' bools can change while the
    // model stays in Idle.
    tp::AnimatorState idle;
    idle.name = "Idle";
    idle.loop = true;
    controller->states.push_back(idle);
    return {"BattleUnit", controller};
}

template <class T>
T& add(tp::GameObject& object) {
    return object.addComponent<T>();
}

} // namespace

// Tries seeds 1 to 99999 on a generator of its own and leaves the process generator alone until
// one fits. If `wanted` accepts values under 0.1, the first seed whose first draw is under 0.1 is
// used, and the next process draw repeats that value. Call it right before the code under test,
// since any draw in between uses the value up. When no seed fits, FAIL leaves only this function
// and the caller goes on with the old seed.
void seedForNextValue(const std::function<bool(float)>& wanted) {
    for (uint64_t seed = 1; seed < 100000; ++seed) {
        tp::Random probe(seed);
        if (wanted(probe.value())) {
            tp::seedProcessRandom(seed);
            return;
        }
    }
    FAIL() << "no seed gives the wanted draw";
}

void FightTest::SetUp() {
    tp::registerPhysics();
    tp::registerUi();
    tp::registerAnimation();
    tp::registerParticles();
    registerBattleGame();
    TavikGlobalData::resetAll();
    tp::seedProcessRandom(1);

    // The stored progress goes in before the engine and hub exist, so it is already there when the
    // controllers wake.
    prefs.setInt(TavikLevelController::LEVEL_TUTORIAL_KEY, kTutorialDone);
    prefs.setInt(TavikLevelController::LEVEL_KEY, 0);
    prefs.setInt(TavikLevelController::LEVEL_NO_KEY, 3);
    prefs.setInt(TavikPlayerController::kStartMarkerKey, 1); // no starting army
    engine_ = std::make_unique<tp::Engine>(prefs, nullptr);
    tp::installPhysics(*engine_);
    tp::installAnimation(*engine_);
    engine_->addSystem<tp::TweenSystem>();

    tp::GameObject& hubObject = engine_->createObject("BattleHub");
    // Inactive until the level and player controllers are linked, so the hub does not wake with
    // either one unset.
    hubObject.setActive(false);
    hub_ = &add<TavikController>(hubObject);
    level_ = &add<TavikLevelController>(hubObject);
    players_ = &add<TavikPlayerController>(hubObject);
    hub_->levelController = level_;
    hub_->playerController = players_;
    tp::GameObject& levelObject = engine_->createObject("Level");
    levelView_ = &add<TavikLevelView>(levelObject);
    hubObject.setActive(true);
    // Set by hand, as this fixture makes its level view directly. It has to come before the first
    // frame, when the player controller's start looks for the level's opponents.
    level_->currentLevelView = levelView_;
    frames(1); // the hub's starts: the player controller takes the level's opponents
    // Checks that the hub reached through the static is this one. A fatal failure in SetUp also
    // keeps the test body from running.
    ASSERT_EQ(TavikController::get(), hub_);
}

void FightTest::TearDown() {
    // The engine goes first, so no component is left running when the hub pointer and battle data
    // are cleared.
    engine_.reset();
    TavikController::self = nullptr;
    TavikGlobalData::resetAll();
}

// The root stays inactive until every component, child and link is in place, then wakes as a whole
// and joins its army. The returned view belongs to the engine.
TavikCommonView& FightTest::addUnit(const UnitSetup& setup) {
    tp::Engine& world = *engine_;
    tp::GameObject& root = world.createObject("Unit " + std::to_string(unitCount_++));
    root.setActive(false);
    root.setLayer(8);
    root.transform().setPosition(setup.position);
    if (!setup.player)
        root.transform().setEulerAngles({0, 180, 0});

    auto& view = add<TavikCommonView>(root);
    view.isThisMainPlayer = setup.player;
    view.thisUnitData.unitID = setup.unitID;
    view.thisUnitData.unitCurrentGeneration = setup.generation;
    view.totalHealth = setup.health;
    auto& loop = add<TavikAttackHandler>(root);
    // Both ends of the range get the same value, so the unit's distance is exactly setup.distance
    // and not some value in between.
    loop.minDistance = setup.distance;
    loop.maxDistance = setup.distance;
    loop.runSpeed = setup.runSpeed;
    switch (setup.weapon) {
    case Weapon::giant:
        add<TavikGiantHandler>(root);
        break;
    case Weapon::magic:
        add<TavikMagicHandler>(root);
        break;
    case Weapon::bresker:
        add<TavikBreskerHandler>(root);
        break;
    case Weapon::swordShield:
        add<TavikSwordShieldHandler>(root);
        break;
    case Weapon::none:
        break;
    }
    add<TavikHealthHandler>(root);
    auto& score = add<TavikScoreHandler>(root);
    add<TavikPlayerView>(root);
    // The handler and its box below depend on the same flag, so `input` is never null where the
    // box is linked to it.
    TavikInputHandler* input = setup.dragCollider ? &add<TavikInputHandler>(root) : nullptr;
    auto& body = add<tp::Rigidbody>(root);
    body.useGravity = false;
    body.constraints = tp::kFreezeRotation;
    auto& capsule = add<tp::CapsuleCollider>(root);
    capsule.center = {0, 1, 0};
    if (setup.dragCollider) {
        auto& drag = add<tp::BoxCollider>(root);
        drag.size = {2, 3, 2};
        // A trigger reports overlaps without pushing, so this larger box does not shove
        // neighbours; the capsule remains the unit's solid shape.
        drag.isTrigger = true;
        input->inputCollider = &drag;
    }

    tp::GameObject& model = world.createObject("Model", &root);
    auto& animator = add<tp::Animator>(model);
    animator.controller = unitAnimatorController();
    // Goes on the model beside the animator, not on the root with the other handlers.
    add<TavikAnimationTrigger>(model);
    tp::GameObject& aim = world.createObject("AttackPoint", &root);
    aim.transform().setLocalPosition({0, 1, 0});
    view.attackPoint = &aim;
    view.anim = &animator;

    tp::GameObject& canvas = world.createObject("UnitCanvas", &root);
    canvas.transform().setLocalPosition({0, 2.5f, 0});
    score.playerCanvas = &canvas;
    tp::GameObject& bar = world.createObject("HealthBar", &canvas);
    auto& image = add<tp::Image>(bar);
    image.imageType = tp::ImageType::Filled;
    score.healthBar = &image;
    for (int32_t i = 0; i < setup.coinTexts; ++i) {
        tp::GameObject& label = world.createObject("CoinText (" + std::to_string(i) + ")", &canvas);
        // Labels start hidden, so that shownCoinTexts finds only those switched on later.
        label.setActive(false);
        score.scoreTextList.emplace_back(&add<tp::Text>(label));
    }
    for (int32_t i = 0; i < setup.coinAnchors; ++i) {
        tp::GameObject& anchor = world.createObject("CoinPos (" + std::to_string(i) + ")", &canvas);
        // Anchors are one unit apart, starting at -0.5: two of them stand at -0.5 and 0.5, on
        // either side of the canvas centre, and a third would be at 1.5.
        anchor.transform().setLocalPosition({static_cast<float>(i) - 0.5f, 1, 0});
        score.scorePosList.emplace_back(&anchor);
    }

    root.setActive(true);
    if (setup.player)
        players_->PlayerArmy().emplace_back(&view);
    else
        levelView_->opponentList.emplace_back(&view);
    return view;
}

// Call it once the units are added: target lists are filled here, only for units already in an
// army. Each army is copied before the loop, so a change to it during an update cannot break the
// iteration.
void FightTest::startFight() {
    level_->startFight = true;
    TavikGlobalData::isInFight = true;
    for (const UnitList* army : {&players_->OpponentArmy(), &players_->PlayerArmy()}) {
        const UnitList units = *army;
        for (const auto& unit : units)
            if (unit && unit->playerView)
                unit->playerView->UpdateOpponentList();
    }
}

void FightTest::frames(int32_t count) {
    for (int32_t i = 0; i < count; ++i)
        engine_->runFrame(kFrame);
}

// False can also mean that the unit has no animator.
bool FightTest::animBool(const TavikCommonView& unit, const char* name) const {
    return unit.anim && unit.anim->getBool(name);
}

// Looks at each label's own active flag, so a label counts even if its canvas is hidden. The unit
// must have its score handler linked, as it is not checked. The result keeps the order of
// scoreTextList, and its pointers last only as long as the labels.
std::vector<tp::Text*> FightTest::shownCoinTexts(const TavikCommonView& unit) const {
    std::vector<tp::Text*> shown;
    for (const auto& text : unit.scoreHandler->scoreTextList)
        if (text && text->gameObject().activeSelf())
            shown.push_back(text.get());
    return shown;
}

} // namespace battle::test
